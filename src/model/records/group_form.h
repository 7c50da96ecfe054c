#pragma once
// The "Asset Group Entry" window's rules besides saving (SaveGroup): the items of its
// lists, which fields each type and method shows or lets be typed, the checks of the
// rate and life fields as they are left, and OK's checks with the field each one
// puts the focus on.

#include <string>
#include <vector>

#include "model/records/group.h"

namespace quillfen {

inline constexpr const char* kSoftwareGroupPanelText =
    "All Software Development Assets will be assigned to Software Development Pool";

// The type codes the type list offers, in its order: General, Motor Vehicles,
// Building, and Software only when the software pool applies to the current year.
std::vector<int> GroupEntryTypes(bool software_pool_applies);
// "Diminishing Value", "Prime Cost", "Non Depreciable": the method list, by code.
const std::vector<std::string>& GroupMethodItems();
// "Rate (%)", "Effective Life (Years)": by rate type code.
const std::vector<std::string>& GroupRateTypeItems();
// "Daily", "End Month", "Mid Month", "Full Month": by convention code.
const std::vector<std::string>& GroupCalculatedItems();

// What one side (book or tax) shows: its rate type, life, rate and calculated fields
// only for Diminishing Value and Prime Cost; the rate typed only when the rate type is
// "Rate (%)", the life only when it is "Effective Life (Years)".
struct GroupSideLayout {
    bool fields_shown = false;
    bool rate_editable = false;
    bool life_editable = false;
};
GroupSideLayout GroupSideLayoutOf(const DepreciationSide& side);

// What a type shows: the normal tax panel (not for software), "Car Limit:" (motor
// vehicles only) and "&Move in" (not for software).
struct GroupTypeLayout {
    bool tax_panel = true;
    bool car_limit = false;
    bool move_in = true;
};
GroupTypeLayout GroupTypeLayoutOf(int group_type);

// The rate field as it is left: below 0 or above 100 is refused; empty when it passes.
std::string GroupRateRefusal(double rate);
// The life field as it is typed: above 300 is refused; empty when it passes.
std::string GroupLifeRefusal(double life);
// The life field as it is left: a warning for a life too short for the method (the
// value stays); empty when there is nothing to say.
std::string GroupShortLifeWarning(int method, double life);

enum class GroupFormField {
    None,
    Name,
    BookRateType,
    BookRate,
    BookLife,
    TaxRateType,
    TaxRate,
    TaxLife,
};
struct GroupFormRefusal {
    std::string message;  // empty when OK may save
    GroupFormField field = GroupFormField::None;
};
// OK's checks in their order: the name, the book side, then the tax side when the
// normal tax panel is shown. Tells nobody: the window shows the message.
GroupFormRefusal CheckGroupForm(const TGroup& group);

// SaveGroup for the window, which gave the short-life warnings as the life fields
// were left: warn_short_lives false saves without repeating them.
RecordResult SaveGroup(CompanyFile& file, TGroup& group, bool warn_short_lives);

}  // namespace quillfen

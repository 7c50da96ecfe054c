/*
 * Backs the Asset Group Entry window with rules that read no file: the fixed list items, which
 * fields a side or a type shows, the checks made as single fields are left, and OK's checks.
 * CheckGroupForm checks the name, then runs CheckSide on the book side and, unless the type hides
 * the normal tax panel, on the tax side, stopping at the first refusal. The field that comes back
 * lets the window put the focus where the fault is. A side whose method is neither Diminishing
 * Value nor Prime Cost has no rate or life to check, so it always passes.
 */
#include "model/records/group_form.h"

namespace quillfen {
namespace {

// Only these two methods use a rate, a life and a convention, so both the side layout and the side
// checks turn on this test.
bool Depreciates(int method) {
    return method == kMethodDiminishingValue || method == kMethodPrimeCost;
}

// Only spaces and tabs count as blanks, so an empty name and a name of blanks alone are both
// blank.
bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

// One side's checks; `which` is "Book" or "Tax".
GroupFormRefusal CheckSide(const DepreciationSide& side, const std::string& which,
                           GroupFormField rate_type, GroupFormField rate, GroupFormField life) {
    // The rate type is checked first, then only the value that type lets be typed. A rate of
    // exactly 100 passes and 100.01 is refused.
    if (!Depreciates(side.method)) return {};
    if (side.rate_type != kRateTypeRateEntered && side.rate_type != kRateTypeLifeEntered) {
        return {"Enter Rate Type for " + which + ".", rate_type};
    }
    if (side.rate_type == kRateTypeRateEntered) {
        if (side.rate <= 0) return {"Enter Rate (%) for " + which + ".", rate};
        if (side.rate > 100) return {"Invalid Rate (%) for " + which + ".", rate};
    } else if (side.life <= 0) {
        return {"Enter Effective Life (Years) for " + which + ".", life};
    }
    return {};
}

}  // namespace

std::vector<int> GroupEntryTypes(bool software_pool_applies) {
    std::vector<int> types = {kGroupGeneral, kGroupMotorVehicles, kGroupBuildings};
    // Software goes on the end, so the first three codes keep their positions whether or not it is
    // offered.
    if (software_pool_applies) types.push_back(kGroupSoftware);
    return types;
}

const std::vector<std::string>& GroupMethodItems() {
    static const std::vector<std::string> items = {"Diminishing Value", "Prime Cost",
                                                   "Non Depreciable"};
    return items;
}

const std::vector<std::string>& GroupRateTypeItems() {
    static const std::vector<std::string> items = {"Rate (%)", "Effective Life (Years)"};
    return items;
}

const std::vector<std::string>& GroupCalculatedItems() {
    static const std::vector<std::string> items = {"Daily", "End Month", "Mid Month",
                                                   "Full Month"};
    return items;
}

GroupSideLayout GroupSideLayoutOf(const DepreciationSide& side) {
    GroupSideLayout layout;
    layout.fields_shown = Depreciates(side.method);
    layout.rate_editable = layout.fields_shown && side.rate_type == kRateTypeRateEntered;
    layout.life_editable = layout.fields_shown && side.rate_type == kRateTypeLifeEntered;
    return layout;
}

GroupTypeLayout GroupTypeLayoutOf(int group_type) {
    GroupTypeLayout layout;
    // Software hides the tax panel because its tax side is the software pool, and for the same
    // reason CheckGroupForm skips the tax checks for it.
    layout.tax_panel = group_type != kGroupSoftware;
    layout.move_in = group_type != kGroupSoftware;
    layout.car_limit = group_type == kGroupMotorVehicles;
    return layout;
}

std::string GroupRateRefusal(double rate) {
    if (rate < 0 || rate > 100) return "Please enter percentage value between 0% and 100%";
    return {};
}

std::string GroupLifeRefusal(double life) {
    if (life > 300) return "The Effective Life cannot be greater than 300 years";
    return {};
}

std::string GroupShortLifeWarning(int method, double life) {
    // An empty life is OK's to refuse.
    if (life <= 0) return {};
    // A life of 1.5 warns under Diminishing Value but not under Prime Cost, whose limit is 1 year.
    if (method == kMethodDiminishingValue && life < 2) {
        return "The Effective Life of this group is less than 2 years and may be in error.";
    }
    if (method == kMethodPrimeCost && life < 1) {
        return "The Effective Life of this group is less than 1 year and may be in error.";
    }
    return {};
}

GroupFormRefusal CheckGroupForm(const TGroup& group) {
    if (IsBlank(group.fGroup_Name)) {
        return {"Asset Group Name cannot be left blank.", GroupFormField::Name};
    }
    GroupFormRefusal refusal =
        CheckSide(group.BookSide(), "Book", GroupFormField::BookRateType, GroupFormField::BookRate,
                  GroupFormField::BookLife);
    if (!refusal.message.empty()) return refusal;
    if (!GroupTypeLayoutOf(group.fGroup_Type).tax_panel) return {};
    return CheckSide(group.TaxSide(), "Tax", GroupFormField::TaxRateType, GroupFormField::TaxRate,
                     GroupFormField::TaxLife);
}

}  // namespace quillfen

// The group entry window's rules: the types it offers, what each type and method
// shows, the field checks, and OK's checks in order with the field each one names.

#include "model/records/group_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillfen {
namespace {

// Builds a group named "Plant" of the given type, setting every method, rate type, rate and life
// field on both sides from the arguments; any field not passed keeps TGroup's default.
TGroup Group(int type, int book_method, int book_rate_type, double book_rate, double book_life,
             int tax_method, int tax_rate_type, double tax_rate, double tax_life) {
    TGroup group;
    group.fGroup_Name = "Plant";
    group.fGroup_Type = type;
    group.fGroup_Book_Method = book_method;
    group.fGroup_Book_Rate_Type = book_rate_type;
    group.fGroup_Book_Rate = book_rate;
    group.fGroup_Book_Life = book_life;
    group.fGroup_Tax_Method = tax_method;
    group.fGroup_Tax_Rate_Type = tax_rate_type;
    group.fGroup_Tax_Rate = tax_rate;
    group.fGroup_Tax_Life = tax_life;
    return group;
}

// Short names so that each case in the tables below fits on one line.
constexpr int DV = kMethodDiminishingValue;
constexpr int PC = kMethodPrimeCost;
constexpr int ND = kMethodNonDepreciable;
constexpr int RATE = kRateTypeRateEntered;
constexpr int LIFE = kRateTypeLifeEntered;

TEST(GroupFormTest, TypesOfferedAndWhatTheyShow) {
    // Without the software option, exactly three types are offered, in this order; with it,
    // software comes last.
    EXPECT_EQ(GroupEntryTypes(false),
              (std::vector<int>{kGroupGeneral, kGroupMotorVehicles, kGroupBuildings}));
    EXPECT_EQ(GroupEntryTypes(true).back(), kGroupSoftware);

    // Software shows no tax panel, no move-in and no car limit. Motor vehicles show all three.
    // General shows no car limit.
    const GroupTypeLayout software = GroupTypeLayoutOf(kGroupSoftware);
    EXPECT_FALSE(software.tax_panel);
    EXPECT_FALSE(software.move_in);
    EXPECT_FALSE(software.car_limit);
    const GroupTypeLayout vehicles = GroupTypeLayoutOf(kGroupMotorVehicles);
    EXPECT_TRUE(vehicles.tax_panel && vehicles.move_in && vehicles.car_limit);
    EXPECT_FALSE(GroupTypeLayoutOf(kGroupGeneral).car_limit);
}

TEST(GroupFormTest, MethodAndRateTypeDecideTheSideFields) {
    struct Case {
        int method, rate_type;
        bool shown, rate, life;
    };
    // Non-depreciable hides the side's fields whatever the rate type. Otherwise the rate type
    // alone picks whether the rate or the life can be typed. A rate type of -1 shows the fields
    // with neither editable.
    const Case cases[] = {
        {DV, RATE, true, true, false},  {DV, LIFE, true, false, true},
        {PC, LIFE, true, false, true},  {ND, RATE, false, false, false},
        {PC, -1, true, false, false},   // no rate type yet: neither can be typed
    };
    for (const Case& c : cases) {
        DepreciationSide side;
        side.method = c.method;
        side.rate_type = c.rate_type;
        const GroupSideLayout layout = GroupSideLayoutOf(side);
        EXPECT_EQ(layout.fields_shown, c.shown) << c.method << "/" << c.rate_type;
        EXPECT_EQ(layout.rate_editable, c.rate) << c.method << "/" << c.rate_type;
        EXPECT_EQ(layout.life_editable, c.life) << c.method << "/" << c.rate_type;
    }
}

TEST(GroupFormTest, FieldChecksAsTypedAndLeft) {
    // The rate range is inclusive at both ends, 0 and 100, and a life of exactly 300 passes; an
    // empty string means no refusal.
    EXPECT_EQ(GroupRateRefusal(-0.01), "Please enter percentage value between 0% and 100%");
    EXPECT_EQ(GroupRateRefusal(100.01), "Please enter percentage value between 0% and 100%");
    EXPECT_EQ(GroupRateRefusal(100), "");
    EXPECT_EQ(GroupRateRefusal(0), "");
    EXPECT_EQ(GroupLifeRefusal(300.5), "The Effective Life cannot be greater than 300 years");
    EXPECT_EQ(GroupLifeRefusal(300), "");
    // The threshold depends on the method: under 2 years for diminishing value, under 1 for prime
    // cost, and none for non-depreciable. So 1.5 warns under DV but not under PC, and a life of 0
    // gives no warning.
    EXPECT_EQ(GroupShortLifeWarning(DV, 1.5),
              "The Effective Life of this group is less than 2 years and may be in error.");
    EXPECT_EQ(GroupShortLifeWarning(PC, 0.5),
              "The Effective Life of this group is less than 1 year and may be in error.");
    EXPECT_EQ(GroupShortLifeWarning(PC, 1.5), "");
    EXPECT_EQ(GroupShortLifeWarning(DV, 2), "");
    EXPECT_EQ(GroupShortLifeWarning(ND, 0.5), "");
    EXPECT_EQ(GroupShortLifeWarning(DV, 0), "");  // empty: OK refuses it instead
}

TEST(GroupFormTest, OkChecksInOrderWithTheirField) {
    using F = GroupFormField;
    struct Case {
        const char* what;
        TGroup group;
        std::string message;
        GroupFormField field;
    };
    // Each case breaks the check it names while every earlier check passes, so the list also fixes
    // the order: name, book rate type, book rate, book life, then the tax side. This blank name is
    // three spaces, so a name that trims to nothing counts as empty.
    TGroup blank = Group(kGroupGeneral, DV, LIFE, 0, 0, DV, LIFE, 0, 0);
    blank.fGroup_Name = "   ";
    const std::vector<Case> cases = {
        {"blank name first", blank, "Asset Group Name cannot be left blank.", F::Name},
        {"book rate type", Group(kGroupGeneral, DV, -1, 0, 0, ND, LIFE, 0, 0),
         "Enter Rate Type for Book.", F::BookRateType},
        {"book rate", Group(kGroupGeneral, DV, RATE, 0, 0, ND, LIFE, 0, 0),
         "Enter Rate (%) for Book.", F::BookRate},
        {"book rate too high", Group(kGroupGeneral, PC, RATE, 100.5, 0, ND, LIFE, 0, 0),
         "Invalid Rate (%) for Book.", F::BookRate},
        {"book life", Group(kGroupGeneral, PC, LIFE, 0, 0, DV, LIFE, 25, 8),
         "Enter Effective Life (Years) for Book.", F::BookLife},
        // Book Non Depreciable, tax Prime Cost with nothing entered.
        {"tax rate", Group(kGroupGeneral, ND, LIFE, 0, 0, PC, RATE, 0, 0),
         "Enter Rate (%) for Tax.", F::TaxRate},
        {"tax life", Group(kGroupGeneral, ND, LIFE, 0, 0, PC, LIFE, 0, 0),
         "Enter Effective Life (Years) for Tax.", F::TaxLife},
        {"tax rate type", Group(kGroupBuildings, ND, LIFE, 0, 0, DV, -1, 0, 0),
         "Enter Rate Type for Tax.", F::TaxRateType},
        // A software group has no tax panel to check.
        {"software", Group(kGroupSoftware, DV, LIFE, 50, 4, DV, RATE, 0, 0), "", F::None},
        {"complete", Group(kGroupMotorVehicles, DV, LIFE, 25, 8, PC, RATE, 12.5, 8), "",
         F::None},
    };
    for (const Case& c : cases) {
        // CheckGroupForm returns the first refusal's message and the field it names, or an empty
        // message with F::None. The software case has a tax rate of 0 with rate entered, yet
        // passes, because its type has no tax panel to check.
        const GroupFormRefusal refusal = CheckGroupForm(c.group);
        EXPECT_EQ(refusal.message, c.message) << c.what;
        EXPECT_EQ(refusal.field, c.field) << c.what;
    }
}

}  // namespace
}  // namespace quillfen

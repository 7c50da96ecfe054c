// The checks before an asset is saved or deleted: their messages, their order, the
// questions they ask, and the controls of the asset screen that decide which run.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/assets/asset_checks.h"
#include "model/assets/asset_screen_controls.h"
#include "unit/model/asset_fixture.h"

namespace quillfen {
namespace {

using test::Amount;
using test::D;
using test::Dollars;
using Kind = test::RecordingPrompter::Kind;
using Answer = Prompter::Answer;

// Fixture for the asset checks. Its helpers put a TAsset into known states, and each case then
// changes one or two fields so that only the check under test should fail. UsePooling also changes
// the system settings of the shared file.
class AssetChecksTest : public test::AssetFileTest {
  public:
    // A plant asset bought this year for $5,000 that passes every check.
    void EnterValid(TAsset& asset) {
        Enter(asset, test::kOfficeEquipment, "Copier", D(2023, 8, 1), Dollars(5'000));
    }
    // One bought two years ago, with opening values.
    void EnterOlder(TAsset& asset) {
        // Prior depreciation and prior claimable are both set to $2,000, so the "claimable above
        // total" case needs to raise claimable by only one cent to exceed it. OWDV is 5,000 -
        // 2,000 = 3,000.
        Enter(asset, test::kOfficeEquipment, "Old copier", D(2021, 8, 1), Dollars(5'000));
        asset.fAsset_Tax_Prior_Depn = Dollars(2'000);
        asset.fAsset_Tax_Prior_Claimable = Dollars(2'000);
        asset.fAsset_Tax_OWDV = Dollars(3'000);
    }
    // Writes the pooling flag and a 2020 start year straight to tblSystem, then calls
    // LoadSystemSettings so the later checks in the case see the new values rather than those read
    // earlier.
    void UsePooling() {
        Db().Execute("UPDATE tblSystem SET System_Pooling = 1, System_Pooling_Start_Year = 2020");
        file_.LoadSystemSettings();
    }
};

// One row of the AllDetailsEntered table. field names the screen control that the failing check
// points at, and is empty when the checks pass.
struct CheckCase {
    const char* name;
    std::function<void(AssetChecksTest&, TAsset&)> prepare;
    const char* message;  // empty: the checks pass
    const char* field;
};

// Each case builds a fresh asset, runs AllDetailsEntered with controls derived from that same
// asset, and compares ok, message and field. Where rows set two faulty fields, the row fixes which
// check runs first.
TEST_F(AssetChecksTest, AllDetailsEnteredReportsTheFirstFailure) {
    const std::vector<CheckCase> cases = {
        {"valid", [](auto& t, TAsset& a) { t.EnterValid(a); }, "", ""},
        {"blank ID before the missing group",
         [](auto& t, TAsset& a) {
             t.EnterValid(a);
             // An ID of only spaces counts as blank. The group is also cleared, yet the ID message
             // is expected, so the ID is checked before the group.
             a.fAsset_ID = "  ";
             a.fAsset_Group_Seq = 0;
         },
         "Please enter an Asset ID", "Asset_ID"},
        {"no name",
         [](auto& t, TAsset& a) {
             t.EnterValid(a);
             a.fAsset_Description = "";
         },
         "Please enter the Asset Name", "Asset_Description"},
        {"header needs only ID and name",
         [](auto&, TAsset& a) {
             // Asset type 0 with only a description set passes even though it has no group, date
             // or cost.
             a.New();
             a.fAsset_Asset_Type = 0;
             a.fAsset_Description = "Floor 2";
         },
         "", ""},
        {"no group",
         [](auto& t, TAsset& a) {
             t.EnterValid(a);
             // The purchase date is cleared too, but the group message wins, so the group is
             // checked before the purchase date.
             a.fAsset_Group_Seq = 0;
             a.fAsset_Date_Purchased = Date::NotEntered();
         },
         "Please select Asset Group.", "Asset_Group_Seq"},
        {"group without a life",
         [](auto& t, TAsset& a) {
             t.EnterValid(a);
             a.fGroup.fGroup_Tax_Life = 0;
         },
         "Please enter the tax and book depreciation for this Asset Group .", "Asset_Group_Seq"},
        {"group of a copy is not checked",
         [](auto& t, TAsset& a) {
             t.EnterValid(a);
             // With fCopying set, the zero group tax life is not reported.
             a.fCopying = true;
             a.fGroup.fGroup_Tax_Life = 0;
         },
         "", ""},
        {"software group pools its tax",
         [](auto& t, TAsset& a) {
             t.Enter(a, test::kSoftware, "Ledger", D(2023, 8, 1), Dollars(5'000));
         },
         "", ""},
        {"no purchase date",
         [](auto& t, TAsset& a) {
             t.EnterValid(a);
             a.fAsset_Date_Purchased = Date::NotEntered();
         },
         "Please enter the Purchase Date.", "Asset_Date_Purchased"},
        {"negative cost",
         [](auto& t, TAsset& a) {
             t.EnterValid(a);
             // One cent below zero is enough to fail.
             a.fAsset_Cost_Displayed = Amount("-0.01");
         },
         "Invalid Acquisition Cost.", "Asset_Cost_Displayed"},
        {"negative cost of an asset that cannot be edited is not checked",
         [](auto& t, TAsset& a) {
             t.EnterValid(a);
             // fAsset_Can_Edit false turns the cost check off, so the same negative cost passes.
             a.fAsset_Can_Edit = false;
             a.fAsset_Cost_Displayed = Amount("-0.01");
         },
         "", ""},
        {"no tax code",
         [](auto& t, TAsset& a) {
             t.EnterValid(a);
             a.fAsset_Tax_Seq = 0;
         },
         "Please select Tax Code.", "Asset_Tax_Seq"},
        {"no tax code before GST",
         [](auto& t, TAsset& a) {
             // A purchase on 30 June 2000 with no tax code passes, while the 2023 asset of the
             // previous row fails on the same missing code.
             t.Enter(a, test::kOfficeEquipment, "Desk", D(2000, 6, 30), Dollars(900));
             a.fAsset_Tax_Seq = 0;
         },
         "", ""},
        {"claimable above total",
         [](auto& t, TAsset& a) {
             t.EnterOlder(a);
             // 2,000.01 against the 2,000 total of EnterOlder: one cent over is refused.
             a.fAsset_Tax_Prior_Claimable = Amount("2000.01");
         },
         "Prior Claimable Depreciation cannot be more than Total Prior Depreciation.",
         "Asset_Tax_Prior_Claimable"},
        {"book rate above 100",
         [](auto& t, TAsset& a) {
             t.EnterValid(a);
             // Rate type 0 makes the entered rate subject to the range check. 100.01 fails here
             // while exactly 100 passes in the next row, so the upper bound is inclusive.
             a.fAsset_Book_Rate_Type = 0;
             a.fAsset_Book_Depreciation_Rate = 100.01;
         },
         "Depreciation Rate cannot be more than 100%.", "Asset_Book_Depreciation_Rate"},
        {"book rate of exactly 100",
         [](auto& t, TAsset& a) {
             t.EnterValid(a);
             a.fAsset_Book_Rate_Type = 0;
             a.fAsset_Book_Depreciation_Rate = 100;
         },
         "", ""},
        {"book rate below 0",
         [](auto& t, TAsset& a) {
             t.EnterValid(a);
             a.fAsset_Book_Rate_Type = 0;
             a.fAsset_Book_Depreciation_Rate = -1;
         },
         "Depreciation Rate cannot be less than 0%.", "Asset_Book_Depreciation_Rate"},
        {"tax rate 0",
         [](auto& t, TAsset& a) {
             t.EnterValid(a);
             // With rate type 0 an entered rate of zero is refused. The next row leaves the type
             // as EnterValid set it, and the same zero is not checked.
             a.fAsset_Tax_Rate_Type = 0;
             a.fAsset_Tax_Depreciation_Rate = 0;
         },
         "Please enter Depreciation Rate.", "Asset_Tax_Depreciation_Rate"},
        {"derived rate of 0 is not checked",
         [](auto& t, TAsset& a) {
             t.EnterValid(a);
             a.fAsset_Tax_Depreciation_Rate = 0;
         },
         "", ""},
        {"book life below 0",
         [](auto& t, TAsset& a) {
             t.EnterValid(a);
             a.fAsset_Book_Depreciation_Life = -2;
         },
         "Depreciation Life cannot be less than 0.", "Asset_Book_Depreciation_Life"},
        {"tax life 0",
         [](auto& t, TAsset& a) {
             t.EnterValid(a);
             a.fAsset_Tax_Depreciation_Life = 0;
         },
         "Please enter Depreciation Life.", "Asset_Tax_Depreciation_Life"},
        {"book checked before tax",
         [](auto& t, TAsset& a) {
             t.EnterValid(a);
             // Both lives are zero, and the book field is the one reported with the same message
             // text, so book values are checked before tax values.
             a.fAsset_Tax_Depreciation_Life = 0;
             a.fAsset_Book_Depreciation_Life = 0;
         },
         "Please enter Depreciation Life.", "Asset_Book_Depreciation_Life"},
        {"pooled before in service",
         [](auto& t, TAsset& a) {
             // The pool date of 1 August 2021 is one month before the in-service date of 1
             // September 2021.
             t.UsePooling();
             t.EnterOlder(a);
             a.fAsset_Date_Acquired = D(2021, 9, 1);
             a.fAsset_Tax_Depreciation_Method = kMethodPooledLowValue;
             a.fAsset_Date_Pooled = D(2021, 8, 1);
         },
         "Year Pooled cannot be earlier than Asset In-Service Date.", "Asset_Date_Pooled"},
        {"pooled amount above the pooling limit",
         [](auto& t, TAsset& a) {
             t.UsePooling();
             t.EnterOlder(a);
             a.fAsset_Tax_Depreciation_Method = kMethodPooledLowValue;
             a.fAsset_Date_Pooled = D(2022, 7, 1);
             // A pooled amount one cent above $1,000 is refused as over the threshold.
             a.fAsset_Amount_Pooled = Amount("1000.01");
         },
         "Pooled value cannot be more than threshold.", "Asset_Amount_Pooled"},
        {"low-value disposal after the pool date",
         [](auto& t, TAsset& a) {
             // A second asset gets a transaction dated 10 January 2024, and a pool journal row for
             // 2024 points at it. The asset under test is then pooled from 1 December 2023, a date
             // before that transaction, which raises the refusal.
             const int64_t other = t.AddAsset(test::kOfficeEquipment, "Sold");
             const int64_t disposal = t.AddTransaction(other, 5, D(2024, 1, 10));
             t.Db().Execute(
                 "INSERT INTO tblPoolJournal (PoolJournal_Fin_Year, PoolJournal_Transaction_Seq, "
                 "PoolJournal_Pool_Type) VALUES (2024, ?, -1)",
                 disposal);
             t.EnterValid(a);
             a.fAsset_Cost_Displayed = Dollars(500);
             // CalculateCost is run after the displayed cost changes so the derived cost figures
             // follow the new $500.
             a.CalculateCost();
             a.fAsset_Tax_Depreciation_Method = kMethodPooledLowValue;
             a.fAsset_Date_Pooled = D(2023, 12, 1);
         },
         "A Pooled Asset Disposal for value greater than the Pool Balance exists after this "
         "date.\nTo enter acquisitions prior to that date, you need to delete that Disposal "
         "transaction and re-enter it later",
         "Asset_Date_Pooled"},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Prompts are cleared for each case so the Inform check below sees only this case's
        // messages.
        prompter_.messages.clear();
        TAsset asset(file_);
        c.prepare(*this, asset);
        // Controls are computed from the prepared asset, so changes such as fCopying or
        // fAsset_Can_Edit reach the checks through them.
        const AssetCheck result = asset.AllDetailsEntered(AssetScreenControlsFor(asset));
        // ok must be true exactly when the row expects no message.
        EXPECT_EQ(result.ok, std::string(c.message).empty());
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(result.field, c.field);
        // A failure is told once, as it is.
        const auto told = prompter_.Texts(Kind::Inform);
        // A passing row must inform nothing. A failing row must inform exactly its message, once,
        // with the same text that is returned.
        if (std::string(c.message).empty()) {
            EXPECT_TRUE(told.empty());
        } else {
            EXPECT_EQ(told, std::vector<std::string>{c.message});
        }
    }
}

// These checks ask Confirm questions instead of refusing outright. The scripted answer decides ok,
// and a No points at the field that prompted the question.
TEST_F(AssetChecksTest, QuestionsAboutCostAndLuxuryCars) {
    const std::string zero = "The Acquisition Cost is 0 and may be in error. Continue?";
    const std::string luxury =
        "The cost exceeds Consolidated Luxury Car threshhold\nand LCG Tax may apply.\nDo you want "
        "to accept CAR as tax code instead?";
    // asked lists the exact Confirm texts expected, in order. An empty list means no question may
    // be asked.
    struct Case {
        const char* name;
        int64_t group;
        const char* cost;
        bool commercial;
        Answer answer;
        std::vector<std::string> asked;
        bool ok;
        const char* field;
    };
    const Case cases[] = {
        {"cost 0, yes", test::kOfficeEquipment, "0", false, Answer::Yes, {zero}, true, ""},
        {"cost 0, no",
         test::kOfficeEquipment,
         "0",
         false,
         Answer::No,
         {zero},
         false,
         "Asset_Cost_Displayed"},
        // $76,950 is the 2023-24 threshold: cost + GST above it asks.
        {"luxury car, no",
         test::kMotorVehicles,
         "88000",
         false,
         Answer::No,
         {luxury},
         false,
         "Asset_Tax_Seq"},
        {"luxury car, yes", test::kMotorVehicles, "88000", false, Answer::Yes, {luxury}, true, ""},
        {"car under the threshold", test::kMotorVehicles, "76000", false, Answer::No, {}, true, ""},
        {"commercial vehicle", test::kMotorVehicles, "88000", true, Answer::No, {}, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompter_.messages.clear();
        // An answer is queued only for rows that expect a question. Rows that should ask nothing
        // get no scripted answer.
        if (!c.asked.empty()) prompter_.Script({c.answer});
        TAsset asset(file_);
        // Every row is entered under the CAR code with a GST-inclusive price, office equipment
        // included. The 0 cost rows still ask only the zero-cost question.
        Enter(asset, c.group, "Asset", D(2023, 10, 2), Amount(c.cost), "CAR", true);
        asset.fAsset_Vehicle_Commercial = c.commercial;
        // CalculateCost runs after the commercial flag is set, so the derived figures the luxury
        // check reads include that flag.
        asset.CalculateCost();
        const AssetCheck result = asset.AllDetailsEntered(AssetScreenControlsFor(asset));
        EXPECT_EQ(prompter_.Texts(Kind::Confirm), c.asked);
        EXPECT_EQ(result.ok, c.ok);
        EXPECT_EQ(result.field, c.field);
        if (!c.ok) {
            // When a No refuses the asset, the returned message is the question that was asked.
            EXPECT_EQ(result.message, c.asked.back());
        }
        // A question answered No is not informed a second time.
        EXPECT_TRUE(prompter_.Texts(Kind::Inform).empty());
    }
}

// CanSaveToFile refusals with pooling on. The two saved assets put $60,000 of energy bonus
// spending in the file before any case runs.
TEST_F(AssetChecksTest, CanSaveToFileRefusals) {
    UsePooling();
    const std::string kEnergyLimit =
        "This Asset will exceed the maximum expenditure of $100,000 for the Small Business Energy "
        "Incentive.";
    // Other assets that use the energy bonus: $60,000 between them.
    for (const char* cost : {"35000", "25000"}) {
        TAsset other(file_);
        Enter(other, test::kOfficeEquipment, "Heat pump", D(2023, 9, 1), Amount(cost));
        other.fAsset_Use_Energy_Incentive_Bonus = true;
        Save(other);
    }
    struct Case {
        const char* name;
        std::function<void(TAsset&)> prepare;
        bool cloning;
        const char* message;
        const char* field;
    };
    const std::vector<Case> cases = {
        {"software in service after the year",
         [&](TAsset& a) {
             // Acquired 1 July 2024 under the pooled software method, and refused as a future
             // year.
             Enter(a, test::kSoftware, "App", D(2024, 7, 1), Dollars(5'000));
             a.fAsset_Tax_Depreciation_Method = kMethodPooledSoftware;
         },
         false, "Software Development assets cannot be pooled in future years",
         "Asset_Date_Acquired"},
        {"software not in service",
         [&](TAsset& a) {
             // One day earlier and not in service, the failure reported is the in-service one.
             Enter(a, test::kSoftware, "App", D(2024, 6, 30), Dollars(5'000));
             a.fAsset_Tax_Depreciation_Method = kMethodPooledSoftware;
             a.fAsset_In_Service = false;
         },
         false, "Software Development assets must be in-service", "Asset_In_Service"},
        {"low-value pool above its limit",
         [&](TAsset& a) {
             // 1,000.01 is refused while 1,000.00 in the next row passes, so the low-value limit
             // is inclusive.
             Enter(a, test::kOfficeEquipment, "Chair", D(2023, 9, 1), Amount("1000.01"));
             a.fAsset_Tax_Depreciation_Method = kMethodPooledLowValue;
         },
         false,
         "Asset Cost is above the Low Value Pool limit and cannot be assigned to the pool.\nPlease "
         "review the cost or change the tax depreciation method.",
         "Asset_Tax_Depreciation_Method"},
        {"low-value pool at its limit",
         [&](TAsset& a) {
             Enter(a, test::kOfficeEquipment, "Chair", D(2023, 9, 1), Dollars(1'000));
             a.fAsset_Tax_Depreciation_Method = kMethodPooledLowValue;
         },
         false, "", ""},
        {"energy bonus up to $100,000",
         [&](TAsset& a) {
             // 60,000 already used plus 40,000 makes exactly 100,000, which is allowed. The next
             // row's extra cent is refused.
             Enter(a, test::kOfficeEquipment, "Solar", D(2023, 9, 1), Dollars(40'000));
             a.fAsset_Use_Energy_Incentive_Bonus = true;
         },
         false, "", ""},
        {"energy bonus beyond $100,000",
         [&](TAsset& a) {
             Enter(a, test::kOfficeEquipment, "Solar", D(2023, 9, 1), Amount("40000.01"));
             a.fAsset_Use_Energy_Incentive_Bonus = true;
         },
         false, kEnergyLimit.c_str(), "Asset_Use_Energy_Incentive_Bonus"},
        {"energy bonus of an asset already counted",
         [&](TAsset& a) {
             // Loads the asset with the lowest Asset_Seq. Its new $75,000 plus the other $25,000
             // makes $100,000 and passes, so its own saved $35,000 is not counted a second time.
             const int64_t seq = Count("SELECT MIN(Asset_Seq) FROM tblAsset");
             ASSERT_TRUE(a.LoadFromFile(seq));
             a.fAsset_Cost_Displayed = Dollars(75'000);  // replaces its own $35,000
             a.CalculateCost();
         },
         false, "", ""},
        {"energy bonus on a method without it",
         [&](TAsset& a) {
             // $90,000 plus the saved $60,000 would pass $100,000. Under kMethodNonDepreciable the
             // limit is not applied.
             Enter(a, test::kOfficeEquipment, "Solar", D(2023, 9, 1), Dollars(90'000));
             a.fAsset_Use_Energy_Incentive_Bonus = true;
             a.fAsset_Tax_Depreciation_Method = kMethodNonDepreciable;
         },
         false, "", ""},
        {"energy bonus asset copied",
         [&](TAsset& a) {
             // A $10 cost is far inside the limit, yet copying with the bonus set is refused.
             Enter(a, test::kOfficeEquipment, "Solar", D(2023, 9, 1), Dollars(10));
             a.fAsset_Use_Energy_Incentive_Bonus = true;
         },
         true, "This Asset uses Small Business Energy Incentive and cannot be copied.",
         "Asset_Use_Energy_Incentive_Bonus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompter_.messages.clear();
        TAsset asset(file_);
        c.prepare(asset);
        // cloning is passed straight through. Unlike AllDetailsEntered, no screen controls are
        // given, and Inform messages are not checked here.
        const AssetCheck result = asset.CanSaveToFile(c.cloning);
        EXPECT_EQ(result.ok, std::string(c.message).empty());
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(result.field, c.field);
    }
}

TEST_F(AssetChecksTest, SmallBusinessPoolDisposalWithGainWarns) {
    // A sold asset with a transaction dated 5 November 2023 and an assessable gain of 1,234.50
    // written straight to its row.
    const int64_t sold = AddAsset(test::kOfficeEquipment, "Sold truck");
    const int64_t disposal = AddTransaction(sold, 17, D(2023, 11, 5));
    Db().Execute(
        "UPDATE tblTransaction SET Transaction_Tax_Assessable_Gain = ? WHERE Transaction_Seq = ?",
        Amount("1234.5"), disposal);
    // The same setup is checked with No and then Yes. The warning is asked once each time, and
    // only Yes lets the save through.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        prompter_.messages.clear();
        prompter_.Script({answer});
        TAsset asset(file_);
        // Acquired 1 December 2023, after the disposal, under the long-life pool method.
        Enter(asset, test::kOfficeEquipment, "Ute", D(2023, 12, 1), Dollars(20'000));
        asset.fAsset_Tax_Depreciation_Method = kMethodPooledLongLife;
        const AssetCheck result = asset.CanSaveToFile(false);
        EXPECT_EQ(result.ok, answer == Answer::Yes);
        const auto asked = prompter_.Texts(Kind::Confirm);
        ASSERT_EQ(asked.size(), 1u);
        // The disposal is shown as a dd/mm/yyyy date, a ten-digit zero-padded value and the gain
        // as $1,234.50, between fixed instruction lines.
        EXPECT_EQ(
            asked[0],
            "Quillfen Pro has detected 1 or more Long Life SBE Pool assets that have been "
            "disposed with an assessable gain.\nThe first asset disposal transaction detected "
            "is:\n\n05/11/2023, 0000000001, $1,234.50\n\nTo ensure that correct amounts are "
            "reported, you must do the following:\n    Delete these disposal transactions\n"
            "    Enter the new acquisition(s)\n    Re-enter these disposal transactions with "
            "their original dates.\n\nDo you want to continue?");
    }
}

// Which parts of the asset screen are enabled for each asset state. panel selects the depreciation
// area, and the booleans enable the group and the tax life, rate and opening balance controls.
TEST_F(AssetChecksTest, ScreenControlsFollowTheAsset) {
    struct Case {
        const char* name;
        std::function<void(TAsset&)> prepare;
        DepreciationPanel panel;
        bool group;
        bool tax_life;
        bool tax_opening;
    };
    const std::vector<Case> cases = {
        {"new asset of the year", [&](TAsset& a) { EnterValid(a); }, DepreciationPanel::Editable,
         true, true, false},
        {"copy",
         [&](TAsset& a) {
             // A copy keeps the depreciation panel editable but locks the group.
             EnterValid(a);
             a.fCopying = true;
         },
         DepreciationPanel::Editable, false, true, false},
        {"rate entered",
         [&](TAsset& a) {
             // With rate type 0 the tax rate control is enabled and the tax life control is
             // disabled.
             EnterValid(a);
             a.fAsset_Tax_Rate_Type = 0;
         },
         DepreciationPanel::Editable, true, false, false},
        {"bought earlier", [&](TAsset& a) { EnterOlder(a); }, DepreciationPanel::Editable, true,
         true, true},
        {"rolled from an earlier year",
         [&](TAsset& a) {
             // A rolled asset makes the depreciation panel read-only and turns off the tax life
             // and opening balance controls.
             EnterOlder(a);
             a.fAsset_Rolled = true;
         },
         DepreciationPanel::ReadOnly, true, false, false},
        {"no cost",
         [&](TAsset& a) {
             EnterValid(a);
             // A default Money cost removes the depreciation panel altogether, as not being in
             // service does.
             a.fAsset_Cost_Displayed = Money();
         },
         DepreciationPanel::None, true, false, false},
        {"not in service",
         [&](TAsset& a) {
             EnterValid(a);
             a.fAsset_In_Service = false;
         },
         DepreciationPanel::None, true, false, false},
        {"with transactions",
         [&](TAsset& a) {
             // A saved asset with a transaction is loaded from the file. It gets a read-only panel
             // and a locked group.
             const int64_t seq = AddAsset(test::kOfficeEquipment, "Frozen");
             AddTransaction(seq, 26, D(2023, 9, 1));
             ASSERT_TRUE(a.LoadFromFile(seq));
         },
         DepreciationPanel::ReadOnly, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TAsset asset(file_);
        c.prepare(asset);
        const AssetScreenControls controls = AssetScreenControlsFor(asset);
        EXPECT_EQ(controls.panel, c.panel);
        EXPECT_EQ(controls.group, c.group);
        EXPECT_EQ(controls.tax.life, c.tax_life);
        // Only the "rate entered" row expects the tax rate control on, so the expectation is
        // picked by row name instead of a column.
        EXPECT_EQ(controls.tax.rate, c.name == std::string("rate entered"));
        EXPECT_EQ(controls.tax.opening_balance, c.tax_opening);
    }
}

// Delete checks. Refusals are both returned and informed, and they come before any question.
// Questions are asked only when the asset can be deleted.
TEST_F(AssetChecksTest, DeleteRulesAndQuestions) {
    const std::string sure = "Are you sure you want to delete this asset?";
    struct Case {
        const char* name;
        // Runs inside the loop and returns the Asset_Seq of the row to delete.
        std::function<int64_t()> prepare;  // the asset to delete
        bool can_delete_right;
        std::vector<Answer> answers;
        bool ok;
        const char* refusal;
        std::vector<std::string> asked;
    };
    const std::vector<Case> cases = {
        {"plain asset",
         [&] { return AddAsset(test::kOfficeEquipment, "Desk"); },
         true,
         {Answer::Yes},
         true,
         "",
         {sure}},
        {"answered no",
         [&] { return AddAsset(test::kOfficeEquipment, "Desk"); },
         true,
         {Answer::No},
         false,
         "",
         {sure}},
        {"no delete right",
         [&] { return AddAsset(test::kOfficeEquipment, "Desk"); },
         false,
         {},
         false,
         "Your password does not allow records to be deleted.",
         {}},
        {"rolled",
         [&] {
             // The rolled flag is set directly on the saved row.
             const int64_t seq = AddAsset(test::kOfficeEquipment, "Desk");
             Db().Execute("UPDATE tblAsset SET Asset_Rolled = 1 WHERE Asset_Seq = ?", seq);
             return seq;
         },
         true,
         {},
         false,
         "This Asset was entered prior to current financial year and cannot be deleted.",
         {}},
        {"balancing charge received",
         [&] {
             const int64_t seq = AddAsset(test::kOfficeEquipment, "Desk");
             // A single tblBalance row pointing at the asset is enough to refuse the delete.
             Db().Execute("INSERT INTO tblBalance (Balance_Asset_Seq) VALUES (?)", seq);
             return seq;
         },
         true,
         {},
         false,
         "This Asset received balancing charge and cannot be deleted.",
         {}},
        {"header in use",
         [&] {
             // A header (type 0) is saved, and a second asset's Asset_Parent_Seq is pointed at it.
             // The two expected questions replace the plain asset question.
             TAsset header(file_);
             header.New();
             header.fAsset_Asset_Type = 0;
             header.fAsset_Description = "Floor";
             const int64_t seq = Save(header);
             const int64_t child = AddAsset(test::kOfficeEquipment, "Desk");
             Db().Execute("UPDATE tblAsset SET Asset_Parent_Seq = ? WHERE Asset_Seq = ?", seq,
                          child);
             return seq;
         },
         true,
         {Answer::Yes, Answer::Yes},
         true,
         "",
         {"This Header is in use. Are you sure you want to delete this header and remove all links "
          "from assets using this header?",
          "Are you sure you want to delete this header?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row is prepared before prompts are cleared, so anything raised while saving during
        // preparation is dropped.
        const int64_t seq = c.prepare();
        // The delete right is set for each case and put back to true after the loop.
        file_.MutableState().Rights.CanDelete = c.can_delete_right;
        prompter_.messages.clear();
        // Answers are queued in order, so the header case answers Yes to both of its questions.
        for (Answer answer : c.answers) prompter_.Script({answer});
        TAsset asset(file_);
        ASSERT_TRUE(asset.LoadFromFile(seq));
        const AssetCheck result = CanDeleteAsset(asset);
        EXPECT_EQ(result.ok, c.ok);
        EXPECT_EQ(prompter_.Texts(Kind::Confirm), c.asked);
        // A refused row must inform only its refusal text. Rows without a refusal inform nothing.
        if (std::string(c.refusal).empty()) {
            EXPECT_TRUE(prompter_.Texts(Kind::Inform).empty());
        } else {
            EXPECT_EQ(result.message, c.refusal);
            EXPECT_EQ(prompter_.Texts(Kind::Inform), std::vector<std::string>{c.refusal});
        }
    }
    // Leaves the shared file with the delete right granted once the cases are done.
    file_.MutableState().Rights.CanDelete = true;
}

}  // namespace
}  // namespace quillfen

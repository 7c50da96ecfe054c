// The life change screen: when the asset screen lets it open, what its buttons do,
// how the change is saved; and the life-correction screens of the year end.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/assets/life_change_editor.h"
#include "model/depreciation/life_correction.h"
#include "unit/model/life_fixture.h"

namespace quillfen {
namespace {

using test::D;
using test::Dollars;
using Kind = test::RecordingPrompter::Kind;
using OkResult = LifeChangeEditor::OkResult;

class LifeChangeEditorTest : public test::LifeFileTest {
  public:
    // Collects only the Inform texts the recording prompter has shown since its messages were last
    // cleared. Each test clears them before the call it checks.
    std::vector<std::string> Told() { return prompter_.Texts(Kind::Inform); }
};

TEST_F(LifeChangeEditorTest, WhenTheScreenOpens) {
    // This is the shared tail of the two transaction refusals. It begins with a space because the
    // cases prefix it with "A change of book" or "A change of tax".
    const std::string transactions =
        " rate/life cannot be done if transactions in the current year are present against "
        "the asset.\nTo change asset life you must first remove those transactions";
    struct Case {
        const char* name;
        // Each factory runs inside the loop, so every case builds its own asset in the shared
        // file. A factory that returns 0 leaves the TAsset unloaded, which stands for the
        // new-asset case.
        std::function<int64_t()> asset;  // 0: a new asset
        int side;
        std::string refusal;  // empty when it opens
    };
    // Transaction kind 7 this year refuses only the book side, and kind 24 refuses only the tax
    // side. Rolled assets with no such transaction open on both sides, and a default Money()
    // opening value refuses each side with its own text.
    const Case cases[] = {
        {"new asset", [] { return int64_t{0}; }, kTaxSide,
         "Please select an Asset from the Asset List"},
        {"acquired this year", [&] { return AddAsset(test::kOfficeEquipment, "Desk"); }, kTaxSide,
         "The tax effective life of this asset is entered with the asset itself."},
        {"rolled", [&] { return AddRolledAsset("Press"); }, kBookSide, ""},
        {"rolled, tax side", [&] { return AddRolledAsset("Press"); }, kTaxSide, ""},
        {"full depreciation",
         [&] {
             const int64_t seq = AddRolledAsset("Press");
             // The method is written straight into the row before LoadFromFile, so the loaded
             // asset carries it. Only the tax side is checked against it.
             Db().Execute(
                 "UPDATE tblAsset SET Asset_Tax_Depreciation_Method = 3 WHERE Asset_Seq = ?", seq);
             return seq;
         },
         kTaxSide, "The tax depreciation method of this asset has no effective life."},
        {"sold",
         [&] {
             const int64_t seq = AddRolledAsset("Press");
             Db().Execute("UPDATE tblAsset SET Asset_Sold = 1 WHERE Asset_Seq = ?", seq);
             return seq;
         },
         kBookSide,
         "The effective life of a sold, written-off or deleted asset cannot be changed."},
        {"revalued this year: book",
         [&] {
             const int64_t seq = AddRolledAsset("Press");
             AddTransaction(seq, 7, D(2023, 9, 1));
             return seq;
         },
         kBookSide, "A change of book" + transactions},
        {"revalued this year: tax",
         [&] {
             const int64_t seq = AddRolledAsset("Press");
             AddTransaction(seq, 7, D(2023, 9, 1));
             return seq;
         },
         kTaxSide, ""},
        {"adjusted this year: book",
         [&] {
             const int64_t seq = AddRolledAsset("Press");
             AddTransaction(seq, 24, D(2023, 9, 1));
             return seq;
         },
         kBookSide, ""},
        {"adjusted this year: tax",
         [&] {
             const int64_t seq = AddRolledAsset("Press");
             AddTransaction(seq, 24, D(2023, 9, 1));
             return seq;
         },
         kTaxSide, "A change of tax" + transactions},
        {"written down to 0: book",
         [&] { return AddRolledAsset("Press", D(2021, 8, 15), Money()); }, kBookSide,
         "A change of book rate/life cannot be done if the book opening written down value is 0."},
        {"written down to 0: tax", [&] { return AddRolledAsset("Press", D(2021, 8, 15), Money()); },
         kTaxSide,
         "A change of tax rate/life cannot be done if the tax opening written down value is 0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t seq = c.asset();
        // Clearing after the factory has run keeps any prompts raised while building the asset out
        // of the comparison. Only what CanChangeLife tells is checked.
        prompter_.messages.clear();
        TAsset asset(file_);
        if (seq != 0) {
            ASSERT_TRUE(asset.LoadFromFile(seq));
        }
        const AssetCheck check = CanChangeLife(asset, c.side);
        // A refusal must show up twice: as check.ok false with the text in check.message, and as
        // exactly one Inform prompt with that same text.
        EXPECT_EQ(check.ok, c.refusal.empty());
        EXPECT_EQ(check.message, c.refusal);
        if (c.refusal.empty()) {
            EXPECT_TRUE(Told().empty());
        } else {
            EXPECT_EQ(Told(), std::vector<std::string>{c.refusal});
        }
    }
}

// The buttons in turn on the book life of office equipment in service on 15 August
// 2021 (Diminishing Value, 5 years, 40 %), in the year from 1 July 2023.
TEST_F(LifeChangeEditorTest, Buttons) {
    const int64_t seq = AddRolledAsset("Press");
    TAsset asset(file_);
    ASSERT_TRUE(asset.LoadFromFile(seq));
    // The editor opens with the single current entry selected. It shows the current life as the
    // new life, and its effective date is the first day of the financial year.
    LifeChangeEditor editor = LifeChangeEditor::ForAsset(asset, kBookSide);
    EXPECT_EQ(LifeChangeEditor::Caption(), "Changes in Effective Life (Years)");
    EXPECT_EQ(editor.CurrentLifeText(), "5.00");
    EXPECT_EQ(editor.NewLifeText(), "5.00");
    EXPECT_EQ(editor.Effective(), D(2023, 7, 1));
    EXPECT_EQ(editor.SelectedRow(), 0);

    const std::string ends_earlier =
        "The value entered will set the asset End-of-life in the financial year already "
        "completed. Any opening value will depreciate on the first day of current financial "
        "year.";
    const std::string exceeded =
        "The value entered is in error as the asset has already exceeded the life period entered";
    const std::string only_one =
        "This Effective Life is defined for current period and cannot be deleted.";
    enum class Button { AddUpdate, Ok, Delete };
    struct Step {
        const char* name;
        Button button;
        double life;
        OkResult ok;  // for "&OK"
        size_t entries;
        double current_life;
        double current_rate;
        std::string message;
    };
    // The steps share one editor, so each expectation depends on the steps before it. At 5 years
    // the rate is 40, at 2 years 100, and at 6 years 33.33, all of which fit 200 divided by the
    // life, rounded to two places. The 2-year life ends on 15 August 2023, inside the year, so it
    // passes without a warning.
    const Step steps[] = {
        {"0 is ignored", Button::AddUpdate, 0, {}, 1, 5, 40, ""},
        {"the same life is ignored", Button::AddUpdate, 5.004, {}, 1, 5, 40, ""},
        {"a shorter life", Button::AddUpdate, 2, {}, 2, 2, 100, ""},
        // Ends on 15 February 2023, before the year: a warning, and it still goes ahead.
        {"a life that has run out", Button::AddUpdate, 1.5, {}, 2, 1.5, 0, ends_earlier},
        {"OK refuses a life that has run out", Button::Ok, 1.5, OkResult::Refused, 2, 1.5, 0,
         exceeded},
        {"OK refuses a negative life", Button::Ok, -3, OkResult::Refused, 2, 1.5, 0, exceeded},
        {"OK records a new life", Button::Ok, 6, OkResult::Updated, 2, 6, 33.33, ""},
        {"OK with the current life closes", Button::Ok, 6, OkResult::Closed, 2, 6, 33.33, ""},
        {"delete this year's life", Button::Delete, 0, {}, 1, 5, 40, ""},
        {"the first life stays", Button::Delete, 0, {}, 1, 5, 40, only_one},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        prompter_.messages.clear();
        editor.SetNewLife(step.life);
        switch (step.button) {
            case Button::AddUpdate:
                editor.AddUpdate();
                break;
            case Button::Ok:
                EXPECT_EQ(editor.Ok(), step.ok);
                break;
            case Button::Delete:
                editor.Delete();
                break;
        }
        EXPECT_EQ(editor.List().Items().size(), step.entries);
        EXPECT_DOUBLE_EQ(editor.List().GetCurrentLife(), step.current_life);
        EXPECT_DOUBLE_EQ(editor.List().GetCurrentRate(), step.current_rate);
        // After every button the selection is on the last entry.
        EXPECT_EQ(editor.SelectedRow(), static_cast<int>(step.entries) - 1);
        if (step.message.empty()) {
            EXPECT_TRUE(Told().empty());
        } else {
            EXPECT_EQ(Told(), std::vector<std::string>{step.message});
        }
    }
}

TEST_F(LifeChangeEditorTest, RateFollowsTheSidesMethod) {
    const int64_t seq = AddRolledAsset("Press");
    Db().Execute("UPDATE tblAsset SET Asset_Tax_Depreciation_Method = 1 WHERE Asset_Seq = ?", seq);
    TAsset asset(file_);
    ASSERT_TRUE(asset.LoadFromFile(seq));
    LifeChangeEditor editor = LifeChangeEditor::ForAsset(asset, kTaxSide);
    editor.SetNewLife(6);
    ASSERT_EQ(editor.Ok(), OkResult::Updated);
    // On the tax side, with method 1 stored, the rate is 100 / 6, rounded to two places, not the
    // 200-based figure of the book side.
    EXPECT_DOUBLE_EQ(editor.List().GetCurrentRate(), 16.67);  // Prime Cost: 100 / 6
}

// The change is written with its history line in one transaction; a failure leaves
// the file as it was and the change ready to be saved again.
TEST_F(LifeChangeEditorTest, SavingTheChange) {
    const int64_t seq = AddRolledAsset("Press");
    TAsset asset(file_);
    ASSERT_TRUE(asset.LoadFromFile(seq));
    LifeChangeEditor editor = LifeChangeEditor::ForAsset(asset, kTaxSide);
    editor.SetNewLife(6);
    ASSERT_EQ(editor.Ok(), OkResult::Updated);
    // Copies the list's current life and rate onto the asset's tax fields only. The book life
    // stays at 5.
    TakeCurrentLife(asset, kTaxSide);
    EXPECT_DOUBLE_EQ(asset.fAsset_Tax_Depreciation_Life, 6);
    EXPECT_DOUBLE_EQ(asset.fAsset_Tax_Depreciation_Rate, 33.33);
    EXPECT_DOUBLE_EQ(asset.fAsset_Book_Depreciation_Life, 5);

    // The trigger makes the history insert fail. The test can then show that the asset update in
    // the same transaction is rolled back with it.
    Db().ExecuteScript(
        "CREATE TRIGGER no_history BEFORE INSERT ON tblHistory "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const RecordResult failed = asset.SaveLifeChange(kTaxSide);
    EXPECT_FALSE(failed.ok);
    // rfind at position 0 is a starts-with check, so more text may follow the database error.
    EXPECT_EQ(failed.message.rfind("The asset could not be saved.\ndisk full", 0), 0u)
        << failed.message;
    // Count reads the single stored value here, showing that the tax life on file is still 5 after
    // the failure.
    EXPECT_EQ(Count("SELECT Asset_Tax_Depreciation_Life FROM tblAsset WHERE Asset_Seq = ?", seq),
              5);
    EXPECT_EQ(LifeRows(seq, kTaxSide), 1);
    // The list keeps its dirty flag and both entries, so the same SaveLifeChange call can be
    // repeated once the fault is gone.
    EXPECT_TRUE(asset.fTaxLifeList.fIsDirty);
    ASSERT_EQ(asset.fTaxLifeList.Items().size(), 2u);

    Db().ExecuteScript("DROP TRIGGER no_history");
    // With the trigger dropped, the retry succeeds. It writes exactly one history line, in the
    // format "Change in Effective Life for tax to 6.00 years".
    ASSERT_TRUE(asset.SaveLifeChange(kTaxSide).ok);
    EXPECT_EQ(HistoryLines(seq), "Change in Effective Life for tax to 6.00 years");
    TAsset reloaded(file_);
    ASSERT_TRUE(reloaded.LoadFromFile(seq));
    EXPECT_DOUBLE_EQ(reloaded.fAsset_Tax_Depreciation_Life, 6);
    EXPECT_DOUBLE_EQ(reloaded.fAsset_Tax_Depreciation_Rate, 33.33);
    ASSERT_EQ(reloaded.fTaxLifeList.Items().size(), 2u);
    // In service on 15 August 2021 plus the new 6-year life gives an end of 15 August 2027.
    EXPECT_EQ(reloaded.fTaxLifeList.Items()[1].fLife_To, D(2027, 8, 15));
    EXPECT_EQ(reloaded.fTaxLifeList.Items()[1].fLife_Effective, D(2023, 7, 1));
    // Saving the tax change leaves the book list with its one entry.
    EXPECT_EQ(reloaded.fBookLifeList.Items().size(), 1u);
}

TEST(LifeCorrection, ShortestLivesByMethod) {
    const std::string detail =
        "\nFor Diminishing Value depreciation method the Asset Effective Life cannot be less "
        "than 2 years and for Prime Cost depreciation method the Asset Effective Life cannot be "
        "less than 1 year.";
    struct Case {
        LifeCorrectionScreen screen;
        // In the cases, method 0 needs at least 2 years, as Diminishing Value does in the text.
        // Method 1 or 2 needs at least 1 year, so 1.99 with method 0 and 0.99 or 0 with other
        // methods are refused.
        LifeCorrection lives;  // book method, life, tax method, life
        std::string refusal;
    };
    const std::string group =
        "You have entered incorrect Asset Effective Life values for the Asset Group." + detail;
    const std::string asset =
        "You have entered incorrect Asset Effective Life values for the Asset." + detail;
    const Case cases[] = {
        {LifeCorrectionScreen::Group, {0, 2, 1, 1}, ""},
        {LifeCorrectionScreen::Group, {0, 1.99, 1, 1}, group},
        {LifeCorrectionScreen::Asset, {1, 1, 0, 1.99}, asset},
        {LifeCorrectionScreen::Asset, {1, 0.99, 1, 5}, asset},
        // Any method other than Diminishing Value needs a year too.
        {LifeCorrectionScreen::Asset, {2, 0, 0, 5}, asset},
    };
    for (const Case& c : cases) {
        // A fresh prompter for each case, so that only that case's refusal is compared.
        test::RecordingPrompter prompter;
        // AcceptLifeCorrection returns true exactly when nothing is refused. The refusal text
        // names the group or the asset according to the screen.
        EXPECT_EQ(AcceptLifeCorrection(c.screen, c.lives, prompter), c.refusal.empty());
        const auto told = prompter.Texts(Kind::Inform);
        if (c.refusal.empty()) {
            EXPECT_TRUE(told.empty());
        } else {
            EXPECT_EQ(told, std::vector<std::string>{c.refusal});
        }
    }
    EXPECT_EQ(LifeCorrectionCaption(LifeCorrectionScreen::Group), "Edit Asset Group Life");
    EXPECT_EQ(LifeCorrectionCaption(LifeCorrectionScreen::Asset), "Edit Asset Effective Life");
}

}  // namespace
}  // namespace quillfen

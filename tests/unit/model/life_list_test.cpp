// An asset's effective-life history: the first life, changes from the current
// financial year, deleting this year's change, and saving the list with its history
// line inside the asset's own transaction.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/assets/life_change_editor.h"
#include "model/assets/life_list.h"
#include "support/recording_prompter.h"
#include "unit/model/life_fixture.h"

namespace quillfen {
namespace {

using test::D;

// The year 1 July 2023 - 30 June 2024.
const Date kYearStart = D(2023, 7, 1);

// Each case replays its steps on a fresh tax-side list, then checks the entry count, the last
// entry's dates and years, the first life date and the Inform messages that DeleteLife produced.
TEST(LifeList, LifeChanges) {
    // First adds the opening life from the in-service date. Earlier adds an entry effective 1 July
    // 2022, before the open year. Update changes the life from kYearStart. Delete tries to remove
    // the entry at kYearStart.
    enum class Kind { First, Earlier, Update, Delete };
    struct Step {
        Kind kind;
        // Left at 0 for Delete, which takes no years.
        double years = 0;
    };
    struct Case {
        const char* name;
        Date in_service;
        std::vector<Step> steps;
        size_t entries;
        // Only the four named fields are compared below; the trailing 0 is never checked.
        TLife last;  // from, to, effective, years
        // Empty means no Inform prompt may appear; otherwise exactly one must appear, with this
        // text.
        std::string message;
    };
    const std::string only_one =
        "This Effective Life is defined for current period and cannot be deleted.";
    const std::string earlier =
        "This Effective Life is defined for period before this financial year and cannot be "
        "deleted.";
    // In service before kYearStart, so a change from kYearStart can sit after the first entry as
    // an entry of its own.
    const Date in_service = D(2021, 8, 15);
    // Every expected end is counted from the in-service date, even for a change effective
    // kYearStart. For example, 2.5 years from 15/08/2021 is 2 years 6 months, giving 15/02/2024,
    // and a change to 6 years gives 15/08/2027.
    const Case cases[] = {
        {"first entry",
         in_service,
         {{Kind::First, 2.5}},
         1,
         {in_service, D(2024, 2, 15), in_service, 2.5, 0},
         ""},
        // 35.88 months round to 36: three whole years, not two.
        {"months round up to a year",
         D(2020, 7, 1),
         {{Kind::First, 2.99}},
         1,
         {D(2020, 7, 1), D(2023, 7, 1), D(2020, 7, 1), 2.99, 0},
         ""},
        {"months round up to a year on a longer life",
         D(2020, 7, 1),
         {{Kind::First, 4.96}},
         1,
         {D(2020, 7, 1), D(2025, 7, 1), D(2020, 7, 1), 4.96, 0},
         ""},
        {"change in a later year",
         in_service,
         {{Kind::First, 5}, {Kind::Update, 6}},
         2,
         {in_service, D(2027, 8, 15), kYearStart, 6, 0},
         ""},
        // 13 years, 3 months (0.33 x 12 = 3.96) and 29 days ((0.33 - 0.25) x 365 = 29.2).
        {"a fraction of a year in months and days",
         in_service,
         {{Kind::First, 5}, {Kind::Update, 13.33}},
         2,
         {in_service, D(2034, 12, 14), kYearStart, 13.33, 0},
         ""},
        {"second change in the same year replaces the first",
         in_service,
         {{Kind::First, 5}, {Kind::Update, 6}, {Kind::Update, 8}},
         2,
         {in_service, D(2029, 8, 15), kYearStart, 8, 0},
         ""},
        {"change after an earlier year's change",
         in_service,
         {{Kind::First, 5}, {Kind::Earlier, 7}, {Kind::Update, 4}},
         3,
         {in_service, D(2025, 8, 15), kYearStart, 4, 0},
         ""},
        // A new entry from 1 July would come before the asset's own first entry.
        {"asset in service during the year",
         D(2023, 9, 1),
         {{Kind::First, 5}, {Kind::Update, 6}},
         1,
         {D(2023, 9, 1), D(2029, 9, 1), D(2023, 9, 1), 6, 0},
         ""},
        {"delete this year's change",
         in_service,
         {{Kind::First, 5}, {Kind::Update, 6}, {Kind::Delete}},
         1,
         {in_service, D(2026, 8, 15), in_service, 5, 0},
         ""},
        {"delete the only life",
         in_service,
         {{Kind::First, 5}, {Kind::Delete}},
         1,
         {in_service, D(2026, 8, 15), in_service, 5, 0},
         only_one},
        {"delete an earlier year's life",
         in_service,
         {{Kind::First, 5}, {Kind::Earlier, 7}, {Kind::Delete}},
         2,
         {in_service, D(2028, 8, 15), D(2022, 7, 1), 7, 0},
         earlier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh list per case, so no entries carry over from the case before.
        TLifeList list(kTaxSide);
        // Records what DeleteLife tells the user instead of showing it, so the refusal text can be
        // compared.
        test::RecordingPrompter prompter;
        bool deleted = false;
        for (const Step& step : c.steps) {
            switch (step.kind) {
                case Kind::First:
                    list.DoAddNewLife(c.in_service, step.years, 0);
                    break;
                case Kind::Earlier:
                    // Its effective date of 1 July 2022 is before kYearStart. That is what makes
                    // the last case's DeleteLife refuse it with the earlier-period message.
                    list.DoAddLife(c.in_service, EndOfLifeFrom(c.in_service, step.years),
                                   D(2022, 7, 1), step.years, 0);
                    break;
                case Kind::Update:
                    list.UpdateLife(step.years, 0, kYearStart);
                    break;
                case Kind::Delete:
                    // Cleared first so the next check shows that DeleteLife marks the list dirty
                    // exactly when it reports a deletion, and leaves it clean on a refusal.
                    list.fIsDirty = false;
                    deleted = list.DeleteLife(kYearStart, prompter);
                    EXPECT_EQ(list.fIsDirty, deleted);
                    break;
            }
        }
        // ASSERT so that back() is never read from a list of the wrong size; a failure here ends
        // the whole test, not just this case.
        ASSERT_EQ(list.Items().size(), c.entries);
        const TLife& last = list.Items().back();
        EXPECT_EQ(last.fLife_From, c.last.fLife_From);
        // On a mismatch, the actual end date is also streamed in display form.
        EXPECT_EQ(last.fLife_To, c.last.fLife_To) << last.fLife_To.ToDisplay();
        EXPECT_EQ(last.fLife_Effective, c.last.fLife_Effective);
        // Years such as 13.33 are doubles, so they are compared within floating-point tolerance.
        EXPECT_DOUBLE_EQ(last.fLife_Years, c.last.fLife_Years);
        // No step, not even an update or delete, may move the list's starting date away from the
        // in-service date.
        EXPECT_EQ(list.GetLifeFromDate(), c.in_service);
        // Only Inform prompts are collected; other prompt kinds are not counted.
        const auto told = prompter.Texts(test::RecordingPrompter::Kind::Inform);
        if (c.message.empty()) {
            EXPECT_TRUE(told.empty());
        } else {
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0], c.message);
        }
    }
}

TEST(LifeList, CurrentLifeGettersAndGrid) {
    TLifeList list(kBookSide);
    // An empty list reports zero life and rate, an unentered effective date and no grid rows.
    EXPECT_EQ(list.GetCurrentLife(), 0);
    EXPECT_EQ(list.GetCurrentRate(), 0);
    EXPECT_FALSE(list.GetCurrentEffective().IsEntered());
    EXPECT_TRUE(list.DisplayToGrid().empty());

    list.DoAddNewLife(D(2021, 8, 15), 5, 40);
    // Rate 30.7692 goes in; the getter returns it rounded to 30.77.
    list.UpdateLife(6.5, 30.7692, kYearStart);
    EXPECT_DOUBLE_EQ(list.GetCurrentLife(), 6.5);
    EXPECT_DOUBLE_EQ(list.GetCurrentRate(), 30.77);  // two decimals
    EXPECT_EQ(list.GetCurrentEffective(), kYearStart);
    const std::vector<LifeGridRow> grid = list.DisplayToGrid();
    ASSERT_EQ(grid.size(), 2u);
    // Grid cells are text: life to two decimals, dates as dd/mm/yyyy.
    EXPECT_EQ(grid[0].life, "5.00");
    EXPECT_EQ(grid[0].applied, "15/08/2021");
    EXPECT_EQ(grid[0].end_of_life, "15/08/2026");
    EXPECT_EQ(grid[1].life, "6.50");
    EXPECT_EQ(grid[1].applied, "01/07/2023");
    // 6.5 years from the in-service date 15/08/2021 is 6 years to 15/08/2027 plus 6 months, giving
    // 15/02/2028, even though the change applies from 01/07/2023.
    EXPECT_EQ(grid[1].end_of_life, "15/02/2028");
}

// Inherits the company file and the row-counting helpers from test::LifeFileTest unchanged.
class LifeListFileTest : public test::LifeFileTest {};

// Two changes of the tax life in one year leave one entry for the year and one line.
TEST_F(LifeListFileTest, TaxLifeChangedTwiceInAYear) {
    const int64_t seq = AddRolledAsset("Press");
    // Each pass reloads the lists from the file before changing and saving. So the second pass
    // finds the first pass's row for the year and must replace it rather than add a third. 200 /
    // years is passed as the rate.
    for (double years : {6.0, 8.0}) {
        TLifeList list(kTaxSide);
        list.LoadFromFile(file_, seq, kTaxSide);
        list.UpdateLife(years, 200 / years, YearStart());
        list.SaveToFile(Db(), seq, YearStart());
    }
    // Tax keeps the asset's first row plus a single row for the year; the untouched book side
    // keeps its one row.
    EXPECT_EQ(LifeRows(seq, kTaxSide), 2);
    EXPECT_EQ(LifeRows(seq, kBookSide), 1);
    // Only the later change's line remains, so the first save's line was replaced, not added to.
    EXPECT_EQ(HistoryLines(seq), "Change in Effective Life for tax to 8.00 years");
    auto st = Db().Prepare(
        "SELECT History_Date, History_Transaction_Seq, History_Book, History_Tax, "
        "History_Depreciation FROM tblHistory WHERE History_Asset_Seq = ?",
        seq);
    // The single history row is dated the year start, carries transaction seq -1, has zero book
    // and tax amounts, and its depreciation flag is false.
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.GetDate(0), YearStart());
    EXPECT_EQ(st.Int(1), -1);
    EXPECT_TRUE(st.GetMoney(2).IsZero());
    EXPECT_TRUE(st.GetMoney(3).IsZero());
    EXPECT_FALSE(st.GetBool(4));

    // Deleting the year's change removes its line with it.
    TLifeList list(kTaxSide);
    list.LoadFromFile(file_, seq, kTaxSide);
    test::RecordingPrompter prompter;
    // Allowed because the year's change is the last entry and is effective at the year start.
    ASSERT_TRUE(list.DeleteLife(YearStart(), prompter));
    list.SaveToFile(Db(), seq, YearStart());
    EXPECT_EQ(LifeRows(seq, kTaxSide), 1);
    // An empty string means no history line is left for the asset.
    EXPECT_EQ(HistoryLines(seq), "");
}

// The asset's save writes only a side that changed: the tax change line of the year
// stays when the book life changes after it.
TEST_F(LifeListFileTest, AssetSaveKeepsTheUnchangedSidesLine) {
    const int64_t seq = AddRolledAsset("Press");
    TAsset asset(file_);
    ASSERT_TRUE(asset.LoadFromFile(seq));
    // The list and the asset's own life and rate fields are changed together before each save.
    asset.fTaxLifeList.UpdateLife(6, 33.33, YearStart());
    asset.fAsset_Tax_Depreciation_Life = 6;
    asset.fAsset_Tax_Depreciation_Rate = 33.33;
    ASSERT_TRUE(asset.SaveToFile().ok);

    // Reloading between the saves makes the second save start from what the first wrote. Its tax
    // side is then unchanged, and its tax line must survive.
    ASSERT_TRUE(asset.LoadFromFile(seq));
    asset.fBookLifeList.UpdateLife(7, 28.57, YearStart());
    asset.fAsset_Book_Depreciation_Life = 7;
    asset.fAsset_Book_Depreciation_Rate = 28.57;
    asset.fAsset_Description = "Printing press";
    ASSERT_TRUE(asset.SaveToFile().ok);
    // Both years' lines are present, tax first, joined by '|'.
    EXPECT_EQ(HistoryLines(seq),
              "Change in Effective Life for tax to 6.00 years|"
              "Change in Effective Life for book to 7.00 years");
    // Each side ends with its first row plus one row for the year.
    EXPECT_EQ(LifeRows(seq, kBookSide), 2);
    EXPECT_EQ(LifeRows(seq, kTaxSide), 2);
}

// The lists are written inside the asset's save: when one of their rows cannot be
// written, nothing of the save stays.
TEST_F(LifeListFileTest, FailingLifeRowUndoesTheWholeSave) {
    const int64_t seq = AddRolledAsset("Press");
    TAsset asset(file_);
    ASSERT_TRUE(asset.LoadFromFile(seq));
    asset.fTaxLifeList.UpdateLife(6, 33.33, YearStart());
    asset.fAsset_Tax_Depreciation_Life = 6;
    asset.fAsset_Description = "Printing press";
    // Any insert into tblLife now aborts, so writing the year's tax life row fails inside the
    // asset's save.
    Db().ExecuteScript(
        "CREATE TRIGGER no_life BEFORE INSERT ON tblLife "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const RecordResult saved = asset.SaveToFile();
    EXPECT_FALSE(saved.ok);
    // rfind with position 0 checks that the message starts with the fixed text; whatever follows
    // it is not checked.
    EXPECT_EQ(saved.message.rfind("The asset could not be saved.\n", 0), 0u) << saved.message;
    // The asset row still holds its old description, so the asset's own update was undone as well.
    EXPECT_EQ(Db().LookupString("SELECT Asset_Description FROM tblAsset WHERE Asset_Seq = ?", seq),
              "Press");
    // Count reads the one integer the query returns, here the stored tax life, which is still 5.
    EXPECT_EQ(Count("SELECT Asset_Tax_Depreciation_Life FROM tblAsset WHERE Asset_Seq = ?", seq),
              5);
    // Neither side gained a row and no history line was left.
    EXPECT_EQ(LifeRows(seq, kTaxSide), 1);
    EXPECT_EQ(LifeRows(seq, kBookSide), 1);
    EXPECT_EQ(HistoryLines(seq), "");
}

// A copy writes its histories under its own key; the asset it came from keeps its rows.
TEST_F(LifeListFileTest, CopyWritesItsOwnLives) {
    const int64_t original = AddRolledAsset("Press");
    {
        // Scoped so that the original's change is saved and its object released before the copy
        // loads.
        TAsset asset(file_);
        ASSERT_TRUE(asset.LoadFromFile(original));
        asset.fTaxLifeList.UpdateLife(6, 33.33, YearStart());
        TakeCurrentLife(asset, kTaxSide);
        ASSERT_TRUE(asset.SaveLifeChange(kTaxSide).ok);
    }
    TAsset copy(file_);
    ASSERT_TRUE(copy.LoadFromFile(original));
    // The copy starts as the original loaded from the file, so its lists still carry the
    // original's key until Copy and the save move them.
    copy.fAsset_Rolled = false;
    copy.Copy();
    const int64_t seq = Save(copy);
    ASSERT_NE(seq, original);
    // The original's rows and its single history line are untouched by the copy's save.
    EXPECT_EQ(LifeRows(original, kTaxSide), 2);
    EXPECT_EQ(LifeRows(original, kBookSide), 1);
    EXPECT_EQ(LifeRows(seq, kTaxSide), 2);
    EXPECT_EQ(LifeRows(seq, kBookSide), 1);
    EXPECT_EQ(HistoryLines(original), "Change in Effective Life for tax to 6.00 years");
    // The copy has its own tax change line followed by an acquisition line.
    EXPECT_EQ(HistoryLines(seq),
              "Change in Effective Life for tax to 6.00 years|Asset Acquisition");
    // After the save, the copy's tax list points at the new asset's key, not the original's.
    EXPECT_EQ(copy.fTaxLifeList.fLife_Asset_Seq, seq);
}

}  // namespace
}  // namespace quillfen

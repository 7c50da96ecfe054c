// The depreciation runs over a company file: the year-to-date columns they write, the
// temporary history lines, the assets they leave at 0, and what a failed or cancelled
// run leaves behind.

#include <gtest/gtest.h>

#include "common/countries.h"
#include "model/depreciation/depreciation_engine.h"
#include "support/file_bytes.h"
#include "unit/model/run_fixture.h"

namespace quillfen {
namespace {

using test::Amount;
using test::D;
using test::Dollars;

// Adds only AddDesk. file_, path_, prompter_, Db, Column, RunLines, Count and the other asset
// helpers used unqualified below all come through test::RunFileTest.
class DepreciationRunTest : public test::RunFileTest {
  public:
    // Office Equipment: Diminishing Value at 40 %, daily, on both sides. From 1 July
    // the year's depreciation of 10,000.00 is 4,000.00.
    int64_t AddDesk(const std::string& description = "Desk", Date in_service = D(2023, 7, 1)) {
        // Every desk costs 10,000.00, so a whole year at 40 % is 4,000.00. Each part-year figure
        // below is 4,000.00 x days / 366, because the year from 1 July 2023 to 30 June 2024 holds
        // 29 February 2024.
        return AddDepreciating(test::kOfficeEquipment, description, Dollars(10'000), in_service);
    }
};

// The desk is in service for all 366 days of the year, so each side's year-to-date is the full
// 4,000.00 and each written-down value is 10,000.00 - 4,000.00 = 6,000.00.
TEST_F(DepreciationRunTest, RunToYearEndWritesColumnsAndTemporaryLines) {
    const int64_t desk = AddDesk();
    // Discards any progress events recorded while the desk was added, so that index 0 below is the
    // book run's own first event.
    prompter_.progress.clear();
    const RunResult book = BookDepreciationRun(file_, AssetSelection::All(), D(2024, 6, 30));
    ASSERT_TRUE(book.ok) << book.message;
    // The tax run comes second, after the book run has already written its columns.
    const RunResult tax = TaxDepreciationRun(file_, AssetSelection::All(), D(2024, 6, 30));
    ASSERT_TRUE(tax.ok) << tax.message;
    EXPECT_EQ(book.assets, 1);
    EXPECT_EQ(book.ytd_total, Amount("4000.00"));
    EXPECT_EQ(tax.ytd_claimable, Amount("4000.00"));

    for (const char* column :
         {"Asset_Book_YTD_Total", "Asset_Book_YTD", "Asset_Tax_YTD_Total",
          "Asset_Tax_YTD_Claimable_Total", "Asset_Tax_YTD", "Asset_Tax_YTD_Claimable",
          "Asset_Tax_YTD_Notional", "Asset_Tax_YTD_Notional_Total"}) {
        EXPECT_EQ(Column(desk, column), Amount("4000.00")) << column;
    }
    for (const char* column : {"Asset_Book_WDV", "Asset_Tax_WDV", "Asset_Tax_WDV_Notional"}) {
        EXPECT_EQ(Column(desk, column), Amount("6000.00")) << column;
    }

    // The book run's line comes first and holds only a book amount; the tax run's line comes
    // second and holds only a tax amount.
    const auto lines = RunLines(desk);
    ASSERT_EQ(lines.size(), 2u);
    for (const test::HistoryRow& line : lines) {
        EXPECT_EQ(line.description, "Depreciation to 30/06/2024");
        EXPECT_EQ(line.date, D(2024, 6, 30));
        EXPECT_TRUE(line.temp);
        EXPECT_TRUE(line.depreciation);
    }
    // Depreciation is written as a negative amount on its own side and an empty Money on the other
    // side.
    EXPECT_EQ(lines[0].book, Amount("-4000.00"));
    EXPECT_EQ(lines[0].tax, Money());
    EXPECT_EQ(lines[1].book, Money());
    EXPECT_EQ(lines[1].tax, Amount("-4000.00"));

    // The progress window of each run, closed at its end.
    ASSERT_GE(prompter_.progress.size(), 3u);
    EXPECT_EQ(prompter_.progress[0].title, "Depreciating Assets for Book");
    EXPECT_EQ(prompter_.progress[0].label, "Depreciating...");
    EXPECT_EQ(prompter_.progress[1].label, "Depreciating Desk");
    EXPECT_EQ(prompter_.progress[2].kind, test::RecordingPrompter::ProgressKind::End);
}

TEST_F(DepreciationRunTest, PartYearRunAndLinesSinceTheLastTransaction) {
    const int64_t desk = AddDesk();
    // 184 of 366 days: 4,000.00 x 184 / 366.
    ASSERT_TRUE(BookDepreciationRun(file_, AssetSelection::All(), D(2023, 12, 31)).ok);
    // 4,000.00 x 184 / 366 = 2010.928..., which rounds to 2010.93, and 10,000.00 - 2010.93 =
    // 7989.07. Only a book run was made, so RunLines returns one line.
    EXPECT_EQ(Column(desk, "Asset_Book_YTD"), Amount("2010.93"));
    EXPECT_EQ(Column(desk, "Asset_Book_WDV"), Amount("7989.07"));
    const auto lines = RunLines(desk);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].description, "Depreciation to 31/12/2023");
    EXPECT_EQ(lines[0].book, Amount("-2010.93"));
}

// A frozen asset has its figures written but no "Depreciation to" line.
TEST_F(DepreciationRunTest, FrozenAtTheDateWritesFiguresWithoutLine) {
    // Each case adds its own desk named after the case, so the cases do not share figures or
    // history.
    struct Case {
        const char* name;
        bool frozen_at_start;
        // Pairs of transaction type and date, added to the asset after its opening frozen flag is
        // set.
        std::vector<std::pair<int, Date>> changes;
        Money book_ytd;  // to 30/06/2024
        bool line;
    };
    // The third case thaws on 31/3, adding 1 April to 30 June: 4,000.00 x 91 / 366 = 994.54. Then
    // 2010.93 + 994.54 = 3005.47, one cent above 4,000.00 x 275 / 366 rounded once.
    const std::vector<Case> cases = {
        {"frozen all year", true, {}, Money(), false},
        // Frozen after 184 days of depreciation.
        {"frozen on 31/12",
         false,
         {{kTransactionFreeze, D(2023, 12, 31)}},
         Amount("2010.93"),
         false},
        {"frozen and thawed",
         false,
         {{kTransactionFreeze, D(2023, 12, 31)}, {kTransactionUnfreeze, D(2024, 3, 31)}},
         Amount("3005.47"),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t desk = AddDesk(c.name);
        // Writes the case's opening frozen flag straight into tblAsset, for this case's desk only.
        Db().Execute("UPDATE tblAsset SET Asset_Open_Is_Frozen = ? WHERE Asset_Seq = ?",
                     c.frozen_at_start, desk);
        for (const auto& [type, date] : c.changes) AddTransaction(desk, type, date);
        // Selects only this case's desk, so the desks of earlier cases are not run again.
        ASSERT_TRUE(BookDepreciationRun(file_, AssetSelection::Of({desk}), D(2024, 6, 30)).ok);
        ASSERT_TRUE(TaxDepreciationRun(file_, AssetSelection::Of({desk}), D(2024, 6, 30)).ok);
        EXPECT_EQ(Column(desk, "Asset_Book_YTD"), c.book_ytd);
        // The tax side is expected to equal the book side because AddDesk gives both sides the
        // same method, rate and convention.
        EXPECT_EQ(Column(desk, "Asset_Tax_YTD"), c.book_ytd);
        EXPECT_EQ(Column(desk, "Asset_Book_WDV"), Dollars(10'000) - c.book_ytd);
        // Two lines (one book, one tax) appear only when the asset ends the year unfrozen;
        // otherwise there are none.
        EXPECT_EQ(RunLines(desk).size(), c.line ? 2u : 0u);
    }
}

// The whole 500.00 cost is written off, leaving a written-down value of 0. Both lines carry the
// in-service date of 1/8/2023 rather than the run date of 31/3/2024.
TEST_F(DepreciationRunTest, FullDepreciationAtPurchaseLineIsDatedInService) {
    const int64_t kettle = AddFullDepreciation("Kettle", Dollars(500), D(2023, 8, 1));
    ASSERT_TRUE(BookDepreciationRun(file_, AssetSelection::All(), D(2024, 3, 31)).ok);
    ASSERT_TRUE(TaxDepreciationRun(file_, AssetSelection::All(), D(2024, 3, 31)).ok);
    EXPECT_EQ(Column(kettle, "Asset_Book_YTD"), Amount("500.00"));
    EXPECT_EQ(Column(kettle, "Asset_Book_WDV"), Money());
    EXPECT_EQ(Column(kettle, "Asset_Tax_YTD"), Amount("500.00"));
    const auto lines = RunLines(kettle);
    ASSERT_EQ(lines.size(), 2u);
    for (const test::HistoryRow& line : lines) {
        EXPECT_EQ(line.description, "Full Depreciation at Purchase");
        EXPECT_EQ(line.date, D(2023, 8, 1));
        EXPECT_TRUE(line.depreciation);
        EXPECT_TRUE(line.temp);
    }
    EXPECT_EQ(lines[0].book, Amount("-500.00"));
    EXPECT_EQ(lines[1].tax, Amount("-500.00"));
}

TEST_F(DepreciationRunTest, SoldAssetDepreciatesToItsSaleWithoutLine) {
    const int64_t desk = AddDesk();
    // Selling the desk on 31/12/2023 stops its depreciation there: 184 days, 2010.93 on each side.
    MarkSold(desk, D(2023, 12, 31));
    ASSERT_TRUE(BookDepreciationRun(file_, AssetSelection::All(), D(2024, 6, 30)).ok);
    ASSERT_TRUE(TaxDepreciationRun(file_, AssetSelection::All(), D(2024, 6, 30)).ok);
    EXPECT_EQ(Column(desk, "Asset_Book_YTD"), Amount("2010.93"));
    EXPECT_EQ(Column(desk, "Asset_Tax_YTD"), Amount("2010.93"));
    EXPECT_TRUE(RunLines(desk).empty());

    // Before the sale the asset is depreciated like any other.
    ASSERT_TRUE(BookDepreciationRun(file_, AssetSelection::All(), D(2023, 9, 30)).ok);
    ASSERT_EQ(RunLines(desk).size(), 1u);
    EXPECT_EQ(RunLines(desk)[0].description, "Depreciation to 30/09/2023");
}

// New Zealand: an asset disposed of by the date has no tax depreciation in the year.
TEST_F(DepreciationRunTest, NewZealandTaxRunLeavesDisposedAssetAtZero) {
    const int64_t desk = AddDesk();
    // The same sold desk is reused for both countries. Each tax run overwrites the figures left by
    // the previous case.
    MarkSold(desk, D(2023, 12, 31));
    struct Case {
        int country;
        Money tax_ytd;
    };
    for (const Case& c :
         {Case{kCountryAustralia, Amount("2010.93")}, Case{kCountryNewZealand, Money()}}) {
        SCOPED_TRACE(c.country);
        // Changes the country on the open file's state between runs, with no new file.
        file_.MutableState().CountryIndex = c.country;
        ASSERT_TRUE(TaxDepreciationRun(file_, AssetSelection::All(), D(2024, 6, 30)).ok);
        EXPECT_EQ(Column(desk, "Asset_Tax_YTD"), c.tax_ytd);
        EXPECT_EQ(Column(desk, "Asset_Tax_YTD_Total"), c.tax_ytd);
        EXPECT_EQ(Column(desk, "Asset_Tax_YTD_Claimable"), c.tax_ytd);
        // The book side is the same in either country.
        ASSERT_TRUE(BookDepreciationRun(file_, AssetSelection::All(), D(2024, 6, 30)).ok);
        EXPECT_EQ(Column(desk, "Asset_Book_YTD"), Amount("2010.93"));
    }
}

TEST_F(DepreciationRunTest, PeriodRunBeforeAndAfterASale) {
    const int64_t desk = AddDesk();
    MarkSold(desk, D(2023, 12, 31));
    // A period run writes the range's figures into the same year-to-date columns that the year-end
    // runs use.
    const std::vector<const char*> book_columns = {"Asset_Book_YTD_Total", "Asset_Book_YTD"};
    const std::vector<const char*> tax_columns = {
        "Asset_Tax_YTD_Total", "Asset_Tax_YTD_Claimable_Total", "Asset_Tax_YTD_Notional_Total",
        "Asset_Tax_YTD",       "Asset_Tax_YTD_Claimable",       "Asset_Tax_YTD_Notional"};

    // A range that ends before the sale: 92 of 366 days of 4,000.00.
    ASSERT_TRUE(
        BookDepreciationPeriodRun(file_, AssetSelection::All(), D(2023, 7, 1), D(2023, 9, 30)).ok);
    ASSERT_TRUE(
        TaxDepreciationPeriodRun(file_, AssetSelection::All(), D(2023, 7, 1), D(2023, 9, 30)).ok);
    // 4,000.00 x 92 / 366 = 1005.464..., which rounds to 1005.46 in every year-to-date column on
    // both sides. Each written-down value is 10,000.00 - 1005.46 = 8994.54.
    for (const char* column : book_columns) EXPECT_EQ(Column(desk, column), Amount("1005.46"));
    for (const char* column : tax_columns) EXPECT_EQ(Column(desk, column), Amount("1005.46"));
    EXPECT_EQ(Column(desk, "Asset_Book_WDV"), Amount("8994.54"));
    EXPECT_EQ(Column(desk, "Asset_Tax_WDV"), Amount("8994.54"));
    EXPECT_EQ(Column(desk, "Asset_Tax_WDV_Notional"), Amount("8994.54"));
    // Period runs write no history lines, even for a range where the asset was still held.
    EXPECT_TRUE(RunLines(desk).empty());

    // A range that starts after the sale: every figure of the range is 0.
    ASSERT_TRUE(
        BookDepreciationPeriodRun(file_, AssetSelection::All(), D(2024, 1, 1), D(2024, 3, 31)).ok);
    ASSERT_TRUE(
        TaxDepreciationPeriodRun(file_, AssetSelection::All(), D(2024, 1, 1), D(2024, 3, 31)).ok);
    for (const char* column : book_columns) EXPECT_EQ(Column(desk, column), Money()) << column;
    for (const char* column : tax_columns) EXPECT_EQ(Column(desk, column), Money()) << column;
    // The written-down values also read 0 here, not the value at the sale.
    for (const char* column : {"Asset_Book_WDV", "Asset_Tax_WDV", "Asset_Tax_WDV_Notional"}) {
        EXPECT_EQ(Column(desk, column), Money()) << column;
    }
}

// The insurance run takes a date range and no selection, and it counts only the two assets that
// have a policy. The desk is depreciated to its policy's expiry of 31/12 (184 days, 7989.07); the
// chair to 30/9 (92 days, 8994.54).
TEST_F(DepreciationRunTest, InsuranceRunUsesEachPolicysOwnExpiry) {
    const int64_t desk = AddDesk("Desk");
    const int64_t chair = AddDesk("Chair");
    const int64_t uninsured = AddDesk("Lamp");
    Db().Execute("INSERT INTO tblPolicy (Policy_Number, Policy_Expiry_Date) VALUES ('A', ?)",
                 D(2023, 12, 31));
    const int64_t first = Db().LastInsertRowId();
    Db().Execute("INSERT INTO tblPolicy (Policy_Number, Policy_Expiry_Date) VALUES ('B', ?)",
                 D(2023, 9, 30));
    const int64_t second = Db().LastInsertRowId();
    Db().Execute("UPDATE tblAsset SET Asset_Policy_Seq = ? WHERE Asset_Seq = ?", first, desk);
    Db().Execute("UPDATE tblAsset SET Asset_Policy_Seq = ? WHERE Asset_Seq = ?", second, chair);
    // A year-end book run first leaves every asset at 6,000.00, so the lamp still reads 6,000.00
    // afterwards because it has no policy.
    ASSERT_TRUE(BookDepreciationRun(file_, AssetSelection::All(), D(2024, 6, 30)).ok);
    // Cleared so that progress[0] is the insurance run's own title.
    prompter_.progress.clear();

    const RunResult result = InsuranceDepreciationRun(file_, D(2023, 7, 1), D(2024, 6, 30));
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.assets, 2);
    EXPECT_EQ(Column(desk, "Asset_Book_WDV"), Amount("7989.07"));
    EXPECT_EQ(Column(chair, "Asset_Book_WDV"), Amount("8994.54"));
    EXPECT_EQ(Column(uninsured, "Asset_Book_WDV"), Amount("6000.00"));
    EXPECT_EQ(prompter_.progress[0].title, "Depreciating Assets for Insurance");
}

TEST_F(DepreciationRunTest, NoDepreciationCalculationSwitchWritesNothing) {
    const int64_t desk = AddDesk();
    RunSettings settings;
    settings.no_depreciation_calculation = true;
    // A raw byte snapshot of the file on disk, compared after both runs.
    const std::string before = test::FileBytes(path_);
    // With no_depreciation_calculation set, both runs still report ok, but they write no columns,
    // no lines and no bytes.
    EXPECT_TRUE(BookDepreciationRun(file_, AssetSelection::All(), D(2024, 6, 30), settings).ok);
    EXPECT_TRUE(TaxDepreciationRun(file_, AssetSelection::All(), D(2024, 6, 30), settings).ok);
    EXPECT_EQ(Column(desk, "Asset_Book_YTD"), Money());
    EXPECT_TRUE(RunLines(desk).empty());
    EXPECT_EQ(test::FileBytes(path_), before);
}

TEST_F(DepreciationRunTest, CancelledRunLeavesTheFileAsItWas) {
    for (int i = 0; i < 4; ++i) AddDesk("Desk " + std::to_string(i));
    const std::string before = test::FileBytes(path_);
    // Four assets make 50 % fall after the second, so the first two are already processed when the
    // cancel comes.
    prompter_.CancelAtPercent(50);  // after two of the four assets
    const RunResult book = BookDepreciationRun(file_, AssetSelection::All(), D(2024, 6, 30));
    EXPECT_FALSE(book.ok);
    EXPECT_TRUE(book.cancelled);
    // The prompter's cancel setting is still in place, so the tax period run is cancelled as well.
    const RunResult period =
        TaxDepreciationPeriodRun(file_, AssetSelection::All(), D(2023, 7, 1), D(2024, 6, 30));
    EXPECT_TRUE(period.cancelled);
    EXPECT_EQ(test::FileBytes(path_), before);
    // Besides the unchanged bytes, no tblHistory row with History_Transaction_Seq 0 is left.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblHistory WHERE History_Transaction_Seq = 0"), 0);
    // The progress window is closed even when the run is cancelled.
    EXPECT_EQ(prompter_.progress.back().kind, test::RecordingPrompter::ProgressKind::End);
}

// A statement refused mid-way (here by a trigger on the third asset) fails the whole
// run: nothing it wrote stays, and it is not reported as done.
TEST_F(DepreciationRunTest, FailureMidWayLeavesTheFileAsItWas) {
    AddDesk("Desk 1");
    AddDesk("Desk 2");
    // Only the third desk's sequence number is kept, because both triggers test for it.
    const int64_t third = AddDesk("Desk 3");
    AddDesk("Desk 4");
    struct Case {
        const char* name;
        std::string trigger;
        // Whether the failure must also reach the user as exactly one Inform message.
        bool history_message;
    };
    // The first case refuses any tblHistory insert for the third asset. The second refuses any
    // tblAsset update of that asset.
    const std::vector<Case> cases = {
        {"history line refused",
         "CREATE TRIGGER refuse BEFORE INSERT ON tblHistory WHEN NEW.History_Asset_Seq = " +
             std::to_string(third) + " BEGIN SELECT RAISE(ABORT, 'refused'); END",
         true},
        {"columns refused",
         "CREATE TRIGGER refuse BEFORE UPDATE ON tblAsset WHEN NEW.Asset_Seq = " +
             std::to_string(third) + " BEGIN SELECT RAISE(ABORT, 'refused'); END",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The trigger is created before the snapshot below, so the compared bytes already include
        // it.
        Db().Execute(c.trigger);
        prompter_.messages.clear();
        const std::string before = test::FileBytes(path_);
        const RunResult result = BookDepreciationRun(file_, AssetSelection::All(), D(2024, 6, 30));
        EXPECT_FALSE(result.ok);
        // A refused statement is a failure, not a cancel, and the run must carry a message saying
        // why.
        EXPECT_FALSE(result.cancelled);
        EXPECT_FALSE(result.message.empty());
        EXPECT_EQ(test::FileBytes(path_), before);
        // No asset keeps a nonzero book year-to-date, so the first two desks' figures were undone
        // along with the rest.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tblAsset WHERE Asset_Book_YTD <> 0"), 0);
        const auto informed = prompter_.Texts(test::RecordingPrompter::Kind::Inform);
        if (c.history_message) {
            ASSERT_EQ(informed.size(), 1u);
            // rfind from position 0 tests only whether the text starts with the prefix.
            EXPECT_EQ(informed[0].rfind("Error creating history record: ", 0), 0u);
        }
        // Dropped so that the next case can create a trigger of the same name.
        Db().Execute("DROP TRIGGER refuse");
    }
}

}  // namespace
}  // namespace quillfen

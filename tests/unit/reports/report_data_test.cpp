// Filling a report: its rows typed for the layout, its sub-report rows bound to their
// master rows, and every failure leaving the file as it was.
#include <gtest/gtest.h>

#include "reports/report_data.h"
#include "reports/report_definitions_file.h"
#include "unit/reports/report_data_fixture.h"

namespace quillfen::test {
namespace {

using reports::Ask;
using reports::FillResult;
using reports::ReportMode;

// The @System_Company_Name@ placeholder is replaced before the statement runs, so data.sql holds
// no @. Double_Cost and Raw_Double are the same product, but only Double_Cost is formatted as
// money by the layout.
constexpr const char* kCostsSql =
    "SELECT Asset_Seq, Asset_Description, Asset_Cost, Asset_Date_Acquired,\n"
    " Asset_Cost * 2 AS Double_Cost, Asset_Cost * 2 AS Raw_Double, @System_Company_Name@ AS Company\n"
    "FROM tblAsset\n"
    "WHERE Asset_Asset_Type = 128\n"
    "ORDER BY Asset_Seq";
// Sub-report index 1 holds the adjustments' columns and index 2 the repeated description, matching
// subreport[0] and subreport[1] as the test assigns them.
constexpr const char* kCostsLayout = R"({
  "columns": [{"field": "Asset_Description"}, {"field": "Double_Cost", "format": "money"}],
  "subreports": [
    {"index": 1, "columns": [{"field": "Transaction_Date", "format": "date"},
                             {"field": "Doubled", "format": "money"}]},
    {"index": 2, "columns": [{"field": "Asset_Description"}]}
  ]
})";
// Rows of each asset's cost adjustments, and a second statement binding two columns of
// the master row (one of them money) by names written in another case.
constexpr const char* kAdjustmentsSql =
    "SELECT Transaction_Seq, Transaction_Date, Transaction_Tax_Adjustment * 2 AS Doubled\n"
    "FROM tblTransaction\n"
    "WHERE Transaction_Asset_Seq = :Asset_Seq AND Transaction_Type = 20\n"
    "ORDER BY Transaction_Seq";
// Run once per master row, it finds exactly that row's own asset, so every master row gets one sub
// row.
constexpr const char* kSameAssetSql =
    "SELECT Asset_Description FROM tblAsset WHERE Asset_Seq = :asset_seq AND Asset_Cost = :Asset_Cost";

// Traced: the desk's cost of 1234.56 doubles to 2469.12. Its adjustments of 5.05 and 7.25 and the
// lamp's 1.10 give sub rows in the order desk, desk, lamp. Hence master_row is {0, 0, 2}, and the
// chair has none.
TEST_F(ReportDataTest, ReadsRowsTypedForTheLayoutAndSubReportRowsUnderTheirMaster) {
    const int64_t desk = AddAsset(kOfficeEquipment, "Desk", Amount("1234.56"));
    const int64_t chair = AddAsset(kOfficeEquipment, "Chair", Amount("99.99"));
    const int64_t lamp = AddAsset(kOfficeEquipment, "Lamp", Amount("10.01"));
    // Adds a type-20 transaction carrying the tax adjustment, the kind kAdjustmentsSql selects.
    const auto adjust = [&](int64_t asset, Date date, const char* amount) {
        Db().Execute(
            "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, Transaction_Date, "
            "Transaction_Tax_Adjustment) VALUES (?, 20, ?, ?)",
            asset, date, Amount(amount));
    };
    adjust(desk, D(2023, 9, 1), "5.05");
    adjust(lamp, D(2023, 10, 2), "1.10");
    adjust(desk, D(2023, 11, 3), "7.25");
    // Define returns a reference into sources_, so it is used before the next Define, whose
    // push_back may move the vector's elements.
    reports::ReportSource& costs = Define("Asset Costs", kCostsSql, kCostsLayout);
    costs.statements.subreport[0] = kAdjustmentsSql;
    costs.statements.subreport[1] = kSameAssetSql;

    const FillResult result = Fill("Asset Costs");
    ASSERT_TRUE(result.ok) << result.message;
    const reports::ReportData& data = result.data;
    EXPECT_EQ(data.title, "Asset Costs");
    EXPECT_EQ(data.heading, "Asset Costs");
    EXPECT_EQ(data.company_name, "Test Company Pty Ltd");
    EXPECT_EQ(data.sql.find("@"), std::string::npos) << data.sql;

    const reports::ReportTable& master = data.master;
    ASSERT_EQ(master.rows.size(), 3u);
    EXPECT_EQ(Cell(master, 0, "Asset_Seq"), sql::Value(desk));
    EXPECT_EQ(Cell(master, 1, "Asset_Seq"), sql::Value(chair));
    EXPECT_EQ(Cell(master, 0, "Asset_Cost"), sql::Value(Amount("1234.56")));
    EXPECT_EQ(Cell(master, 0, "Asset_Date_Acquired"), sql::Value(D(2023, 8, 1)));
    // A computed column reads as money only where the layout says it is money.
    EXPECT_EQ(Cell(master, 0, "Double_Cost"), sql::Value(Amount("2469.12")));
    // Without a money format, the same product comes back as Money's raw integer.
    EXPECT_EQ(Cell(master, 0, "Raw_Double"), sql::Value(Amount("2469.12").Raw()));
    EXPECT_EQ(Cell(master, 2, "Company"), sql::Value(std::string("Test Company Pty Ltd")));

    const reports::ReportTable& adjustments = data.sub[0];
    ASSERT_EQ(adjustments.rows.size(), 3u);
    EXPECT_EQ(adjustments.master_row, (std::vector<int>{0, 0, 2}));
    EXPECT_EQ(Cell(adjustments, 0, "Transaction_Date"), sql::Value(D(2023, 9, 1)));
    // 7.25 × 2 = 14.50 and 1.10 × 2 = 2.20, read as money because the sub-report layout formats
    // Doubled that way.
    EXPECT_EQ(Cell(adjustments, 1, "Doubled"), sql::Value(Amount("14.50")));
    EXPECT_EQ(Cell(adjustments, 2, "Doubled"), sql::Value(Amount("2.20")));

    const reports::ReportTable& same = data.sub[1];
    EXPECT_EQ(same.master_row, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(same.rows.size(), 3u);
    EXPECT_EQ(Cell(same, 1, "Asset_Description"), sql::Value(std::string("Chair")));
}

// Each case must fail with no_rows false and a message starting as shown. Statement errors share
// the prefix, then the report title and a newline before the detail.
TEST_F(ReportDataTest, RefusesWithTheMessageOfEachFailure) {
    AddAsset(kOfficeEquipment, "Desk");
    Define("Broken", "SELECT Asset_Seq\nFROM tblNoSuchTable\nWHERE 1 = 1");
    Define("Not A Select", "UPDATE tblAsset SET Asset_Cost = 0");
    // The chained member reaches the definition just added, before any later Define.
    Define("Bad Parameter", "SELECT Asset_Seq\nFROM tblAsset\nWHERE 1 = 1")
        .statements.subreport[0] = "SELECT 1 FROM tblAsset WHERE Asset_Seq = :No_Such_Column";
    Define("Bad Layout", "SELECT Asset_Seq\nFROM tblAsset\nWHERE 1 = 1");
    // Plain is a valid statement, used for the missing-Excel and rights cases.
    Define("Plain", "SELECT Asset_Seq\nFROM tblAsset\nWHERE 1 = 1");

    struct Case {
        const char* title;
        ReportMode mode;
        bool can_report;
        bool can_export;
        std::string message_start;
    };
    const std::string error = "Error retrieving data for report: ";
    const Case cases[] = {
        {"No Such Report", ReportMode::Preview, true, true, "Report not found: No Such Report"},
        {"Broken", ReportMode::Preview, true, true, error + "Broken\n"},
        {"Not A Select", ReportMode::Print, true, true, error + "Not A Select\n"},
        {"Bad Parameter", ReportMode::Preview, true, true,
         error + "Bad Parameter\nThe sub-report's parameter :No_Such_Column"},
        // The definition has no statement for Excel.
        {"Plain", ReportMode::Excel, true, true, error + "Plain\n"},
        {"Plain", ReportMode::Preview, false, true, "Your password does not allow reports to be run."},
        {"Plain", ReportMode::Excel, true, false, "Your password does not allow data to be exported."},
    };
    for (const Case& c : cases) {
        // Both rights are set on every pass, so each case sees exactly its own rights whatever ran
        // before.
        file_.MutableState().Rights.CanReport = c.can_report;
        file_.MutableState().Rights.CanExport = c.can_export;
        const FillResult result = Fill(c.title, c.mode);
        EXPECT_FALSE(result.ok) << c.title;
        EXPECT_FALSE(result.no_rows) << c.title;
        EXPECT_EQ(result.message.substr(0, c.message_start.size()), c.message_start)
            << c.title << ": " << result.message;
    }
}

TEST_F(ReportDataTest, AFailingStatementAfterAPreparationLeavesNoWorkTableNorTemporaryHistory) {
    // The frozen assets' preparation depreciates (writing temporary history) before the
    // report's own statement fails.
    const int64_t frozen = AddDepreciating(kOfficeEquipment, "Frozen", Dollars(1000), D(2023, 7, 1));
    // Marking the asset frozen gives the preparation an asset to work on before the statement
    // fails.
    Db().Execute("UPDATE tblAsset SET Asset_Open_Is_Frozen = 1 WHERE Asset_Seq = ?", frozen);
    Define("Frozen Then Broken", "SELECT Asset_Seq, No_Such_Column\nFROM tblAsset\nWHERE 1 = 1",
           kOneColumnLayout, 11);
    // An asset depreciation report whose work table cannot be made.
    Define("Work Table Broken", "SELECT Asset_Seq AS [Asset ID], No_Such_Column\nFROM tblAsset\nWHERE 1 = 1",
           kOneColumnLayout, 10, {Ask::DepreciatedTo});
    filter_.DateTo = D(2023, 12, 31);
    filter_.DepreciatedTo = D(2023, 12, 31);

    // Both fills run on one file, so the second also shows that the first left no history, work
    // table or open transaction behind.
    for (const char* title : {"Frozen Then Broken", "Work Table Broken"}) {
        const FillResult result = Fill(title);
        EXPECT_FALSE(result.ok) << title;
        EXPECT_EQ(result.message.rfind(std::string("Error retrieving data for report: ") + title + "\n", 0), 0u)
            << result.message;
        EXPECT_EQ(TemporaryHistoryLines(), 0) << title;
        EXPECT_FALSE(TableExists("tmpAssetDepreciationReport")) << title;
        EXPECT_FALSE(Db().InTransaction());
    }
}

// Each case reads no rows yet keeps the column names, and the message depends on the mode.
TEST_F(ReportDataTest, NoRowsChangesNothingAndNamesTheColumns) {
    const int64_t frozen = AddDepreciating(kOfficeEquipment, "Frozen", Dollars(1000), D(2023, 7, 1));
    Db().Execute("UPDATE tblAsset SET Asset_Open_Is_Frozen = 1, Asset_Book_WDV = 1 WHERE Asset_Seq = ?",
                 frozen);
    Db().Execute("UPDATE tblAccount SET Account_Balance_Book = 0, Account_DR_Book = 0, Account_CR_Book = 0");
    Db().Execute("UPDATE tblAccount SET Account_Balance_Book = ? WHERE Account_Seq = 1", Dollars(50));
    Db().Execute("UPDATE tblSystem SET System_Retained_DR = 0, System_Retained_CR = 0");
    // A temporary history line of an earlier report stays until a report is filled.
    Db().Execute("INSERT INTO tblHistory (History_Asset_Seq, History_Temp) VALUES (?, 1)", frozen);
    Define("Nothing Frozen", "SELECT Asset_Seq, Asset_Description\nFROM tblAsset\nWHERE 1 = 0",
           kOneColumnLayout, 11)
        .statements.excel = {"SELECT Asset_Seq, Asset_Description\nFROM tblAsset\nWHERE 1 = 0"};
    Define("No Accounts", "SELECT Account_Number\nFROM tblAccount\nWHERE 1 = 0", kOneColumnLayout, 9);
    filter_.DateTo = D(2023, 12, 31);

    const struct {
        const char* title;
        ReportMode mode;
        const char* message;
    } cases[] = {
        {"Nothing Frozen", ReportMode::Print, "Nothing to print"},
        {"Nothing Frozen", ReportMode::Preview, "Nothing to display"},
        {"Nothing Frozen", ReportMode::Excel, "Nothing to extract"},
        {"No Accounts", ReportMode::Preview, "Nothing to display"},
    };
    for (const auto& c : cases) {
        const FillResult result = Fill(c.title, c.mode);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.no_rows);
        EXPECT_EQ(result.message, c.message);
        EXPECT_FALSE(result.data.master.columns.empty()) << c.title;
        EXPECT_TRUE(result.data.master.rows.empty());
    }
    // The preparations' work was undone with the rest.
    EXPECT_EQ(Column(frozen, "Asset_Book_WDV"), Money::FromRaw(1));
    EXPECT_EQ(TemporaryHistoryLines(), 1);
    EXPECT_EQ(Db().LookupCurrency("SELECT System_Retained_CR FROM tblSystem"), Money());
}

// A successful fill of special case 9 keeps its preparation: System_Retained_CR becomes 12.34, the
// balance given to account 1. The earlier temporary history line is removed.
TEST_F(ReportDataTest, ASuccessfulFillKeepsItsWorkAndClearsEarlierTemporaryHistory) {
    const int64_t desk = AddAsset(kOfficeEquipment, "Desk");
    Db().Execute("INSERT INTO tblHistory (History_Asset_Seq, History_Temp) VALUES (?, 1)", desk);
    Db().Execute("UPDATE tblAccount SET Account_Balance_Book = 0, Account_DR_Book = 0, Account_CR_Book = 0");
    Db().Execute("UPDATE tblAccount SET Account_Balance_Book = ? WHERE Account_Seq = 1", Amount("12.34"));
    Define("Accounts", "SELECT Account_Seq\nFROM tblAccount\nWHERE 1 = 1", kOneColumnLayout, 9);

    const FillResult result = Fill("Accounts");
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(TemporaryHistoryLines(), 0);
    EXPECT_EQ(Db().LookupCurrency("SELECT System_Retained_CR FROM tblSystem"), Amount("12.34"));
}

TEST_F(ReportDataTest, ExtractsAtTheChosenLevelWithinTheLevelsTheReportHas) {
    reports::ReportSource& levels =
        Define("Two Levels", "SELECT 0 AS Level\nFROM tblSystem\nWHERE 1 = 1", kOneColumnLayout, 0,
               {Ask::ReportLevel});
    levels.list.DATAReportLevels = 2;
    // Excel statements are taken by level: the first gives Level 1 and the second Level 2.
    levels.statements.excel = {"SELECT 1 AS Level\nFROM tblSystem\nWHERE 1 = 1",
                               "SELECT 2 AS Level\nFROM tblSystem\nWHERE 1 = 1"};
    const struct {
        int chosen;
        int64_t read;
        int kept;
    } cases[] = {
        {0, 2, 2},  // not chosen: the report's most detailed level
        {1, 1, 1},
        {3, 2, 2},  // chosen for a report with more levels: lowered, not an empty statement
    };
    // The chosen level is written back into filter_. A choice of 0 becomes the report's deepest
    // level, 2, and 3 is lowered to 2 because the report has two levels.
    for (const auto& c : cases) {
        filter_.ReportLevel = c.chosen;
        const FillResult result = Fill("Two Levels", ReportMode::Excel);
        ASSERT_TRUE(result.ok) << c.chosen << ": " << result.message;
        EXPECT_EQ(Cell(result.data.master, 0, "Level"), sql::Value(c.read)) << c.chosen;
        EXPECT_EQ(filter_.ReportLevel, c.kept) << c.chosen;
    }
}

TEST_F(ReportDataTest, TheStatementAloneRunsThePreparationsButReadsNothing) {
    Db().Execute("UPDATE tblAccount SET Account_Balance_Book = 0, Account_DR_Book = 0, Account_CR_Book = 0");
    Db().Execute("UPDATE tblAccount SET Account_Balance_Book = ? WHERE Account_Seq = 1", Amount("12.34"));
    Db().Execute("UPDATE tblSystem SET System_Retained_DR = 0, System_Retained_CR = 0");
    Define("Accounts", "SELECT Account_Seq, @UserCode@ AS Code\nFROM tblAccount\nWHERE 1 = 1",
           kOneColumnLayout, 9);
    // statement_only returns the built statement, with @UserCode@ replaced by the quoted user
    // code, but no rows or columns. The account preparation still runs, as System_Retained_CR
    // shows.
    options_.statement_only = true;

    const FillResult result = Fill("Accounts");
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_NE(result.data.sql.find("'RK' AS Code"), std::string::npos) << result.data.sql;
    EXPECT_TRUE(result.data.master.rows.empty());
    EXPECT_TRUE(result.data.master.columns.empty());
    EXPECT_EQ(Db().LookupCurrency("SELECT System_Retained_CR FROM tblSystem"), Amount("12.34"));
}

}  // namespace
}  // namespace quillfen::test

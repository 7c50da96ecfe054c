// The "Tax" and "Pools" reports filled from the shipped definitions over a register:
// the figures their layouts print.

#include <gtest/gtest.h>

#include <variant>

#include "reports/report_data.h"
#include "unit/reports/worksheet_fixture.h"

namespace quillfen::test {
namespace {

// A cell as the tests compare it: money and numbers to two decimals, text as it is.
std::string Cell(const sql::Value& value) {
    // Money is written to two decimals.
    if (const auto* money = std::get_if<Money>(&value)) return money->ToFixedString(2);
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* integer = std::get_if<int64_t>(&value)) return std::to_string(*integer);
    // A real goes through Money so that it prints to two decimals, like a money cell.
    if (const auto* real = std::get_if<double>(&value))
        return Money::FromDouble(*real).ToFixedString(2);
    if (const auto* date = std::get_if<Date>(&value)) return date->ToDisplay();
    // Null prints "-" so that it is not mistaken for empty text.
    if (std::holds_alternative<sql::Null>(value)) return "-";
    // Any other alternative, a bool for instance, prints "?".
    return "?";
}

// Fills the shipped report definitions by title over the worksheet fixture's file and returns the
// master rows for checking one cell at a time.
class TaxReportsTest : public WorksheetTest {
  public:
    reports::FillResult Fill(std::string_view title) {
        std::string error;
        // The definitions are loaded through the shared accessor. When it fails, error holds the
        // reason and is streamed with the failed check.
        const reports::ReportDefinitions* definitions = reports::SharedReportDefinitions(error);
        EXPECT_NE(definitions, nullptr) << error;
        // The filter is reset on every call, so every report is filled as at 30/06/2024 and no
        // fill inherits another's filter.
        reports::ResetReportFilter(filter_, file_.State(), D(2024, 6, 30));
        return reports::FillReportData(file_, *definitions, title, filter_, options_);
    }
    // Column `field` of row `row` of a filled report.
    static std::string At(const reports::FillResult& result, size_t row, std::string_view field) {
        // A negative column index means the report has no such field.
        const int column = result.data.master.ColumnIndex(field);
        // "(none)" marks a missing column or row, so it differs from an empty cell.
        if (column < 0 || row >= result.data.master.rows.size()) return "(none)";
        return Cell(result.data.master.rows[row][column]);
    }
    void SetPool(const char* table, const char* opening, const char* pooled,
                 const char* depreciation) {
        // The column prefix drops the first three characters of the table name, so "tblPooling"
        // gives "Pooling_".
        const std::string p = std::string(table).substr(3) + "_";
        // The table is emptied and given one row for financial year 2024, with adjustments and
        // sales at zero.
        Db().Execute(std::string("DELETE FROM ") + table);
        Db().Execute(std::string("INSERT INTO ") + table + " (" + p + "Fin_Year, " + p +
                         "Open_Balance, " + p + "Assets_Pooled, " + p + "Adjustments, " + p +
                         "Depreciation, " + p + "Sales) VALUES (2024, ?, ?, 0, ?, 0)",
                     Amount(opening), Amount(pooled), Amount(depreciation));
    }
};

TEST_F(TaxReportsTest, ScheduleWorksheetAndItemsOfARegister) {
    // BuildRegister fills the file with the register that the figures test also uses, so these
    // printed letters match its computed figures after rounding.
    BuildRegister();
    Db().Execute("UPDATE tblSystem SET System_ABN = '51 824 753 556'");

    const reports::FillResult schedule = Fill("Depreciation Schedule");
    ASSERT_TRUE(schedule.ok) << schedule.message;
    ASSERT_EQ(schedule.data.master.rows.size(), 1u);
    // The schedule has a single row, and every figure is a field on it.
    EXPECT_EQ(At(schedule, 0, "Heading"), "Depreciation Schedule 2024");
    EXPECT_EQ(At(schedule, 0, "HEADING_ABN"), "ABN: 51 824 753 556");
    // The TFN heading is empty because the option to print the tax number is off.
    EXPECT_EQ(At(schedule, 0, "HEADING_TFN"), "");
    const std::pair<const char*, const char*> letters[] = {
        {"A", "1,550"},  {"B", "5,500"}, {"C", "68,108"}, {"D", "YES"},   {"E", "2,400"},
        {"F", "68,108"}, {"G", "225"},   {"H", "870"},    {"I", "7,311"}, {"J", "12,367"},
        {"K", "91,237"}, {"L", "500"},   {"M", "250"},    {"N", "600"},   {"O", " "},
        {"P", " "},      {"Q", "100"},   {"R", "YES"},    {"S", "2,000"}, {"T", "30,000"},
    };
    for (const auto& [letter, text] : letters) EXPECT_EQ(At(schedule, 0, letter), text) << letter;

    const reports::FillResult worksheet = Fill("Depreciating Assets Worksheet");
    ASSERT_TRUE(worksheet.ok) << worksheet.message;
    EXPECT_EQ(worksheet.data.master.rows.size(), 14u);  // every asset outside the pool
    // The relief heading and each asset's details are read from the first worksheet row.
    EXPECT_EQ(At(worksheet, 0, "HEADING_Relief"), "Balancing adjustment relief on sales: 75.00");
    EXPECT_EQ(At(worksheet, 0, "WS1_Description"), "0000000001 Stapler");
    EXPECT_EQ(At(worksheet, 0, "Depn_Life"), "5.00");
    EXPECT_EQ(At(worksheet, 0, "Private_Use"), "0.00");
    EXPECT_EQ(At(worksheet, 0, "WS1_CUDC"), "540.00");

    const reports::FillResult items = Fill("Capital Allowances Schedule");
    ASSERT_TRUE(items.ok) << items.message;
    EXPECT_EQ(items.data.master.rows.size(), 45u);
    // Each item row starts with its letter. Row 7 is D, the yes-or-no question, which has an
    // answer and a zero amount.
    EXPECT_EQ(At(items, 0, "Item"), "A  Assets each costing less than $1,000");
    EXPECT_EQ(At(items, 0, "Amount"), "900.00");
    EXPECT_EQ(At(items, 7, "Item"),
              "D  Have you self-assessed the effective life of any of these assets?");
    EXPECT_EQ(At(items, 7, "Answer"), "YES");
    EXPECT_EQ(At(items, 7, "Amount"), "0.00");
}

TEST_F(TaxReportsTest, PoolStatementsOfTheYear) {
    // Low-value pool: 500 opening + 200 pooled - 900 depreciation gives a closing balance of -200.
    SetPool("tblPooling", "500", "200", "900");
    const int64_t kettle = AddGroupAsset(kOfficeEquipment, "Kettle", Dollars(250), D(2023, 9, 1));
    // The journal row that follows points at the last inserted row's id and uses pool type -1.
    AddTaxTransaction(kettle, 2, D(2023, 9, 1), Money(), Money(), Money(), Money());
    Db().Execute(
        "INSERT INTO tblPoolJournal (PoolJournal_Fin_Year, PoolJournal_Transaction_Seq, "
        "PoolJournal_Pool_Type, "
        "PoolJournal_Pooled, PoolJournal_Adjustments, PoolJournal_Depreciation, PoolJournal_Sales) "
        "VALUES (2024, ?, -1, ?, 0, 0, 0)",
        Db().LastInsertRowId(), Amount("250"));
    // Small enough to be written off whole: 200 + 50 is below the $300 threshold.
    SetPool("tblGeneralPooling", "200", "50", "30");
    // Long-life pool: 5,000 - 250 closes at 4,750.
    SetPool("tblLongLifePooling", "5000", "0", "250");
    // Turning on both Full settings lets a small pool be written off whole.
    Db().Execute("UPDATE tblSystem SET System_GeneralPool_Full = 1, System_LongLifePool_Full = 1");

    const reports::FillResult low_value = Fill("Low-Value Pool Statement");
    ASSERT_TRUE(low_value.ok) << low_value.message;
    EXPECT_EQ(At(low_value, 0, "Pool_Opening"), "500.00");
    EXPECT_EQ(At(low_value, 0, "Pool_Pooled"), "200.00");
    EXPECT_EQ(At(low_value, 0, "Pool_Depreciation"), "900.00");
    EXPECT_EQ(At(low_value, 0, "Pool_Closing"), "-200.00");

    const reports::FillResult summary = Fill("Low-Value Pool Summary");
    ASSERT_TRUE(summary.ok) << summary.message;
    // The kettle, then the year-end depreciation the new file wrote (no asset of its own).
    ASSERT_EQ(summary.data.master.rows.size(), 2u);
    EXPECT_EQ(At(summary, 0, "HEADING_Opening"), "Opening balance: 500.00");
    EXPECT_EQ(At(summary, 0, "Display_ID"), "0000000001");
    EXPECT_EQ(At(summary, 0, "Description"), "Kettle");
    EXPECT_EQ(At(summary, 0, "PoolJournal_Pooled"), "250.00");
    EXPECT_EQ(At(summary, 1, "Display_ID"), "");
    EXPECT_EQ(At(summary, 1, "Description"), "EOY Pool Depreciation");

    const reports::FillResult general = Fill("General Pool Statement");
    ASSERT_TRUE(general.ok) << general.message;
    EXPECT_EQ(At(general, 0, "HEADING_Year"), "Year ending 30/06/2024");
    EXPECT_EQ(At(general, 0, "HEADING_Limit"),
              "Balances below 300 dollars are written off: written off this year");
    // Before depreciation the general pool holds 200 + 50 = 250. Because that is below the limit,
    // the whole 250 becomes depreciation and the pool closes at zero instead of at 220.
    EXPECT_EQ(At(general, 0, "Pool_Before"), "250.00");
    EXPECT_EQ(At(general, 0, "Pool_Depreciation"), "250.00");
    EXPECT_EQ(At(general, 0, "Pool_Closing"), "0.00");

    const reports::FillResult general_years = Fill("General Pool Summary");
    ASSERT_TRUE(general_years.ok) << general_years.message;
    ASSERT_EQ(general_years.data.master.rows.size(), 1u);
    EXPECT_EQ(At(general_years, 0, "Pool_Depreciation"), "250.00");
    EXPECT_EQ(At(general_years, 0, "Pool_Closing"), "0.00");

    const reports::FillResult long_life = Fill("Long-Life Pool Statement");
    ASSERT_TRUE(long_life.ok) << long_life.message;
    // The long-life statement prints no limit heading, even with its Full setting on.
    EXPECT_EQ(At(long_life, 0, "HEADING_Limit"), "");
    EXPECT_EQ(At(long_life, 0, "Pool_Opening"), "5000.00");
    EXPECT_EQ(At(long_life, 0, "Pool_Closing"), "4750.00");

    // With the setting off the small general pool keeps its balance.
    Db().Execute("UPDATE tblSystem SET System_GeneralPool_Full = 0");
    const reports::FillResult kept = Fill("General Pool Statement");
    ASSERT_TRUE(kept.ok) << kept.message;
    // The table's 30 of depreciation now applies, so 250 - 30 leaves 220.
    EXPECT_EQ(At(kept, 0, "Pool_Depreciation"), "30.00");
    EXPECT_EQ(At(kept, 0, "Pool_Closing"), "220.00");
}

}  // namespace
}  // namespace quillfen::test

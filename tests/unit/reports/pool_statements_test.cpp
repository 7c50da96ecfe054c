// The pool statements' figures: opening balances of the open year (or the year asked
// for) and whether a small balance is written off whole.

#include <gtest/gtest.h>

#include "unit/reports/worksheet_fixture.h"

namespace quillfen::test {
namespace {

// Writes pool-year rows straight into the three pool tables, then reads back the placeholders that
// the pool statement preparers produce.
class PoolStatementsTest : public WorksheetTest {
  public:
    void SetPoolYear(const std::string& table, int year, const char* opening, const char* pooled,
                     const char* depreciation, const char* sales) {
        // The column prefix is the table name less its first three letters: "tblGeneralPooling"
        // gives "GeneralPooling_Fin_Year" and so on. Adjustments are always written as 0. The
        // table name is joined into the SQL, so only the fixed names below are passed.
        const std::string p = table.substr(3) + "_";
        Db().Execute("INSERT INTO " + table + " (" + p + "Fin_Year, " + p + "Open_Balance, " + p +
                         "Assets_Pooled, " + p + "Adjustments, " + p + "Depreciation, " + p +
                         "Sales) VALUES (?, ?, ?, 0, ?, ?)",
                     year, Amount(opening), Amount(pooled), Amount(depreciation), Amount(sales));
    }
    // Empties all three pool tables, so each case or step starts from no rows.
    void ClearPools() {
        for (const char* table : {"tblPooling", "tblGeneralPooling", "tblLongLifePooling"}) {
            Db().Execute(std::string("DELETE FROM ") + table);
        }
    }
};

// The general pool is written off whole below the year-end threshold ($300 for this
// business), the long-life pool below $1,000, and only when the setting says so and
// something is left after the year's depreciation.
TEST_F(PoolStatementsTest, SmallBalanceWrittenOffOnlyWithTheSetting) {
    struct Case {
        const char* name;
        const char* opening;
        const char* pooled;
        const char* depreciation;
        const char* sales;
        bool setting;
        const char* general;
        const char* long_life;
    } cases[] = {
        {"small, setting on", "200", "50", "30", "0", true, "0", "0"},
        {"small, setting off", "200", "50", "30", "0", false, "1", "1"},
        {"at the general threshold", "250", "50", "30", "0", true, "1", "0"},
        {"sales bring it below", "900", "300", "30", "950", true, "0", "0"},
        {"at the long-life threshold", "1000", "0", "30", "0", true, "1", "1"},
        {"nothing left after depreciation", "200", "0", "200", "0", true, "1", "1"},
    };
    // As the cases read, the figure compared is opening + pooled - sales, and "0" marks a
    // write-off. In "small, setting on", 200 + 50 - 0 = 250 is below both thresholds with 220 left
    // after depreciation, so both pools read 0. "At the general threshold" gives exactly 300, so
    // only the long-life pool is written off. In the last case, 200 less 200 of depreciation
    // leaves nothing, so neither pool is.
    auto context = Context();
    for (const Case& c : cases) {
        ClearPools();
        SetPoolYear("tblGeneralPooling", 2024, c.opening, c.pooled, c.depreciation, c.sales);
        SetPoolYear("tblLongLifePooling", 2024, c.opening, c.pooled, c.depreciation, c.sales);
        // The two settings switch write-off for the general and long-life pools; here both are set
        // alike.
        Db().Execute(
            "UPDATE tblSystem SET System_GeneralPool_Full = ?, System_LongLifePool_Full = ?",
            c.setting, c.setting);
        const auto general = reports::PrepareGeneralPoolStatement(context);
        ASSERT_TRUE(general.ok) << general.error;
        EXPECT_EQ(general.placeholders.at("@DATAPoolCompare@"), c.general) << c.name;
        const auto long_life = reports::PrepareLongLifePoolStatement(context);
        ASSERT_TRUE(long_life.ok) << long_life.error;
        EXPECT_EQ(long_life.placeholders.at("@DATAPoolCompare@"), c.long_life) << c.name;
    }
}

TEST_F(PoolStatementsTest, OpeningBalancesOfTheYear) {
    ClearPools();
    SetPoolYear("tblPooling", 2023, "800", "0", "0", "0");
    SetPoolYear("tblPooling", 2024, "1234.5", "0", "0", "0");
    // The long-life pool's earlier year comes first: the open year's row is the one read.
    SetPoolYear("tblLongLifePooling", 2023, "7000", "0", "0", "0");
    SetPoolYear("tblLongLifePooling", 2024, "6500.25", "0", "0", "0");
    SetPoolYear("tblGeneralPooling", 2024, "-12.5", "0", "0", "0");
    auto context = Context();

    // Values come back in differing forms: the low-value pool to two decimals ("1234.50"), the
    // general and long-life opening balances as stored ("-12.5"), and the year-end date quoted.
    EXPECT_EQ(reports::PrepareLowValuePoolStatement(context).placeholders,
              (reports::PlaceholderValues{{"@L@", "1234.50"}}));
    EXPECT_EQ(reports::PrepareGeneralPoolStatement(context).placeholders,
              (reports::PlaceholderValues{{"@DATAPoolOpeningBalance@", "-12.5"},
                                          {"@DATAFinYearEndDate@", "'30/06/2024'"},
                                          {"@DATADepreciation_Limit@", "300.00"},
                                          {"@DATAPoolCompare@", "1"}}));
    EXPECT_EQ(
        reports::PrepareLongLifePoolStatement(context).placeholders.at("@DATAPoolOpeningBalance@"),
        "6500.25");

    // The low-value pool summary: the year the filter names, else the open year.
    filter_.PoolYear = 2023;
    EXPECT_EQ(
        reports::PrepareLowValuePoolOpening(context).placeholders.at("@DATAPoolOpeningBalance@"),
        "800");
    // PoolYear 0 falls back to the open year, and a year with no row reads "0". The context built
    // above sees each change of filter_.
    filter_.PoolYear = 0;
    EXPECT_EQ(
        reports::PrepareLowValuePoolOpening(context).placeholders.at("@DATAPoolOpeningBalance@"),
        "1234.5");
    filter_.PoolYear = 2030;
    EXPECT_EQ(
        reports::PrepareLowValuePoolOpening(context).placeholders.at("@DATAPoolOpeningBalance@"),
        "0");

    // A year without rows: zero figures.
    ClearPools();
    EXPECT_EQ(reports::PrepareLowValuePoolStatement(context).placeholders.at("@L@"), "0.00");
    EXPECT_EQ(
        reports::PrepareGeneralPoolStatement(context).placeholders.at("@DATAPoolOpeningBalance@"),
        "0");
}

// With the general pool table gone, the preparer reports failure rather than figures, and its
// error names the table.
TEST_F(PoolStatementsTest, AFailingStatementGivesItsError) {
    Db().Execute("DROP TABLE tblGeneralPooling");
    auto context = Context();
    const auto result = reports::PrepareGeneralPoolStatement(context);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("tblGeneralPooling"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace quillfen::test

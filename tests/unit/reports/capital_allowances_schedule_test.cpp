// The capital allowances schedule item by item: the rows of tmpCapitalAllocances.

#include <gtest/gtest.h>

#include "unit/reports/worksheet_fixture.h"

namespace quillfen::test {
namespace {

// Rows reads tmpCapitalAllocances in rowid order, which is the order the schedule wrote it. It
// joins the chosen text columns with "|" and ends each row with Asset_Value to two decimals.
class CapitalAllowancesScheduleTest : public WorksheetTest {
  public:
    // "letter|ID|description|amount" in the order written.
    std::vector<std::string> Rows(
        const char* columns = "Report_Item_Letter, Asset_ID, Asset_Description") {
        std::vector<std::string> rows;
        auto st = Db().Prepare(std::string("SELECT ") + columns +
                               ", Asset_Value FROM tmpCapitalAllocances ORDER BY rowid");
        while (st.Step()) {
            std::string row;
            // i + 1 < ColumnCount stops before the last column, the Asset_Value the SELECT
            // appends. With the three default columns there are four in all, so text is taken from
            // columns 0 to 2.
            for (int i = 0; i + 1 < st.ColumnCount(); ++i) row += st.Text(i) + "|";
            // Fixed to two decimals, so a count such as D's 3 prints as "3.00".
            rows.push_back(row + st.GetMoney(st.ColumnCount() - 1).ToFixedString(2));
        }
        return rows;
    }
};

TEST_F(CapitalAllowancesScheduleTest, RowsOfARegister) {
    BuildRegister();
    // A low-value pooled asset sold in an earlier year: Q lists every year's.
    const int64_t toaster = AddGroupAsset(kOfficeEquipment, "Toaster", Dollars(200), D(2021, 7, 1));
    // The toaster is pooled in 2021, and a tax transaction follows in 2023.
    PoolLowValue(toaster, D(2021, 7, 1));
    AddTaxTransaction(toaster, 5, D(2023, 3, 1), Money(), Money(), Money(), Money());
    // LastInsertRowId must still be that tax transaction's row, so this insert has to follow
    // AddTaxTransaction directly. Its 80.00 sale reaches item Q even though the schedule is for
    // 2024.
    Db().Execute(
        "INSERT INTO tblPoolJournal (PoolJournal_Fin_Year, PoolJournal_Transaction_Seq, "
        "PoolJournal_Pool_Type, PoolJournal_Pooled, PoolJournal_Adjustments, "
        "PoolJournal_Depreciation, "
        "PoolJournal_Sales) VALUES (2023, ?, -1, 0, 0, 0, ?)",
        Db().LastInsertRowId(), Amount("80.00"));

    auto context = Context();
    // The schedule reads its data from the context and writes the rows into tmpCapitalAllocances.
    const reports::SpecialCaseResult result = reports::PrepareCapitalAllowancesSchedule(context);
    ASSERT_TRUE(result.ok) << result.error;
    // Rows are grouped by item letter in the order written, and by asset ID within a letter.
    // Total-only items (D, L, O, P, R) have an empty ID and description.
    const std::vector<std::string> expected = {
        "A|0000000001|Stapler|900.00",
        "A|0000000005|Chair|400.00",
        "A|0000000006|Mouse|250.00",
        "B|0000000002|Printer|1000.00",
        "B|0000000003|Lathe|2500.00",
        "B|0000000004|Laptop|2000.00",
        "C|0000000007|Ute|68108.00",
        "D|||3.00",  // three lives of the owner's own
        "E|0000000004|Laptop|2000.00",
        "E|0000000005|Chair|400.00",
        "F|0000000007|Ute|68108.00",
        "G|0000000011|Old Desk|225.00",
        "H|0000000014|Cracked Screen|240.00",
        "I|0000000004|Laptop|500.00",
        "I|0000000007|Ute|6810.80",
        "J|0000000001|Stapler|360.00",
        "J|0000000002|Printer|400.00",
        "J|0000000003|Lathe|500.00",
        "J|0000000005|Chair|400.00",
        "J|0000000006|Mouse|250.00",
        "J|0000000008|Copier|1200.00",
        "J|0000000009|Server|1000.00",
        "J|0000000010|Van|7500.00",
        "J|0000000011|Old Desk|363.93",
        "J|0000000012|Broken Fan|141.64",
        "J|0000000013|Old Phone|160.66",
        "J|0000000014|Cracked Screen|90.49",
        "K|0000000001|Stapler|540.00",
        "K|0000000002|Printer|600.00",
        "K|0000000003|Lathe|2000.00",
        "K|0000000004|Laptop|1500.00",
        "K|0000000005|Chair|0.00",
        "K|0000000006|Mouse|0.00",
        "K|0000000007|Ute|61297.20",
        "K|0000000008|Copier|1800.00",
        "K|0000000009|Server|1000.00",
        "K|0000000010|Van|22500.00",
        "L|||500.00",
        "M|0000000015|Kettle|250.00",
        "N|0000000016|Heater|600.00",
        "O|||0.00",
        "P|||0.00",  // the pool would close at -300.00
        "Q|0000000017|Toaster|80.00",
        "R|||2.00",  // the first such asset's number of lives
        "S|0000000009|Server|2000.00",
        "T|0000000010|Van|30000.00",
    };
    EXPECT_EQ(Rows(), expected);
    // Placeholder values are SQL-quoted strings, so an empty ABN or TFN becomes ''. @E@ is set to
    // a single space here.
    EXPECT_EQ(result.placeholders,
              (reports::PlaceholderValues{{"@Heading@", "'Depreciation Schedule 2024'"},
                                          {"@FinYear@", "'2024'"},
                                          {"@ABN@", "''"},
                                          {"@TFN@", "''"},
                                          {"@E@", " "}}));

    // The texts of each item, as the return prints them.
    std::vector<std::string> items;
    // Every row of an item repeats that item's part, point and title, so DISTINCT reduces each
    // letter to one line. The nine J rows give only one.
    auto st = Db().Prepare(
        "SELECT DISTINCT Report_Item_Letter || '|' || Report_Part || '|' || Report_Point || '|' || "
        "Report_Item_Letter_Title FROM tmpCapitalAllocances WHERE Report_Item_Letter IN ('A', 'C', "
        "'F', 'J', "
        "'Q', 'R', 'T')");
    while (st.Step()) items.push_back(st.Text(0));
    // Item C's title is empty, which leaves its text ending in "|".
    const std::vector<std::string> expected_items = {
        "A|Part A Depreciating assets first deducted in the 2012 income year|1 Total cost of "
        "depreciating "
        "assets (excluding motor vehicles|Assets each costing less than $1,000",
        "C|Part A Depreciating assets first deducted in the 2012 income year|3 Total cost of motor "
        "vehicles|",
        "F|Part A Depreciating assets first deducted in the 2012 income year|4 Self-assessed "
        "effective "
        "life|Motor vehicles",
        "J|Part B For all depreciating assets|1 Information from depreciating assets "
        "worksheet|Total deduction "
        "for decline in value \u2013 diminishing value method",
        "Q|Part B For all depreciating assets|2 Information from low-value pool worksheet|Total "
        "termination "
        "values of pooled assets for which balancing adjustment event occurred",
        "R|Part B For all depreciating assets|3 Recalculation of effective life|Did you "
        "recalculate effective "
        "life for any of your assets this income year?",
        "T|Part B For all depreciating assets|3 Recalculation of effective life|Motor vehicles",
    };
    EXPECT_EQ(items, expected_items);
}

// D and R are written even at 0; E/F and S/T are then absent, and @E@ is left alone.
TEST_F(CapitalAllowancesScheduleTest, AYearWithNothingToReport) {
    // With this year's pooling rows gone and no register built, there are no asset rows. Only D,
    // O, P and R are written, each as zero.
    Db().Execute("DELETE FROM tblPooling WHERE Pooling_Fin_Year = 2024");
    auto context = Context();
    const reports::SpecialCaseResult result = reports::PrepareCapitalAllowancesSchedule(context);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(Rows(), (std::vector<std::string>{"D|||0.00", "O|||0.00", "P|||0.00", "R|||0.00"}));
    // Without E or F rows, @E@ is never set at all.
    EXPECT_EQ(result.placeholders.count("@E@"), 0u);

    // A second run makes the table afresh.
    ASSERT_TRUE(reports::PrepareCapitalAllowancesSchedule(context).ok);
    // Still four rows after the second run, so the table is rebuilt rather than added to.
    EXPECT_EQ(Rows().size(), 4u);
}

}  // namespace
}  // namespace quillfen::test

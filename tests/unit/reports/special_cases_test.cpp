// The preparations done in code before a report reads its rows: retained earnings, the
// frozen assets' depreciation and the asset depreciation work table.
#include <gtest/gtest.h>

#include <set>

#include "reports/asset_depreciation_table.h"
#include "reports/report_table_reader.h"
#include "reports/special_cases.h"
#include "unit/reports/report_data_fixture.h"

namespace quillfen::test {
namespace {

using reports::Ask;

class SpecialCaseTest : public ReportDataTest {
  public:
    reports::ReportContext Context() { return {file_, report_, filter_, options_}; }
    reports::AReportList report_;
};

struct AccountFigures {
    const char* balance;
    const char* debits;
    const char* credits;
};

TEST_F(SpecialCaseTest, RetainedEarningsBalanceTheClosingDebitsAndCredits) {
    struct Case {
        const char* name;
        int book_tax;
        // Two accounts on the side reported; the other side holds figures that would give
        // another answer.
        AccountFigures first, second;
        const char* retained_dr;
        const char* retained_cr;
    };
    const Case cases[] = {
        // Debits 1,150.35 against credits 300.40: the difference is a credit.
        {"debit heavy, book", 0, {"1000.25", "200.10", "50.00"}, {"-300.40", "0", "0"}, "0", "849.95"},
        // Debits 100.01 against credits 260.55: the difference is a debit.
        {"credit heavy, tax", 1, {"100.01", "0", "0"}, {"-250.00", "10.00", "20.55"}, "160.54", "0"},
        // An account whose movements bring it below nothing counts as a credit.
        {"movements turn a debit", 0, {"100.00", "0", "100.01"}, {"0", "0", "0"}, "0.01", "0"},
        {"balanced", 1, {"75.50", "0", "0"}, {"-75.50", "0", "0"}, "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Db().Execute(
            "UPDATE tblAccount SET Account_Balance_Book = 0, Account_DR_Book = 0, Account_CR_Book = 0, "
            "Account_Balance_Tax = 0, Account_DR_Tax = 0, Account_CR_Tax = 0");
        const std::string side = c.book_tax == 0 ? "Book" : "Tax";
        const std::string other = c.book_tax == 0 ? "Tax" : "Book";
        const auto set = [&](int64_t account, const std::string& which, const AccountFigures& f) {
            Db().Execute("UPDATE tblAccount SET Account_Balance_" + which + " = ?, Account_DR_" + which +
                             " = ?, Account_CR_" + which + " = ? WHERE Account_Seq = ?",
                         Amount(f.balance), Amount(f.debits), Amount(f.credits), account);
        };
        set(1, side, c.first);
        set(2, side, c.second);
        set(3, other, {"-999.99", "0", "0"});
        Db().Execute("UPDATE tblSystem SET System_Retained_DR = 1, System_Retained_CR = 1");
        filter_.BookTax = c.book_tax;

        report_.DATASpecialCase = 9;
        reports::ReportContext context = Context();
        const reports::SpecialCaseResult result = reports::RunSpecialCase(context);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(Db().LookupCurrency("SELECT System_Retained_DR FROM tblSystem"), Amount(c.retained_dr));
        EXPECT_EQ(Db().LookupCurrency("SELECT System_Retained_CR FROM tblSystem"), Amount(c.retained_cr));
    }
}

TEST_F(SpecialCaseTest, FrozenAssetsAreDepreciatedToTheDateOnBothSides) {
    const Date as_at = D(2024, 1, 31);
    const auto add = [&](const char* name, bool frozen_at_opening,
                         std::initializer_list<std::pair<int, Date>> freezes) {
        const int64_t seq = AddDepreciating(kOfficeEquipment, name, Dollars(1000), D(2023, 7, 1));
        Db().Execute("UPDATE tblAsset SET Asset_Open_Is_Frozen = ? WHERE Asset_Seq = ?",
                     frozen_at_opening, seq);
        for (const auto& [type, date] : freezes) AddTransaction(seq, type, date);
        return seq;
    };
    const int64_t frozen = add("frozen before the date", false, {{26, D(2023, 10, 1)}});
    add("frozen, then thawed", false, {{26, D(2023, 9, 1)}, {27, D(2023, 12, 1)}});
    add("frozen after the date", false, {{26, D(2024, 3, 1)}});
    const int64_t opening = add("frozen at the opening", true, {});
    add("thawed after the opening", true, {{27, D(2023, 11, 1)}});
    const int64_t refrozen = add("thawed and frozen again", true, {{27, D(2023, 11, 1)}, {26, D(2023, 12, 15)}});
    add("frozen and thawed the same day", false, {{26, D(2023, 12, 1)}, {27, D(2023, 12, 1)}});
    const int64_t on_the_day = add("frozen on the date", false, {{26, as_at}});
    // A value no run writes shows which assets the runs reached.
    Db().Execute("UPDATE tblAsset SET Asset_Book_WDV = 1, Asset_Tax_WDV = 1");
    report_.DATASpecialCase = 11;
    filter_.DateTo = as_at;

    reports::ReportContext context = Context();
    const reports::SpecialCaseResult result = reports::RunSpecialCase(context);
    ASSERT_TRUE(result.ok) << result.error;

    std::set<int64_t> book, tax;
    auto rows = Db().Prepare("SELECT Asset_Seq, Asset_Book_WDV, Asset_Tax_WDV FROM tblAsset");
    while (rows.Step()) {
        if (rows.GetMoney(1) != Money::FromRaw(1)) book.insert(rows.Int(0));
        if (rows.GetMoney(2) != Money::FromRaw(1)) tax.insert(rows.Int(0));
    }
    const std::set<int64_t> expected{frozen, opening, refrozen, on_the_day};
    EXPECT_EQ(book, expected);
    EXPECT_EQ(tax, expected);
}

// One row of the work table as a statement gives it (money in cents).
struct WorkRow {
    const char* id;
    int sort_order;
    int64_t closing, disposal, depreciation, additions, adjustments, cost, prior_adjustments, prior;
};

std::string WorkTableSelect(const std::vector<WorkRow>& rows) {
    std::string sql;
    for (const WorkRow& r : rows) {
        if (!sql.empty()) sql += " UNION ALL ";
        // Money columns computed in cents and made ten-thousandths, as sums of money columns are.
        const auto money = [](int64_t cents) { return std::to_string(cents * 100); };
        sql += std::string("SELECT '") + r.id + "' AS [Asset ID], 'Group' AS [Asset Group], '' AS HIDDEN_Card_Name, " +
               std::to_string(std::atoi(r.id)) + " AS HIDDEN_AssetList_ID, 'x' AS HIDDEN_Asset_Description, " +
               std::to_string(r.sort_order) + " AS HIDDEN_AssetSortOrder, 0 AS [Opening Value], " +
               money(r.closing) + " AS [Closing Value], " + money(r.disposal) + " AS [Disposal Value], " +
               money(r.depreciation) + " AS [Depreciation], " + money(r.additions) + " AS [Additions Value], " +
               money(r.adjustments) + " AS [Adjustments], " + money(r.cost) + " AS [Acquisition Cost], " +
               money(r.prior_adjustments) + " AS [Prior Adjustments], " + money(r.prior) +
               " AS [Prior Depreciation]";
    }
    return sql;
}

TEST_F(SpecialCaseTest, APeriodsWorkTableWorksItsOpeningValuesBackFromTheClosing) {
    const std::vector<WorkRow> rows = {
        // Held all period: opening 700 + 50 + 100 = 850 (the disposal counts before it is
        // cleared from an asset's row); prior depreciation 1,000 - 850.
        {"12", 0, 70000, 5000, 10000, 0, 0, 100000, 0, 0},
        // Disposed of: opening 400.50 + 20.25 = 420.75, prior 1,000 - 420.75 + 10; its
        // depreciation cleared from the disposal's row.
        {"12", 4, 0, 40050, 2025, 0, 0, 100000, 1000, 0},
        // Bought in the period: no opening value, so its prior depreciation stays.
        {"3", 0, 45000, 0, 5000, 50000, 0, 50000, 0, 1234},
        // Adjusted: 300 + 30 - 30.10 = 299.90; prior 500 - 299.90.
        {"A-1", 0, 30000, 0, 3000, 0, 3010, 50000, 0, 0},
    };
    struct Expected {
        const char* id;
        int sort_order;
        const char* opening;
        const char* prior;
        const char* disposal;
        const char* depreciation;
    };
    struct Case {
        Ask ask;
        std::vector<Expected> expected;  // in the order the report reads them
    };
    const Case cases[] = {
        {Ask::DepreciatedPeriod,
         {{"3", 0, "0", "12.34", "0", "50"},
          {"12", 0, "850", "150", "0", "100"},
          {"12", 4, "420.75", "589.25", "400.50", "0"},
          {"A-1", 0, "299.90", "200.10", "0", "30"}}},
        // A report to a date keeps the figures as its statement gives them.
        {Ask::DepreciatedTo,
         {{"3", 0, "0", "12.34", "0", "50"},
          {"12", 0, "0", "0", "50", "100"},
          {"12", 4, "0", "0", "400.50", "20.25"},
          {"A-1", 0, "0", "0", "0", "30"}}},
    };
    for (const Case& c : cases) {
        report_ = {};
        report_.DATASpecialCase = 10;
        report_.asks[static_cast<int>(c.ask)] = true;
        options_.depreciation_on_reports_option = c.ask == Ask::DepreciatedTo ? 0 : 1;
        reports::ReportContext context = Context();
        // A statement after the SELECT works on the rows it made.
        reports::BuildAssetDepreciationTable(
            context, WorkTableSelect(rows) +
                         ";\nUPDATE tmpAssetDepreciationReport SET [Asset Group] = 'Moved' "
                         "WHERE [Asset ID] = 'A-1';");
        EXPECT_EQ(Db().LookupInteger("SELECT System_Depreciation_On_Reports_Option FROM tblSystem"),
                  options_.depreciation_on_reports_option);

        auto read = Db().PrepareOnce(reports::AssetDepreciationDataSql(report_, filter_));
        reports::ReportTable table;
        reports::ReadReportTable(read, reports::ReportLayout{}, table);
        ASSERT_EQ(table.rows.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const Expected& e = c.expected[i];
            SCOPED_TRACE(std::to_string(i) + ": " + e.id);
            EXPECT_EQ(Cell(table, i, "Asset ID"), sql::Value(std::string(e.id)));
            EXPECT_EQ(Cell(table, i, "Asset Group"),
                      sql::Value(std::string(e.id == std::string("A-1") ? "Moved" : "Group")));
            EXPECT_EQ(Cell(table, i, "HIDDEN_AssetSortOrder"), sql::Value(int64_t{e.sort_order}));
            EXPECT_EQ(Cell(table, i, "Opening Value"), sql::Value(Amount(e.opening)));
            EXPECT_EQ(Cell(table, i, "Prior Depreciation"), sql::Value(Amount(e.prior)));
            EXPECT_EQ(Cell(table, i, "Disposal Value"), sql::Value(Amount(e.disposal)));
            EXPECT_EQ(Cell(table, i, "Depreciation"), sql::Value(Amount(e.depreciation)));
        }
    }
}

}  // namespace
}  // namespace quillfen::test

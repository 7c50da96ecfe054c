// The shipped account, transaction, frozen, insurance and asset depreciation reports filled
// on a small register: what each reads back, to the cent.
#include <gtest/gtest.h>

#include <map>

#include "reports/report_data.h"
#include "reports/report_definition.h"
#include "reports/report_filter.h"
#include "unit/reports/report_data_fixture.h"

namespace quillfen::test {
namespace {

using reports::FillResult;
using reports::ReportMode;
using reports::ReportTable;

// Unwraps a money cell; any other alternative records a non-fatal failure and yields a default
// Money, so the test goes on to its remaining checks instead of throwing from std::get.
Money MoneyOf(const sql::Value& value) {
    if (const Money* m = std::get_if<Money>(&value)) return *m;
    ADD_FAILURE() << "not money";
    return Money();
}

// Fills the report definitions shipped with the program, not ones a test writes with Define,
// against the fixture's register. Every account starts at zero, so each test's balances come only
// from its own updates and journals.
class ShippedReportTest : public ReportDataTest {
  public:
    // The base SetUp runs first. The shipped definitions are then loaded, and a null result ends
    // the test with the loader's error. After that the filter is reset for 15 January 2024, a date
    // inside the register's year.
    void SetUp() override {
        ReportDataTest::SetUp();
        std::string error;
        shipped_ = reports::SharedReportDefinitions(error);
        ASSERT_NE(shipped_, nullptr) << error;
        reports::ResetReportFilter(filter_, file_.State(), D(2024, 1, 15));
        ZeroAccounts();
    }
    // options_ keeps the mode after the call, but each call sets it again, to Preview by default.
    FillResult FillShipped(const std::string& title, ReportMode mode = ReportMode::Preview) {
        options_.mode = mode;
        return reports::FillReportData(file_, *shipped_, title, filter_, options_);
    }
    // Clears book and tax balances, debits and credits on every account, so the account tests add
    // their journals on top of zero or of the balances they set themselves.
    void ZeroAccounts() {
        Db().Execute(
            "UPDATE tblAccount SET Account_Balance_Book = 0, Account_DR_Book = 0, Account_CR_Book = 0, "
            "Account_Balance_Tax = 0, Account_DR_Tax = 0, Account_CR_Tax = 0");
    }
    // Reports key account rows by account number, so tests look the number up from the seq they
    // wrote.
    std::string AccountNumber(int64_t seq) {
        return Db().LookupString("SELECT Account_Number FROM tblAccount WHERE Account_Seq = ?", seq);
    }
    // Writes one journal line from decimal text, with order 1, no divider and no depreciation.
    // book_tax 0 makes it a book line and 1 a tax line, as the tests below read them. Returns the
    // new row's id.
    int64_t AddJournal(int64_t transaction, int64_t account, Date date, const char* dr, const char* cr,
                       int book_tax = 0) {
        Db().Execute(
            "INSERT INTO tblJournal (Journal_Transaction_Seq, Journal_Account_Seq, Journal_Order, "
            "Journal_DR, Journal_CR, Journal_Date, Journal_Divider, Journal_Depreciation, "
            "Journal_Book_Tax) VALUES (?, ?, 1, ?, ?, ?, 0, 0, ?)",
            transaction, account, Amount(dr), Amount(cr), date, book_tax);
        return Db().LastInsertRowId();
    }
    // Each row's money in `column`, keyed by the text of `key`.
    std::map<std::string, Money> ByKey(const ReportTable& table, const std::string& key,
                                       const std::string& column) {
        std::map<std::string, Money> out;
        for (size_t r = 0; r < table.rows.size(); ++r) {
            // A key seen twice keeps the last row's money, and a key cell that is not text throws
            // from std::get.
            out[std::get<std::string>(Cell(table, r, key))] = MoneyOf(Cell(table, r, column));
        }
        return out;
    }

    const reports::ReportDefinitions* shipped_ = nullptr;
};

TEST_F(ShippedReportTest, AccountBalancesAndRetainedEarningsCountTheJournalsToTheMonth) {
    Db().Execute("UPDATE tblAccount SET Account_Balance_Book = ? WHERE Account_Seq = 1", Amount("500.00"));
    Db().Execute("UPDATE tblAccount SET Account_Balance_Book = ? WHERE Account_Seq = 2", Amount("-120.25"));
    // No assets: no depreciation journal adds to the accounts.
    const int64_t tran = AddTransaction(0, 24, D(2023, 9, 1));
    // A balanced pair: account 1 is debited and account 2 credited by the same 30.10.
    AddJournal(tran, 1, D(2023, 9, 1), "30.10", "0");
    AddJournal(tran, 2, D(2023, 9, 1), "0", "30.10");
    // After the month: not counted. A tax journal: not a book figure.
    AddJournal(tran, 1, D(2024, 2, 1), "5.00", "0");
    AddJournal(tran, 2, D(2024, 2, 1), "0", "5.00");
    AddJournal(tran, 1, D(2023, 9, 1), "999.00", "0", 1);
    // Book figures only, up to the end of January 2024.
    filter_.BookTax = 0;
    filter_.MonthTo = D(2024, 1, 31);

    const FillResult balances = FillShipped("Account Balances");
    ASSERT_TRUE(balances.ok) << balances.message;
    const auto closing = ByKey(balances.data.master, "Account_Number", "Closing_Balance");
    // Traced: account 1's stored 500.00 plus the September debit of 30.10 closes at 530.10.
    // Account 2 goes from -120.25, less the 30.10 credit, to -150.35. The February lines fall
    // after MonthTo and the 999.00 line is tax, so neither moves these.
    EXPECT_EQ(closing.at(AccountNumber(1)), Amount("530.10"));
    EXPECT_EQ(closing.at(AccountNumber(2)), Amount("-150.35"));

    const FillResult retained = FillShipped("Retained Earnings");
    ASSERT_TRUE(retained.ok) << retained.message;
    const ReportTable& rows = retained.data.master;
    // Three rows: the two accounts given balances and, third, the Retained Earnings line.
    ASSERT_EQ(rows.rows.size(), 3u);
    EXPECT_EQ(ByKey(rows, "Account_Number", "Debit").at(AccountNumber(1)), Amount("530.10"));
    EXPECT_EQ(ByKey(rows, "Account_Number", "Credit").at(AccountNumber(2)), Amount("150.35"));
    // The Retained Earnings line balances the others: a debit of 530.10 against a credit of 150.35
    // leaves 379.75, shown as a credit with a zero debit.
    EXPECT_EQ(Cell(rows, 2, "Account_Name"), sql::Value(std::string("Retained Earnings")));
    EXPECT_EQ(MoneyOf(Cell(rows, 2, "Debit")), Money());
    EXPECT_EQ(MoneyOf(Cell(rows, 2, "Credit")), Amount("379.75"));
}

// The first transaction has a balanced book pair and the second a single tax line. The
// sub-report's master_row {0, 0, 1} therefore puts two journals under the first transaction and
// one under the second.
TEST_F(ShippedReportTest, TheDetailedTransactionListShowsEachTransactionsJournals) {
    const int64_t desk = AddAsset(kOfficeEquipment, "Desk");
    const int64_t chair = AddAsset(kOfficeEquipment, "Chair");
    const int64_t first = AddTransaction(desk, 24, D(2023, 9, 1));
    const int64_t second = AddTransaction(chair, 24, D(2023, 10, 1));
    AddJournal(first, 1, D(2023, 9, 1), "10.00", "0");
    AddJournal(first, 2, D(2023, 9, 1), "0", "10.00");
    AddJournal(second, 1, D(2023, 10, 1), "0", "2.50", 1);
    filter_.TransactionsChoice = 9;  // adjustment transactions
    filter_.DateFrom = D(2023, 7, 1);
    filter_.DateTo = D(2023, 12, 31);

    const FillResult result = FillShipped("Transaction Detailed List");
    ASSERT_TRUE(result.ok) << result.message;
    ASSERT_EQ(result.data.master.rows.size(), 2u);
    const ReportTable& journals = result.data.sub[0];
    EXPECT_EQ(journals.master_row, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(MoneyOf(Cell(journals, 0, "Journal_DR")), Amount("10.00"));
    // The line written with book_tax 1 shows its side as Tax.
    EXPECT_EQ(Cell(journals, 2, "Journal_Side"), sql::Value(std::string("Tax")));
    EXPECT_EQ(MoneyOf(Cell(journals, 2, "Journal_CR")), Amount("2.50"));

    // The extract returns three master rows, as many as the journal lines, where the preview
    // returned the two transactions.
    const FillResult extract = FillShipped("Transaction Detailed List", ReportMode::Excel);
    ASSERT_TRUE(extract.ok) << extract.message;
    EXPECT_EQ(extract.data.master.rows.size(), 3u);
}

// Both assets start depreciating on 1 July 2023. The one with only a type-26 transaction is
// listed, and the one with a later type-27 transaction is not. Date_Frozen reads back the type-26
// date.
TEST_F(ShippedReportTest, FrozenAssetsListsTheAssetsFrozenAtTheDate) {
    const int64_t frozen = AddDepreciating(kOfficeEquipment, "Frozen", Dollars(1000), D(2023, 7, 1));
    const int64_t thawed = AddDepreciating(kOfficeEquipment, "Thawed", Dollars(1000), D(2023, 7, 1));
    AddTransaction(frozen, 26, D(2023, 10, 1));
    AddTransaction(thawed, 26, D(2023, 9, 1));
    AddTransaction(thawed, 27, D(2023, 11, 1));
    filter_.DateTo = D(2024, 1, 31);

    const FillResult result = FillShipped("Frozen Assets");
    ASSERT_TRUE(result.ok) << result.message;
    ASSERT_EQ(result.data.master.rows.size(), 1u);
    EXPECT_EQ(Cell(result.data.master, 0, "Asset_Seq"), sql::Value(frozen));
    EXPECT_EQ(Cell(result.data.master, 0, "Date_Frozen"), sql::Value(D(2023, 10, 1)));
    // Its figures are those of the runs to the date.
    EXPECT_EQ(MoneyOf(Cell(result.data.master, 0, "Asset_Book_WDV")), Column(frozen, "Asset_Book_WDV"));
}

// Three assets over 1 July to 31 December 2023: one held since the year before, one bought on 15
// August, and one sold on 30 November.
TEST_F(ShippedReportTest, AssetDepreciationToADateAddsUpFromOpeningToClosing) {
    const int64_t older = AddDepreciating(kOfficeEquipment, "Bought last year", Dollars(2000), D(2022, 7, 1));
    const int64_t newer = AddDepreciating(kOfficeEquipment, "Bought this year", Dollars(1200), D(2023, 8, 15));
    const int64_t sold = AddDepreciating(kOfficeEquipment, "Sold this year", Dollars(900), D(2022, 7, 1));
    MarkSold(sold, D(2023, 11, 30));
    filter_.BookTax = 0;
    filter_.DepreciatedTo = D(2023, 12, 31);
    filter_.DateFrom = D(2023, 7, 1);

    const FillResult result = FillShipped("Asset Depreciation to Date");
    ASSERT_TRUE(result.ok) << result.message;
    const ReportTable& rows = result.data.master;
    ASSERT_EQ(rows.rows.size(), 3u);
    // Rows are found by asset name, so the checks do not depend on the report's sort order.
    std::map<std::string, size_t> row_of;
    for (size_t r = 0; r < rows.rows.size(); ++r) {
        row_of[std::get<std::string>(Cell(rows, r, "Asset Name"))] = r;
        const Money opening = MoneyOf(Cell(rows, r, "Opening Value"));
        const Money additions = MoneyOf(Cell(rows, r, "Additions Value"));
        const Money adjustments = MoneyOf(Cell(rows, r, "Adjustments"));
        const Money depreciation = MoneyOf(Cell(rows, r, "Depreciation"));
        const Money disposal = MoneyOf(Cell(rows, r, "Disposal Value"));
        const Money closing = MoneyOf(Cell(rows, r, "Closing Value"));
        // The roll-forward each row must satisfy. For example, the new asset opens at 0 and adds
        // 1200, so it closes at 1200 plus adjustments less the period's depreciation.
        EXPECT_EQ(opening + additions + adjustments - depreciation - disposal, closing) << r;
        EXPECT_GT(depreciation, Money()) << r;
    }
    const size_t o = row_of.at("Bought last year");
    const size_t n = row_of.at("Bought this year");
    const size_t s = row_of.at("Sold this year");
    // The older asset opens at its stored opening written-down value and closes at its stored
    // written-down value, both read after the fill.
    EXPECT_EQ(MoneyOf(Cell(rows, o, "Opening Value")), Column(older, "Asset_Book_OWDV"));
    EXPECT_EQ(MoneyOf(Cell(rows, o, "Closing Value")), Column(older, "Asset_Book_WDV"));
    // Bought after DateFrom, the newer asset enters through Additions at its cost, and its
    // depreciation equals its year-to-date total.
    EXPECT_EQ(MoneyOf(Cell(rows, n, "Opening Value")), Money());
    EXPECT_EQ(MoneyOf(Cell(rows, n, "Additions Value")), Dollars(1200));
    EXPECT_EQ(MoneyOf(Cell(rows, n, "Depreciation")), Column(newer, "Asset_Book_YTD_Total"));
    // The sold asset carries sort order 4 and closes at zero.
    EXPECT_EQ(Cell(rows, s, "HIDDEN_AssetSortOrder"), sql::Value(int64_t{4}));
    EXPECT_EQ(MoneyOf(Cell(rows, s, "Closing Value")), Money());
    // The work table stays for the layout's totals until the next report.
    EXPECT_TRUE(TableExists("tmpAssetDepreciationReport"));

    // The extract reads the same work table, built again.
    const FillResult extract = FillShipped("Asset Depreciation to Date", ReportMode::Excel);
    ASSERT_TRUE(extract.ok) << extract.message;
    // A second fill, in Excel mode, still yields the same three rows and closing values.
    ASSERT_EQ(extract.data.master.rows.size(), 3u);
    const auto extracted = ByKey(extract.data.master, "Asset Name", "Closing Value");
    EXPECT_EQ(extracted.at("Bought last year"), Column(older, "Asset_Book_WDV"));
    EXPECT_EQ(extracted.at("Sold this year"), Money());
}

TEST_F(ShippedReportTest, AssetDepreciationForAPeriodStartsFromTheOpeningValue) {
    const int64_t older = AddDepreciating(kOfficeEquipment, "Bought last year", Dollars(2000), D(2022, 7, 1));
    AddDepreciating(kOfficeEquipment, "Bought this year", Dollars(1200), D(2023, 8, 15));
    filter_.BookTax = 0;
    filter_.FromMonth = 7;
    // Months 7 to 12, with PeriodFrom on 1 July 2023: a half-year that starts at the year's start.
    filter_.ToMonth = 12;
    filter_.PeriodFrom = D(2023, 7, 1);
    filter_.DepreciatedTo = D(2023, 12, 31);

    const FillResult result = FillShipped("Asset Depreciation for Period");
    ASSERT_TRUE(result.ok) << result.message;
    const ReportTable& rows = result.data.master;
    ASSERT_EQ(rows.rows.size(), 2u);
    const auto opening = ByKey(rows, "Asset Name", "Opening Value");
    const auto prior = ByKey(rows, "Asset Name", "Prior Depreciation");
    // A period from the year's start opens at the year's opening values.
    EXPECT_EQ(opening.at("Bought last year"), Column(older, "Asset_Book_OWDV"));
    // The older asset's prior depreciation is its cost less its opening value, 2000 - OWDV. The
    // asset bought in August opens at zero.
    EXPECT_EQ(prior.at("Bought last year"), Dollars(2000) - Column(older, "Asset_Book_OWDV"));
    EXPECT_EQ(opening.at("Bought this year"), Money());
}

// Only the policy expiring on 31 March 2024 falls within January to June 2024, so only its asset
// is listed and the 2025 policy's asset is left out.
TEST_F(ShippedReportTest, InsuranceRenewalValuationListsThePoliciesExpiringInTheRange) {
    Db().Execute(
        "INSERT INTO tblPolicy (Policy_Number, Policy_Name, Policy_Expiry_Date) VALUES "
        "('P-1', 'Contents', ?), ('P-2', 'Later', ?)",
        D(2024, 3, 31), D(2025, 3, 31));
    const int64_t insured = AddDepreciating(kOfficeEquipment, "Insured", Dollars(1000), D(2022, 7, 1));
    const int64_t later = AddDepreciating(kOfficeEquipment, "Insured later", Dollars(1000), D(2022, 7, 1));
    Db().Execute("UPDATE tblAsset SET Asset_Policy_Seq = 1 WHERE Asset_Seq = ?", insured);
    Db().Execute("UPDATE tblAsset SET Asset_Policy_Seq = 2 WHERE Asset_Seq = ?", later);
    filter_.DateFrom = D(2024, 1, 1);
    filter_.DateTo = D(2024, 6, 30);

    const FillResult result = FillShipped("Insurance Renewal Valuation");
    ASSERT_TRUE(result.ok) << result.message;
    ASSERT_EQ(result.data.master.rows.size(), 1u);
    EXPECT_EQ(Cell(result.data.master, 0, "Asset_Seq"), sql::Value(insured));
    const Money at_expiry = MoneyOf(Cell(result.data.master, 0, "Asset_Book_WDV"));
    // The written-down value at expiry lies between zero and the year's opening value.
    EXPECT_GT(at_expiry, Money());
    EXPECT_LT(at_expiry, Column(insured, "Asset_Book_OWDV"));
}

}  // namespace
}  // namespace quillfen::test

// The filtered statements and the depreciation preparations run against company files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/runs/depreciation_run.h"
#include "reports/apply_report_filter.h"
#include "unit/model/asset_fixture.h"
#include "unit/reports/report_fixture.h"

namespace quillfen::reports {
namespace {

using quillfen::test::AssetFileTest;
using quillfen::test::D;
using quillfen::test::Dollars;
using reports::test::Report;

// Seeds eight assets. Type 0 rows are headers and type 128 rows are details. Parent_Seq 10 puts
// Ute and Sedan under "Cars" and parent 15 puts "Zebra desk" under "Desks", and only Ute is in
// group 2.
class AssetListOrderTest : public AssetFileTest {
  protected:
    void SetUp() override {
        AssetFileTest::SetUp();
        struct Row {
            int64_t seq;
            int type;
            const char* id;
            int64_t id_number;
            const char* description;
            int64_t parent;
            int64_t group;
        } rows[] = {
            {10, 0, "5", 5, "Cars", 0, 1},          {11, 128, "7", 7, "Ute", 10, 2},
            {12, 128, "2", 2, "Sedan", 10, 1},      {13, 128, "3", 3, "Cars rental", 0, 1},
            {14, 128, "6", 6, "Boat", 0, 1},        {15, 0, "A-1", 0, "Desks", 0, 1},
            {16, 128, "1", 1, "Zebra desk", 15, 1}, {17, 128, "12", 12, "Apple", 0, 1},
        };
        for (const Row& r : rows) {
            Db().Execute(
                "INSERT INTO tblAsset (Asset_Seq, Asset_Asset_Type, Asset_ID, Asset_ID_Numeric, "
                "Asset_Description, Asset_Parent_Seq, Asset_Group_Seq) VALUES (?, ?, ?, ?, ?, ?, "
                "?)",
                r.seq, r.type, r.id, r.id_number, r.description, r.parent, r.group);
        }
    }

    // Applies the filter to a bare ID query for a report that asks for selection, sort and group,
    // runs the built statement and returns the IDs in the order the statement gives them.
    std::vector<std::string> ListedIds(ReportFilter& filter) {
        const AReportList report = Report(
            "Asset List",
            {Ask::AssetListSelectAssets, Ask::AssetListSelectedAssetsSort, Ask::SelectedGroup});
        const FilteredReportSql built = ApplyReportFilter(
            report, filter, file_.State(), "SELECT tblAsset.Asset_ID\nFROM tblAsset");
        EXPECT_TRUE(built.ok) << built.error;
        std::vector<std::string> ids;
        sql::Statement st = Db().PrepareOnce(built.sql);
        while (st.Step()) ids.push_back(st.Text(0));
        return ids;
    }
};

TEST_F(AssetListOrderTest, ListsEachHeadersChildrenRightAfterIt) {
    ReportFilter filter;
    // Order 0 lists top-level IDs 3, 5, 6 and 12 in numeric order. Each header's children come
    // right after it, so 5 is followed by 2 and 7, and A-1 is followed by 1.
    filter.AssetOrder = 0;
    EXPECT_EQ(ListedIds(filter),
              (std::vector<std::string>{"3", "5", "2", "7", "6", "12", "A-1", "1"}));
    // "Cars rental" sorts between "Cars" and its children's descriptions: it must not
    // land inside the header's block.
    filter.AssetOrder = 1;
    EXPECT_EQ(ListedIds(filter),
              (std::vector<std::string>{"12", "6", "5", "2", "7", "3", "A-1", "1"}));
    filter.AssetOrder = 2;
    // Six of the eight rows are type 128, and order 2 lists only those.
    EXPECT_EQ(ListedIds(filter).size(), 6u);  // detail assets only

    // A group lists the headers of its assets with them.
    filter.AssetOrder = 0;
    // Group 2 holds only Ute (7), yet its header "Cars" (5) from group 1 is listed before it.
    filter.SelectedGroupSeq = 2;
    EXPECT_EQ(ListedIds(filter), (std::vector<std::string>{"5", "7"}));
}

class PreparationTest : public AssetFileTest {
  protected:
    // Builds the filtered statement first, because it collects the preparations, and then runs
    // those preparations with a context made of the file, report, filter and options. It returns
    // their result, and error holds the reason for a failure.
    bool Prepare(const AReportList& report, ReportFilter& filter, const std::string& sql,
                 std::string& error, const ReportOptions& options = {}) {
        const FilteredReportSql built = ApplyReportFilter(report, filter, file_.State(), sql);
        EXPECT_TRUE(built.ok) << built.error;
        ReportContext context{file_, report, filter, options};
        return RunDepreciationPreparations(context, built.preparations, error);
    }

    // Lists the assets that have temporary history rows marked on the given side, so a test can
    // see which assets a preparation depreciated and on which side.
    std::vector<int64_t> AssetsWithTemporaryHistory(const char* side_column) {
        std::vector<int64_t> seqs;
        sql::Statement st = Db().PrepareOnce(
            std::string("SELECT DISTINCT History_Asset_Seq FROM tblHistory WHERE History_Temp <> 0 "
                        "AND ") +
            side_column + " <> 0 ORDER BY 1");
        while (st.Step()) seqs.push_back(st.Int(0));
        return seqs;
    }

    // Reads one currency column of one account, so a test can check the totals a preparation
    // wrote.
    Money AccountColumn(int64_t account, const std::string& column) {
        return Db().LookupCurrency("SELECT " + column + " FROM tblAccount WHERE Account_Seq = ?",
                                   account);
    }

    // Selects detail assets only, joined to their group, so a group filter has a column to apply
    // to.
    static constexpr const char* kAssets =
        "SELECT tblAsset.Asset_Seq\n"
        "FROM tblAsset INNER JOIN tblGroup ON tblAsset.Asset_Group_Seq = tblGroup.Group_Seq\n"
        "WHERE tblAsset.Asset_Asset_Type = 128 -- detail assets only";
};

// Two assets in different groups. Only the Desk's group is selected, so the Ute must get no
// temporary history.
TEST_F(PreparationTest, DepreciatesOnlyTheSelectedAssetsToTheDate) {
    const int64_t desk = AddAsset(quillfen::test::kOfficeEquipment, "Desk", Dollars(2'000));
    AddAsset(quillfen::test::kMotorVehicles, "Ute", Dollars(30'000));
    ReportFilter filter;
    filter.DepreciatedTo = D(2023, 12, 31);
    filter.SelectedGroupSeq = quillfen::test::kOfficeEquipment;
    filter.ReportLevel = 3;
    std::string error;
    ASSERT_TRUE(Prepare(Report("Assets", {Ask::DepreciatedTo, Ask::SelectedGroup}, 2), filter,
                        kAssets, error))
        << error;
    // The report's own placeholders still see the level chosen.
    EXPECT_EQ(filter.ReportLevel, 3);
    // Both sides when the report does not ask which.
    EXPECT_EQ(AssetsWithTemporaryHistory("History_Book"), std::vector<int64_t>{desk});
    EXPECT_EQ(AssetsWithTemporaryHistory("History_Tax"), std::vector<int64_t>{desk});
    // Every temporary row is dated exactly at DepreciatedTo.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblHistory WHERE History_Temp <> 0 AND History_Date <> ?",
                    D(2023, 12, 31)),
              0);

    // Asked for tax values: the tax side only.
    ClearTemporaryHistory(file_);
    // BookTax 1 asks for tax values, so only the tax side is depreciated.
    filter.BookTax = 1;
    ASSERT_TRUE(Prepare(Report("Assets", {Ask::DepreciatedTo, Ask::SelectedGroup, Ask::BookTax}),
                        filter, kAssets, error))
        << error;
    EXPECT_TRUE(AssetsWithTemporaryHistory("History_Book").empty());
    EXPECT_EQ(AssetsWithTemporaryHistory("History_Tax"), std::vector<int64_t>{desk});

    // Started with "NODEPCALC": the report depreciates nothing.
    ClearTemporaryHistory(file_);
    ReportOptions no_calculation;
    // This is the option that "NODEPCALC" sets. With it the preparation depreciates nothing,
    // although the report still asks for DepreciatedTo.
    no_calculation.no_depreciation_calculation = true;
    ASSERT_TRUE(Prepare(Report("Assets", {Ask::DepreciatedTo, Ask::SelectedGroup, Ask::BookTax}),
                        filter, kAssets, error, no_calculation))
        << error;
    EXPECT_TRUE(AssetsWithTemporaryHistory("History_Tax").empty());
}

// The selection names a table that does not exist, so the preparation fails. Its error carries the
// database's message naming that table, and no temporary history is left behind.
TEST_F(PreparationTest, AFailingSelectionStopsWithItsError) {
    AddAsset(quillfen::test::kOfficeEquipment, "Desk");
    ReportFilter filter;
    filter.DepreciatedTo = D(2023, 12, 31);
    std::string error;
    EXPECT_FALSE(Prepare(Report("Assets", {Ask::DepreciatedTo}), filter,
                         std::string(kAssets) + "\nAND tblNowhere.x = 1", error));
    EXPECT_NE(error.find("tblNowhere"), std::string::npos) << error;
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblHistory WHERE History_Temp <> 0"), 0);
}

TEST_F(PreparationTest, MonthToFillsTheAccountsDebitsAndCredits) {
    AddAsset(quillfen::test::kOfficeEquipment, "Desk", Dollars(2'000));
    const auto add_account = [&](const char* name) {
        // Each account starts at 999 in all four columns, so the checks show that the preparation
        // overwrites them rather than adding to them.
        Db().Execute(
            "INSERT INTO tblAccount (Account_Number, Account_Name, Account_DR_Book, "
            "Account_CR_Book, "
            "Account_DR_Tax, Account_CR_Tax) VALUES (?, ?, ?, ?, ?, ?)",
            name, name, Dollars(999), Dollars(999), Dollars(999), Dollars(999));
        return Db().LastInsertRowId();
    };
    const int64_t bank = add_account("Bank");
    const int64_t loan = add_account("Loan");
    const auto journal = [&](int64_t account, Money dr, Money cr, Date date, bool depreciation,
                             int book_tax) {
        Db().Execute(
            "INSERT INTO tblJournal (Journal_Account_Seq, Journal_DR, Journal_CR, Journal_Date, "
            "Journal_Depreciation, Journal_Book_Tax) VALUES (?, ?, ?, ?, ?, ?)",
            account, dr, cr, date, depreciation, book_tax);
    };
    // Bank's book debits: 100 on 1 Sep counts, while 7 after the month and 1000 in a depreciation
    // journal do not. The 40.25 credit on 31 Dec counts because the month's last day is included.
    journal(bank, Dollars(100), Money(), D(2023, 9, 1), false, 0);
    journal(bank, Money(), *Money::Parse("40.25"), D(2023, 12, 31), false, 0);
    journal(bank, Dollars(7), Money(), D(2024, 1, 1), false, 0);     // after the month
    journal(bank, Dollars(1'000), Money(), D(2023, 9, 1), true, 0);  // a depreciation journal
    // Journal_Book_Tax 1 is the tax side, so this 55 lands in Loan's tax credit and not in its
    // book credit.
    journal(loan, Money(), Dollars(55), D(2023, 8, 1), false, 1);

    ReportFilter filter;
    filter.MonthTo = D(2023, 12, 31);
    std::string error;
    ASSERT_TRUE(Prepare(Report("Accounts", {Ask::MonthTo, Ask::BookTax}), filter,
                        "SELECT * FROM tblAccount", error))
        << error;

    EXPECT_EQ(AccountColumn(bank, "Account_DR_Book"), Dollars(100));
    EXPECT_EQ(AccountColumn(bank, "Account_CR_Book"), *Money::Parse("40.25"));
    EXPECT_EQ(AccountColumn(bank, "Account_DR_Tax"), Money());
    EXPECT_EQ(AccountColumn(loan, "Account_DR_Book"), Money());
    EXPECT_EQ(AccountColumn(loan, "Account_CR_Tax"), Dollars(55));

    // The book depreciation to the month lands on the group's accounts, balanced, on top
    // of the journals posted to the month (the desk's acquisition among them).
    const auto posted = [&](const char* column, int book_tax) {
        return Db().LookupCurrency(std::string("SELECT SUM(") + column +
                                       ") FROM tblJournal WHERE Journal_Book_Tax = ? AND "
                                       "Journal_Depreciation = 0 AND Journal_Date <= ?",
                                   book_tax, D(2023, 12, 31));
    };
    const Money depreciation =
        Db().LookupCurrency("SELECT SUM(DepnJournal_DR) FROM tblDepnJournal");
    EXPECT_GT(depreciation, Money());
    EXPECT_EQ(Db().LookupCurrency("SELECT SUM(DepnJournal_CR) FROM tblDepnJournal"), depreciation);
    // On the book side, both debits and credits equal the posted journals plus the depreciation,
    // which is balanced (its debits equal its credits).
    EXPECT_EQ(Db().LookupCurrency("SELECT SUM(Account_DR_Book) FROM tblAccount"),
              posted("Journal_DR", 0) + depreciation);
    EXPECT_EQ(Db().LookupCurrency("SELECT SUM(Account_CR_Book) FROM tblAccount"),
              posted("Journal_CR", 0) + depreciation);
    // The tax debits equal the tax journals alone, so no depreciation is added to the tax side
    // here.
    EXPECT_EQ(Db().LookupCurrency("SELECT SUM(Account_DR_Tax) FROM tblAccount"),
              posted("Journal_DR", 1));
}

}  // namespace
}  // namespace quillfen::reports

// The depreciation journal build: rows gathered by group, cost centre, type and
// account, the general pool's small-balance write-off, and (over a generated
// register) journals that balance and add up to the assets' own figures.

#include <gtest/gtest.h>

#include <random>

#include "common/limits.h"
#include "model/ledger/account_slots.h"
#include "model/ledger/depreciation_journal.h"
#include "model/runs/depreciation_journal_run.h"
#include "support/file_bytes.h"
#include "unit/model/run_fixture.h"

namespace quillfen {
namespace {

using test::Amount;
using test::D;
using test::Dollars;

// One tblDepnJournal line as Rows reads it back. Debit and credit are separate columns, and in
// every expected row here one of them is zero.
struct JournalRow {
    int64_t group;
    int64_t cost_centre;
    int type;
    int64_t account;
    Money debit;
    Money credit;
};

class DepreciationJournalRunTest : public test::RunFileTest {
  public:
    // Reads every journal line sorted by group, cost centre, type and account, so tests can index
    // rows by position. Each test's expected order comes from this sort, not from the order the
    // lines were written.
    std::vector<JournalRow> Rows() {
        std::vector<JournalRow> rows;
        auto st = Db().Prepare(
            "SELECT DepnJournal_Group_Seq, DepnJournal_CostCentre_Seq, DepnJournal_Type, "
            "DepnJournal_Account_Seq, DepnJournal_DR, DepnJournal_CR FROM tblDepnJournal "
            "ORDER BY DepnJournal_Group_Seq, DepnJournal_CostCentre_Seq, DepnJournal_Type, "
            "DepnJournal_Account_Seq");
        while (st.Step()) {
            rows.push_back({st.Int(0), st.Int(1), static_cast<int>(st.Int(2)), st.Int(3),
                            st.GetMoney(4), st.GetMoney(5)});
        }
        return rows;
    }
    // Looks up the account a group holds for an account type. These tests name type 3 the
    // accumulated side and type 7 the expense side, and they assert the result is not 0 before
    // using it.
    int64_t GroupAccount(int64_t group, int type) { return GroupAccountOfType(Db(), group, type); }
    // Totals one column over the whole table. Each build replaces the earlier rows, so the total
    // reflects only the latest build.
    Money Sum(const std::string& column) {
        return Db().LookupCurrency("SELECT SUM(" + column + ") FROM tblDepnJournal");
    }
};

TEST_F(DepreciationJournalRunTest, AssetsOfOneGroupAndCostCentreShareRows) {
    // Two cost centres make the lines split by centre. The expected row order relies on the office
    // card's sequence sorting before the store's.
    const int64_t office = AddCard(2, "Office");
    const int64_t store = AddCard(2, "Store");
    // 4,000.00 and 2,000.00 for the year in the office, 1,000.00 in the store.
    AddDepreciating(test::kOfficeEquipment, "Desk", Dollars(10'000), D(2023, 7, 1), office);
    AddDepreciating(test::kOfficeEquipment, "Chair", Dollars(5'000), D(2023, 7, 1), office);
    AddDepreciating(test::kOfficeEquipment, "Shelf", Dollars(2'500), D(2023, 7, 1), store);

    // A full year from 1 July 2023. The desk and chair share one office pair totalling 6,000.00
    // (4,000.00 + 2,000.00), and the shelf gets its own store pair.
    const RunResult result =
        DepreciationJournalRun(file_, kJournalBook, D(2023, 7, 1), D(2024, 6, 30));
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.assets, 3);
    const int64_t accumulated = GroupAccount(test::kOfficeEquipment, 3);
    const int64_t expense = GroupAccount(test::kOfficeEquipment, 7);
    ASSERT_NE(accumulated, 0);
    ASSERT_NE(expense, 0);
    const auto rows = Rows();
    // Four rows: one expense debit and one accumulated credit for each cost centre, not one pair
    // for each asset.
    ASSERT_EQ(rows.size(), 4u);
    auto expect_row = [&](const JournalRow& row, int64_t cost_centre, int type, int64_t account,
                          Money debit, Money credit) {
        EXPECT_EQ(row.group, test::kOfficeEquipment);
        EXPECT_EQ(row.cost_centre, cost_centre);
        EXPECT_EQ(row.type, type);
        EXPECT_EQ(row.account, account);
        EXPECT_EQ(row.debit, debit);
        EXPECT_EQ(row.credit, credit);
    };
    // Within a centre the expense row comes ahead of the accumulated row, because Rows sorts by
    // type.
    expect_row(rows[0], office, kDepnJournalExpense, expense, Amount("6000.00"), Money());
    expect_row(rows[1], office, kDepnJournalAccumulated, accumulated, Money(), Amount("6000.00"));
    expect_row(rows[2], store, kDepnJournalExpense, expense, Amount("1000.00"), Money());
    expect_row(rows[3], store, kDepnJournalAccumulated, accumulated, Money(), Amount("1000.00"));

    // A second build replaces the first: a quarter, 92 of 366 days of 7,000.00.
    ASSERT_TRUE(DepreciationJournalRun(file_, kJournalBook, D(2023, 7, 1), D(2023, 9, 30)).ok);
    // 7,000.00 × 92 / 366 = 1,759.5628, kept as 1,759.56. A total of exactly this shows the
    // full-year rows were removed rather than added to.
    EXPECT_EQ(Sum("DepnJournal_DR"), Amount("1759.56"));
    EXPECT_EQ(Sum("DepnJournal_CR"), Amount("1759.56"));
}

TEST_F(DepreciationJournalRunTest, TaxJournalSplitsClaimableFromPrivateUse) {
    const int64_t laptop =
        AddDepreciating(test::kOfficeEquipment, "Laptop", Dollars(10'000), D(2023, 7, 1));
    // 25 % private use, so the tax side has to divide the asset's year between claimable and
    // private parts.
    Db().Execute("UPDATE tblAsset SET Asset_Private_Use = 25 WHERE Asset_Seq = ?", laptop);
    ASSERT_TRUE(DepreciationJournalRun(file_, kJournalTax, D(2023, 7, 1), D(2024, 6, 30)).ok);
    // The default account of type 14, which this test treats as the account receiving the private
    // share.
    const int64_t unclaimable = DefaultAccountOfType(Db(), 14);
    ASSERT_NE(unclaimable, 0);
    Money claimable;
    Money private_part;
    Money accumulated;
    // Sums by account rather than by position, since these rows' order is not what the test
    // checks.
    for (const JournalRow& row : Rows()) {
        if (row.account == GroupAccount(test::kOfficeEquipment, 7)) claimable += row.debit;
        if (row.account == unclaimable) private_part += row.debit;
        if (row.account == GroupAccount(test::kOfficeEquipment, 3)) accumulated += row.credit;
    }
    // Accumulated takes the whole 4,000.00. The debits split it 75 % to the group's type 7 account
    // (3,000.00) and 25 % to the type 14 account (1,000.00).
    EXPECT_EQ(accumulated, Amount("4000.00"));
    EXPECT_EQ(claimable, Amount("3000.00"));
    EXPECT_EQ(private_part, Amount("1000.00"));
}

TEST_F(DepreciationJournalRunTest, GeneralPoolWriteOffOnlyAtYearEnd) {
    // Turns on the file setting the write-off depends on. It is set back to 0 further down to show
    // that nothing is written without it.
    Db().Execute("UPDATE tblSystem SET System_GeneralPool_Full = 1");
    // Balance before depreciation 150.00, after it 120.00.
    Db().Execute("DELETE FROM tblGeneralPooling");
    // One pool row for financial year 2024: 100.00 opening + 60.00 pooled + 0 adjustments − 10.00
    // sales = 150.00, and less 30.00 depreciation this leaves 120.00.
    Db().Execute(
        "INSERT INTO tblGeneralPooling (GeneralPooling_Fin_Year, GeneralPooling_Open_Balance, "
        "GeneralPooling_Assets_Pooled, GeneralPooling_Adjustments, GeneralPooling_Depreciation, "
        "GeneralPooling_Sales) VALUES (2024, ?, ?, ?, ?, ?)",
        Dollars(100), Dollars(60), Dollars(0), Dollars(30), Dollars(10));
    // Guards the premise of the test: the 150.00 balance must be under the full depreciation limit
    // for 30 June 2024, or no write-off would be due.
    ASSERT_LT(Dollars(150),
              FullDepreciationLimit(D(2024, 6, 30), file_.State().CountryIndex, file_.State().STS));

    // Ending on 31 May stops short of the year end, so no write-off rows are written even though
    // the balance qualifies.
    ASSERT_TRUE(DepreciationJournalRun(file_, kJournalTax, D(2023, 7, 1), D(2024, 5, 31)).ok);
    EXPECT_TRUE(Rows().empty());

    ASSERT_TRUE(DepreciationJournalRun(file_, kJournalTax, D(2023, 7, 1), D(2024, 6, 30)).ok);
    const auto rows = Rows();
    // Only the pool's two rows are written, both under the general pool group with cost centre 0
    // and the accumulated type.
    ASSERT_EQ(rows.size(), 2u);
    for (const JournalRow& row : rows) {
        EXPECT_EQ(row.group, kPoolGroupGeneral);
        EXPECT_EQ(row.cost_centre, 0);
        EXPECT_EQ(row.type, kDepnJournalAccumulated);
    }
    // Both rows share group, centre and type, so their order depends on account sequence. Picking
    // them by account keeps the test independent of that order.
    const JournalRow& pool =
        rows[0].account == GroupAccount(kPoolGroupGeneral, 16) ? rows[0] : rows[1];
    const JournalRow& expense = &pool == &rows[0] ? rows[1] : rows[0];
    EXPECT_EQ(expense.account, GroupAccount(kPoolGroupGeneral, 7));
    // The whole 120.00 after-depreciation balance is written off: debited to the type 7 account
    // and credited to the type 16 account.
    EXPECT_EQ(expense.debit, Amount("120.00"));
    EXPECT_EQ(pool.account, GroupAccount(kPoolGroupGeneral, 16));
    EXPECT_EQ(pool.credit, Amount("120.00"));

    // The book side and a file that does not write balances off have none.
    ASSERT_TRUE(DepreciationJournalRun(file_, kJournalBook, D(2023, 7, 1), D(2024, 6, 30)).ok);
    EXPECT_TRUE(Rows().empty());
    Db().Execute("UPDATE tblSystem SET System_GeneralPool_Full = 0");
    ASSERT_TRUE(DepreciationJournalRun(file_, kJournalTax, D(2023, 7, 1), D(2024, 6, 30)).ok);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(DepreciationJournalRunTest, PostedDepreciationOfThePeriodIsIncluded) {
    const int64_t desk =
        AddDepreciating(test::kOfficeEquipment, "Desk", Dollars(10'000), D(2023, 7, 1));
    // Sold at the half year, so the asset's own periods stop at 31 December.
    MarkSold(desk, D(2023, 12, 31));
    // The disposal's own depreciation lines, as its posting wrote them.
    Db().Execute(
        "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, "
        "Transaction_Date) VALUES (?, 1, ?)",
        desk, D(2023, 12, 31));
    // The sale transaction's sequence ties the two journal lines below to it.
    const int64_t sale = Db().LastInsertRowId();
    const int64_t expense = GroupAccount(test::kOfficeEquipment, 7);
    const int64_t accumulated = GroupAccount(test::kOfficeEquipment, 3);
    // A balanced 10.00 pair flagged as depreciation with Journal_Book_Tax 0, the value the book
    // build below picks up.
    for (const auto& [account, debit, credit] :
         {std::tuple{expense, Amount("10.00"), Money()},
          std::tuple{accumulated, Money(), Amount("10.00")}}) {
        Db().Execute(
            "INSERT INTO tblJournal (Journal_Transaction_Seq, Journal_Account_Seq, Journal_DR, "
            "Journal_CR, Journal_Date, Journal_Depreciation, Journal_Book_Tax) "
            "VALUES (?, ?, ?, ?, ?, 1, 0)",
            sale, account, debit, credit, D(2023, 12, 31));
    }
    ASSERT_TRUE(DepreciationJournalRun(file_, kJournalBook, D(2023, 7, 1), D(2024, 6, 30)).ok);
    // 2,010.93 up to the sale from the asset's periods, 10.00 posted.
    EXPECT_EQ(Sum("DepnJournal_DR"), Amount("2020.93"));
    EXPECT_EQ(Sum("DepnJournal_CR"), Amount("2020.93"));
    // Outside the period the posted lines are left out.
    ASSERT_TRUE(DepreciationJournalRun(file_, kJournalBook, D(2024, 1, 1), D(2024, 6, 30)).ok);
    // The asset was sold on 31 December, so January to June has no depreciation from its periods
    // either, and the total is zero.
    EXPECT_EQ(Sum("DepnJournal_DR"), Money());
}

TEST_F(DepreciationJournalRunTest, CancelledBuildKeepsThePreviousJournal) {
    AddDepreciating(test::kOfficeEquipment, "Desk", Dollars(10'000), D(2023, 7, 1));
    AddDepreciating(test::kOfficeEquipment, "Chair", Dollars(5'000), D(2023, 7, 1));
    // A finished full-year build of 6,000.00 that the cancelled build must leave intact.
    ASSERT_TRUE(DepreciationJournalRun(file_, kJournalBook, D(2023, 7, 1), D(2024, 6, 30)).ok);
    // Raw bytes of the database file, so any write at all by the cancelled build would show up.
    const std::string before = test::FileBytes(path_);
    prompter_.CancelAtPercent(50);
    const RunResult result =
        DepreciationJournalRun(file_, kJournalBook, D(2023, 7, 1), D(2023, 9, 30));
    EXPECT_TRUE(result.cancelled);
    // The bytes and the full-year total are unchanged: the quarter's rows were neither written nor
    // allowed to replace the old ones.
    EXPECT_EQ(test::FileBytes(path_), before);
    EXPECT_EQ(Sum("DepnJournal_DR"), Amount("6000.00"));
}

// A generated register: each side's journal balances, and its accumulated
// depreciation is the sum of the assets' own figures for the same range (each asset
// here has one period, so one rounding to cents each way).
TEST_F(DepreciationJournalRunTest, JournalsBalanceAndMatchTheAssets) {
    // A fixed seed generates the same register on every run, so a failure can be reproduced.
    std::mt19937 random(20240630);
    const std::vector<int64_t> groups = {1, 2, 3, 5};
    const std::vector<int64_t> cost_centres = {0, AddCard(2, "North"), AddCard(2, "South")};
    for (int i = 0; i < 40; ++i) {
        const int64_t group = groups[random() % groups.size()];
        // Costs run from 100.00 to 50,099.99, that is 10,000 cents plus 0 to 4,999,999.
        const Money cost = Money::FromCents(10'000 + static_cast<int64_t>(random() % 5'000'000));
        // Days stop at 28 so every month gives a valid date. The year is 2022 or 2023, so
        // in-service dates fall before or inside the ranges tested.
        const Date in_service =
            D(2022 + static_cast<int>(random() % 2), 1 + random() % 12, 1 + random() % 28);
        const int64_t seq = AddDepreciating(group, "Asset " + std::to_string(i), cost, in_service,
                                            cost_centres[random() % cost_centres.size()]);
        // About one asset in three gets 0 to 59 % private use, so the tax journals have private
        // parts to split.
        if (random() % 3 == 0) {
            Db().Execute("UPDATE tblAsset SET Asset_Private_Use = ? WHERE Asset_Seq = ?",
                         static_cast<double>(random() % 60), seq);
        }
        // Half the assets have both their book and tax methods set to 1, so the register mixes
        // methods.
        if (random() % 2 == 0) {
            Db().Execute(
                "UPDATE tblAsset SET Asset_Book_Depreciation_Method = 1, "
                "Asset_Tax_Depreciation_Method = 1 WHERE Asset_Seq = ?",
                seq);
        }
    }
    struct Range {
        Date from;
        Date to;
    };
    // A full year, and a part year that crosses 29 February 2024.
    for (const Range& range :
         {Range{D(2023, 7, 1), D(2024, 6, 30)}, Range{D(2023, 10, 15), D(2024, 2, 29)}}) {
        SCOPED_TRACE(range.from.ToDisplay() + " - " + range.to.ToDisplay());
        // The period run must come first, because it writes the year-to-date totals the journal is
        // compared with.
        ASSERT_TRUE(
            BookDepreciationPeriodRun(file_, AssetSelection::All(), range.from, range.to).ok);
        ASSERT_TRUE(DepreciationJournalRun(file_, kJournalBook, range.from, range.to).ok);
        const Money book = Db().LookupCurrency(
            "SELECT SUM(Asset_Book_YTD_Total) FROM tblAsset WHERE Asset_Asset_Type = 128");
        EXPECT_GT(book, Money());
        EXPECT_EQ(Sum("DepnJournal_DR"), Sum("DepnJournal_CR"));
        // The book journal's credits equal the assets' summed book year-to-date totals to the
        // cent.
        EXPECT_EQ(Sum("DepnJournal_CR"), book);

        ASSERT_TRUE(
            TaxDepreciationPeriodRun(file_, AssetSelection::All(), range.from, range.to).ok);
        ASSERT_TRUE(DepreciationJournalRun(file_, kJournalTax, range.from, range.to).ok);
        // The tax columns are kept to the ten-thousandth; the journal is in cents.
        Money tax_total;
        Money tax_claimable;
        auto assets = Db().Prepare(
            "SELECT Asset_Tax_YTD_Total, Asset_Tax_YTD_Claimable_Total FROM tblAsset "
            "WHERE Asset_Asset_Type = 128");
        while (assets.Step()) {
            // Each asset's figure is rounded to cents before it is added, matching one rounding
            // per asset in the journal. Summing the unrounded values first could differ by a few
            // cents.
            tax_total += RoundToCents(assets.GetMoney(0));
            tax_claimable += RoundToCents(assets.GetMoney(1));
        }
        EXPECT_EQ(Sum("DepnJournal_DR"), Sum("DepnJournal_CR"));
        EXPECT_EQ(Sum("DepnJournal_CR"), tax_total);
        // Only the claimable part is debited to type 7 accounts, so those debits must equal the
        // summed claimable totals.
        EXPECT_EQ(Db().LookupCurrency(
                      "SELECT SUM(DepnJournal_DR) FROM tblDepnJournal d INNER JOIN tblAccount a "
                      "ON d.DepnJournal_Account_Seq = a.Account_Seq WHERE a.Account_Type = 7"),
                  tax_claimable);
    }
}

}  // namespace
}  // namespace quillfen

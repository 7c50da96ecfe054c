// The pool records: pool journal rows, the year rows rebuilt from them, the balance of
// a pool at a date and the summaries' calculated fields. The open year is 1 July 2023
// to 30 June 2024 (2024), not yet through a year end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/limits.h"
#include "model/pools/pool_ledger.h"
#include "model/pools/pool_rates.h"
#include "model/pools/pool_summary.h"
#include "asset_fixture.h"

namespace quillfen {
namespace {

using test::Amount;
using test::D;
using test::Dollars;

class PoolLedgerTest : public test::AssetFileTest {
  public:
    void SetUp() override {
        AssetFileTest::SetUp();
        asset_ = AddAsset(test::kOfficeEquipment, "Desk");
    }

    // A transaction of the type with one pool journal row.
    int64_t Movement(int type, Date date, int year, int pool, Money pooled, Money adjustments,
                     Money depreciation, Money sales) {
        const int64_t seq = AddTransaction(asset_, type, date);
        AddPoolJournal(file_, seq, year, pool, sales, depreciation, adjustments, pooled);
        return seq;
    }

    PoolYearRow Row(int pool, int year) {
        for (const PoolYearRow& row : PoolSummary(file_, pool)) {
            if (row.fin_year == year) return row;
        }
        ADD_FAILURE() << "no row of " << year << " in pool " << pool;
        return {};
    }

    int64_t asset_ = 0;
};

std::string Text(Money m) { return m.ToFixedString(2); }

TEST_F(PoolLedgerTest, AJournalRowOutsideAPostingWritesNothing) {
    AddPoolJournal(file_, 0, 2024, kGeneralPool, Money(), Money(), Money(), Dollars(500));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblPoolJournal WHERE PoolJournal_Pool_Type = -2"), 0);
}

// A year that would close below zero keeps its proceeds only up to what the pool held,
// then takes the rest as a negative adjustment, and the next year opens at nothing.
TEST_F(PoolLedgerTest, ANegativeClosingBalanceCutsBackTheSaleThenTheAdjustments) {
    struct Case {
        const char* name;
        Money pooled, adjustments, depreciation, sales;
        const char* stored_sales;
        const char* stored_adjustments;
        const char* next_opening;
    };
    const Case cases[] = {
        {"a shortfall of 30 on proceeds of 100", Dollars(70), Money(), Money(), Dollars(100),
         "70.00", "0.00", "0.00"},
        {"a shortfall of 130 on proceeds of 100", Money(), Dollars(-30), Money(), Dollars(100),
         "0.00", "0.00", "0.00"},
        // Nothing to cut back: the shortfall is carried as it is.
        {"a shortfall with no sale", Dollars(100), Money(), Dollars(130), Money(), "0.00",
         "0.00", "-30.00"},
        {"a balance left", Dollars(1000), Dollars(20), Dollars(150), Dollars(100), "100.00",
         "20.00", "770.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Db().Execute("DELETE FROM tblPoolJournal");
        Movement(17, D(2023, 9, 1), 2023, kGeneralPool, c.pooled, c.adjustments, c.depreciation,
                 c.sales);
        Movement(25, D(2023, 9, 1), 2024, kGeneralPool, Money(), Money(), Money(), Money());
        RecalculatePool(file_, kGeneralPool);
        const PoolYearRow year = Row(kGeneralPool, 2023);
        EXPECT_EQ(Text(year.sales), c.stored_sales);
        EXPECT_EQ(Text(year.adjustments), c.stored_adjustments);
        EXPECT_EQ(Text(year.depreciation), Text(c.depreciation));
        EXPECT_EQ(Text(Row(kGeneralPool, 2024).opening_balance), c.next_opening);
    }
}

// Software rows: a year's depreciation only once the pool reaches it, and the fifth
// year takes what the first four left, so the pool closes at exactly nothing.
TEST_F(PoolLedgerTest, SoftwareRowsDepreciateByYearInPoolAndCloseAtNothing) {
    Movement(13, D(2015, 3, 1), 2015, kSoftwarePool, Amount("1000.01"), {}, {}, {});
    Movement(13, D(2020, 3, 1), 2020, kSoftwarePool, Amount("333.33"), {}, {}, {});
    Movement(13, D(2023, 3, 1), 2023, kSoftwarePool, Dollars(1000), {}, {}, {});
    struct Expected {
        int year;
        std::vector<std::string> depreciation;
        const char* closing;
    };
    const Expected expected[] = {
        {2015, {"0.00", "400.00", "400.00", "200.00", "0.01"}, "0.00"},
        {2020, {"0.00", "100.00", "100.00", "100.00", "33.33"}, "0.00"},
        {2023, {"0.00", "300.00", "0.00", "0.00", "0.00"}, "700.00"},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.year);
        const PoolYearRow row = Row(kSoftwarePool, e.year);
        std::vector<std::string> got;
        for (Money m : row.software_depreciation) got.push_back(Text(m));
        EXPECT_EQ(got, e.depreciation);
        EXPECT_EQ(Text(row.closing_balance), e.closing);
    }
    EXPECT_EQ(Text(Row(kSoftwarePool, 2015).software_rates[1]), "40.00");
    EXPECT_EQ(Text(Row(kSoftwarePool, 2020).software_rates[4]), "10.00");
}

// The balance at a date: this year's opening balance, then this pool's year-end
// depreciation, then its own movements up to the date in date order, never below zero
// on the way. Other pools' rows and other years' rows do not count.
TEST_F(PoolLedgerTest, TheBalanceAtADateTakesThisPoolThisYearAndItsTypesOnly) {
    Db().Execute("DELETE FROM tblPooling");
    Db().Execute("INSERT INTO tblPooling VALUES (2024, ?, 0, 0, 0, 0)", Dollars(500));
    Movement(10, D(2024, 6, 30), 2024, kLowValuePool, {}, {}, Dollars(100), {});
    Movement(10, D(2023, 7, 1), 2024, kGeneralPool, {}, {}, Dollars(1000), {});
    Movement(2, D(2023, 8, 1), 2024, kLowValuePool, Dollars(300), {}, Dollars(50), {});
    Movement(2, D(2023, 8, 1), 2023, kLowValuePool, Dollars(10000), {}, {}, {});
    Movement(5, D(2024, 3, 1), 2024, kLowValuePool, {}, {}, {}, Dollars(900));
    Movement(2, D(2024, 3, 15), 2024, kLowValuePool, Dollars(200), {}, {}, {});
    Movement(17, D(2023, 9, 1), 2024, kLowValuePool, {}, {}, {}, Dollars(5));  // not its type

    Db().Execute("UPDATE tblLongLifePooling SET LongLifePooling_Open_Balance = ? "
                 "WHERE LongLifePooling_Fin_Year = 2024",
                 Dollars(8000));
    Movement(18, D(2023, 10, 1), 2024, kLongLifePool, {}, {}, {}, Dollars(3000));
    Movement(12, D(2023, 11, 1), 2024, kLongLifePool, Dollars(400), {}, Dollars(20), {});

    struct Case {
        int pool;
        Date date;
        const char* balance;
    };
    const Case cases[] = {
        {kLowValuePool, D(2023, 7, 31), "400.00"},   // 500 - 100
        {kLowValuePool, D(2024, 2, 1), "650.00"},    // + 300 - 50
        {kLowValuePool, D(2024, 3, 1), "0.00"},      // - 900, held at nothing
        {kLowValuePool, D(2024, 3, 31), "200.00"},   // + 200 from nothing
        {kLongLifePool, D(2023, 10, 1), "5000.00"},  // its own disposals count
        {kLongLifePool, D(2024, 6, 30), "5380.00"},
        {kGeneralPool, D(2024, 6, 30), "0.00"},  // only its year-end row, from nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pool) + " at " + c.date.ToDisplay());
        EXPECT_EQ(Text(PoolBalanceAt(file_, c.pool, c.date)), c.balance);
    }
}

TEST_F(PoolLedgerTest, LowValueDisposalsAfterADateAndAfterATransaction) {
    const int64_t first = Movement(5, D(2024, 2, 1), 2024, kLowValuePool, {}, {}, {}, Dollars(10));
    const int64_t second = Movement(5, D(2024, 3, 1), 2024, kLowValuePool, {}, {}, {}, Dollars(10));
    Movement(17, D(2024, 5, 1), 2024, kGeneralPool, {}, {}, {}, Dollars(10));  // another pool

    EXPECT_TRUE(LowValueDisposalAfter(file_, D(2024, 2, 29)));
    EXPECT_FALSE(LowValueDisposalAfter(file_, D(2024, 3, 1)));
    EXPECT_FALSE(NoLaterLowValueDisposal(file_, first, D(2024, 3, 1)));
    EXPECT_TRUE(NoLaterLowValueDisposal(file_, first, D(2024, 3, 2)));
    EXPECT_TRUE(NoLaterLowValueDisposal(file_, second, D(2024, 1, 1)));
}

// The summaries show the small-balance write-off: the long-life pool below 1,000 in
// any year, the general pool below the write-off limit in the open year only.
TEST_F(PoolLedgerTest, TheSummaryWritesOffASmallBalanceWhereThePoolIsSetToIt) {
    const Money limit = FullDepreciationLimit(file_.State().FinYearEnd, file_.State().CountryIndex,
                                              file_.State().STS);
    ASSERT_GT(limit, Amount("0.01"));
    Movement(12, D(2022, 9, 1), 2022, kLongLifePool, Amount("999.99"), {}, {}, {});
    Movement(12, D(2022, 9, 1), 2023, kLongLifePool, Amount("1000.01"), {}, {}, {});
    Movement(11, D(2022, 9, 1), 2023, kGeneralPool, Amount("0.01"), {}, {}, {});
    Movement(11, D(2022, 9, 1), 2024, kGeneralPool, limit - Amount("0.01"), {}, Dollars(0), {});
    Db().Execute("UPDATE tblLongLifePooling SET LongLifePooling_Open_Balance = 0");
    // Stored rows as a year end leaves them, each year on its own.
    for (int pool : {kLongLifePool, kGeneralPool}) {
        for (int year : {2022, 2023, 2024}) RefreshPoolYear(file_, year, pool);
    }
    Db().Execute("UPDATE tblGeneralPooling SET GeneralPooling_Open_Balance = 0");

    const PoolYearRow small = Row(kLongLifePool, 2022);
    EXPECT_EQ(Text(small.depreciation), "999.99");
    EXPECT_EQ(Text(small.closing_balance), "0.00");
    const PoolYearRow one_thousand = Row(kLongLifePool, 2023);
    EXPECT_EQ(Text(one_thousand.closing_balance), "1000.01");
    EXPECT_EQ(Text(Row(kGeneralPool, 2023).closing_balance), "0.01");  // not the open year
    const PoolYearRow open_year = Row(kGeneralPool, 2024);
    EXPECT_EQ(Text(open_year.closing_balance), "0.00");
    EXPECT_EQ(open_year.depreciation, limit - Amount("0.01"));

    Db().Execute("UPDATE tblSystem SET System_LongLifePool_Full = 0, System_GeneralPool_Full = 0");
    EXPECT_EQ(Text(Row(kLongLifePool, 2022).closing_balance), "999.99");
    EXPECT_EQ(Text(Row(kGeneralPool, 2024).depreciation), "0.00");
}

TEST_F(PoolLedgerTest, LongLifeWriteOffStopsAtExactlyOneThousand) {
    Movement(12, D(2023, 9, 1), 2024, kLongLifePool, Dollars(1000), {}, {}, {});
    RecalculatePool(file_, kLongLifePool);
    EXPECT_EQ(Text(Row(kLongLifePool, 2024).closing_balance), "1000.00");
}

// Opening balances carried from the first year: the long-life pool's small balance is
// written off, so the year after it opens at nothing.
TEST_F(PoolLedgerTest, RebuiltOpeningBalancesCarryEachYearAndDropAWrittenOffBalance) {
    Movement(12, D(2021, 9, 1), 2021, kLongLifePool, Dollars(5000), {}, Dollars(250), {});
    Movement(12, D(2022, 9, 1), 2022, kLongLifePool, {}, {}, Dollars(4000), {});
    Movement(12, D(2023, 9, 1), 2023, kLongLifePool, {}, {}, Dollars(10), {});
    Movement(12, D(2023, 9, 1), 2024, kLongLifePool, Dollars(40), {}, {}, {});
    for (int year : {2021, 2022, 2023, 2024}) RefreshPoolYear(file_, year, kLongLifePool);
    Db().Execute("UPDATE tblLongLifePooling SET LongLifePooling_Open_Balance = 12345");
    RebuildPoolOpeningBalances(file_, kLongLifePool);
    EXPECT_EQ(Text(Row(kLongLifePool, 2021).opening_balance), "0.00");
    EXPECT_EQ(Text(Row(kLongLifePool, 2022).opening_balance), "4750.00");
    EXPECT_EQ(Text(Row(kLongLifePool, 2023).opening_balance), "750.00");
    EXPECT_EQ(Text(Row(kLongLifePool, 2024).opening_balance), "0.00");
}

// Every year row of every pool rebuilt from the pool journals.
TEST_F(PoolLedgerTest, FixingAllPoolsRebuildsTheirYearRowsFromTheJournals) {
    Movement(2, D(2023, 8, 1), 2024, kLowValuePool, Dollars(600), {}, Amount("112.50"), {});
    Movement(11, D(2022, 8, 1), 2023, kGeneralPool, Dollars(2000), {}, Dollars(300), {});
    Movement(17, D(2023, 9, 1), 2024, kGeneralPool, {}, Dollars(15), Dollars(510), Dollars(40));
    Movement(12, D(2023, 8, 1), 2024, kLongLifePool, Dollars(3000), {}, Dollars(75), {});
    Movement(13, D(2022, 8, 1), 2022, kSoftwarePool, Dollars(900), {}, {}, {});
    for (const char* table : {"tblPooling", "tblGeneralPooling", "tblLongLifePooling"}) {
        const std::string prefix = std::string(table).substr(3);
        Db().Execute(std::string("UPDATE ") + table + " SET " + prefix + "_Assets_Pooled = 1, " +
                     prefix + "_Depreciation = 1, " + prefix + "_Sales = 1");
    }
    Db().Execute("UPDATE tblSoftwarePooling SET SoftwarePooling_Depreciation_2 = 1");

    FixAllPools(file_);

    const PoolYearRow low = Row(kLowValuePool, 2024);
    EXPECT_EQ(Text(low.assets_pooled), "600.00");
    EXPECT_EQ(Text(low.closing_balance), "487.50");
    const PoolYearRow general = Row(kGeneralPool, 2024);
    EXPECT_EQ(Text(general.opening_balance), "1700.00");
    EXPECT_EQ(Text(general.adjustments), "15.00");
    EXPECT_EQ(Text(general.sales), "40.00");
    EXPECT_EQ(Text(general.closing_balance), "1165.00");
    EXPECT_EQ(Text(Row(kLongLifePool, 2024).closing_balance), "2925.00");
    const PoolYearRow software = Row(kSoftwarePool, 2022);
    EXPECT_EQ(Text(software.software_depreciation[1]), "270.00");
    EXPECT_EQ(Text(software.software_depreciation[2]), "270.00");
    EXPECT_EQ(Text(software.closing_balance), "360.00");
}

// A failing statement is not passed over: it reaches the caller, whose transaction
// then rolls back with everything the pool wrote.
TEST_F(PoolLedgerTest, AFailingStatementReachesTheCaller) {
    Db().Execute("DROP TABLE tblPoolJournal");
    EXPECT_THROW(AddPoolJournal(file_, 7, 2024, kGeneralPool, {}, {}, {}, Dollars(1)), sql::SqlError);
    EXPECT_THROW(RecalculatePool(file_, kGeneralPool), sql::SqlError);
}

TEST(PoolRates, PercentOfRoundsHalvesToTheEvenCent) {
    struct Case {
        const char* amount;
        const char* rate;
        const char* result;
    };
    const Case cases[] = {
        {"560.00", "18.75", "105.00"}, {"0.10", "5", "0.00"},    {"0.30", "5", "0.02"},
        {"-0.30", "5", "-0.02"},       {"-0.10", "5", "0.00"},   {"333.33", "30", "100.00"},
        {"1500.00", "57.5", "862.50"}, {"0.05", "50", "0.02"},   {"0.07", "50", "0.04"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PercentOf(Amount(c.amount), Amount(c.rate)).ToFixedString(2), c.result)
            << c.amount << " at " << c.rate;
    }
}

}  // namespace
}  // namespace quillfen

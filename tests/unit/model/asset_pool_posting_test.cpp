// Saving a pooled asset pools it: the assignment transaction, its tax lines, the pool
// journal rows of the year pooled and of each later year, the history line, and the
// pool's year rows rebuilt. Figures worked by hand from the new file's rates: low-value
// 18.75 / 37.5, general 15 / 30, software 0 / 30 / 30 / 30 / 10.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/assets/asset_pooling.h"
#include "model/depreciation/depreciation_settings.h"
#include "model/pools/pool_ledger.h"
#include "model/pools/pool_summary.h"
#include "asset_fixture.h"

namespace quillfen {
namespace {

using test::Amount;
using test::D;
using test::Dollars;

std::string Text(Money m) { return m.ToFixedString(2); }

class PoolingFixture {
  public:
    explicit PoolingFixture(test::AssetFileTest& f) : f_(f) {}

    // An asset entered with a pooled tax method, its pool worked out as on the screen.
    int64_t SavePooled(int64_t group, int method, Date purchased, Money cost, double private_use = 0,
                       Date pooled = Date::NotEntered()) {
        TAsset asset(f_.file_);
        f_.Enter(asset, group, "Pooled", purchased, cost, "N-T");
        asset.fAsset_Date_Pooled = pooled;
        asset.fAsset_Private_Use = private_use;
        asset.fAsset_Tax_Depreciation_Method = method;
        SetAssetPooling(asset);
        CalculatePooledAmount(asset);
        const RecordResult saved = asset.SaveToFile();
        EXPECT_TRUE(saved.ok) << saved.message;
        return saved.seq;
    }

    int64_t PoolTransaction(int64_t asset) {
        return f_.Count(
            "SELECT Transaction_Seq FROM tblTransaction WHERE Transaction_Asset_Seq = ? AND "
            "Transaction_Type IN (2, 11, 12, 13)",
            asset);
    }

    // "year pool pooled depreciation" of each pool journal row of the transaction.
    std::vector<std::string> PoolRows(int64_t transaction) {
        std::vector<std::string> rows;
        auto st = f_.Db().Prepare(
            "SELECT PoolJournal_Fin_Year, PoolJournal_Pool_Type, PoolJournal_Pooled, "
            "PoolJournal_Depreciation FROM tblPoolJournal WHERE PoolJournal_Transaction_Seq = ? "
            "ORDER BY PoolJournal_Fin_Year",
            transaction);
        while (st.Step()) {
            rows.push_back(std::to_string(st.Int(0)) + " " + std::to_string(st.Int(1)) + " " +
                           Text(st.GetMoney(2)) + " " + Text(st.GetMoney(3)));
        }
        return rows;
    }

    // Tax lines of the transaction as "slot-account DR CR date", depreciation marked.
    Money TaxImbalance(int64_t transaction) {
        return f_.Db().LookupCurrency(
            "SELECT SUM(Journal_DR) - SUM(Journal_CR) FROM tblJournal WHERE "
            "Journal_Transaction_Seq = ? AND Journal_Book_Tax = 1",
            transaction);
    }
    Money Depreciation(int64_t transaction) {
        return f_.Db().LookupCurrency(
            "SELECT SUM(Journal_DR) FROM tblJournal WHERE Journal_Transaction_Seq = ? AND "
            "Journal_Book_Tax = 1 AND Journal_Depreciation <> 0",
            transaction);
    }

    std::string History(int64_t transaction) {
        auto st = f_.Db().Prepare(
            "SELECT History_Description, History_Tax FROM tblHistory WHERE History_Transaction_Seq = ?",
            transaction);
        return st.Step() ? st.Text(0) + " " + Text(st.GetMoney(1)) : std::string();
    }

    PoolYearRow Row(int pool, int year) {
        for (const PoolYearRow& row : PoolSummary(f_.file_, pool)) {
            if (row.fin_year == year) return row;
        }
        ADD_FAILURE() << "no row of " << year << " in pool " << pool;
        return {};
    }

  private:
    test::AssetFileTest& f_;
};

class AssetPoolPostingTest : public test::AssetFileTest {
  public:
    PoolingFixture pools{*this};
};

// Bought during the year for 800 and used privately 30 %: 560 enters the pool from the
// day it was bought, and the pool takes 18.75 % of it in the year.
TEST_F(AssetPoolPostingTest, ALowValueAssetBoughtThisYearPoolsItsBusinessPartOfTheCost) {
    const int64_t asset = pools.SavePooled(test::kOfficeEquipment, kMethodPooledLowValue,
                                           D(2023, 8, 1), Dollars(800), 30);
    const int64_t pooling = pools.PoolTransaction(asset);
    ASSERT_GT(pooling, 0);
    EXPECT_EQ(Count("SELECT Transaction_Date = ? AND Transaction_Amount_Pooled = ? FROM "
                    "tblTransaction WHERE Transaction_Seq = ?",
                    D(2023, 8, 1), Dollars(560), pooling),
              1);
    EXPECT_EQ(pools.PoolRows(pooling), (std::vector<std::string>{"2024 -1 560.00 105.00"}));
    EXPECT_EQ(pools.TaxImbalance(pooling), Money());
    EXPECT_EQ(Text(pools.Depreciation(pooling)), "105.00");
    EXPECT_EQ(pools.History(pooling), "Assign Asset to Low-Value Pool -560.00");
    const PoolYearRow year = pools.Row(kLowValuePool, 2024);
    EXPECT_EQ(Text(year.assets_pooled), "560.00");
    EXPECT_EQ(Text(year.closing_balance), "455.00");
    // The balance a sale later in the year starts from.
    EXPECT_EQ(Text(PoolBalanceAt(file_, kLowValuePool, D(2024, 1, 31))), "455.00");
}

// Pooled two years back: the year pooled at the first-year rate, each later year at
// the later rate on what the years before left, and each later year opening higher.
TEST_F(AssetPoolPostingTest, ABackDatedGeneralPoolingDepreciatesEveryLaterYear) {
    const int64_t asset = pools.SavePooled(test::kOfficeEquipment, kMethodPooledGeneral,
                                           D(2021, 8, 1), Dollars(10'000));
    const int64_t pooling = pools.PoolTransaction(asset);
    EXPECT_EQ(pools.PoolRows(pooling),
              (std::vector<std::string>{"2022 -2 10000.00 1500.00", "2023 -2 0.00 2550.00",
                                        "2024 -2 0.00 1785.00"}));
    EXPECT_EQ(pools.TaxImbalance(pooling), Money());
    EXPECT_EQ(Text(pools.Depreciation(pooling)), "5835.00");
    struct Year {
        int year;
        const char* opening;
        const char* closing;
    };
    for (const Year& y : {Year{2022, "0.00", "8500.00"}, Year{2023, "8500.00", "5950.00"},
                          Year{2024, "5950.00", "4165.00"}}) {
        SCOPED_TRACE(y.year);
        const PoolYearRow row = pools.Row(kGeneralPool, y.year);
        EXPECT_EQ(Text(row.opening_balance), y.opening);
        EXPECT_EQ(Text(row.closing_balance), y.closing);
    }
    EXPECT_EQ(pools.History(pooling), "Assign Asset to General SBE Pool -10000.00");
}

// Software is pooled at cost in its year of acquisition; entered two years later it
// takes the 30 % of the year at once, and the year rows follow the pool's own rates.
TEST_F(AssetPoolPostingTest, SoftwarePoolsAtCostAndTakesTheRateOfItsYearsInThePool) {
    const int64_t late = pools.SavePooled(test::kSoftware, kMethodPooledSoftware, D(2021, 8, 1),
                                          Dollars(1000));
    const int64_t late_pooling = pools.PoolTransaction(late);
    EXPECT_EQ(pools.PoolRows(late_pooling), (std::vector<std::string>{"2022 -4 1000.00 0.00"}));
    EXPECT_EQ(Text(pools.Depreciation(late_pooling)), "300.00");
    EXPECT_EQ(pools.TaxImbalance(late_pooling), Money());
    EXPECT_EQ(pools.History(late_pooling), "Assign Asset to Software Pool -1000.00");
    const PoolYearRow row = pools.Row(kSoftwarePool, 2022);
    EXPECT_EQ(Text(row.software_depreciation[1]), "300.00");
    EXPECT_EQ(Text(row.software_depreciation[2]), "300.00");
    EXPECT_EQ(Text(row.closing_balance), "400.00");

    const int64_t now = pools.SavePooled(test::kSoftware, kMethodPooledSoftware, D(2023, 9, 1),
                                         Dollars(700));
    EXPECT_EQ(pools.Depreciation(pools.PoolTransaction(now)), Money());
    EXPECT_EQ(Text(pools.Row(kSoftwarePool, 2024).closing_balance), "700.00");
}

// Removing an asset's pooling (a change to an unpooled method) takes its rows out of
// the pool again.
TEST_F(AssetPoolPostingTest, AnAssetThatLeavesThePoolTakesItsRowsWithIt) {
    const int64_t asset = pools.SavePooled(test::kOfficeEquipment, kMethodPooledGeneral,
                                           D(2023, 8, 1), Dollars(2000));
    EXPECT_EQ(Text(pools.Row(kGeneralPool, 2024).closing_balance), "1700.00");
    TAsset asset_record(file_);
    ASSERT_TRUE(asset_record.LoadFromFile(asset));
    asset_record.fAsset_Tax_Depreciation_Method = kMethodDiminishingValue;
    SetAssetPooling(asset_record);
    CalculatePooledAmount(asset_record);
    const RecordResult saved = asset_record.SaveToFile();
    ASSERT_TRUE(saved.ok) << saved.message;
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblPoolJournal WHERE PoolJournal_Pool_Type = -2"), 0);
    EXPECT_EQ(Text(pools.Row(kGeneralPool, 2024).closing_balance), "0.00");
}

// Cars pooled before 2014 while the long-life pool is closed: below 6,500 the whole
// amount goes in the year pooled; from 6,500 the first 5,000 and the year's rate on the rest.
class OldCarPoolingTest : public test::AssetFileTest {
  public:
    void SetUp() override { path_ = test::CreateCompanyFile(folder_, file_, test::DefaultSettings(2013)); }
    PoolingFixture pools{*this};
};

TEST_F(OldCarPoolingTest, ACarPooledBefore2014DepreciatesTheFirst5000AtOnce) {
    ASSERT_TRUE(file_.State().Regime.LongLifePoolClosed);
    struct Case {
        const char* cost;
        const char* depreciation;
    };
    for (const Case& c : {Case{"6499.99", "6499.99"}, Case{"6500.00", "5225.00"},
                          Case{"10000.00", "5750.00"}}) {
        SCOPED_TRACE(c.cost);
        const int64_t car = pools.SavePooled(test::kMotorVehicles, kMethodPooledGeneral,
                                             D(2012, 10, 1), Amount(c.cost));
        const int64_t pooling = pools.PoolTransaction(car);
        EXPECT_EQ(Text(pools.Depreciation(pooling)), c.depreciation);
        EXPECT_EQ(pools.PoolRows(pooling),
                  (std::vector<std::string>{std::string("2013 -2 ") + c.cost + " " + c.depreciation}));
        EXPECT_EQ(pools.TaxImbalance(pooling), Money());
    }
}

}  // namespace
}  // namespace quillfen

// The asset record's depreciation operations on a company file: the transactions and
// balancing amounts they read, the fields they fill, and the shared routines that take
// the open file's settings.

#include <gtest/gtest.h>

#include "model/depreciation/depreciation_loader.h"
#include "unit/model/asset_fixture.h"
#include "unit/model/depreciation_fixture.h"

namespace quillfen {
namespace {

using engine_test::M;
using test::D;
using test::Dollars;

class DepreciationAssetTest : public test::AssetFileTest {
  public:
    // An Office Equipment asset (Diminishing Value, 5 years, Daily) loaded as the
    // depreciation runs load it.
    int64_t AddDesk(Date purchased, TAsset& loaded) {
        TAsset asset(file_);
        Enter(asset, test::kOfficeEquipment, "Desk", purchased, Dollars(10'000));
        asset.CalcBookOWDV();
        asset.CalcTaxOWDV();
        const int64_t seq = Save(asset);
        EXPECT_TRUE(loaded.LoadFromFileForTransaction(seq, true));
        EXPECT_EQ(loaded.fAsset_Cost, Dollars(10'000));
        return seq;
    }
    // Writes a group change straight into the transaction table as type 41 and returns the new
    // Transaction_Seq.
    int64_t AddGroupChange(int64_t asset, Date date, int64_t from, int64_t to) {
        Db().Execute(
            "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, "
            "Transaction_Date, Transaction_From_Group_Seq, Transaction_To_Group_Seq) "
            "VALUES (?, 41, ?, ?, ?)",
            asset, date, from, to);
        return Db().LastInsertRowId();
    }
};

TEST_F(DepreciationAssetTest, FreezeAndUnfreezeFromTheFile) {
    TAsset asset(file_);
    const int64_t seq = AddDesk(D(2023, 7, 1), asset);
    // Added out of date order: an unfreeze on 31 March and a freeze on 31 December.
    AddTransaction(seq, kTransactionUnfreeze, D(2024, 3, 31));
    AddTransaction(seq, kTransactionFreeze, D(2023, 12, 31));
    // A maintenance transaction and another asset's freeze change nothing.
    const int64_t maintenance = AddTransaction(seq, kTransactionFreeze, D(2024, 5, 1));
    Db().Execute("UPDATE tblTransaction SET Transaction_Maintenance = 1 WHERE Transaction_Seq = ?",
                 maintenance);
    AddTransaction(seq + 100, kTransactionFreeze, D(2023, 8, 1));

    ASSERT_TRUE(asset.GetAssetDepreciationForFinYearBook());
    // Three periods: before the freeze, the frozen span, and after the unfreeze. The frozen span
    // carries no depreciation.
    ASSERT_EQ(asset.fDepreciationForPeriodList.Count(), 3u);
    EXPECT_EQ(asset.fDepreciationForPeriodList[1].fDepreciation, Money());

    ASSERT_TRUE(asset.CalcBookYTD(D(2024, 6, 30)));
    // Daily over the 366-day year, 4,000 × 184/366 = 2,010.93 runs up to the freeze and 4,000 ×
    // 91/366 = 994.54 runs after the unfreeze. Their sum is 3,005.47, and 994.54 is also the
    // amount since the last transaction.
    EXPECT_EQ(asset.fAsset_Book_YTD, M("3005.47"));
    EXPECT_EQ(asset.fAsset_Book_WDV, M("6994.53"));
    EXPECT_EQ(asset.fBookFromLastTransaction, M("994.54"));

    asset.fIsDirtyValues = false;
    // The 15 February date lies inside the frozen span. Only the 2,010.93 earned before the freeze
    // counts, nothing has accrued since the last transaction, and the call marks the values dirty.
    ASSERT_TRUE(asset.CalcTaxYTD(D(2024, 2, 15)));
    EXPECT_TRUE(asset.fIsDirtyValues);
    EXPECT_EQ(asset.fAsset_Tax_YTD, M("2010.93"));
    EXPECT_EQ(asset.fAsset_Tax_YTD_Claimable, M("2010.93"));
    EXPECT_EQ(asset.fAsset_Tax_WDV, M("7989.07"));
    EXPECT_EQ(asset.fTaxFromLastTransactionTotal, Money());
    EXPECT_EQ(asset.fTaxFromLastTransactionNotional, Money());
    EXPECT_EQ(asset.fTaxFromLastTransactionClaimable, Money());

    // The range of the last quarter, from the tax periods the list now holds.
    const TDepreciationYTD quarter =
        asset.GetAssetDepreciationYTDTax(D(2024, 4, 1), D(2024, 6, 30));
    EXPECT_EQ(engine_test::Figure(quarter.TaxYTDTotal), M("994.54"));
}

TEST_F(DepreciationAssetTest, GroupChangesAndTheBalancingSum) {
    TAsset asset(file_);
    const int64_t seq = AddDesk(D(2023, 7, 1), asset);
    const int64_t computers = 2;
    AddGroupChange(seq, D(2023, 12, 31), test::kOfficeEquipment, computers);
    Db().Execute("UPDATE tblAsset SET Asset_Group_Seq = ? WHERE Asset_Seq = ?", computers, seq);
    // The reload picks up the new group together with the group change transaction.
    ASSERT_TRUE(asset.LoadFromFileForTransaction(seq, true));

    EXPECT_EQ(asset.GroupAtDate(seq, D(2023, 7, 1)), test::kOfficeEquipment);
    // From the change date itself, GroupAtDate gives the new group. An asset with no record gives
    // 0.
    EXPECT_EQ(asset.GroupAtDate(seq, D(2023, 12, 31)), computers);
    EXPECT_EQ(asset.GroupAtDate(seq + 100, D(2023, 7, 1)), 0);

    ASSERT_TRUE(asset.GetAssetDepreciationForFinYearBook());
    ASSERT_EQ(asset.fDepreciationForPeriodList.Count(), 2u);
    EXPECT_EQ(asset.fDepreciationForPeriodList[0].fGroup_Seq, test::kOfficeEquipment);
    EXPECT_EQ(asset.fDepreciationForPeriodList[1].fGroup_Seq, computers);
    // The year's book total is 40% of 10,000, which is 4,000. Passing 41, the group change type,
    // leaves 1,989.07 (4,000 × 182/366) in the current group, so the change day is charged to the
    // first group.
    const TDepreciationYTD book = asset.GetAssetDepreciationYTDBook(D(2024, 6, 30), 41);
    EXPECT_EQ(engine_test::Figure(book.BookYTDTotal), M("4000.00"));
    EXPECT_EQ(engine_test::Figure(book.BookYTD), M("1989.07"));

    // Balancing amounts carried to the asset lower its tax base (and only the tax one).
    for (const char* amount : {"-1500", "-500"}) {
        Db().Execute("INSERT INTO tblBalance (Balance_Asset_Seq, Balance_Amount) VALUES (?, ?)",
                     seq, M(amount));
    }
    Db().Execute("INSERT INTO tblBalance (Balance_Asset_Seq, Balance_Amount) VALUES (?, ?)",
                 seq + 100, M("-9000"));
    // Only this asset's rows are summed: -1,500 + -500 = -2,000.
    EXPECT_EQ(LoadBalancingSum(file_, seq), M("-2000"));
    // 40 % of 8,000: 1,608.74 in the first group, 1,591.26 since the change.
    ASSERT_TRUE(asset.CalcTaxYTD(D(2024, 6, 30)));
    EXPECT_EQ(asset.fAsset_Tax_YTD, M("1591.26"));
    // The tax base drops to 8,000, and a year's depreciation of 3,200 leaves 4,800. The book WDV
    // below stays at 10,000 - 4,000 = 6,000.
    EXPECT_EQ(asset.fAsset_Tax_WDV, M("4800.00"));
    const TDepreciationYTD tax = asset.GetAssetDepreciationYTDTax(D(2024, 6, 30));
    EXPECT_EQ(engine_test::Figure(tax.TaxYTDTotal), M("3200.00"));
    EXPECT_EQ(engine_test::Figure(tax.TaxYTDOtherGroups), M("1608.74"));
    ASSERT_TRUE(asset.CalcBookYTD(D(2024, 6, 30)));
    EXPECT_EQ(asset.fAsset_Book_WDV, M("6000.00"));
}

TEST_F(DepreciationAssetTest, OpeningFiguresOfAnAssetFromAnEarlierYear) {
    TAsset asset(file_);
    AddDesk(D(2021, 7, 1), asset);
    // Bought 1 July 2021 at 40% a year, the asset loses 4,000 by June 2022, then 40% of the
    // remaining 6,000 (2,400) by June 2023. That gives 6,400 prior and 3,600 opening, with the
    // same figures on the tax side.
    EXPECT_EQ(asset.fAsset_Book_Prior_Depn, M("6400"));
    EXPECT_EQ(asset.fAsset_Book_OWDV, M("3600"));
    EXPECT_EQ(asset.fAsset_Tax_Prior_Depn, M("6400"));
    EXPECT_EQ(asset.fAsset_Tax_Prior_Claimable, M("6400"));
    EXPECT_EQ(asset.fAsset_Tax_OWDV, M("3600"));
    EXPECT_EQ(asset.fAsset_Tax_OWDV_Notional, M("3600"));

    asset.fIsDirtyValues = false;
    // CalcPriorDepreciation returns the total and keeps one entry per prior year. It leaves the
    // dirty flag alone, while CalcBookOWDV sets it.
    EXPECT_EQ(asset.CalcPriorDepreciation(kBook), M("6400"));
    ASSERT_EQ(asset.fPriorYears.size(), 2u);
    EXPECT_EQ(asset.fPriorYears[1].year_end, D(2023, 6, 30));
    EXPECT_EQ(asset.fPriorYears[1].depreciation, M("2400"));
    asset.CalcBookOWDV();
    EXPECT_TRUE(asset.fIsDirtyValues);

    ASSERT_TRUE(asset.CalcBookYTD(D(2024, 6, 30)));
    // 40% of the 3,600 opening value is 1,440, leaving 2,160.
    EXPECT_EQ(asset.fAsset_Book_YTD, M("1440.00"));
    EXPECT_EQ(asset.fAsset_Book_WDV, M("2160.00"));
}

TEST_F(DepreciationAssetTest, SharedRoutinesTakeTheOpenFilesSettings) {
    TAsset asset(file_);
    // The year holding 29 February 2024 starts on 1 July 2023 and has 366 days.
    EXPECT_EQ(asset.FinYearOf(D(2024, 2, 29)).start, D(2023, 7, 1));
    EXPECT_EQ(asset.FinYearOf(D(2024, 2, 29)).days, 366);
    // 4.3333 is 5 less 8/12, the eight months from the end of October to 1 July.
    EXPECT_NEAR(asset.RemainingLife(kConventionEndMonth, D(2022, 10, 15), D(2023, 7, 1), 5), 4.3333,
                0.00005);

    struct Case {
        const char* what;
        bool sts;
        int method;
        Date in_service;
        bool accelerated;
        bool bonus;
    };
    for (const Case& c : {
             Case{"Diminishing Value in 2020", false, kMethodDiminishingValue, D(2020, 3, 12), true,
                  false},
             Case{"Prime Cost on 30 June 2024", false, kMethodPrimeCost, D(2024, 6, 30), false,
                  true},
             Case{"the general pool of a small business entity", true, kMethodPooledGeneral,
                  D(2023, 7, 1), false, true},
             Case{"the general pool otherwise", false, kMethodPooledGeneral, D(2023, 7, 1), false,
                  false},
             Case{"after the window", false, kMethodDiminishingValue, D(2024, 7, 1), false, false},
         }) {
        SCOPED_TRACE(c.what);
        // Each case changes the open file's STS setting on the same asset object, so these results
        // show the routines reading the file's current state.
        file_.MutableState().STS = c.sts;
        EXPECT_EQ(
            asset.AcceleratedDepreciationApplies(true, false, c.method, c.in_service, Money()),
            c.accelerated);
        EXPECT_EQ(asset.EnergyIncentiveBonusApplies(true, false, c.method, c.in_service, Money()),
                  c.bonus);
        // With the second flag set, the bonus is refused in every case here, whatever the method
        // or date.
        EXPECT_FALSE(
            asset.EnergyIncentiveBonusApplies(true, true, c.method, c.in_service, Money()));
    }
}

}  // namespace
}  // namespace quillfen

// The derived values of one depreciation period: notional, claimable and unclaimable
// parts to the cent with halves to even, and the per-day and per-month amounts.

#include <gtest/gtest.h>

#include "unit/model/depreciation_fixture.h"

namespace quillfen {
namespace {

using namespace engine_test;

TEST(DepreciationPeriodTest, NotionalClaimableAndUnclaimableParts) {
    struct Case {
        const char* what;
        const char* depreciation;
        double cost_limit_to_cost;
        const char* private_use;
        const char* notional;
        const char* claimable;
        const char* unclaimable;
    };
    // Unclaimable is the depreciation less the claimable part, not the notional less it: in the
    // car case, 1,000.00 − 638.51 = 361.49.
    for (const Case& c : {
             Case{"no limit, no private use", "1000.00", 1, "0", "1000.00", "1000.00", "0"},
             // 851.35 x 75 % = 638.5125.
             Case{"car limit and private use", "1000.00", 0.85135, "25", "851.35", "638.51",
                  "361.49"},
             Case{"notional half cent down to the even cent", "0.25", 0.5, "0", "0.12", "0.12",
                  "0.13"},
             Case{"notional half cent up to the even cent", "0.35", 0.5, "0", "0.18", "0.18",
                  "0.17"},
             Case{"claimable half cent to the even cent", "0.25", 1, "50", "0.25", "0.12", "0.13"},
             Case{"all private", "120.00", 1, "100", "120.00", "0", "120.00"},
         }) {
        SCOPED_TRACE(c.what);
        TDepreciationForPeriod p;
        p.fDepreciation = M(c.depreciation);
        p.fCostLimitToCost = c.cost_limit_to_cost;
        p.fPrivateUsePercentage = M(c.private_use);
        // Half-cent cases: 0.25 × 0.5 = 0.125 rounds down to 0.12 and 0.35 × 0.5 = 0.175 rounds up
        // to 0.18. The unclaimable part takes the remaining cent (0.13 and 0.17).
        EXPECT_EQ(p.GetNotionalDepreciation(), M(c.notional));
        EXPECT_EQ(p.GetClaimableDepreciation(), M(c.claimable));
        EXPECT_EQ(p.GetUnClaimableDepreciation(), M(c.unclaimable));
    }
}

TEST(DepreciationPeriodTest, DaysAndRates) {
    TDepreciationForPeriodList list;
    // Only some arguments are read back directly. The rest are checked through the derived rates
    // below.
    list.AddPeriod(kTransactionFreeze, 3, Ymd(2023, 7, 1), Ymd(2024, 6, 30), 12, M("900"), M("720"),
                   Money(), M("360"), 10, 300, 0.8, M("25"), 4.5, false);
    ASSERT_EQ(list.Count(), 1u);
    const TDepreciationForPeriod& p = list[0];
    EXPECT_EQ(p.fTransaction_Type, kTransactionFreeze);
    EXPECT_EQ(p.fGroup_Seq, 3);
    EXPECT_EQ(p.fMonths, 12);
    EXPECT_EQ(p.fOpeningValue, M("900"));
    EXPECT_EQ(p.fOpeningNotional, M("720"));
    EXPECT_EQ(p.fRemainingLife, 4.5);
    EXPECT_FALSE(p.fIsAccelerated);
    // Days count both ends: 1 July 2023 to 30 June 2024 is 366, as 2024 is a leap year, and a
    // same-day period gives 1.
    EXPECT_EQ(p.GetDays(), 366);
    EXPECT_DOUBLE_EQ(p.GetNotionalDaily(), 8);
    // The claimable rates are three quarters of the notional ones, matching the 25 private use.
    EXPECT_DOUBLE_EQ(p.GetClaimableDaily(), 6);
    EXPECT_DOUBLE_EQ(p.GetNotionalMonthly(), 240);
    EXPECT_DOUBLE_EQ(p.GetClaimableMonthly(), 180);

    list.AddPeriod(kTransactionDepreciation, 3, Ymd(2024, 6, 30), Ymd(2024, 6, 30), 0, M("540"),
                   M("432"), Money(), Money(), 0, 0, 0.8, M("25"), 0, false);
    EXPECT_EQ(list[1].GetDays(), 1);
    // Clear empties the list so it can be refilled.
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
}

}  // namespace
}  // namespace quillfen

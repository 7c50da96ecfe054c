// The cost figures of an asset: cost net of tax, goods and services tax that can and
// cannot be claimed, and the car cost limit.

#include <gtest/gtest.h>

#include "unit/model/asset_fixture.h"

namespace quillfen {
namespace {

using test::Amount;
using test::D;

struct CostCase {
    const char* name;
    int64_t group;
    Date purchased;
    const char* displayed;
    const char* tax_code;
    bool inclusive;
    double private_use;
    bool commercial;
    // Expected.
    const char* cost;
    const char* gst;
    const char* lct;
    const char* rebate;
    const char* unclaimable;
    const char* cost_limit;
    const char* inclusive_cost;
};

class AssetCostTest : public test::AssetFileTest {};

TEST_F(AssetCostTest, CostTaxAndCarLimit) {
    const CostCase cases[] = {
        // A car of 2023-24 for $88,000 with GST and luxury car tax: the threshold is
        // $76,950, so the exclusive price is (69,954.55 x 33 % + 88,000) / 1.43; the
        // claim stops at the GST in the car limit of $68,108: 68,108 - 61,916.36.
        {"luxury car", test::kMotorVehicles, D(2023, 10, 2), "88000", "CAR", true, 0, false,
         "77681.82", "7768.18", "2550", "6191.64", "1576.54", "68108", "88000"},
        // The same car under a plain GST code: all its GST is claimed; the cost limit
        // still caps depreciation.
        {"car with GST code", test::kMotorVehicles, D(2023, 10, 2), "88000", "GST", true, 0, false,
         "80000", "8000", "0", "8000", "0", "68108", "88000"},
        // Private use takes its share of the claim.
        {"car with private use", test::kMotorVehicles, D(2023, 10, 2), "88000", "CAR", true, 30,
         false, "77681.82", "7768.18", "2550", "5437.73", "2330.45", "68108", "88000"},
        // A commercial vehicle has no car limit.
        {"commercial vehicle", test::kMotorVehicles, D(2023, 10, 2), "88000", "CAR", true, 0, true,
         "77681.82", "7768.18", "2550", "7768.18", "0", "77681.82", "88000"},
        // A car under the limit is not capped.
        {"small car", test::kMotorVehicles, D(2023, 10, 2), "33000", "GST", true, 0, false, "30000",
         "3000", "0", "3000", "0", "30000", "33000"},
        {"office, exclusive", test::kOfficeEquipment, D(2023, 8, 1), "1000", "GST", false, 25,
         false, "1000", "100", "0", "75", "25", "1000", "1100"},
        // Before 1 July 2000 there is no GST: the cost is the price; the limit of the day
        // applies.
        {"car before GST", test::kMotorVehicles, D(1999, 5, 1), "60000", "GST", true, 0, false,
         "60000", "0", "0", "0", "0", "55134", "60000"},
    };
    for (const CostCase& c : cases) {
        SCOPED_TRACE(c.name);
        TAsset asset(file_);
        Enter(asset, c.group, "Asset", c.purchased, Amount(c.displayed), c.tax_code, c.inclusive);
        asset.fAsset_Private_Use = c.private_use;
        asset.fAsset_Vehicle_Commercial = c.commercial;
        asset.CalculateCost();
        EXPECT_EQ(asset.fAsset_Cost, Amount(c.cost));
        EXPECT_EQ(asset.fAssetNetCost, Amount(c.cost));
        EXPECT_EQ(asset.fTax.fGSTValue, Amount(c.gst));
        EXPECT_EQ(asset.fTax.fLCTValue, Amount(c.lct));
        EXPECT_EQ(asset.fGSTRebate, Amount(c.rebate));
        EXPECT_EQ(asset.fUnclaimableGST, Amount(c.unclaimable));
        EXPECT_EQ(asset.fAsset_Cost_Limit, Amount(c.cost_limit));
        EXPECT_EQ(asset.GetAsset_Cost_Inclusive(), Amount(c.inclusive_cost));
        EXPECT_EQ(asset.GetCost_Or_Cost_Limit(), std::min(Amount(c.cost), Amount(c.cost_limit)));
        EXPECT_TRUE(asset.fIsDirtyValues);
    }
}

// The figures are worked out again when the asset is loaded, and the car's cost
// limit is what the row keeps.
TEST_F(AssetCostTest, SavedCarKeepsItsFigures) {
    TAsset car(file_);
    Enter(car, test::kMotorVehicles, "Sedan", D(2023, 10, 2), Amount("88000"), "CAR", true);
    prompter_.Script({Prompter::Answer::Yes});  // accept the luxury car code
    const int64_t seq = Save(car);
    EXPECT_EQ(Db().LookupCurrency("SELECT Asset_Cost_Limit FROM tblAsset WHERE Asset_Seq = ?", seq),
              Amount("68108"));
    EXPECT_EQ(Db().LookupCurrency("SELECT Asset_Tax_Value FROM tblAsset WHERE Asset_Seq = ?", seq),
              Amount("10318.18"));
    TAsset loaded(file_);
    ASSERT_TRUE(loaded.LoadFromFile(seq));
    EXPECT_EQ(loaded.fGSTRebate, Amount("6191.64"));
    EXPECT_EQ(loaded.fAsset_Cost, Amount("77681.82"));
    EXPECT_NEAR(loaded.GetCostLimitToCost(), 68108.0 / 77681.82, 1e-12);
    EXPECT_EQ(loaded.GetAsset_Cost_IncGST(), Amount("85450"));
    EXPECT_FALSE(loaded.fIsDirtyValues);
}

}  // namespace
}  // namespace quillfen

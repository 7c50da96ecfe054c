// The year's depreciation the asset screen shows as a person types: worked out by the
// engine from the record in memory, which it leaves as it was.

#include <gtest/gtest.h>

#include "model/assets/asset_year_figures.h"
#include "unit/model/asset_fixture.h"

namespace quillfen {
namespace {

using test::Amount;
using test::D;
using test::Dollars;

class AssetYearFiguresTest : public test::AssetFileTest {};

TEST_F(AssetYearFiguresTest, TheYearsDepreciationOfTheRecordAsItStands) {
    // A copier of $1,100 with GST, in service 1 August 2023: 40 % diminishing value on
    // $1,000 for 335 of the year's 366 days is 366.1202 on each side.
    TAsset copier(file_);
    Enter(copier, test::kOfficeEquipment, "Copier", D(2023, 8, 1), Dollars(1'100), "GST", true);
    AssetYearFigures figures = AssetYearFiguresOf(copier);
    EXPECT_TRUE(figures.shown);
    EXPECT_EQ(figures.book_depreciation.ToFixedString(2), "366.12");
    EXPECT_EQ(figures.book_closing.ToFixedString(2), "633.88");
    EXPECT_EQ(figures.tax_depreciation.ToFixedString(2), "366.12");
    EXPECT_EQ(figures.tax_claimable.ToFixedString(2), "366.12");
    EXPECT_EQ(figures.tax_closing.ToFixedString(2), "633.88");
    // Nothing of it is written into the record.
    EXPECT_TRUE(copier.fAsset_Book_YTD.IsZero());
    EXPECT_TRUE(copier.fAsset_Tax_YTD.IsZero());

    // A sedan of $110,000 with GST and luxury car tax (cost 93,066.43), used privately
    // 20 %: 25 % diminishing value for 335 days is 21,295.94 on each side; of the tax,
    // only the car limit of $68,108 counts (15,584.83), and 80 % of that can be claimed.
    TAsset sedan(file_);
    Enter(sedan, test::kMotorVehicles, "Sedan", D(2023, 8, 1), Dollars(110'000), "CAR", true);
    sedan.fAsset_Private_Use = 20;
    sedan.CalculateCost();
    figures = AssetYearFiguresOf(sedan);
    EXPECT_TRUE(figures.shown);
    EXPECT_EQ(figures.book_depreciation.ToFixedString(2), "21295.94");
    EXPECT_EQ(figures.tax_depreciation.ToFixedString(2), "21295.94");
    EXPECT_EQ(figures.tax_claimable.ToFixedString(2), "12467.86");

    // Out of service, without a cost or a header: nothing to show.
    sedan.fAsset_In_Service = false;
    EXPECT_FALSE(AssetYearFiguresOf(sedan).shown);
    copier.fAsset_Cost_Displayed = Money();
    EXPECT_FALSE(AssetYearFiguresOf(copier).shown);
}

}  // namespace
}  // namespace quillfen

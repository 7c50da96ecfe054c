// Rolling a file through three year ends gives its assets the opening figures they get
// when entered directly in the third year with their history (the engine's prior-years
// rule), for assets outside pools and without revaluations.

#include <gtest/gtest.h>

#include "model/year_end/end_of_year_run.h"
#include "unit/model/run_fixture.h"

namespace quillfen::test {
namespace {

// Runs the end of year three times on a file holding three bought assets, then builds a fresh 2027
// file and enters the same assets there with their purchase dates. Six opening-figure columns are
// then compared between the two files to four decimal places. Bought gives each asset's
// description, group, whole-dollar cost and purchase date to both files. Each run must succeed and
// report the next year, 2025 to 2027, before any comparison.
struct Bought {
    const char* description;
    int64_t group;
    int64_t cost;
    Date purchased;
};

const Bought kAssets[] = {
    {"Desk", kOfficeEquipment, 10'000, Date::FromYMD(2023, 8, 1)},
    {"Van", kMotorVehicles, 45'000, Date::FromYMD(2022, 11, 15)},
    {"Laptop", kOfficeEquipment, 2'999, Date::FromYMD(2024, 2, 29)},
};

constexpr const char* kOpeningColumns[] = {
    "Asset_Book_Prior_Depn", "Asset_Book_OWDV",         "Asset_Tax_Prior_Depn",
    "Asset_Tax_OWDV",        "Asset_Tax_OWDV_Notional", "Asset_Tax_Prior_Claimable",
};

class EndOfYearRolloverTest : public RunFileTest {};

TEST_F(EndOfYearRolloverTest, ThreeYearEndsMatchEnteringTheAssetsInTheThirdYear) {
    for (const Bought& b : kAssets) {
        AddDepreciating(b.group, b.description, Dollars(b.cost), b.purchased);
    }
    // Each run loads the file's choices afresh and must land on the loop's year.
    for (int year = 2025; year <= 2027; ++year) {
        const EndOfYearResult result = RunEndOfYear(file_, LoadEndOfYearChoices(file_));
        ASSERT_TRUE(result.ok) << result.message;
        ASSERT_EQ(result.new_year, year);
    }

    TempFolder folder;
    RecordingPrompter prompter;
    CompanyFile direct(prompter);
    CreateCompanyFile(folder, direct, DefaultSettings(2027));
    for (const Bought& b : kAssets) {
        SCOPED_TRACE(b.description);
        TAsset asset(direct);
        asset.New();
        asset.fAsset_Description = b.description;
        asset.fAsset_Group_Seq = b.group;
        asset.fGroup.LoadFromFile(direct, b.group);
        // Group defaults are loaded before the dates and cost are set, and the cost is calculated
        // before both opening WDVs.
        asset.GetDepreciationDefaultsFromGroup();
        asset.fAsset_Date_Purchased = b.purchased;
        asset.fAsset_Date_Acquired = b.purchased;
        asset.fAsset_Date_Pooled = b.purchased;
        // The GST tax row is found by its code, so it is matched by code and not by its sequence
        // number.
        asset.fAsset_Tax_Seq =
            direct.Db().LookupInteger("SELECT Tax_Seq FROM tblTax WHERE Tax_Code = 'GST'");
        asset.fTax.LoadFromFile(direct, asset.fAsset_Tax_Seq);
        asset.fAsset_Cost_Displayed = Dollars(b.cost);
        asset.CalculateCost();
        asset.CalcBookOWDV();
        asset.CalcTaxOWDV();
        const RecordResult saved = asset.SaveToFile();
        ASSERT_TRUE(saved.ok) << saved.message;

        const int64_t rolled = Db().LookupInteger(
            "SELECT Asset_Seq FROM tblAsset WHERE Asset_Description = ?", b.description);
        // Prior tax depreciation must be above zero, so the column comparison is not between two
        // empty figures.
        EXPECT_GT(Column(rolled, "Asset_Tax_Prior_Depn"), Money());
        for (const char* column : kOpeningColumns) {
            const std::string sql =
                std::string("SELECT ") + column + " FROM tblAsset WHERE Asset_Seq = ?";
            // The rolled asset is found by description and the direct one by its saved sequence;
            // both figures are compared as fixed strings with four decimals.
            EXPECT_EQ(Db().LookupCurrency(sql, rolled).ToFixedString(4),
                      direct.Db().LookupCurrency(sql, saved.seq).ToFixedString(4))
                << column;
        }
    }
}

}  // namespace
}  // namespace quillfen::test

/*
 * Works out which controls the asset entry screen enables for one asset, from the asset record and
 * the open file's state (financial year start and pooling). AssetScreenControlsFor fills the
 * structure in steps: a header returns at once with only its flag set. Then come the group,
 * purchase date, cost and tax code controls, then the depreciation panel. Only an editable panel
 * goes on to the book and tax side controls and the pooling controls. SideControls applies one
 * rule to both sides.
 */
#include "model/assets/asset_screen_controls.h"

#include "common/limits.h"
#include "data/company_file.h"
#include "model/assets/asset.h"
#include "model/depreciation/depreciation_settings.h"

namespace quillfen {
namespace {

// Only these two methods take a rate or a life, so only they get the rate, life and opening
// balance controls.
bool DepreciatedByRateOrLife(int method) {
    return method == kMethodDiminishingValue || method == kMethodPrimeCost;
}

DepreciationSideControls SideControls(int method, int rate_type, bool acquired_earlier) {
    DepreciationSideControls side;
    // Any other method leaves all three controls off for that side.
    if (!DepreciatedByRateOrLife(method)) return side;
    side.rate = rate_type == kRateTypeRateEntered;
    side.life = rate_type == kRateTypeLifeEntered;
    side.opening_balance = acquired_earlier;
    return side;
}

}  // namespace

AssetScreenControls AssetScreenControlsFor(TAsset& asset) {
    AssetScreenControls c;
    if (asset.IsHeader()) {
        c.header = true;
        return c;
    }
    CompanyFile& file = asset.File();
    const CompanyFileState& state = file.State();
    const Date acquired = asset.fAsset_Date_Acquired;
    // A date not yet entered never counts as earlier. Opening balances and pooling both depend on
    // this flag.
    const bool acquired_earlier = acquired.IsEntered() && acquired < state.FinYearStart;

    // A copy in progress is also new, but it keeps its group, so it gets no group lookup.
    c.group = asset.fEditStatus == TEditStatus::esNew && !asset.fCopying;
    c.purchase_date = asset.fAsset_Can_Edit;
    c.cost = asset.fAsset_Can_Edit;
    // The tax code belongs to the tax era; the screen passes it the acquisition date
    // once there is one.
    const Date tax_date = acquired.IsEntered() ? acquired : asset.fAsset_Date_Purchased;
    c.tax_code = asset.fAsset_Can_Edit && InGSTEra(tax_date);

    // The panel stays None until the asset has a date, a nonzero displayed cost and is in service.
    if (acquired.IsEntered() && !asset.fAsset_Cost_Displayed.IsZero() && asset.fAsset_In_Service) {
        // Once it has transactions, the panel is read-only whatever the date.
        if ((asset.fAsset_Rolled && acquired_earlier) || asset.GetAssetHasTransactions()) {
            c.panel = DepreciationPanel::ReadOnly;
        } else {
            c.panel = DepreciationPanel::Editable;
        }
    }
    // For a None or ReadOnly panel, the book, tax and pooling controls all stay off.
    if (c.panel != DepreciationPanel::Editable) return c;

    c.book = SideControls(asset.fAsset_Book_Depreciation_Method, asset.fAsset_Book_Rate_Type,
                          acquired_earlier);
    c.tax = SideControls(asset.fAsset_Tax_Depreciation_Method, asset.fAsset_Tax_Rate_Type,
                         acquired_earlier);
    // The cost limit below the cost caps what can be claimed, the same as private use does.
    const bool car_limit_applies = asset.fAsset_Cost_Limit < asset.fAsset_Cost;
    c.tax_claimable = c.tax.opening_balance && (asset.fAsset_Private_Use > 0 || car_limit_applies);

    c.year_pooled = state.Pooling &&
                    asset.fAsset_Tax_Depreciation_Method == kMethodPooledLowValue &&
                    asset.fAsset_Cost == asset.fAsset_Cost_Limit &&
                    asset.fGroup.fGroup_Type != kGroupSoftware && acquired_earlier;
    if (c.year_pooled) {
        const int year_pooled = asset.GetYearPooled();
        const int start_year =
            static_cast<int>(file.LookupInteger("SELECT System_Pooling_Start_Year FROM tblSystem"));
        // The year pooled must be no earlier than the system's pooling start year or the year
        // acquired. For example, with a start year of 2010 and acquisition in 2012, a pool year of
        // 2011 fails.
        c.pooled_amount = year_pooled >= start_year && year_pooled >= asset.GetYearAcquired();
    }
    return c;
}

}  // namespace quillfen

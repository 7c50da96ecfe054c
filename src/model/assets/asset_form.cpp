/*
 * Works out which asset-screen fields are shown or editable for one asset, using the record, the
 * company file's year state and AssetScreenControlsFor. A header returns early with only header
 * and type_box set. For other assets, the general field flags come first, then InServiceFields,
 * and then, only when a depreciation panel is shown, each side's columns from SideFor, the
 * private-use and claimable flags, and the pooling flags. An asset counts as "acquired earlier"
 * when its acquisition date is entered and falls before FinYearStart; this decides the
 * prior-depreciation and opening-balance columns.
 */
#include "model/assets/asset_form.h"

#include "data/company_file.h"
#include "model/assets/asset.h"
#include "model/depreciation/depreciation_methods.h"
#include "model/depreciation/depreciation_settings.h"

namespace quillfen {
namespace {

// Diminishing value and prime cost are the only methods with a rate and a life.
bool DepreciatedByRateOrLife(int method) {
    return method == kMethodDiminishingValue || method == kMethodPrimeCost;
}

// For a rate-or-life method, only the figure that matches rate_type can be typed. Prior and
// opening columns appear only for assets acquired before the year. Non-depreciable shows only the
// opening balance, full depreciation shows prior and opening with neither editable, and any other
// method leaves every flag false.
AssetFormSide SideFor(int method, int rate_type, bool acquired_earlier, bool editable) {
    AssetFormSide side;
    if (DepreciatedByRateOrLife(method)) {
        side.rate_and_life = true;
        side.life_editable = editable && rate_type == kRateTypeLifeEntered;
        side.rate_editable = editable && rate_type == kRateTypeRateEntered;
        side.prior_shown = acquired_earlier;
        side.opening_shown = acquired_earlier;
        side.opening_editable = editable && acquired_earlier;
    } else if (method == kMethodNonDepreciable) {
        side.opening_shown = acquired_earlier;
    } else if (method == kMethodFullDepreciation) {
        side.prior_shown = acquired_earlier;
        side.opening_shown = acquired_earlier;
    }
    return side;
}

// "In Service" and the in-service date edit, by the asset's history.
void InServiceFields(TAsset& asset, AssetForm& form) {
    const CompanyFileState& state = asset.File().State();
    const Date acquired = asset.fAsset_Date_Acquired;
    bool read_only = false;
    bool date_edit = false;
    // The branches in order: an asset not yet rolled over follows Can_Edit; a rolled asset not in
    // service stays editable; one acquired before the year start is locked; one acquired before
    // the year end is locked once any transaction exists. Anything else, including an acquisition
    // date not entered, is editable with its date edit.
    if (!asset.fAsset_Rolled) {
        read_only = !asset.fAsset_Can_Edit;
        date_edit = asset.fAsset_In_Service && !read_only;
    } else if (!asset.fAsset_In_Service) {
        read_only = false;
        date_edit = false;
    } else if (acquired.IsEntered() && acquired < state.FinYearStart) {
        read_only = true;
        date_edit = false;
    } else if (acquired.IsEntered() && acquired < state.FinYearEnd) {
        read_only = AssetHasAnyTransaction(asset);
        date_edit = !read_only;
    } else {
        read_only = false;
        date_edit = true;
    }
    form.in_service_editable = !read_only;
    form.date_in_service_shown = asset.fAsset_In_Service;
    form.date_in_service_editable = date_edit;
}

}  // namespace

bool AssetHasAnyTransaction(TAsset& asset) {
    // An unsaved record, with Asset_Seq 0, has no transactions, so no query is run.
    if (asset.fAsset_Seq == 0) return false;
    return asset.File().LookupInteger(
               "SELECT COUNT(*) FROM tblTransaction WHERE Transaction_Asset_Seq = ?",
               asset.fAsset_Seq) > 0;
}

AssetForm AssetFormFor(TAsset& asset) {
    AssetForm form;
    // Set before the header return, so a new header also gets the type box.
    form.type_box = asset.fEditStatus == TEditStatus::esNew;
    if (asset.IsHeader()) {
        form.header = true;
        return form;
    }
    const CompanyFileState& state = asset.File().State();
    const AssetScreenControls controls = AssetScreenControlsFor(asset);
    const Date acquired = asset.fAsset_Date_Acquired;
    const bool acquired_earlier = acquired.IsEntered() && acquired < state.FinYearStart;

    form.group_lookup = controls.group;
    form.retain_shown = asset.fAsset_Written_Off;
    form.purchase_date_editable = asset.fAsset_Can_Edit;
    form.purchase_price_editable = asset.fAsset_Can_Edit;
    form.tax_code_editable = controls.tax_code;
    form.group_type_flags_editable = asset.fAsset_Can_Edit;
    InServiceFields(asset, form);

    form.panel = controls.panel;
    form.book_methods = OfferedBookMethods();
    form.tax_methods = asset.fDepreciationMethods;
    // With no panel, the book and tax sides, private use, claimable and pooling flags all stay
    // false.
    if (form.panel == DepreciationPanel::None) return form;

    const bool editable = form.panel == DepreciationPanel::Editable;
    const int tax_method = asset.fAsset_Tax_Depreciation_Method;
    form.book = SideFor(asset.fAsset_Book_Depreciation_Method, asset.fAsset_Book_Rate_Type,
                        acquired_earlier, editable);
    form.tax = SideFor(tax_method, asset.fAsset_Tax_Rate_Type, acquired_earlier, editable);
    // For example, a cost of 70000 against a limit of 60000 applies the limit. This also shows the
    // claimable figures for earlier assets and rules out pooling.
    const bool car_limit_applies = asset.fAsset_Cost_Limit < asset.fAsset_Cost;
    if (DepreciatedByRateOrLife(tax_method)) {
        form.private_use_shown = true;
        form.claimable_shown =
            acquired_earlier && (asset.fAsset_Private_Use > 0 || car_limit_applies);
    } else {
        form.private_use_shown =
            tax_method == kMethodPooledGeneral || tax_method == kMethodPooledLongLife;
    }

    const bool poolable =
        state.Pooling && !car_limit_applies && asset.fGroup.fGroup_Type != kGroupSoftware;
    form.year_pooled_shown = controls.year_pooled;
    form.pooled_amount_shown = controls.pooled_amount;
    // The low-value pool is taken as active while pooling is on.
    if (poolable && tax_method == kMethodDiminishingValue) {
        // An asset acquired earlier is compared on its tax opening value, and a new one on its
        // cost. For example, with a limit of 1000 and a new cost of 800, future pooling is not
        // shown.
        const Money pooling_limit = state.PoolingLimit;
        form.future_pooling_shown = acquired_earlier ? pooling_limit < asset.fAsset_Tax_OWDV
                                                     : pooling_limit < asset.fAsset_Cost;
    }
    return form;
}

}  // namespace quillfen

#pragma once
// What the asset entry screen shows for the current asset and what it lets the person
// change: the fields by kind and state, which depreciation panel, the columns of each
// side by its method, the pooling fields and the methods offered. The desktop draws
// it; the editor refuses a change to a field it does not offer.

#include <vector>

#include "model/assets/asset_screen_controls.h"

namespace quillfen {

class TAsset;

// One side (book or tax) of the depreciation panel.
struct AssetFormSide {
    bool rate_and_life = false;     // rate type, life, rate and calculated shown
    bool life_editable = false;     // the life is the figure entered
    bool rate_editable = false;     // the rate is the figure entered
    bool prior_shown = false;       // prior depreciation
    bool opening_shown = false;     // opening balance
    bool opening_editable = false;  // the opening balance can be typed
};

struct AssetForm {
    bool header = false;
    bool type_box = false;      // a new asset chooses its kind; otherwise the kind as text
    bool group_lookup = false;  // a new asset that is not a copy; otherwise the name as text
    bool retain_shown = false;  // "Retain After Rollover": written-off assets only
    bool purchase_date_editable = false;
    bool purchase_price_editable = false;
    bool tax_code_editable = false;
    bool in_service_editable = false;
    bool date_in_service_shown = false;      // "Date In Service:" and its text
    bool date_in_service_editable = false;   // the date edit itself
    bool group_type_flags_editable = false;  // building and vehicle check boxes
    DepreciationPanel panel = DepreciationPanel::None;
    AssetFormSide book;
    AssetFormSide tax;
    bool private_use_shown = false;
    bool claimable_shown = false;  // "Claimable:" and "Unclaimable:"
    bool year_pooled_shown = false;
    bool pooled_amount_shown = false;
    bool future_pooling_shown = false;
    std::vector<int> book_methods;  // offered, in order
    std::vector<int> tax_methods;   // offered, in order (the chosen one included)
};

// The screen's rules for the asset as it stands (SetFormVisible,
// SetDepreciationPanelVisible, SetBookDepreciationVisible, SetTaxDepreciationVisible,
// SetPoolingCaptionsAndVisible). The tax methods are the record's offered list.
AssetForm AssetFormFor(TAsset& asset);

// Whether the asset has any transaction at all (not only those after its acquisition).
bool AssetHasAnyTransaction(TAsset& asset);

}  // namespace quillfen

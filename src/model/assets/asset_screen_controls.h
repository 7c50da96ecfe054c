#pragma once
// Which controls the asset entry screen offers for an asset in its present state.
// The checks before saving skip what the screen does not offer, so the desktop
// screen and the command line, which both build this from the same record, run the
// same checks in the same order.

namespace quillfen {

class TAsset;

enum class DepreciationPanel {
    None,      // no acquisition date, no cost or not in service
    Editable,  // methods, rates, lives and opening balances can be entered
    ReadOnly,  // acquired in an earlier year by a rolled asset, or has transactions
};

// One side (book or tax) of the editable depreciation panel.
struct DepreciationSideControls {
    bool rate = false;             // the rate is the figure entered
    bool life = false;             // the life is the figure entered
    bool opening_balance = false;  // prior depreciation and opening balance
};

struct AssetScreenControls {
    bool header = false;  // a header shows only its ID, name, picture and notes
    bool group = false;   // the group lookup (a new asset that is not a copy)
    bool purchase_date = false;
    bool cost = false;  // the purchase price can be typed
    bool tax_code = false;
    bool in_service_date = false;
    DepreciationPanel panel = DepreciationPanel::None;
    DepreciationSideControls book;
    DepreciationSideControls tax;
    bool tax_claimable = false;  // "Claimable:" and "Unclaimable:"
    bool year_pooled = false;
    bool pooled_amount = false;
};

// The controls the screen shows for the asset, by the rules of the asset screen
// and the state of the open file.
AssetScreenControls AssetScreenControlsFor(TAsset& asset);

}  // namespace quillfen

#pragma once
// The "Asset Transaction" screen's rules without the window: one operation per field
// and per button, each running the screen's checks for it in order (their messages
// told through the file's prompter) and the recalculation that follows. The desktop
// window and the command line both drive it field by field in screen order: asset,
// type, date, amount, tax code, tax inclusive, the type's own fields, note, then
// "Journals" or "OK".
//
// A refused change leaves the transaction as it was and names the field to return to.

#include <cstdint>
#include <string>
#include <vector>

#include "common/date.h"
#include "common/money.h"
#include "model/balancing/balancing_charge_window.h"
#include "transactions/transaction.h"

namespace quillfen {

class CompanyFile;

enum class TransactionField {
    None,
    Asset,
    Type,
    Date,
    Amount,
    TaxCode,
    TaxInclusive,
    PrivateUse,
    BalancingOffset,
    Retain,
    Note,
    ToGroup,
};

struct TransactionOutcome {
    bool ok = true;
    std::string message;  // a refusal, or a notice when the change was taken
    TransactionField field = TransactionField::None;

    explicit operator bool() const { return ok; }
};

// The detail page shown for the chosen type.
enum class TransactionPage {
    None,
    Pooling,
    VoluntaryDisposal,
    InvoluntaryDisposal,
    PooledSale,
    WriteOff,
    Revaluation,
    CostAdjustment,
    PooledCostAdjustment,
    PrivateUseChange,
    TaxAdjustment,
    PoolAdjustment,
    FrozenValue,
};

// What the screen shows now: the asset, the offered types, the chosen type's page
// with its prompts, which parts are visible, and the values.
struct TransactionForm {
    // The asset.
    bool asset_chosen = false;
    std::string asset_id;
    std::string asset_name;
    Date purchased;
    Money cost;
    std::string asset_tax_code;
    double private_use = 0;

    // The type and its page.
    std::vector<TransactionTypeChoice> types;
    int type = -1;
    std::string type_name;
    TransactionPage page = TransactionPage::None;
    Date date;  // not entered until one is chosen
    bool date_read_only = false;
    bool amount_shown = false;
    std::string amount_prompt;
    Money amount;  // as typed

    // The tax entry.
    bool tax_shown = false;
    std::string tax_code;
    bool tax_inclusive = false;
    Money tax_amount;
    Money net_amount;

    // Book.
    Money book_wdv;
    Money book_gain_loss;

    // Tax.
    std::string disposal_wdv_label;
    Money disposal_wdv;
    bool adjusted_sale_shown = false;
    Money adjusted_sale;
    std::string unclaimable_label;
    std::string claimable_label;
    Money unclaimable;
    Money claimable;
    bool capital_gain_shown = false;
    Money capital_gain;

    // Pools.
    Money amount_pooled;  // assigning to the low-value pool
    bool pool_balances_shown = false;
    Money pool_opening_balance;
    Money pool_closing_balance;
    Money private_use_adjustment;  // of a pooled sale: without its sign

    // Involuntary disposal.
    bool balancing_offset_shown = false;
    bool balancing_offset = false;
    bool offset_panel_shown = false;
    Money this_year_relief;
    Money next_year_relief;
    Money claimable_after_offset;

    // Cost adjustments: the figures before beside the new ones.
    Money sec_cost;
    Money sec_owdv;
    Money sec_ytd;
    Money new_cost;
    Money new_owdv;

    // Tax adjustment.
    Money tax_owdv;
    Money adjustments_ytd;
    Money this_adjustment;
    Money new_tax_owdv;

    // Change of private use.
    double new_private_use = 0;
    bool private_use_change_shown = false;
    double private_use_change = 0;
    Money private_use_change_adjustment;

    bool retain = false;
    std::string note;
    std::string to_group_name;
};

class TransactionEntry {
  public:
    explicit TransactionEntry(CompanyFile& file);

    TTransaction& Transaction() { return transaction_; }
    const TTransaction& Transaction() const { return transaction_; }
    TransactionForm Form() const;

    // The asset by its ID. Loads it, refuses an asset that allows no transaction,
    // offers its types and shows the first; a building is taken with a notice.
    TransactionOutcome SetAsset(const std::string& asset_id);
    // A type by its exact name or its code, among those the asset offers.
    TransactionOutcome SetType(const std::string& name_or_code);
    TransactionOutcome SetDate(Date date);
    TransactionOutcome SetAmount(Money amount);
    // A GST code by its code.
    TransactionOutcome SetTaxCode(const std::string& code);
    TransactionOutcome SetTaxInclusive(bool inclusive);
    TransactionOutcome SetNewPrivateUse(double percent);
    TransactionOutcome SetApplyBalancingCharge(bool apply);
    // The "Balancing Charge" window of the ticked offset: the disposal's gain and the
    // reliefs and allocation as they stand.
    BalancingChargeWindow OpenBalancingOffset();
    // The window's "&OK": its checks and allocation, then the two reliefs stored in the
    // transaction and the gain after offset worked out again.
    TransactionOutcome ConfirmBalancingOffset(BalancingChargeWindow& window);
    TransactionOutcome SetRetain(bool retain);
    TransactionOutcome SetNote(const std::string& note);
    // The group a change of asset group moves the asset into, by name.
    TransactionOutcome SetToGroup(const std::string& group_name);

    // The checks "OK" runs before posting, in order.
    TransactionOutcome CheckBeforePosting();
    // "Journals": the first three checks (and a group change's two), then the
    // journals the posting would write, into the preview table only.
    TransactionOutcome Preview();
    // "OK": every check, then the posting (a change of group with its two children).
    TransactionOutcome Ok();

  private:
    TransactionOutcome Refuse(std::string message, TransactionField field);
    TransactionOutcome CheckChosen();
    TransactionOutcome CheckGroupChange();
    // Depreciation and amounts again after a change of type, date, amount or code.
    void Recalculate();
    bool TaxShown() const;
    bool HasAmount() const;

    CompanyFile* file_;
    TTransaction transaction_;
    bool asset_chosen_ = false;
    std::vector<TransactionTypeChoice> types_;
};

}  // namespace quillfen

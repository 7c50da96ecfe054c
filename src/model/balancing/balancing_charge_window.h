#pragma once
// The "Balancing Charge" window's rules without the window: the disposed asset's
// gain, the amount to offset, one grid row per receiving asset, the checks on choosing
// an asset and on "OK", and the allocation OK leaves in tblBalanceEntry. It serves
// both uses: offsetting the gain of a disposal being entered, and settling a charge
// left pending by an earlier disposal.
//
// Questions and refusals go through the file's prompter; a refusal also comes back
// in the outcome with the row or field to return to.

#include <cstdint>
#include <string>
#include <vector>

#include "common/date.h"
#include "common/money.h"

namespace quillfen {

class CompanyFile;

// The disposal whose gain is offset.
struct BalancingChargeSubject {
    int64_t sold_seq = 0;
    std::string sold_id;  // formatted
    std::string description;
    int transaction_type = 0;  // 3 or 4
    Date transaction_date;     // of the disposal
    Money gain;                // the assessable gain, or the pending amount when settling
    bool settling = false;
    Date due_date;  // shown only when settling
};

struct BalancingChargeRow {
    int64_t asset_seq = 0;  // 0: an empty row
    std::string asset_id;   // formatted
    std::string description;
    Date acquired;
    Money cost;
    Money tax_owdv;
    Money received;  // offsets the asset already received (0 or negative)
    Money charge;    // the charge value allocated to it
};

struct BalancingChargeTotals {
    Money allowed;            // "Total allowed Charge Value of selected Assets:"
    Money this_year;          // "Amount to Offset This Year:"
    Money next_year;          // "Amount to Offset Next Year:"
    Money gain_after_offset;  // "Assessable Gain After Offset:"
};

// What the checks on a receiving asset read of it, besides its row.
struct ReceivingAssetFacts {
    int tax_method = 0;
    bool sold = false;
    bool written_off = false;
    bool pooled = false;
    double private_use = 0;
};

enum class BalancingChargeField { None, AmountToOffset, Grid };

struct BalancingChargeOutcome {
    bool ok = true;
    std::string message;
    BalancingChargeField field = BalancingChargeField::None;
    int row = -1;
    // The typed ID named no asset: the asset pick list should open for the row.
    bool pick_asset = false;

    explicit operator bool() const { return ok; }
};

class BalancingChargeWindow {
  public:
    // For a disposal being entered: the allocation last confirmed for it (the rows of
    // tblBalanceEntry) and an empty row; the amount to offset is the two reliefs.
    static BalancingChargeWindow ForDisposal(CompanyFile& file, BalancingChargeSubject subject,
                                             Money this_year_relief, Money next_year_relief);
    // To settle a pending charge: the whole pending amount to offset, one empty row.
    static BalancingChargeWindow ForSettling(CompanyFile& file, BalancingChargeSubject subject);

    const BalancingChargeSubject& Subject() const { return subject_; }
    const std::vector<BalancingChargeRow>& Rows() const { return rows_; }
    Money AmountToOffset() const { return amount_to_offset_; }
    // A large business has its charge values worked out; others type them.
    bool ChargesComputed() const { return large_business_; }
    BalancingChargeTotals Totals() const;
    // The opening tax value (acquired before the year) or the cost, plus the
    // (negative) offsets already received.
    Money AllowedCharge(const BalancingChargeRow& row) const;

    // Leaving "Amount to Offset:".
    BalancingChargeOutcome SetAmountToOffset(Money amount);
    // Leaving a row with a typed asset ID: the asset must pass the checks in order.
    BalancingChargeOutcome ChooseAsset(int row, const std::string& typed_id);
    // The asset picked from the list for the row.
    BalancingChargeOutcome ChooseAssetSeq(int row, int64_t asset_seq);
    // A typed charge value (not for a large business, whose values are worked out).
    BalancingChargeOutcome SetChargeValue(int row, Money value);
    // What opening the editor on a row's "Charge Value" proposes: the row's value, or
    // for 0 its opening tax value or cost, capped at what is still to allocate.
    Money ProposedChargeValue(int row) const;
    // Adds an empty row at the end unless the last row is empty already.
    void AddEmptyRow();
    // "&Delete": the row goes (the only row is cleared instead).
    void DeleteRow(int row);

    // OK's checks, without writing anything.
    BalancingChargeOutcome Check() const;
    // "&OK": the checks, then tblBalanceEntry holds one row per chosen asset, amount
    // negated. Writes inside the caller's database transaction; throws on a failure.
    BalancingChargeOutcome Ok();

  private:
    BalancingChargeWindow(CompanyFile& file, BalancingChargeSubject subject);
    BalancingChargeOutcome Refuse(std::string message, BalancingChargeField field, int row,
                                  bool tell = true) const;
    // The checks a receiving asset must pass, in order, with the question on its
    // acquisition date.
    BalancingChargeOutcome CheckReceivingAsset(int row, int64_t asset_seq,
                                               const ReceivingAssetFacts& facts, Date acquired);
    bool ValidRow(int row) const { return row >= 0 && row < static_cast<int>(rows_.size()); }
    Money ChargeTotal() const;
    // The large business's split of the amount to offset by cost.
    void ComputeCharges();

    CompanyFile* file_;
    BalancingChargeSubject subject_;
    bool large_business_ = false;
    Date year_start_;
    Money amount_to_offset_;
    std::vector<BalancingChargeRow> rows_;
};

}  // namespace quillfen

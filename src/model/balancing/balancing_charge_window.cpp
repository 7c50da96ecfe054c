/*
 * Holds the balancing charge window's state and rules: a disposal whose gain is offset, an amount
 * to offset, and grid rows that each name a receiving asset and the charge it takes. The two
 * factories fill the rows, either from the saved allocation in tblBalanceEntry or with a single
 * empty row. Each edit method validates through Refuse, which tells the prompter and also returns
 * the outcome. For a large business, each change of amount, chosen asset or deleted row reruns
 * ComputeCharges, so charge values follow costs; other businesses type them. Check holds OK's
 * rules, and Ok rewrites tblBalanceEntry with the charges negated, which ForDisposal negates back
 * when it reads them.
 */
#include "model/balancing/balancing_charge_window.h"

#include <algorithm>
#include <utility>

#include "common/display_format.h"
#include "data/asset_id.h"
#include "data/company_file.h"
#include "model/assets/history.h"
#include "model/depreciation/depreciation_settings.h"

namespace quillfen {
namespace {

// IDs and descriptions read from tblAsset are cut to these many characters before they go into a
// row.
constexpr size_t kIdLength = 10;
constexpr size_t kDescriptionLength = 50;

// Used both as the question and, when the person declines, as the message of the silent refusal.
constexpr const char* kOutsideScope =
    "The acquisition date of the asset selected to offset the balancing charge is outside the "
    "scope of the rule applicable.  Do you still want to continue?";

// An asset read for a row: the row to show, plus what only the checks need.
struct Candidate {
    BalancingChargeRow row;
    ReceivingAssetFacts facts;
};

// Returns false when tblAsset has no row with that key. `received` is the sum of the tblBalance
// amounts already on the asset, and the charge is left to the caller.
bool ReadCandidate(sql::Database& db, int64_t asset_seq, Candidate& out) {
    auto st = db.Prepare(
        "SELECT Asset_ID, Asset_Description, Asset_Date_Acquired, Asset_Cost, Asset_Tax_OWDV, "
        "Asset_Tax_Depreciation_Method, Asset_Sold, Asset_Written_Off, Asset_Pooled, "
        "Asset_Private_Use FROM tblAsset WHERE Asset_Seq = ?",
        asset_seq);
    if (!st.Step()) return false;
    out.row.asset_seq = asset_seq;
    out.row.asset_id = CutToCharacters(FormatAssetID(st.Text(0)), kIdLength);
    out.row.description = CutToCharacters(st.Text(1), kDescriptionLength);
    out.row.acquired = st.GetDate(2);
    out.row.cost = st.GetMoney(3);
    out.row.tax_owdv = st.GetMoney(4);
    out.facts.tax_method = static_cast<int>(st.Int(5));
    out.facts.sold = st.GetBool(6);
    out.facts.written_off = st.GetBool(7);
    out.facts.pooled = st.GetBool(8);
    out.facts.private_use = st.Real(9);
    out.row.received = db.LookupCurrency(
        "SELECT SUM(Balance_Amount) FROM tblBalance WHERE Balance_Asset_Seq = ?", asset_seq);
    return true;
}

}  // namespace

// The large-business flag and the year start are copied here, so later changes to the file's state
// don't reach an open window.
BalancingChargeWindow::BalancingChargeWindow(CompanyFile& file, BalancingChargeSubject subject)
    : file_(&file),
      subject_(std::move(subject)),
      large_business_(file.State().IsLargeBusiness),
      year_start_(file.State().FinYearStart) {}

BalancingChargeWindow BalancingChargeWindow::ForDisposal(CompanyFile& file,
                                                         BalancingChargeSubject subject,
                                                         Money this_year_relief,
                                                         Money next_year_relief) {
    // The two reliefs together become the amount to offset, and the saved rows come back in
    // Balance_Seq order.
    subject.settling = false;
    BalancingChargeWindow window(file, std::move(subject));
    window.amount_to_offset_ = this_year_relief + next_year_relief;
    auto st = file.Db().Prepare(
        "SELECT BalanceEntry_Asset_Seq, BalanceEntry_Asset_ID, BalanceEntry_Asset_Description, "
        "BalanceEntry_Asset_Date_Acquired, BalanceEntry_Cost, BalanceEntry_OWDV, "
        "BalanceEntry_Balance_Allocated, BalanceEntry_Amount FROM tblBalanceEntry "
        "ORDER BY BalanceEntry_Balance_Seq");
    while (st.Step()) {
        BalancingChargeRow row;
        row.asset_seq = st.Int(0);
        row.asset_id = st.Text(1);
        row.description = CutToCharacters(st.Text(2), kDescriptionLength);
        row.acquired = st.GetDate(3);
        row.cost = st.GetMoney(4);
        row.tax_owdv = st.GetMoney(5);
        row.received = st.GetMoney(6);
        // tblBalanceEntry holds each charge negated (see Ok), so the sign is flipped back.
        row.charge = -st.GetMoney(7);
        window.rows_.push_back(row);
    }
    // The trailing empty row is where a further asset can be typed.
    window.rows_.emplace_back();
    // For a large business the saved charges are replaced by the cost split of the current amount.
    if (window.large_business_) window.ComputeCharges();
    return window;
}

BalancingChargeWindow BalancingChargeWindow::ForSettling(CompanyFile& file,
                                                         BalancingChargeSubject subject) {
    subject.settling = true;
    BalancingChargeWindow window(file, std::move(subject));
    // Settling starts by offering the whole pending amount; SetAmountToOffset may lower it.
    window.amount_to_offset_ = window.subject_.gain;
    window.rows_.emplace_back();
    return window;
}

Money BalancingChargeWindow::AllowedCharge(const BalancingChargeRow& row) const {
    // Example: an asset acquired before the year start with a tax OWDV of 1,000 and offsets
    // received totalling -200 allows 800; an asset acquired this year starts from its cost
    // instead.
    const Money base = row.acquired < year_start_ ? row.tax_owdv : row.cost;
    return base + row.received;
}

Money BalancingChargeWindow::ChargeTotal() const {
    Money total;
    // Empty rows are summed too, unlike in Totals' allowed figure.
    for (const BalancingChargeRow& row : rows_) total += row.charge;
    return total;
}

BalancingChargeTotals BalancingChargeWindow::Totals() const {
    BalancingChargeTotals totals;
    for (const BalancingChargeRow& row : rows_) {
        if (row.asset_seq != 0) totals.allowed += AllowedCharge(row);
    }
    totals.this_year = ChargeTotal();
    // Whatever of the amount to offset isn't allocated now is carried to next year. Example: gain
    // 5,000, amount 3,000 and charges 2,000 give 2,000 this year, 1,000 next year and a gain after
    // offset of 2,000.
    totals.next_year = amount_to_offset_ - totals.this_year;
    totals.gain_after_offset = subject_.gain - amount_to_offset_;
    return totals;
}

BalancingChargeOutcome BalancingChargeWindow::Refuse(std::string message,
                                                     BalancingChargeField field, int row,
                                                     bool tell) const {
    // With `tell` false the person has just answered a question or is about to get the pick list,
    // so nothing is shown.
    if (tell) file_->prompter().Inform(message);
    BalancingChargeOutcome outcome;
    outcome.ok = false;
    outcome.message = std::move(message);
    outcome.field = field;
    outcome.row = row;
    return outcome;
}

BalancingChargeOutcome BalancingChargeWindow::SetAmountToOffset(Money amount) {
    // Both checks run before the amount is stored, so a refused value leaves the previous amount
    // and charges in place.
    if (amount > subject_.gain) {
        return Refuse("Value of the offset cannot be greater than Assessible Gain",
                      BalancingChargeField::AmountToOffset, -1);
    }
    // A negative offset would add to the gain it is meant to reduce.
    if (amount < Money()) {
        return Refuse("Value of the offset cannot be negative.",
                      BalancingChargeField::AmountToOffset, -1);
    }
    amount_to_offset_ = amount;
    if (large_business_) ComputeCharges();
    return {};
}

BalancingChargeOutcome BalancingChargeWindow::ChooseAsset(int row, const std::string& typed_id) {
    if (!ValidRow(row)) return Refuse("There is no such row.", BalancingChargeField::Grid, row);
    // An ID that names no asset gives 0; that refusal stays silent and asks for the pick list
    // instead.
    const int64_t asset_seq = AssetSeqFromID(*file_, typed_id);
    if (asset_seq == 0) {
        BalancingChargeOutcome outcome = Refuse("There is no asset with the ID " + typed_id + ".",
                                                BalancingChargeField::Grid, row, false);
        outcome.pick_asset = true;
        return outcome;
    }
    return ChooseAssetSeq(row, asset_seq);
}

BalancingChargeOutcome BalancingChargeWindow::ChooseAssetSeq(int row, int64_t asset_seq) {
    if (!ValidRow(row)) return Refuse("There is no such row.", BalancingChargeField::Grid, row);
    Candidate c;
    if (!ReadCandidate(file_->Db(), asset_seq, c)) {
        return Refuse("There is no asset with the key " + std::to_string(asset_seq) + ".",
                      BalancingChargeField::Grid, row);
    }
    if (auto checked = CheckReceivingAsset(row, asset_seq, c.facts, c.row.acquired); !checked) {
        return checked;
    }

    // Choosing the same asset again keeps its charge; a different asset starts from 0, or from the
    // computed split for a large business.
    const Money charge = rows_[row].asset_seq == asset_seq ? rows_[row].charge : Money();
    rows_[row] = c.row;
    rows_[row].charge = charge;
    if (large_business_) ComputeCharges();
    return {};
}

// The first failing check wins, so this order fixes which message is shown: itself, already
// chosen, tax method, sold, written off, pooled, private use, then the checks that depend on the
// business and type.
BalancingChargeOutcome BalancingChargeWindow::CheckReceivingAsset(int row, int64_t asset_seq,
                                                                  const ReceivingAssetFacts& facts,
                                                                  Date acquired) {
    const auto refuse = [&](const char* message) {
        return Refuse(message, BalancingChargeField::Grid, row);
    };
    if (asset_seq == subject_.sold_seq) {
        return refuse("Cannot allocate asset balancing charge to itself.");
    }
    // The row being edited is skipped, so choosing its own asset again isn't taken as a duplicate.
    for (int other = 0; other < static_cast<int>(rows_.size()); ++other) {
        if (other != row && rows_[other].asset_seq == asset_seq) {
            return refuse("This Asset is already selected.");
        }
    }
    if (facts.tax_method == kMethodNonDepreciable) {
        return refuse("This Asset is non-depreciable and cannot be used for balancing charge.");
    }
    if (facts.tax_method == kMethodFullDepreciation) {
        return refuse(
            "This Asset is fully depreciated at purchase and cannot be used for balancing "
            "charge.");
    }
    if (facts.sold) {
        return refuse(
            "This Asset is already sold and cannot be used to offset the balancing charge.");
    }
    if (facts.written_off) {
        return refuse("This Asset is written off and cannot be used for balancing charge.");
    }
    if (facts.pooled) {
        return refuse("This Asset is pooled and cannot be used for balancing charge.");
    }
    if (facts.private_use > 0) {
        return refuse(
            "This asset has a private use component and cannot be used for balancing charge.");
    }
    // The question is asked only when DateAdd("y", 1, acquired) falls strictly before the disposal
    // date; a disposal on that date itself is in scope.
    const bool outside_scope = DateAdd("y", 1, acquired) < subject_.transaction_date;
    const auto ask_scope = [&]() -> BalancingChargeOutcome {
        // Declining gives a refusal that isn't shown again, since the person just answered;
        // accepting lets the asset through.
        if (outside_scope && !file_->prompter().Confirm(kOutsideScope)) {
            return Refuse(kOutsideScope, BalancingChargeField::Grid, row, false);
        }
        return {};
    };
    // A large business is asked about scope for any transaction type. Other businesses are asked
    // only for type 4, which also refuses an asset that already has tblBalance rows; any other
    // type skips both checks.
    if (large_business_) {
        if (auto asked = ask_scope(); !asked) return asked;
    } else if (subject_.transaction_type == 4) {
        if (file_->Db().LookupInteger("SELECT COUNT(*) FROM tblBalance WHERE Balance_Asset_Seq = ?",
                                      asset_seq) > 0) {
            return refuse("This Asset is already used for balancing charge.");
        }
        if (auto asked = ask_scope(); !asked) return asked;
    }
    return {};
}

BalancingChargeOutcome BalancingChargeWindow::SetChargeValue(int row, Money value) {
    if (!ValidRow(row)) return Refuse("There is no such row.", BalancingChargeField::Grid, row);
    // A large business's values come from ComputeCharges, so a typed one would be overwritten.
    // Other values are stored unchecked, and only Check judges them.
    if (large_business_) {
        return Refuse("The charge values of a large business are worked out from the costs.",
                      BalancingChargeField::Grid, row);
    }
    rows_[row].charge = value;
    return {};
}

Money BalancingChargeWindow::ProposedChargeValue(int row) const {
    if (!ValidRow(row)) return Money();
    const BalancingChargeRow& r = rows_[row];
    // A row that already holds a value, or is empty, proposes what it holds.
    if (!r.charge.IsZero() || r.asset_seq == 0) return r.charge;
    // Unlike AllowedCharge, this base ignores the offsets already received. Example: with an
    // amount of 3,000, 2,500 already allocated and a cost of 1,000, the proposal is 500.
    const Money value = r.acquired < year_start_ ? r.tax_owdv : r.cost;
    return std::min(value, amount_to_offset_ - ChargeTotal());
}

void BalancingChargeWindow::AddEmptyRow() {
    // Keeps at most one trailing empty row, so repeated calls don't pile them up.
    if (rows_.empty() || rows_.back().asset_seq != 0) rows_.emplace_back();
}

void BalancingChargeWindow::DeleteRow(int row) {
    if (!ValidRow(row)) return;
    // The grid always keeps a row: deleting the only one clears it instead.
    if (rows_.size() == 1) {
        rows_[0] = BalancingChargeRow();
    } else {
        rows_.erase(rows_.begin() + row);
    }
    if (large_business_) ComputeCharges();
}

// Splits the amount to offset across the chosen rows in proportion to cost. Example: an amount of
// 3,000 with costs of 4,000 and 2,000 gives 2,000 and 1,000, each then capped at its allowed
// charge. What a cap holds back isn't moved to other rows; it shows as next year's amount in
// Totals.
void BalancingChargeWindow::ComputeCharges() {
    Money costs;
    for (const BalancingChargeRow& row : rows_) {
        if (row.asset_seq != 0) costs += row.cost;
    }
    for (BalancingChargeRow& row : rows_) {
        // With no positive cost total there is nothing to divide by, so every charge is zeroed.
        if (row.asset_seq == 0 || costs <= Money()) {
            row.charge = Money();
            continue;
        }
        // Raw amounts are multiplied before dividing, in long double, so the fraction is kept
        // until rounding to cents.
        const long double share = static_cast<long double>(amount_to_offset_.Raw()) *
                                  static_cast<long double>(row.cost.Raw()) /
                                  static_cast<long double>(costs.Raw());
        row.charge = std::min(RoundToCents(Money::FromRawRounded(share)), AllowedCharge(row));
    }
    // Shares rounded up can together pass the amount to offset by a few cents, which OK
    // would refuse with no value the person could change: the last rows give them back.
    Money excess = ChargeTotal() - amount_to_offset_;
    // Working back from the last row, each row gives back at most its own charge and never drops
    // below 0, until the excess is gone.
    for (auto row = rows_.rbegin(); row != rows_.rend() && excess > Money(); ++row) {
        const Money back = std::min(excess, std::max(row->charge, Money()));
        row->charge -= back;
        excess -= back;
    }
}

// Returns the first rule broken, in this order; each refusal is also shown through the prompter.
BalancingChargeOutcome BalancingChargeWindow::Check() const {
    if (amount_to_offset_ > subject_.gain) {
        return Refuse("Value of the offset cannot be greater than Assessible Gain",
                      BalancingChargeField::AmountToOffset, -1);
    }
    // The total counts every row; this refusal points at the grid's first row.
    if (ChargeTotal() > amount_to_offset_) {
        return Refuse("Allocated Balancing Charge cannot be greater than Amount to Offset.",
                      BalancingChargeField::Grid, 0);
    }
    // Every chosen row carries a charge above 0 and within its allowed charge, whenever
    // the asset was acquired: an allocation outside those bounds would move value the
    // receiving asset cannot absorb.
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        const BalancingChargeRow& row = rows_[i];
        if (row.asset_seq == 0) continue;
        const std::string prefix = "Allocated Balancing Charge to asset: " + row.description;
        if (row.charge > AllowedCharge(row)) {
            return Refuse(prefix + " cannot be greater than Allowed Charge.",
                          BalancingChargeField::Grid, i);
        }
        if (row.charge < Money()) {
            return Refuse(prefix + " cannot be negative.", BalancingChargeField::Grid, i);
        }
        if (row.charge.IsZero()) {
            return Refuse(prefix + " must have a value.", BalancingChargeField::Grid, i);
        }
    }
    return {};
}

BalancingChargeOutcome BalancingChargeWindow::Ok() {
    // A failed check writes nothing.
    BalancingChargeOutcome checked = Check();
    if (!checked) return checked;
    sql::Database& db = file_->Db();
    // The previous allocation is replaced as a whole, so deleted rows leave no trace; empty rows
    // are skipped and each charge is stored negated.
    db.Execute("DELETE FROM tblBalanceEntry");
    for (const BalancingChargeRow& row : rows_) {
        if (row.asset_seq == 0) continue;
        db.Execute(
            "INSERT INTO tblBalanceEntry (BalanceEntry_Asset_Seq, BalanceEntry_Asset_ID, "
            "BalanceEntry_Asset_Description, BalanceEntry_Asset_Date_Acquired, BalanceEntry_Cost, "
            "BalanceEntry_OWDV, BalanceEntry_Balance_Allocated, BalanceEntry_Amount) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            row.asset_seq, row.asset_id, row.description, row.acquired, row.cost, row.tax_owdv,
            row.received, -row.charge);
    }
    return {};
}

}  // namespace quillfen

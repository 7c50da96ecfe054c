/*
 * Drives one TTransaction through the transaction entry form and reports back what the form should
 * show. SetAsset loads the asset and the types it offers; the other setters check one field each,
 * store it on the transaction and rerun the amount calculations, while CheckBeforePosting checks
 * the whole form before posting. Form reads the transaction, the asset and the file state into a
 * TransactionForm without writing anything. An asset must be chosen before a type is accepted, and
 * ConfirmBalancingOffset needs the offset ticked first through SetApplyBalancingCharge. Every
 * refusal is shown through the file's prompter and returned together with the field it concerns.
 */
#include "transactions/transaction_entry.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "common/countries.h"
#include "data/asset_id.h"
#include "data/company_file.h"
#include "model/depreciation/depreciation_settings.h"
#include "model/pools/pool_ledger.h"
#include "model/records/record_result.h"
#include "transactions/transaction_types.h"

namespace quillfen {

namespace {

// Tax fields show only for transactions dated on or after this date.
const Date kGSTStart = Date::FromYMD(2000, 7, 1);

constexpr const char* kBuildingNotice =
    "Calculation of a gain or loss on the sale of a building is beyond the scope of this "
    "program.\nTo determine the correct gain or loss on the sale of this building please "
    "contact your accountant.";
constexpr const char* kAdjustmentBelowZero =
    "The adjusment amount entered would leave the asset value at or less than 0, please "
    "correct the adjustment amount.\nTo dispose of the assets value, use a disposal or "
    "write-off transaction.";
constexpr const char* kAdjustmentOpeningBelowZero =
    "The adjusment amount entered would leave the asset opening value at or less than 0, "
    "please correct the adjustment amount.\nTo dispose of the assets value, use a disposal or "
    "write-off transaction.";

// A date counts as set only when entered and its serial is not zero.
bool IsSet(Date date) {
    return date.IsEntered() && date.Serial() != 0;
}

// The five disposal types; the last three are also the pooled sales below.
bool IsSale(int type) {
    return type == kTranVoluntaryDisposal || type == kTranInvoluntaryDisposal ||
           type == kTranLowValuePoolDisposal || type == kTranGeneralPoolDisposal ||
           type == kTranLongLifePoolDisposal;
}

bool IsPooledSale(int type) {
    return type == kTranLowValuePoolDisposal || type == kTranGeneralPoolDisposal ||
           type == kTranLongLifePoolDisposal;
}

// Types whose typed amount may not be negative.
bool RefusesNegativeAmount(int type) {
    return IsSale(type) || type == kTranRevalue || type == kTranPooledCostAdjustment;
}

// Types whose amount must be above zero before posting.
bool NeedsAmount(int type) {
    return IsSale(type) || type == kTranRevalue;
}

// Freeze, unfreeze and group change share the FrozenValue page; types not listed show no page.
TransactionPage PageOf(int type) {
    switch (type) {
        case kTranAssignLowValuePool: return TransactionPage::Pooling;
        case kTranVoluntaryDisposal: return TransactionPage::VoluntaryDisposal;
        case kTranInvoluntaryDisposal: return TransactionPage::InvoluntaryDisposal;
        case kTranLowValuePoolDisposal:
        case kTranGeneralPoolDisposal:
        case kTranLongLifePoolDisposal: return TransactionPage::PooledSale;
        case kTranWriteOff: return TransactionPage::WriteOff;
        case kTranRevalue: return TransactionPage::Revaluation;
        case kTranCostAdjustment: return TransactionPage::CostAdjustment;
        case kTranPooledCostAdjustment: return TransactionPage::PooledCostAdjustment;
        case kTranChangePrivateUse: return TransactionPage::PrivateUseChange;
        case kTranAdjustment: return TransactionPage::TaxAdjustment;
        case kTranPoolAdjustment: return TransactionPage::PoolAdjustment;
        case kTranFreeze:
        case kTranUnfreeze:
        case kTranChangeGroup: return TransactionPage::FrozenValue;
        default: return TransactionPage::None;
    }
}

// An empty prompt means the type takes no amount, and HasAmount and Form both rely on that. Cost
// adjustments reuse the cost adjustment type text with a colon added.
std::string AmountPrompt(int type) {
    if (IsSale(type)) return "Sale Amount:";
    switch (type) {
        case kTranRevalue: return "New Written Down Value:";
        case kTranCostAdjustment:
        case kTranPooledCostAdjustment: return TransactionTypeText(kTranCostAdjustment) + ":";
        case kTranAdjustment:
        case kTranPoolAdjustment: return "Adjustment Value:";
        default: return {};
    }
}

}  // namespace

// The form starts with a cleared transaction carrying the default tax code.
TransactionEntry::TransactionEntry(CompanyFile& file) : file_(&file), transaction_(file) {
    transaction_.Clear();
    transaction_.LoadDefaultTax();
}

// Shows the message, then returns a failed outcome holding the same message and the field it
// concerns.
TransactionOutcome TransactionEntry::Refuse(std::string message, TransactionField field) {
    file_->prompter().Inform(message);
    return {false, std::move(message), field};
}

// With a date set, all figures are recalculated for that date; otherwise only the sale and other
// amounts are. The asset, type and date setters call this, while the amount and tax setters run
// just the two calculations.
void TransactionEntry::Recalculate() {
    TTransaction& t = transaction_;
    t.SetFormVisible();
    if (IsSet(t.fTransactionDate)) {
        t.RecalculateAtDate();
    } else {
        t.CalculateSaleAmount();
        t.CalculateAllAmounts();
    }
}

// Needs a type that carries tax and a set date on or after kGSTStart; a date exactly on the start
// date shows tax.
bool TransactionEntry::TaxShown() const {
    const TTransaction& t = transaction_;
    return TTransaction::CarriesTax(t.fTransactionType) && IsSet(t.fTransactionDate) &&
           !(t.fTransactionDate < kGSTStart);
}

bool TransactionEntry::HasAmount() const {
    return !AmountPrompt(transaction_.fTransactionType).empty();
}

// ------------------------------------------------------------------ fields

TransactionOutcome TransactionEntry::SetAsset(const std::string& asset_id) {
    // The chosen flag and offered types are reset before the lookup, so any refusal below leaves
    // no asset chosen and no types to offer.
    TTransaction& t = transaction_;
    asset_chosen_ = false;
    types_.clear();
    const int64_t seq = AssetSeqFromID(*file_, asset_id);
    // An unknown ID, a failed load or a header asset all clear the transaction and reload the
    // default tax before refusing.
    if (seq == 0 || !t.LoadAsset(seq) || t.fAsset.IsHeader()) {
        t.Clear();
        t.LoadDefaultTax();
        return Refuse("There is no asset with the ID " + asset_id + ".", TransactionField::Asset);
    }
    t.LoadDefaultTax();
    t.fVerbose = true;
    if (!t.CanDoTransaction()) {
        // Told by CanDoTransaction; the asset stays loaded but offers nothing.
        return {false, t.ErrorMessage(), TransactionField::Asset};
    }
    asset_chosen_ = true;
    types_ = t.GetTransactionTypes();
    // Any earlier offset choice is dropped whenever the asset, type, date, amount or tax code
    // changes.
    t.fApplyBalancingCharge = false;
    Recalculate();
    // A building is still accepted: the notice is shown and returned with a successful outcome.
    if (t.fAsset.fGroup.fGroup_Type == kGroupBuildings) {
        file_->prompter().Inform(kBuildingNotice);
        return {true, kBuildingNotice, TransactionField::Asset};
    }
    return {};
}

TransactionOutcome TransactionEntry::SetType(const std::string& name_or_code) {
    // Tries the type's text first. If that gives 0 and the input is one to three digits, it is
    // read as a numeric code: "7" gives 7, while "1234" stays 0.
    int code = TransactionTypeFromText(name_or_code);
    if (code == 0 && !name_or_code.empty() &&
        name_or_code.find_first_not_of("0123456789") == std::string::npos &&
        name_or_code.size() < 4) {
        code = std::atoi(name_or_code.c_str());
    }
    bool offered = false;
    for (const TransactionTypeChoice& choice : types_) offered = offered || choice.code == code;
    // Checked before the offered test, so without an asset the message asks for an asset whatever
    // was typed.
    if (!asset_chosen_) return Refuse("Please select Asset.", TransactionField::Asset);
    if (!offered) {
        return Refuse("This asset does not allow the transaction \"" + name_or_code + "\".",
                      TransactionField::Type);
    }
    TTransaction& t = transaction_;
    t.fTransactionType = code;
    t.fApplyBalancingCharge = false;
    Recalculate();
    return {};
}

TransactionOutcome TransactionEntry::SetDate(Date date) {
    TTransaction& t = transaction_;
    // An unset date is ignored without any message.
    if (!IsSet(date)) return {};
    date = date.DateOnly();
    // For a fixed-date type, only the fixed date itself is accepted, and it changes nothing.
    if (TTransaction::HasFixedDate(t.fTransactionType)) {
        if (date == t.fTransactionDate) return {};
        return Refuse("The date of this transaction is fixed at " + t.fTransactionDate.ToDisplay() +
                          ".",
                      TransactionField::Date);
    }
    const CompanyFileState& state = file_->State();
    if (date < state.FinYearStart || state.FinYearEnd < date) {
        return Refuse("Transaction Date cannot be outside current financial year.",
                      TransactionField::Date);
    }
    if (date < t.fAsset.fAsset_Date_Purchased) {
        return Refuse("The Transaction Date cannot be earlier than the Acquisition date",
                      TransactionField::Date);
    }
    // An unchanged date skips the recalculation and keeps any balancing offset choice.
    if (date == t.fTransactionDate) return {};
    t.fTransactionDate = date;
    t.fApplyBalancingCharge = false;
    Recalculate();
    return {};
}

TransactionOutcome TransactionEntry::SetAmount(Money amount) {
    TTransaction& t = transaction_;
    if (!HasAmount()) {
        return Refuse("A " + TransactionTypeText(t.fTransactionType) + " transaction has no amount.",
                      TransactionField::Amount);
    }
    // Zero passes here; NeedsAmount refuses a zero sale or revaluation amount later, in
    // CheckBeforePosting.
    if (RefusesNegativeAmount(t.fTransactionType) && amount < Money()) {
        return Refuse("Transaction amount cannot have negative value.", TransactionField::Amount);
    }
    t.fTransactionAmountDisplayed = amount;
    t.fApplyBalancingCharge = false;
    t.CalculateSaleAmount();
    t.CalculateAllAmounts();
    return {};
}

TransactionOutcome TransactionEntry::SetTaxCode(const std::string& code) {
    TTransaction& t = transaction_;
    if (!TaxShown()) {
        return Refuse("This transaction carries no tax.", TransactionField::TaxCode);
    }
    // Only codes with Tax_Type 0 qualify; a missing code returns sequence 0 and is refused below.
    const int64_t seq = file_->LookupInteger(
        "SELECT Tax_Seq FROM tblTax WHERE Tax_Code = ? AND Tax_Type = 0", code);
    TTax tax;
    if (seq == 0 || !tax.LoadFromFile(*file_, seq)) {
        return Refuse("There is no GST tax code " + code + ".", TransactionField::TaxCode);
    }
    // A rate of -100 % would divide by zero; no negative rate makes sense on a sale.
    if (tax.fTax_Rate < 0) {
        return Refuse("The tax code " + code + " has a negative rate and cannot be used.",
                      TransactionField::TaxCode);
    }
    t.fTax = tax;
    t.fApplyBalancingCharge = false;
    t.CalculateSaleAmount();
    t.CalculateAllAmounts();
    return {};
}

// Unlike the other setters, changing inclusive does not drop a chosen balancing offset.
TransactionOutcome TransactionEntry::SetTaxInclusive(bool inclusive) {
    TTransaction& t = transaction_;
    if (!TaxShown()) {
        return Refuse("This transaction carries no tax.", TransactionField::TaxInclusive);
    }
    t.fTaxInclusive = inclusive;
    t.CalculateSaleAmount();
    t.CalculateAllAmounts();
    return {};
}

TransactionOutcome TransactionEntry::SetNewPrivateUse(double percent) {
    TTransaction& t = transaction_;
    if (t.fTransactionType != kTranChangePrivateUse) {
        return Refuse("Only a change of private use takes a new private use percentage.",
                      TransactionField::PrivateUse);
    }
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    // 100 is accepted and 100.5 is refused.
    if (!(percent >= 0 && percent <= 100)) {
        return Refuse("Please enter percentage value between 0% and 100%",
                      TransactionField::PrivateUse);
    }
    t.fNewPrivateUse = percent;
    t.CalculateAllAmounts();
    return {};
}

TransactionOutcome TransactionEntry::SetApplyBalancingCharge(bool apply) {
    TTransaction& t = transaction_;
    // Turning the offset off is always accepted; turning it on needs BalancingOffsetPossible.
    if (apply && !t.BalancingOffsetPossible()) {
        return Refuse("No balancing offset can be created for this transaction.",
                      TransactionField::BalancingOffset);
    }
    t.fApplyBalancingCharge = apply;
    t.CalculateAllAmounts();
    return {};
}

// The current relief figures are passed in, so the window opens with any allocation already
// confirmed.
BalancingChargeWindow TransactionEntry::OpenBalancingOffset() {
    const TTransaction& t = transaction_;
    BalancingChargeSubject subject;
    subject.sold_seq = t.fAsset.fAsset_Seq;
    subject.sold_id = t.fAsset.GetFormatted_Asset_ID();
    subject.description = t.fAsset.fAsset_Description;
    subject.transaction_type = t.fTransactionType;
    subject.transaction_date = t.fTransactionDate;
    subject.gain = t.fAssessableGain;
    return BalancingChargeWindow::ForDisposal(*file_, std::move(subject), t.fThisYearRelief,
                                              t.fNextYearRelief);
}

TransactionOutcome TransactionEntry::ConfirmBalancingOffset(BalancingChargeWindow& window) {
    TTransaction& t = transaction_;
    if (!t.fApplyBalancingCharge) {
        return Refuse("Tick \"Create Balancing Offset:\" before allocating the offset.",
                      TransactionField::BalancingOffset);
    }
    // A failed window check is returned with the window's message but is not shown through the
    // prompter here.
    const BalancingChargeOutcome confirmed = window.Ok();
    if (!confirmed) return {false, confirmed.message, TransactionField::BalancingOffset};
    const BalancingChargeTotals totals = window.Totals();
    t.fThisYearRelief = totals.this_year;
    t.fNextYearRelief = totals.next_year;
    // The gain left after relief; a gain of 10,000 with 3,000 this year and 2,000 next year leaves
    // 5,000.
    t.fAssessableGainNet = t.fAssessableGain - t.fThisYearRelief - t.fNextYearRelief;
    return {};
}

TransactionOutcome TransactionEntry::SetRetain(bool retain) {
    TTransaction& t = transaction_;
    if (t.fTransactionType != kTranWriteOff) {
        return Refuse("Only a write-off can be retained after rollover.", TransactionField::Retain);
    }
    t.fRetain = retain;
    return {};
}

TransactionOutcome TransactionEntry::SetNote(const std::string& note) {
    // The note is checked against the Transaction_Description column before it is stored.
    std::string refusal = TextRefusal("tblTransaction", "Transaction_Description", note);
    if (!refusal.empty()) return Refuse(std::move(refusal), TransactionField::Note);
    transaction_.fComment = note;
    return {};
}

TransactionOutcome TransactionEntry::SetToGroup(const std::string& group_name) {
    TTransaction& t = transaction_;
    if (t.fTransactionType != kTranChangeGroup) {
        return Refuse("Only a change of asset group takes a new group.", TransactionField::ToGroup);
    }
    // Group_Seq > 0 excludes groups with a zero or negative sequence; a missing name returns 0 and
    // is refused.
    const int64_t seq = file_->LookupInteger(
        "SELECT Group_Seq FROM tblGroup WHERE Group_Name = ? AND Group_Seq > 0", group_name);
    if (seq == 0) {
        return Refuse("There is no asset group " + group_name + ".", TransactionField::ToGroup);
    }
    t.fTransaction_To_Group_Seq = seq;
    // The name is stored as read back from the table for the sequence found.
    t.fTransaction_To_Group_Name =
        file_->LookupString("SELECT Group_Name FROM tblGroup WHERE Group_Seq = ?", seq);
    return {};
}

// ------------------------------------------------------------------ buttons

TransactionOutcome TransactionEntry::CheckChosen() {
    // Checked in form order: asset, then type, then date.
    const TTransaction& t = transaction_;
    if (!asset_chosen_) return Refuse("Please select Asset.", TransactionField::Asset);
    if (t.fTransactionType <= 0) {
        return Refuse("Please select the Transaction Type.", TransactionField::Type);
    }
    if (!IsSet(t.fTransactionDate)) {
        return Refuse("Please enter the Transaction Date.", TransactionField::Date);
    }
    return {};
}

TransactionOutcome TransactionEntry::CheckGroupChange() {
    const TTransaction& t = transaction_;
    if (t.fTransactionType != kTranChangeGroup) return {};
    if (t.fTransaction_To_Group_Seq == 0) {
        return Refuse("Select Asset Group.", TransactionField::ToGroup);
    }
    // Moving an asset to the group it is already in is refused.
    if (t.fTransaction_To_Group_Seq == t.fAsset.fAsset_Group_Seq) {
        return Refuse("The Asset is already in this Asset Group\nSelect different Asset Group.",
                      TransactionField::ToGroup);
    }
    return {};
}

// Runs CheckChosen first, then the date-order checks, the amount checks, the low-value disposal
// order and the group change. The first failure is shown and returned.
TransactionOutcome TransactionEntry::CheckBeforePosting() {
    if (TransactionOutcome chosen = CheckChosen(); !chosen) return chosen;
    TTransaction& t = transaction_;
    const int type = t.fTransactionType;
    const Date date = t.fTransactionDate;

    // Tax adjustments are ordered against the last tax transaction date, revaluations against the
    // last book date, and all other types against the last transaction date.
    if (type == kTranAdjustment) {
        if (date < t.fLastTransactionDateTax) {
            return Refuse(
                "There are other transactions affecting Tax past this date. Transactions must be "
                "processed in date order.",
                TransactionField::Date);
        }
    } else if (type == kTranRevalue) {
        if (date < t.fLastTransactionDateBook) {
            return Refuse(
                "There are other transactions affecting Book past this date. Transactions must "
                "be processed in date order.",
                TransactionField::Date);
        }
        // Counts type 7 rows for this asset on their latest date, and only when that date equals
        // the new date, so a same-day earlier revaluation is not caught if a later one exists.
        const int64_t same_day = file_->LookupInteger(
            "SELECT COUNT(*) FROM tblTransaction WHERE Transaction_Type = 7 "
            "AND Transaction_Asset_Seq = ? AND Transaction_Date = ("
            "SELECT MAX(Transaction_Date) FROM tblTransaction WHERE Transaction_Type = 7 "
            "AND Transaction_Asset_Seq = ?) AND Transaction_Date = ?",
            t.fAsset.fAsset_Seq, t.fAsset.fAsset_Seq, date);
        if (same_day > 0) {
            return Refuse("There is already revaluation transactions on this date.",
                          TransactionField::Date);
        }
    } else if (date < t.fLastTransactionDate) {
        return Refuse(
            "There are other transactions past this date. Transactions must be processed in date "
            "order.",
            TransactionField::Date);
    }

    if (NeedsAmount(type) && !(t.fTransactionAmountDisplayed > Money())) {
        return Refuse("Transaction amount must have a value.", TransactionField::Amount);
    }
    // A cost adjustment must leave both the book and tax new cost above zero. For an asset
    // acquired before the year start, both new opening written down values must be above zero too.
    if (type == kTranCostAdjustment) {
        if (!(t.fNewCostSEC > Money()) || !(t.fTaxNewCostSEC > Money())) {
            return Refuse(kAdjustmentBelowZero, TransactionField::Amount);
        }
        if (t.fAsset.fAsset_Date_Acquired < file_->State().FinYearStart &&
            (!(t.fBookNewOWDVSEC > Money()) || !(t.fTaxNewOWDVSEC > Money()))) {
            return Refuse(kAdjustmentOpeningBelowZero, TransactionField::Amount);
        }
    }
    if (type == kTranLowValuePoolDisposal && LowValueDisposalAfter(*file_, date)) {
        return Refuse(
            "A Pooled Asset Disposal exists after this transaction date.\nAll Disposals from Low "
            "Value Pool must be done in date order.",
            TransactionField::Date);
    }
    return CheckGroupChange();
}

// ------------------------------------------------------------------ what is shown

TransactionForm TransactionEntry::Form() const {
    // Builds the display snapshot only; it writes nothing and does no database lookups except the
    // asset's tax code.
    const TTransaction& t = transaction_;
    const TAsset& a = t.fAsset;
    const CompanyFileState& state = file_->State();
    const int type = t.fTransactionType;
    TransactionForm f;

    f.asset_chosen = asset_chosen_;
    // Asset details are filled only once an asset has loaded with a positive sequence.
    if (a.fAsset_Seq > 0) {
        f.asset_id = a.fAsset_ID;
        f.asset_name = a.fAsset_Description;
        f.purchased = a.fAsset_Date_Purchased;
        f.cost = a.fAsset_Cost;
        f.asset_tax_code = file_->LookupString("SELECT Tax_Code FROM tblTax WHERE Tax_Seq = ?",
                                               a.fAsset_Tax_Seq);
        f.private_use = a.fAsset_Private_Use;
    }

    f.types = types_;
    f.type = type;
    f.type_name = TransactionTypeText(type);
    // A date not chosen yet shows as an empty field.
    f.date = IsSet(t.fTransactionDate) ? t.fTransactionDate : Date::NotEntered();
    // No page shows until a date is set, whatever type is chosen.
    f.page = IsSet(t.fTransactionDate) ? PageOf(type) : TransactionPage::None;
    f.date_read_only = TTransaction::HasFixedDate(type);
    f.amount_prompt = AmountPrompt(type);
    f.amount_shown = !f.amount_prompt.empty();
    f.amount = t.fTransactionAmountDisplayed;

    f.tax_shown = TaxShown();
    f.tax_code = t.fTax.fTax_Code;
    f.tax_inclusive = t.fTaxInclusive;
    f.tax_amount = t.fTransactionTaxAmount;
    f.net_amount = t.fTransactionAmount;

    f.book_wdv = a.fAsset_Book_WDV;
    f.book_gain_loss = t.fBookGainLoss;

    // New Zealand files label the disposal value as cost or opening written value; all others as
    // tax written down value.
    f.disposal_wdv_label = state.CountryIndex == kCountryNewZealand ? "Cost / Open Written Value"
                                                                    : "Tax Written Down Value";
    f.disposal_wdv = t.DisposalWDV();
    f.adjusted_sale = t.fAdjustedSaleAmount;
    // Shown for every non-pooled sale, and for pooled sales only under SBE rules.
    f.adjusted_sale_shown = !IsPooledSale(type) || state.Regime.SBERules;
    if (type == kTranWriteOff) {
        f.unclaimable_label = "Unclaimable Loss:";
        f.claimable_label = "Claimable Loss:";
    } else {
        f.unclaimable_label = "Unclaimable Gain / Loss";
        f.claimable_label = "Claimable Gain / Loss";
    }
    // The part of the tax gain or loss that cannot be claimed; a tax gain of 1,500 with an
    // assessable gain of 1,000 leaves 500.
    f.unclaimable = t.fTaxGainLoss - t.fAssessableGain;
    f.claimable = t.fAssessableGain;
    // Hidden for general and long-life pool disposals; a low-value pool disposal shows it only
    // under SBE rules.
    f.capital_gain_shown = type != kTranGeneralPoolDisposal && type != kTranLongLifePoolDisposal &&
                           (type != kTranLowValuePoolDisposal || state.Regime.SBERules);
    f.capital_gain = t.fCapitalGain;

    // Cost less prior tax depreciation less the private share of the tax opening written down
    // value, rounded to cents. Cost 10,000, prior depreciation 4,000 and an opening value of 6,000
    // at 20% private use give 10,000 − 4,000 − 1,200 = 4,800.
    f.amount_pooled =
        a.fAsset_Cost - a.fAsset_Tax_Prior_Depn -
        RoundToCents(Money::FromRawRounded(static_cast<long double>(a.fAsset_Tax_OWDV.Raw()) *
                                           a.fAsset_Private_Use / 100.0L));
    f.pool_balances_shown = IsPooledSale(type) || type == kTranPooledCostAdjustment ||
                            type == kTranPoolAdjustment;
    f.pool_opening_balance = t.fPoolOpeningBalance;
    f.pool_closing_balance = t.fClosingBalance;
    // On pooled sales a negative private use adjustment is shown as positive; on other types its
    // sign is kept.
    f.private_use_adjustment =
        IsPooledSale(type) && t.fPrivateUseAdjustment < Money() ? -t.fPrivateUseAdjustment
                                                                : t.fPrivateUseAdjustment;

    f.balancing_offset_shown = t.BalancingOffsetPossible();
    f.balancing_offset = t.fApplyBalancingCharge;
    f.offset_panel_shown = f.balancing_offset_shown && t.fApplyBalancingCharge;
    f.this_year_relief = t.fThisYearRelief;
    f.next_year_relief = t.fNextYearRelief;
    f.claimable_after_offset = t.fAssessableGainNet;

    f.sec_cost = a.fAsset_Cost + a.fAsset_SEC;
    f.sec_owdv = a.fAsset_Book_OWDV;
    f.sec_ytd = a.fAsset_SEC_YTD;
    f.new_cost = t.fNewCostSEC;
    f.new_owdv = t.fBookNewOWDVSEC;

    f.tax_owdv = a.fAsset_Tax_OWDV;
    f.adjustments_ytd = a.fAsset_Adjustment_YTD;
    f.this_adjustment = t.fTransactionAmountDisplayed;
    f.new_tax_owdv = t.fTaxNewOWDVSEC;

    f.new_private_use = t.fNewPrivateUse;
    // The change panel shows for private use changes under STS. Its figures fill only when private
    // use history starts before the year and the new rate differs from the year-start rate by more
    // than 10 points: 30% against 45% shows them, 30% against 38% does not.
    if (type == kTranChangePrivateUse && state.STS) {
        const TPrivateUseList& list = a.fPrivateUseList;
        const bool history_before_year =
            !list.Items().empty() && list.Items().front().fPrivateUse_From < state.FinYearStart;
        const double against = list.GetChangeRate(state.FinYearStart);
        f.private_use_change_shown = true;
        if (history_before_year && std::fabs(t.fNewPrivateUse - against) > 10.0) {
            f.private_use_change = list.fNewPrivateUse.fPrivateUse_Change;
            f.private_use_change_adjustment = list.fNewPrivateUse.fPrivateUse_Adjustment;
        }
    }

    f.retain = t.fRetain;
    f.note = t.fComment;
    f.to_group_name = t.fTransaction_To_Group_Name;
    return f;
}

}  // namespace quillfen

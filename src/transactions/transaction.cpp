/*
 * Resets a TTransaction, loads an asset with its accounts and latest transaction dates, decides
 * whether a dated transaction is allowed and which types the asset offers, fixes the date and pool
 * balance of the chosen type, and reads a stored transaction back. LoadAsset always begins with
 * Clear, and LoadFromFile goes through LoadAsset, so every load starts from an emptied object.
 * CanDoTransaction and SetFormVisible read fTransactionDate and fTransactionType as the caller
 * left them. GetTransactionTypes sets fTransactionType to its first offer. RecalculateAtDate then
 * depreciates the asset and hands over to the amounts code.
 */
#include "transactions/transaction.h"

#include <algorithm>

#include "common/countries.h"
#include "data/company_file.h"
#include "model/depreciation/depreciation_settings.h"
#include "model/pools/pool_ledger.h"
#include "transactions/transaction_types.h"

namespace quillfen {

namespace {

// A transaction date counts as set once it is entered and not the zero day.
bool IsSet(Date date) {
    // A date stored as serial 0 counts as unset, and Clear resets every date to serial 0, so a
    // freshly cleared transaction has no date.
    return date.IsEntered() && date.Serial() != 0;
}

}  // namespace

// Only a pointer to the file is kept, so the CompanyFile must outlive this object.
TTransaction::TTransaction(CompanyFile& file) : fAsset(file), file_(&file) {}

void TTransaction::Clear() {
    fAsset.Clear();
    fSlots.Clear();
    fTransaction_Seq = 0;
    // -1 means no type chosen yet; GetTransactionTypes later sets 0 when it offers nothing.
    fTransactionType = -1;
    fComment.clear();
    fTransactionDate = Date::FromSerial(0);
    fTransactionAmountDisplayed = Money();
    fTransactionAmount = Money();
    fTransactionTaxAmount = Money();
    fTaxInclusive = false;
    fLastTransactionDate = Date::FromSerial(0);
    fLastTransactionDateBook = Date::FromSerial(0);
    fLastTransactionDateTax = Date::FromSerial(0);
    fPoolOpeningBalance = Money();
    fPoolAssetsPooled = Money();
    fPoolAdjustments = Money();
    fPoolDepreciation = Money();
    fPoolSales = Money();
    fSECValue = Money();
    fDepreciationSECValue = Money();
    fBookGainLoss = Money();
    fAdjustedSaleAmount = Money();
    fPrivateUseAdjustment = Money();
    fIndexedGain = Money();
    fClosingBalance = Money();
    fTaxGainLoss = Money();
    fAdditionalGain = Money();
    fAssessableGain = Money();
    fCapitalGain = Money();
    fApplyBalancingCharge = false;
    fThisYearRelief = Money();
    fNextYearRelief = Money();
    fAssessableGainNet = Money();
    fRetain = false;
    fNewCostSEC = Money();
    fBookNewOWDVSEC = Money();
    fTaxNewCostSEC = Money();
    fTaxNewOWDVSEC = Money();
    // Refusals are shown again after every Clear, whatever a caller set before.
    fVerbose = true;
    fError_Code = 0;
    fErrorMessage.clear();
    fTransaction_Parent_Seq = 0;
    fTransaction_From_Group_Seq = 0;
    fTransaction_To_Group_Seq = 0;
    fTransaction_To_Group_Name.clear();
    fNewPrivateUse = 0;
    fCurrentTransactionSeq = 0;
    // A file opened only to be read is never written.
    if (!file_->IsReadOnly()) file_->ExecuteSQL("DELETE FROM tblBalanceEntry");
}

bool TTransaction::LoadAsset(int64_t aAsset_Seq) {
    Clear();
    // When the asset cannot be loaded, the object stays cleared and the load reports false.
    if (!fAsset.LoadFromFileForTransaction(aAsset_Seq, true)) return false;
    // A database error while reading the accounts is not passed on: the slots are emptied and the
    // load still returns true.
    try {
        fSlots.LoadDefaultAccounts(file_->Db());
        fSlots.LoadGroupAccounts(file_->Db(), fAsset.fAsset_Group_Seq);
    } catch (const sql::SqlError&) {
        fSlots.Clear();
    }
    // The private-use percentage of a change starts at the asset's current value.
    fNewPrivateUse = fAsset.fAsset_Private_Use;
    // These queries filter on fAsset.fAsset_Seq, so they must run after the asset has loaded.
    fLastTransactionDate = GetLastTransactionDate();
    fLastTransactionDateBook = GetLastTransactionDateBook();
    fLastTransactionDateTax = GetLastTransactionDateTax();
    return true;
}

Date TTransaction::GetLastTransactionDate() {
    return file_->LookupDate(
        "SELECT MAX(Transaction_Date) FROM tblTransaction WHERE Transaction_Asset_Seq = ?",
        fAsset.fAsset_Seq);
}

Date TTransaction::GetLastTransactionDateBook() {
    return file_->LookupDate(
        "SELECT MAX(Transaction_Date) FROM tblTransaction WHERE Transaction_Type <> ? "
        "AND Transaction_Asset_Seq = ?",
        static_cast<int>(kTranAdjustment), fAsset.fAsset_Seq);
}

Date TTransaction::GetLastTransactionDateTax() {
    return file_->LookupDate(
        "SELECT MAX(Transaction_Date) FROM tblTransaction WHERE Transaction_Type <> ? "
        "AND Transaction_Asset_Seq = ?",
        static_cast<int>(kTranRevalue), fAsset.fAsset_Seq);
}

bool TTransaction::CanDoTransaction() {
    // Records the code and message, shows the message when fVerbose is set, and returns false, so
    // each check can return it directly.
    const auto refuse = [this](int code, const char* message) {
        fError_Code = code;
        fErrorMessage = message;
        if (fVerbose) file_->prompter().Inform(fErrorMessage);
        return false;
    };
    // Resetting first leaves code 0 and no message when every check passes.
    fError_Code = 0;
    fErrorMessage.clear();
    if (fAsset.fAsset_Sold) return refuse(kTranErrorSold, "This asset has been sold.");
    if (fAsset.fAsset_Written_Off) {
        return refuse(kTranErrorWrittenOff, "This asset has been written off.");
    }
    if (fAsset.fAsset_Deleted) return refuse(kTranErrorDeleted, "This asset has been deleted.");
    // Without a date, only the status checks apply. Otherwise the checks run in this order: before
    // purchase, before the latest transaction, outside the year. Each comparison is strict, so a
    // date equal to the latest transaction's is allowed.
    if (!IsSet(fTransactionDate)) return true;
    if (fTransactionDate < fAsset.fAsset_Date_Purchased) {
        return refuse(kTranErrorBeforePurchase,
                      "The transaction date cannot be earlier than the Acquisition date.");
    }
    if (fTransactionDate < fLastTransactionDate) {
        return refuse(kTranErrorNotLast,
                      "There are other transactions past this Date. Transactions must be "
                      "processed in date order.");
    }
    const CompanyFileState& state = file_->State();
    // Both ends of the financial year are allowed, because only dates strictly before the start or
    // strictly after the end are refused.
    if (fTransactionDate < state.FinYearStart || state.FinYearEnd < fTransactionDate) {
        return refuse(kTranErrorOutsideYear, "The date must be within the current Financial Year.");
    }
    return true;
}

std::vector<TransactionTypeChoice> TTransaction::GetTransactionTypes() {
    std::vector<TransactionTypeChoice> types;
    const auto offer = [&types](int code) { types.push_back({TransactionTypeText(code), code}); };
    const TAsset& a = fAsset;
    // With no asset loaded, the list is empty and the type becomes 0.
    if (a.fAsset_Seq <= 0) {
        fTransactionType = 0;
        return types;
    }
    const int tax_method = a.fAsset_Tax_Depreciation_Method;
    const int book_method = a.fAsset_Book_Depreciation_Method;
    const bool sbe_rules = file_->State().Regime.SBERules;
    // Counts this asset's stored type-41 rows. A group change is offered only while the count is
    // 0.
    const bool no_group_change_yet =
        file_->LookupInteger(
            "SELECT COUNT(*) FROM tblTransaction t WHERE t.Transaction_Type = 41 "
            "AND t.Transaction_Asset_Seq = ?",
            a.fAsset_Seq) == 0;

    // The pooled and unpooled in-service branches exclude each other, and offers appear in the
    // order they are pushed. Example: an in-service, unpooled, rolled, diminishing-value asset
    // under SBE rules, with no group change, gets voluntary disposal, involuntary disposal,
    // write-off, perhaps the low-value pool, revalue (unless its book method is full
    // depreciation), freeze or unfreeze, private-use change, cost adjustment, adjustment and group
    // change.
    if (a.fAsset_In_Service && a.fAsset_Pooled) {
        switch (a.fAsset_Pool_Type) {
            case kPoolGroupLongLife: offer(kTranLongLifePoolDisposal); break;
            case kPoolGroupGeneral: offer(kTranGeneralPoolDisposal); break;
            case kPoolGroupLowValue: offer(kTranLowValuePoolDisposal); break;
            default: break;
        }
        offer(kTranWriteOff);
        if (book_method != kMethodFullDepreciation) offer(kTranRevalue);
    }
    if (a.fAsset_In_Service && !a.fAsset_Pooled) {
        offer(kTranVoluntaryDisposal);
        if (tax_method != kMethodFullDepreciation) offer(kTranInvoluntaryDisposal);
        offer(kTranWriteOff);
        if (tax_method == kMethodDiminishingValue && file_->State().Pooling &&
            a.fAsset_Tax_OWDV < file_->State().PoolingLimit) {
            offer(kTranAssignLowValuePool);
        }
        if (book_method != kMethodFullDepreciation) offer(kTranRevalue);
        if (tax_method == kMethodDiminishingValue || tax_method == kMethodPrimeCost) {
            offer(fAsset.GetAssetIsFrozen() ? kTranUnfreeze : kTranFreeze);
        }
    }
    if (a.fAsset_In_Service && tax_method != kMethodFullDepreciation) {
        const bool small_business_pool =
            a.fAsset_Pool_Type == kPoolGroupGeneral || a.fAsset_Pool_Type == kPoolGroupLongLife;
        // A private-use change needs a rolled asset that is either unpooled or in the general or
        // long-life pool.
        if (a.fAsset_Rolled && (!a.fAsset_Pooled || small_business_pool)) {
            offer(kTranChangePrivateUse);
        }
        if (sbe_rules) {
            if (!a.fAsset_Pooled) {
                offer(kTranCostAdjustment);
                offer(kTranAdjustment);
            } else if (small_business_pool || a.fAsset_Pool_Type == kPoolGroupLowValue) {
                offer(kTranPooledCostAdjustment);
                if (a.fAsset_Rolled) offer(kTranPoolAdjustment);
            }
        }
    }
    if (a.fAsset_In_Service) {
        if (no_group_change_yet) offer(kTranChangeGroup);
    } else {
        // An asset not in service gets this fixed set whatever its methods or pool.
        offer(kTranVoluntaryDisposal);
        offer(kTranInvoluntaryDisposal);
        offer(kTranWriteOff);
        offer(kTranCostAdjustment);
        if (no_group_change_yet) offer(kTranChangeGroup);
    }
    // The first offer becomes the default type.
    fTransactionType = types.empty() ? 0 : types.front().code;
    return types;
}

// These six types are the ones whose date SetFormVisible assigns.
bool TTransaction::HasFixedDate(int type) {
    switch (type) {
        case kTranAssignLowValuePool:
        case kTranCostAdjustment:
        case kTranPooledCostAdjustment:
        case kTranChangePrivateUse:
        case kTranAdjustment:
        case kTranPoolAdjustment: return true;
        default: return false;
    }
}

void TTransaction::SetFormVisible() {
    const Date year_start = file_->State().FinYearStart;
    switch (fTransactionType) {
        case kTranAssignLowValuePool:
        case kTranCostAdjustment:
        case kTranPooledCostAdjustment:
        case kTranAdjustment:
        case kTranPoolAdjustment:
            // The later of the year start and the acquisition date. Example: with the year
            // starting 1 July, an asset acquired on 15 September of that year gets 15 September,
            // while one acquired before 1 July gets 1 July.
            fTransactionDate = year_start < fAsset.fAsset_Date_Acquired
                                   ? fAsset.fAsset_Date_Acquired
                                   : year_start;
            break;
        case kTranChangePrivateUse: fTransactionDate = year_start; break;
        default: break;
    }
    // A write-off carries no amount, whatever was typed.
    if (fTransactionType == kTranWriteOff) {
        fTransactionAmountDisplayed = Money();
        fTransactionAmount = Money();
    }
    switch (fTransactionType) {
        case kTranLowValuePoolDisposal:
        case kTranGeneralPoolDisposal:
        case kTranLongLifePoolDisposal:
        case kTranPooledCostAdjustment:
        // PoolOpeningBalance reads fTransactionDate, so the fixed date must be set above first;
        // pooled cost adjustments and pool adjustments depend on this.
        case kTranPoolAdjustment: fPoolOpeningBalance = PoolOpeningBalance(); break;
        default: break;
    }
    if (fTransactionType == kTranPoolAdjustment) {
        // Uses the values from the last CalculateAllAmounts. Example: an opening balance of 1,000,
        // an adjustment of 200 and depreciation of 30 give 1,170.
        fClosingBalance = fPoolOpeningBalance + fSECValue - fDepreciationSECValue;
    }
}

Money TTransaction::PoolOpeningBalance() {
    // The balance of the asset's pool at the transaction date.
    if (!IsSet(fTransactionDate)) return Money();
    return PoolBalanceAt(*file_, fAsset.fAsset_Pool_Type, fTransactionDate);
}

void TTransaction::RecalculateAtDate() {
    // The asset is depreciated first because the amounts read its book and tax values.
    // CalculateSaleAmount must run before CalculateAllAmounts, which reads the net and tax parts
    // it sets.
    if (!IsSet(fTransactionDate)) return;
    fAsset.CalcBookYTD(fTransactionDate);
    fAsset.CalcTaxYTD(fTransactionDate);
    CalculateSaleAmount();
    CalculateAllAmounts();
}

void TTransaction::LoadDefaultTax() {
    fTax.LoadFromFile(*file_, TaxSeqFromCode(*file_, "N-T"));
}

std::string TTransaction::Description() const {
    return fComment.empty() ? TransactionTypeText(fTransactionType) : fComment;
}

bool TTransaction::LoadFromFile(int64_t aTransaction_Seq) {
    try {
        auto row = file_->Db().Prepare(
            "SELECT Transaction_Asset_Seq, Transaction_Type, Transaction_Description, "
            "Transaction_Date, Transaction_Tax_Adjustment, Transaction_Sale_Amount, "
            "Transaction_Revalue, Transaction_Acq_Cost, Transaction_Tax_Amount, "
            "Transaction_Tax_Code, Transaction_Tax_Inclusive, Transaction_Book_Gain_Loss, "
            "Transaction_Tax_Adjusted_Sale_Amount, Transaction_Private_Use_Adjustment, "
            "Transaction_Tax_Adjusted_Additional_Gain, Transaction_Tax_Open_Pool_Balance, "
            "Transaction_Tax_Close_Pool_Balance, Transaction_Tax_Gain_Loss, "
            "Transaction_Tax_Additional_Gain_Loss, Transaction_Tax_Assessable_Gain, "
            "Transaction_Capital_Gain, Transaction_Tax_Balancing, "
            "Transaction_Tax_This_Year_Relief, Transaction_Tax_Next_Year_Relief, "
            "Transaction_Retain, Transaction_SEC_Value, Transaction_SEC_Depreciation, "
            "Transaction_SEC_New_Cost, Transaction_SEC_New_OWDV, Transaction_SEC_New_OAV, "
            "Transaction_Parent_Seq, Transaction_From_Group_Seq, Transaction_To_Group_Seq, "
            "Transaction_Private_Use_New "
            "FROM tblTransaction WHERE Transaction_Seq = ?",
            aTransaction_Seq);
        // No row means no such transaction. LoadAsset calls Clear, so every field below is
        // assigned after it.
        if (!row.Step()) return false;
        if (!LoadAsset(row.Int(0))) return false;
        // c walks the columns in SELECT order, starting after the asset number, so the reads below
        // must keep the same order as the query.
        int c = 1;
        fTransaction_Seq = aTransaction_Seq;
        fTransactionType = static_cast<int>(row.Int(c++));
        fComment = row.Text(c++);
        // A stored description equal to the type's name is kept as no comment; Description then
        // gives the name again.
        if (fComment == TransactionTypeText(fTransactionType)) fComment.clear();
        fTransactionDate = row.GetDate(c++);
        fTransactionAmountDisplayed = row.GetMoney(c++);
        const Money sale = row.GetMoney(c++);
        const Money revalue = row.GetMoney(c++);
        const Money acq_cost = row.GetMoney(c++);
        fTransactionTaxAmount = row.GetMoney(c++);
        const std::string tax_code = row.Text(c++);
        fTaxInclusive = row.GetBool(c++);
        fBookGainLoss = row.GetMoney(c++);
        fAdjustedSaleAmount = row.GetMoney(c++);
        fPrivateUseAdjustment = row.GetMoney(c++);
        fIndexedGain = row.GetMoney(c++);
        fPoolOpeningBalance = row.GetMoney(c++);
        fClosingBalance = row.GetMoney(c++);
        fTaxGainLoss = row.GetMoney(c++);
        fAdditionalGain = row.GetMoney(c++);
        fAssessableGain = row.GetMoney(c++);
        fCapitalGain = row.GetMoney(c++);
        fApplyBalancingCharge = row.GetBool(c++);
        fThisYearRelief = row.GetMoney(c++);
        fNextYearRelief = row.GetMoney(c++);
        fRetain = row.GetBool(c++);
        fSECValue = row.GetMoney(c++);
        fDepreciationSECValue = row.GetMoney(c++);
        fNewCostSEC = row.GetMoney(c++);
        // Only one new-cost column is stored, so book and tax share it.
        fTaxNewCostSEC = fNewCostSEC;
        // The new-OWDV column goes to book, and the new-OAV column goes to tax.
        fBookNewOWDVSEC = row.GetMoney(c++);
        fTaxNewOWDVSEC = row.GetMoney(c++);
        fTransaction_Parent_Seq = row.Int(c++);
        fTransaction_From_Group_Seq = row.Int(c++);
        fTransaction_To_Group_Seq = row.Int(c++);
        const double private_use_new = row.Real(c++);

        // The amount comes from the sale, revalue or acquisition-cost column, depending on the
        // type; other types keep the zero set by Clear.
        switch (fTransactionType) {
            case kTranVoluntaryDisposal:
            case kTranInvoluntaryDisposal: fTransactionAmount = sale; break;
            case kTranRevalue: fTransactionAmount = revalue; break;
            case kTranCostAdjustment:
            case kTranPooledCostAdjustment: fTransactionAmount = acq_cost; break;
            default: break;
        }
        // Only tax adjustments keep the typed amount in a column of its own; for the
        // other types it is the net amount with its tax when that was typed in.
        if (fTransactionAmountDisplayed.IsZero() && fTransactionType != kTranAdjustment) {
            // Example: a net amount of 1,000 with tax of 100 shows 1,100 when tax-inclusive and
            // 1,000 otherwise.
            fTransactionAmountDisplayed =
                fTaxInclusive ? fTransactionAmount + fTransactionTaxAmount : fTransactionAmount;
        }
        // The net gain is rebuilt only when the balancing charge applies; otherwise it stays at
        // zero. Example: 5,000 less relief of 1,000 this year and 2,000 next year leaves 2,000.
        if (fApplyBalancingCharge) {
            fAssessableGainNet = fAssessableGain - fThisYearRelief - fNextYearRelief;
        }
        // For other types, the new private use keeps the asset's percentage set by LoadAsset.
        if (fTransactionType == kTranChangePrivateUse) fNewPrivateUse = private_use_new;
        if (fTransaction_To_Group_Seq != 0) {
            fTransaction_To_Group_Name = file_->LookupString(
                "SELECT Group_Name FROM tblGroup WHERE Group_Seq = ?", fTransaction_To_Group_Seq);
        }
        // Clear does not reset fTax, so it is emptied here; an empty stored code leaves no tax
        // code.
        fTax.Clear();
        if (!tax_code.empty()) fTax.LoadFromFile(*file_, TaxSeqFromCode(*file_, tax_code));
    } catch (const sql::SqlError&) {
        // A database error gives false, even though the asset and some fields may already be
        // filled.
        return false;
    }
    return true;
}

}  // namespace quillfen

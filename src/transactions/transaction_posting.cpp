// Posting a transaction: its row, both journal sides with the history lines, the
// change of private use and the asset's own changes, written whole in one database
// transaction or not at all; the preview of its journals; the change of asset group
// with its two child transactions.

#include <string>
#include <utility>
#include <vector>

#include "data/asset_list_state.h"
#include "data/company_file.h"
#include "model/assets/history.h"
#include "model/depreciation/currency_round.h"
#include "model/depreciation/depreciation_settings.h"
#include "model/views/asset_list_tree.h"
#include "transactions/asset_group_move.h"
#include "transactions/pool_postings.h"
#include "transactions/posting_amounts.h"
#include "transactions/posting_text.h"
#include "transactions/transaction.h"
#include "transactions/transaction_types.h"

namespace quillfen {
namespace {

// Longest transaction description kept; a longer posted description is cut to this many characters
// before it is stored.
constexpr size_t kDescriptionLength = 50;

// The columns of a transaction row, by name (from the code, never from input).
class Columns {
  public:
    // Names and values are kept in step: the i-th name pairs with the i-th value, and Write binds
    // the values in that same order.
    template <typename T>
    void Add(const char* name, const T& value) {
        names_.push_back(name);
        values_.emplace_back(value);
    }

    // An INSERT of the named columns, or an UPDATE of the numbered row; the row's key.
    int64_t Write(sql::Database& db, int64_t transaction_seq) const {
        std::string sql;
        // A positive key updates that row; 0 (or below) inserts a new one.
        if (transaction_seq > 0) {
            sql = "UPDATE tblTransaction SET ";
            for (size_t i = 0; i < names_.size(); ++i) {
                // For columns A and B this builds "UPDATE tblTransaction SET A = ?, B = ? WHERE
                // Transaction_Seq = ?".
                sql += std::string(i == 0 ? "" : ", ") + names_[i] + " = ?";
            }
            sql += " WHERE Transaction_Seq = ?";
        } else {
            std::string names;
            std::string marks;
            for (size_t i = 0; i < names_.size(); ++i) {
                names += std::string(i == 0 ? "" : ", ") + names_[i];
                marks += i == 0 ? "?" : ", ?";
            }
            // For columns A and B this builds "INSERT INTO tblTransaction (A, B) VALUES (?, ?)".
            sql = "INSERT INTO tblTransaction (" + names + ") VALUES (" + marks + ")";
        }
        auto st = db.Prepare(sql);
        int index = 1;
        // Placeholders are numbered from 1, one per value in Add order.
        for (const sql::Value& value : values_) st.Bind(index++, value);
        // The key fills the last placeholder, the one after WHERE: with two columns it is bound at
        // index 3.
        if (transaction_seq > 0) st.Bind(index, transaction_seq);
        st.Execute();
        // On insert the new key comes from LastInsertRowId, read straight after Execute on the
        // same connection.
        return transaction_seq > 0 ? transaction_seq : db.LastInsertRowId();
    }

  private:
    std::vector<const char*> names_;
    std::vector<sql::Value> values_;
};

// Removes every row tied to one transaction in four tables; history rows are further narrowed to
// the given asset.
void DeleteTransactionAndRows(sql::Database& db, int64_t transaction_seq, int64_t asset_seq) {
    db.Execute("DELETE FROM tblJournal WHERE Journal_Transaction_Seq = ?", transaction_seq);
    db.Execute("DELETE FROM tblHistory WHERE History_Transaction_Seq = ? AND History_Asset_Seq = ?",
               transaction_seq, asset_seq);
    db.Execute("DELETE FROM tblTransaction WHERE Transaction_Seq = ?", transaction_seq);
    db.Execute("DELETE FROM tblPoolJournal WHERE PoolJournal_Transaction_Seq = ?",
               transaction_seq);
}

// The types after which fnUpdateAssetRecord refreshes the asset's row in the detail list: pooling
// into the low value pool, every kind of sale, and write-off.
bool ChangesListRow(int type) {
    switch (type) {
        case kTranAssignLowValuePool:
        case kTranVoluntaryDisposal:
        case kTranInvoluntaryDisposal:
        case kTranLowValuePoolDisposal:
        case kTranWriteOff:
        case kTranGeneralPoolDisposal:
        case kTranLongLifePoolDisposal:
            return true;
        default:
            return false;
    }
}

}  // namespace

// ------------------------------------------------------------------ the row

void TTransaction::fnCreateTransaction() {
    // Writes the transaction row for fAsset under fTransactionType. It inserts a new row when
    // fTransaction_Seq is 0 and updates that row otherwise, then puts the row's key in both
    // fTransaction_Seq and fCurrentTransactionSeq. fnSaveToFile and fnSaveGroupChange call it
    // inside their sql::Transaction, so a later failure also drops this row and any earlier rows
    // it deleted.
    sql::Database& db = File().Db();
    TAsset& a = fAsset;
    const int type = fTransactionType;
    // Holds the key being rewritten, or 0 for a new row, until Write returns the real key at the
    // end.
    fCurrentTransactionSeq = fTransaction_Seq;

    if (type == kTranChangePrivateUse) {
        // An asset carries one change of private use at a time: the new one replaces it.
        std::vector<int64_t> earlier;
        {
            // The row being rewritten is excluded, so an update of an existing change is not
            // deleted along with the older ones.
            auto st = db.Prepare(
                "SELECT Transaction_Seq FROM tblTransaction WHERE Transaction_Type = ? AND "
                "Transaction_Asset_Seq = ? AND Transaction_Seq <> ?",
                type, a.fAsset_Seq, fTransaction_Seq);
            while (st.Step()) earlier.push_back(st.Int(0));
        }
        // The keys are gathered first and the statement closed before any delete runs; each older
        // change loses its journal, history and pool journal rows as well.
        for (int64_t seq : earlier) DeleteTransactionAndRows(db, seq, a.fAsset_Seq);
        // The pool is worked out again only once, and only when something was removed.
        if (!earlier.empty()) RecalculatePoolAfterTransaction(File(), a.fAsset_Pool_Type);
    }

    // Only pooling into the low value pool uses this. It is cost, less prior tax depreciation,
    // less CentsOf applied to the opening tax value and the private-use percentage over 100 (25
    // becomes 0.25).
    Money pooled_amount;
    if (type == kTranAssignLowValuePool) {
        pooled_amount = a.fAsset_Cost - a.fAsset_Tax_Prior_Depn -
                        CentsOf(a.fAsset_Tax_OWDV, a.fAsset_Private_Use / 100.0L);
    }

    Columns c;
    const auto add = [&c](const char* column, const auto& value) { c.Add(column, value); };
    add("Transaction_Asset_Seq", a.fAsset_Seq);
    add("Transaction_Type", static_cast<int64_t>(type));
    // The description is cut to kDescriptionLength characters.
    add("Transaction_Description", CutToCharacters(PostedDescription(*this), kDescriptionLength));
    add("Transaction_Date", fTransactionDate);
    add("Transaction_Book_YTD", a.fAsset_Book_YTD);
    // A low value pool assignment stores a default Money as book value rather than the asset's.
    add("Transaction_Book_WDV", type == kTranAssignLowValuePool ? Money() : a.fAsset_Book_WDV);
    add("Transaction_Parent_Seq", fTransaction_Parent_Seq);
    // Only sales and the two cost adjustments carry tax code, inclusive flag and tax amount. A
    // change of private use reuses Transaction_Tax_Amount further down for its percentage change.
    switch (type) {
        case kTranVoluntaryDisposal:
        case kTranInvoluntaryDisposal:
        case kTranLowValuePoolDisposal:
        case kTranGeneralPoolDisposal:
        case kTranLongLifePoolDisposal:
        case kTranCostAdjustment:
        case kTranPooledCostAdjustment:
            add("Transaction_Tax_Code", fTax.fTax_Code);
            add("Transaction_Tax_Inclusive", fTaxInclusive);
            add("Transaction_Tax_Amount", fTransactionTaxAmount);
            break;
        default:
            break;
    }
    switch (type) {
        case kTranAssignLowValuePool:
        case kTranAssignGeneralPool:
        case kTranAssignLongLifePool:
        case kTranAssignSoftwarePool:
            // The low value pool is dated from the start of the financial year; the other pools
            // keep the asset's own date and amount pooled.
            add("Transaction_Date_Pooled", type == kTranAssignLowValuePool
                                               ? File().State().FinYearStart
                                               : a.fAsset_Date_Pooled);
            add("Transaction_Amount_Pooled",
                type == kTranAssignLowValuePool ? pooled_amount : a.fAsset_Amount_Pooled);
            break;
        case kTranVoluntaryDisposal:
        case kTranInvoluntaryDisposal:
            add("Transaction_Sale_Amount", fTransactionAmount);
            add("Transaction_Book_Gain_Loss", fBookGainLoss);
            add("Transaction_Tax_WDV", a.GetAsset_Tax_WDV_4_Country());
            add("Transaction_Tax_Adjusted_Sale_Amount", fAdjustedSaleAmount);
            add("Transaction_Tax_Gain_Loss", fTaxGainLoss);
            add("Transaction_Tax_Additional_Gain_Loss", fAdditionalGain);
            add("Transaction_Tax_Cost_Base", a.fIndexedCost);
            add("Transaction_Tax_Adjusted_Additional_Gain", fIndexedGain);
            add("Transaction_Tax_Assessable_Gain", fAssessableGain);
            add("Transaction_Tax_Balancing", fApplyBalancingCharge);
            // The relief columns are written only with a balancing charge. Otherwise they stay
            // null, which the summary reads as zero relief.
            if (fApplyBalancingCharge) {
                add("Transaction_Tax_This_Year_Relief", fThisYearRelief);
                add("Transaction_Tax_Next_Year_Relief", fNextYearRelief);
            }
            add("Transaction_Private_Use_Adjustment", fPrivateUseAdjustment);
            add("Transaction_Capital_Gain", fCapitalGain);
            break;
        case kTranLowValuePoolDisposal:
        case kTranGeneralPoolDisposal:
        case kTranLongLifePoolDisposal:
            add("Transaction_Sale_Amount", fTransactionAmount);
            add("Transaction_Book_Gain_Loss", fBookGainLoss);
            add("Transaction_Tax_Open_Pool_Balance", fPoolOpeningBalance);
            add("Transaction_Tax_Adjusted_Sale_Amount", fAdjustedSaleAmount);
            add("Transaction_Private_Use_Adjustment", fPrivateUseAdjustment);
            add("Transaction_Tax_Close_Pool_Balance", fClosingBalance);
            add("Transaction_Tax_Assessable_Gain", fAssessableGain);
            add("Transaction_Capital_Gain", fCapitalGain);
            break;
        case kTranWriteOff:
            add("Transaction_Tax_WDV", a.GetAsset_Tax_WDV_4_Country());
            add("Transaction_Book_Gain_Loss", fBookGainLoss);
            add("Transaction_Tax_Gain_Loss", fTaxGainLoss);
            add("Transaction_Tax_Assessable_Gain", fAssessableGain);
            add("Transaction_Retain", fRetain);
            break;
        case kTranRevalue:
            add("Transaction_Revalue", fTransactionAmount);
            break;
        case kTranCostAdjustment:
        case kTranPooledCostAdjustment:
            add("Transaction_Acq_Cost", fTransactionAmount);
            // Cost plus both second element cost figures: 1000 + 100 + 50 gives 1150.
            add("Transaction_SEC_Cost", a.fAsset_Cost + a.fAsset_SEC + a.fAsset_SEC_YTD);
            add("Transaction_SEC_Value", fSECValue);
            add("Transaction_SEC_YTD", a.fAsset_SEC_YTD);
            add("Transaction_SEC_New_Cost", fNewCostSEC);
            add("Transaction_SEC_OWDV", a.fAsset_Book_OWDV);
            add("Transaction_SEC_New_OWDV", fBookNewOWDVSEC);
            // The plain cost adjustment keeps the new tax value and assessable gain; the pooled
            // one keeps the pool's opening and closing balances instead.
            if (type == kTranCostAdjustment) {
                add("Transaction_SEC_New_OAV", fTaxNewOWDVSEC);
                add("Transaction_Tax_Assessable_Gain", fAssessableGain);
            } else {
                add("Transaction_Tax_Open_Pool_Balance", fPoolOpeningBalance);
                add("Transaction_Private_Use_Adjustment", fPrivateUseAdjustment);
                add("Transaction_SEC_Depreciation", fDepreciationSECValue);
                add("Transaction_Tax_Close_Pool_Balance", fClosingBalance);
            }
            break;
        case kTranChangePrivateUse: {
            // The entry was filled by ApplyNewPrivateUse, which fnSaveToFile calls before this
            // method, so its adjustment and change are already set here.
            const TPrivateUse& entry = a.fPrivateUseList.fNewPrivateUse;
            add("Transaction_Private_Use_Current", ThroughCurrency(a.fAsset_Private_Use));
            add("Transaction_Private_Use_New", ThroughCurrency(fNewPrivateUse));
            add("Transaction_Private_Use_Effective", File().State().FinYearStart);
            add("Transaction_Private_Use_Adjustment", entry.fPrivateUse_Adjustment);
            // The percentage change goes into the tax amount column; ReadTransactionSummary reads
            // it back as PercentageChanged.
            add("Transaction_Tax_Amount", Money::FromDouble(entry.fPrivateUse_Change));
            break;
        }
        case kTranAdjustment:
            add("Transaction_Tax_WDV", a.fAsset_Tax_OWDV);
            add("Transaction_Tax_Adjustment", fTransactionAmountDisplayed);
            add("Transaction_Tax_Adjustment_YTD", a.fAsset_Adjustment_YTD);
            break;
        case kTranPoolAdjustment:
            add("Transaction_Tax_Open_Pool_Balance", fPoolOpeningBalance);
            add("Transaction_SEC_Value", fSECValue);
            add("Transaction_SEC_Depreciation", fDepreciationSECValue);
            add("Transaction_Tax_Close_Pool_Balance", fClosingBalance);
            break;
        case kTranFreeze:
        case kTranUnfreeze:
            add("Transaction_Tax_WDV", a.fAsset_Tax_WDV);
            break;
        case kTranChangeGroup:
            add("Transaction_Tax_YTD", a.fAsset_Tax_YTD);
            add("Transaction_Tax_YTD_Claimable", a.fAsset_Tax_YTD_Claimable);
            add("Transaction_Tax_WDV", a.fAsset_Tax_WDV);
            // The summary joins Transaction_To_Group_Seq to tblGroup to show the target group's
            // name.
            add("Transaction_From_Group_Seq", fTransaction_From_Group_Seq);
            add("Transaction_To_Group_Seq", fTransaction_To_Group_Seq);
            break;
        default:
            break;
    }

    // Every column is added before this single write; the returned key replaces 0 after an insert.
    fTransaction_Seq = c.Write(db, fTransaction_Seq);
    fCurrentTransactionSeq = fTransaction_Seq;

    // The low value pool assignment is mirrored on the asset both in memory and in tblAsset, so
    // later steps of the same posting see the asset as pooled. pooled_amount was worked out before
    // these fields changed.
    if (type == kTranAssignLowValuePool) {
        a.fAsset_Tax_Depreciation_Method = kMethodPooledLowValue;
        a.fAsset_Pooled = true;
        a.fAsset_Date_Pooled = File().State().FinYearStart;
        a.fAsset_Pool_Type = -1;
        a.fAsset_Amount_Pooled = pooled_amount;
        db.Execute(
            "UPDATE tblAsset SET Asset_Tax_Depreciation_Method = ?, Asset_Pooled = TRUE, "
            "Asset_Date_Pooled = ?, Asset_Pool_Type = ?, Asset_Amount_Pooled = ? "
            "WHERE Asset_Seq = ?",
            a.fAsset_Tax_Depreciation_Method, a.fAsset_Date_Pooled, a.fAsset_Pool_Type,
            a.fAsset_Amount_Pooled, a.fAsset_Seq);
    }
}

// ------------------------------------------------------------------ the asset

void TTransaction::fnUpdateAssetRecord() {
    // Applies the transaction's effect to its asset's row in tblAsset according to the type, then
    // clears Asset_Can_Edit whatever the type. A change of group only gets that flag cleared.
    sql::Database& db = File().Db();
    const int64_t seq = fAsset.fAsset_Seq;
    switch (fTransactionType) {
        case kTranVoluntaryDisposal:
        case kTranInvoluntaryDisposal:
        case kTranLowValuePoolDisposal:
        case kTranGeneralPoolDisposal:
        case kTranLongLifePoolDisposal:
            db.Execute(
                "UPDATE tblAsset SET Asset_Sold = TRUE, Asset_Sale_Amount = ?, Asset_Date_Sold = ? "
                "WHERE Asset_Seq = ?",
                fTransactionAmount, fTransactionDate, seq);
            break;
        case kTranWriteOff:
            db.Execute(
                "UPDATE tblAsset SET Asset_Written_Off = TRUE, Asset_Retain = ?, "
                "Asset_Date_Sold = ? WHERE Asset_Seq = ?",
                fRetain, fTransactionDate, seq);
            break;
        case kTranRevalue:
            db.Execute(
                "UPDATE tblAsset SET Asset_Last_Revalue = ?, Asset_Last_Revalue_Date = ? "
                "WHERE Asset_Seq = ?",
                fTransactionAmount, fTransactionDate, seq);
            break;
        case kTranCostAdjustment:
        case kTranPooledCostAdjustment:
            // Adds to the stored total rather than replacing it: a year-to-date figure of 50 and a
            // value of 20 leave 70.
            db.Execute("UPDATE tblAsset SET Asset_SEC_YTD = Asset_SEC_YTD + ? WHERE Asset_Seq = ?",
                       fSECValue, seq);
            break;
        case kTranChangePrivateUse:
            db.Execute("UPDATE tblAsset SET Asset_Private_Use = ? WHERE Asset_Seq = ?",
                       ThroughCurrency(fNewPrivateUse), seq);
            break;
        case kTranAdjustment:
            // Adds the displayed adjustment plus the assessable gain: 100 and 30 raise the running
            // total by 130.
            db.Execute(
                "UPDATE tblAsset SET Asset_Adjustment_YTD = Asset_Adjustment_YTD + ? "
                "WHERE Asset_Seq = ?",
                fTransactionAmountDisplayed + fAssessableGain, seq);
            break;
        default:
            break;
    }
    // An asset with a posted transaction can no longer be edited freely.
    db.Execute("UPDATE tblAsset SET Asset_Can_Edit = FALSE WHERE Asset_Seq = ?", seq);
    // The list row is refreshed only for the types ChangesListRow names, after the asset's columns
    // are written.
    if (ChangesListRow(fTransactionType)) RefreshDetailListRow(db, seq);
}

// ------------------------------------------------------------------ posting

void TTransaction::ApplyNewPrivateUse() {
    // Does nothing for any type but a change of private use. It dates the new entry from the first
    // day of the financial year, sets its percentage and lets UpdatePrivateUse work on the list.
    // Both fnSaveToFile and fnCreateJournals call it before the row and journals are built.
    if (fTransactionType != kTranChangePrivateUse) return;
    TPrivateUse& entry = fAsset.fPrivateUseList.fNewPrivateUse;
    entry.fPrivateUse_From = File().State().FinYearStart;
    entry.fPrivateUse_Private_Use = ThroughCurrency(fNewPrivateUse);
    fAsset.fPrivateUseList.UpdatePrivateUse(File());
}

bool TTransaction::ReportPostingFailure(const std::string& cause) {
    // Always shows the fixed not-registered message, adding the cause on a new line when there is
    // one; returns false so callers can return it directly.
    File().prompter().Inform(cause.empty() ? std::string(kTransactionNotRegistered)
                                           : std::string(kTransactionNotRegistered) + "\n" + cause);
    return false;
}

bool TTransaction::fnSaveToFile() {
    // A change of private use that leaves the percentage as it is, compared after ThroughCurrency,
    // posts nothing and still counts as success.
    if (fTransactionType == kTranChangePrivateUse &&
        ThroughCurrency(fNewPrivateUse) == ThroughCurrency(fAsset.fAsset_Private_Use)) {
        return true;
    }
    // Zero keys make fnCreateTransaction insert a new row.
    fTransaction_Seq = 0;
    fCurrentTransactionSeq = 0;
    // The database rollback cannot undo changes to fAsset in memory, so a copy is kept to restore
    // on failure.
    const TAsset before = fAsset;
    sql::Database& db = File().Db();
    try {
        // Only the Commit below keeps the writes; leaving this scope by an exception abandons all
        // of them.
        sql::Transaction work(db);
        AssetListUpkeep upkeep(db);
        ApplyNewPrivateUse();
        fnCreateTransaction();
        // A change of group writes no journals of its own here; fnSaveGroupChange writes them
        // under its two child transactions.
        if (fTransactionType != kTranChangeGroup) {
            fnCreateBookJournals();
            fnCreateTaxJournals();
        }
        if (fTransactionType == kTranChangePrivateUse) {
            const Date first_day = File().State().FinYearStart;
            const TPrivateUse& entry = fAsset.fPrivateUseList.fNewPrivateUse;
            // Deleting and then inserting keeps one private-use row per asset for the first day of
            // the year.
            db.Execute(
                "DELETE FROM tblPrivateUse WHERE PrivateUse_From = ? AND PrivateUse_Asset_Seq = ?",
                first_day, fAsset.fAsset_Seq);
            db.Execute(
                "INSERT INTO tblPrivateUse (PrivateUse_Asset_Seq, PrivateUse_From, "
                "PrivateUse_Private_Use, PrivateUse_Change, PrivateUse_Adjustment) "
                "VALUES (?, ?, ?, ?, ?)",
                fAsset.fAsset_Seq, first_day, entry.fPrivateUse_Private_Use,
                entry.fPrivateUse_Change, entry.fPrivateUse_Adjustment);
        }
        // Runs after the journals, since it marks the asset sold, written off or changed in the
        // database.
        fnUpdateAssetRecord();
        // Done is reached only on the success path, just before Commit.
        upkeep.Done();
        work.Commit();
        return true;
    } catch (const std::exception& e) {
        // A failing statement or an amount too large to work out: nothing stays.
        fAsset = before;
        // Both keys go back to 0, so no row key from the abandoned work stays on the object.
        fTransaction_Seq = 0;
        fCurrentTransactionSeq = 0;
        return ReportPostingFailure(e.what());
    }
}

// ------------------------------------------------------------------ preview

bool TTransaction::fnCreateJournals(bool DoDelete) {
    // Builds a preview of the journals inside a database transaction. With DoDelete set,
    // tblTranJournal is emptied first. fCurrentTransactionSeq is 0 while the journals are built,
    // and the saved key is put back on success and on failure alike. Any change ApplyNewPrivateUse
    // makes to fAsset stays after a success.
    sql::Database& db = File().Db();
    const int64_t transaction_seq = fTransaction_Seq;
    const TAsset before = fAsset;
    try {
        sql::Transaction work(db);
        if (DoDelete) db.Execute("DELETE FROM tblTranJournal");
        fCurrentTransactionSeq = 0;
        ApplyNewPrivateUse();
        if (fTransactionType == kTranChangeGroup) {
            // The removal with the old group's accounts, then the move with the new one's.
            const int64_t from = fAsset.fAsset_Group_Seq;
            fTransaction_From_Group_Seq = from;
            fTransactionType = kTranRemoveFromGroup;
            fSlots.LoadGroupAccounts(db, from);
            fnCreateBookJournals();
            fnCreateTaxJournals();
            fTransactionType = kTranMoveIntoGroup;
            fSlots.LoadGroupAccounts(db, fTransaction_To_Group_Seq);
            fnCreateBookJournals();
            fnCreateTaxJournals();
            // The type and the old group's accounts are put back, so a later save starts from the
            // change of group as the user set it.
            fTransactionType = kTranChangeGroup;
            fSlots.LoadGroupAccounts(db, from);
        } else {
            fnCreateBookJournals();
            fnCreateTaxJournals();
        }
        work.Commit();
        fCurrentTransactionSeq = transaction_seq;
        return true;
    } catch (const std::exception& e) {
        fAsset = before;
        // An exception in the middle of a group change leaves one of the two child types set; the
        // type goes back to the change of group.
        if (fTransactionType == kTranRemoveFromGroup || fTransactionType == kTranMoveIntoGroup) {
            fTransactionType = kTranChangeGroup;
        }
        fCurrentTransactionSeq = transaction_seq;
        File().prompter().Inform(e.what());
        return false;
    }
}

// ------------------------------------------------------------------ group change

void TTransaction::PostGroupChild(int type, int64_t group_seq, int64_t parent_seq) {
    // Posts one child of a group change under parent_seq as a new row, using the given group's
    // accounts, and then writes that child's book and tax journals.
    fTransactionType = type;
    fTransaction_Parent_Seq = parent_seq;
    fTransaction_Seq = 0;
    fSlots.LoadGroupAccounts(File().Db(), group_seq);
    fnCreateTransaction();
    fnCreateBookJournals();
    fnCreateTaxJournals();
}

bool TTransaction::fnSaveGroupChange() {
    sql::Database& db = File().Db();
    const int64_t from = fAsset.fAsset_Group_Seq;
    const int64_t to = fTransaction_To_Group_Seq;
    // The target must be set and must exist in tblGroup; 0 or an unknown key is refused before
    // anything is written.
    if (to == 0 || db.LookupInteger("SELECT COUNT(*) FROM tblGroup WHERE Group_Seq = ?", to) == 0) {
        File().prompter().Inform("Select Asset Group.");
        return false;
    }
    if (to == from) {
        File().prompter().Inform(
            "The Asset is already in this Asset Group\nSelect different Asset Group.");
        return false;
    }
    const TAsset before = fAsset;
    fTransactionType = kTranChangeGroup;
    fTransaction_From_Group_Seq = from;
    fTransaction_Parent_Seq = 0;
    fTransaction_Seq = 0;
    fCurrentTransactionSeq = 0;
    try {
        sql::Transaction work(db);
        AssetListUpkeep upkeep(db);
        // The parent row is written first as a change of group, with both group keys and no parent
        // of its own.
        fnCreateTransaction();
        // The parent key is saved here because each child overwrites fTransaction_Seq.
        const int64_t parent = fTransaction_Seq;
        PostGroupChild(kTranRemoveFromGroup, from, parent);
        // The asset is moved between the two children, so the removal uses the old group and the
        // move into the group sees the new group in the database and in memory.
        MoveAssetToGroup(db, fAsset.fAsset_Seq, to);
        fAsset.fAsset_Group_Seq = to;
        fAsset.fGroup.LoadFromFile(File(), to);
        PostGroupChild(kTranMoveIntoGroup, to, parent);
        // The object is put back to the parent, so fnUpdateAssetRecord and the caller see the
        // change of group and its key.
        fTransactionType = kTranChangeGroup;
        fTransaction_Parent_Seq = 0;
        fTransaction_Seq = parent;
        fCurrentTransactionSeq = parent;
        fnUpdateAssetRecord();
        upkeep.Done();
        work.Commit();
        return true;
    } catch (const std::exception& e) {
        fAsset = before;
        // The children loaded other accounts, so the old group's accounts are reloaded along with
        // the restored asset.
        fSlots.LoadGroupAccounts(db, from);
        fTransactionType = kTranChangeGroup;
        fTransaction_Parent_Seq = 0;
        fTransaction_Seq = 0;
        fCurrentTransactionSeq = 0;
        return ReportPostingFailure(e.what());
    }
}

}  // namespace quillfen

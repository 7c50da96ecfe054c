// Deleting the latest transaction of an asset: the checks before the question, then
// the transaction with everything that hangs on it and the asset's own changes
// undone, in one database transaction.

#include <string>
#include <vector>

#include "data/asset_list_state.h"
#include "data/company_file.h"
#include "model/views/asset_list_tree.h"
#include "transactions/asset_group_move.h"
#include "transactions/pool_postings.h"
#include "transactions/transaction.h"
#include "transactions/transaction_types.h"

namespace quillfen {
namespace {

// Shown before any deletion; declining it returns a failure with no message.
constexpr const char* kDeleteQuestion = "Are you sure you want to delete this Transaction?";
// Returned both for types with no deletion rule and for pooling an asset acquired in the current
// year.
constexpr const char* kCannotDelete = "This transaction cannot be deleted";

// The columns of a stored transaction that the deletion checks and undo steps need. sec_value
// reverses a cost adjustment and adjustment_ytd restores the year's tax adjustments.
struct StoredTransaction {
    int64_t seq = 0;
    int64_t asset_seq = 0;
    int type = 0;
    Date date;
    int64_t from_group_seq = 0;
    Money sec_value;
    Money adjustment_ytd;
};

// Returns false and leaves out untouched when no row has this sequence. Otherwise the fields are
// filled in the order of the SELECT columns.
bool ReadStoredTransaction(sql::Database& db, int64_t seq, StoredTransaction& out) {
    auto st = db.Prepare(
        "SELECT Transaction_Asset_Seq, Transaction_Type, Transaction_Date, "
        "Transaction_From_Group_Seq, Transaction_SEC_Value, Transaction_Tax_Adjustment_YTD "
        "FROM tblTransaction WHERE Transaction_Seq = ?",
        seq);
    if (!st.Step()) return false;
    out.seq = seq;
    out.asset_seq = st.Int(0);
    out.type = static_cast<int>(st.Int(1));
    out.date = st.GetDate(2);
    out.from_group_seq = st.Int(3);
    out.sec_value = st.GetMoney(4);
    out.adjustment_ytd = st.GetMoney(5);
    return true;
}

// The types whose deletion undoes everything their posting wrote. The others are
// written by the year end, the pools or the acquisition, or belong to a group change.
bool HasDeletionRule(int type) {
    switch (type) {
        case kTranAssignLowValuePool:
        case kTranVoluntaryDisposal:
        case kTranInvoluntaryDisposal:
        case kTranLowValuePoolDisposal:
        case kTranWriteOff:
        case kTranRevalue:
        case kTranBalancingCharge:
        case kTranGeneralPoolDisposal:
        case kTranLongLifePoolDisposal:
        case kTranCostAdjustment:
        case kTranPooledCostAdjustment:
        case kTranChangePrivateUse:
        case kTranAdjustment:
        case kTranPoolAdjustment:
        case kTranFreeze:
        case kTranUnfreeze:
        case kTranChangeGroup:
            return true;
        default:
            return false;
    }
}

// The transaction's journal lines, pool journal rows, history lines (on whichever
// asset they were written) and the row itself.
void DeleteTransactionRows(sql::Database& db, int64_t seq) {
    // Every delete is keyed on the transaction sequence, so a sequence with no dependent rows
    // simply deletes nothing from that table.
    db.Execute("DELETE FROM tblJournal WHERE Journal_Transaction_Seq = ?", seq);
    db.Execute("DELETE FROM tblPoolJournal WHERE PoolJournal_Transaction_Seq = ?", seq);
    db.Execute("DELETE FROM tblHistory WHERE History_Transaction_Seq = ?", seq);
    db.Execute("DELETE FROM tblTransaction WHERE Transaction_Seq = ?", seq);
}

// Clears the sale flag and amount and sets the sale date back to the not-entered marker.
void UnmarkSold(sql::Database& db, int64_t asset_seq) {
    db.Execute(
        "UPDATE tblAsset SET Asset_Sold = FALSE, Asset_Sale_Amount = 0, Asset_Date_Sold = ? "
        "WHERE Asset_Seq = ?",
        Date::NotEntered(), asset_seq);
}

// A disposal's balancing offsets: its own pending rows, and the settlements it gave
// other assets with their journals and history.
void DeleteBalancingOffsets(sql::Database& db, const StoredTransaction& t) {
    // First the rows pending for this disposal itself, then the rows recording offsets this asset
    // gave to other assets.
    db.Execute("DELETE FROM tblBalance WHERE Balance_Transaction_Seq = ?", t.seq);
    std::vector<int64_t> given;
    {
        // Sequences are collected into a vector before any delete, so the query has finished
        // reading before the rows it reads are removed. Rows with no positive transaction sequence
        // are skipped here but still removed by the final delete.
        auto st = db.Prepare(
            "SELECT DISTINCT Balance_Transaction_Seq FROM tblBalance WHERE Balance_Sold_Seq = ? "
            "AND Balance_Transaction_Seq > 0",
            t.asset_seq);
        while (st.Step()) given.push_back(st.Int(0));
    }
    // Each offset transaction goes with its journals, pool journals and history, whichever asset
    // the history was written on.
    for (int64_t seq : given) DeleteTransactionRows(db, seq);
    db.Execute("DELETE FROM tblBalance WHERE Balance_Sold_Seq = ?", t.asset_seq);
}

// The pool type passed to RecalculatePoolAfterTransaction once a pooled transaction has been
// removed.
int PoolTypeOfAsset(sql::Database& db, int64_t asset_seq) {
    return static_cast<int>(
        db.LookupInteger("SELECT Asset_Pool_Type FROM tblAsset WHERE Asset_Seq = ?", asset_seq));
}

}  // namespace

// Returns an empty string when the transaction may be deleted, otherwise the message to show. The
// checks run in order: the row exists, it is not an acquisition, its type has a deletion rule, it
// falls in the current financial year, and it is the asset's latest transaction. A later date, or
// the same date with a higher sequence, counts as later; rows of the two excluded types are
// ignored.
std::string TTransaction::DeleteRefusal(int64_t aTransaction_Seq) {
    sql::Database& db = File().Db();
    const CompanyFileState& state = File().State();
    StoredTransaction t;
    if (!ReadStoredTransaction(db, aTransaction_Seq, t)) {
        return "There is no transaction with the number " + std::to_string(aTransaction_Seq) + ".";
    }
    if (t.type == kTranAcquisition) return "Cannot delete Asset Aquisitions.";
    if (!HasDeletionRule(t.type)) return kCannotDelete;
    if (t.date < state.FinYearStart || t.date > state.FinYearEnd) {
        return "Only current year transactions can be deleted.";
    }
    const int64_t later = db.LookupInteger(
        "SELECT Transaction_Seq FROM tblTransaction WHERE Transaction_Asset_Seq = ? AND "
        "Transaction_Type NOT IN (30,31) AND ((Transaction_Date > ?) OR "
        "((Transaction_Date = ?) AND (Transaction_Seq > ?)))",
        t.asset_seq, t.date, t.date, t.seq);
    if (later != 0) {
        return "There are transactions that occured after this transaction. Only the last "
               "transaction can be deleted.";
    }
    // Pooling an asset acquired on or after the year start is refused here.
    if (t.type == kTranAssignLowValuePool) {
        const Date acquired = db.LookupDate(
            "SELECT Asset_Date_Acquired FROM tblAsset WHERE Asset_Seq = ?", t.asset_seq);
        if (acquired >= state.FinYearStart) return kCannotDelete;
    }
    // Checked across all assets, not just this one, so low-value pool disposals can only be
    // deleted latest first.
    if (t.type == kTranLowValuePoolDisposal) {
        const int64_t later_disposal = db.LookupInteger(
            "SELECT COUNT(*) FROM tblTransaction WHERE Transaction_Type = ? AND "
            "((Transaction_Date > ?) OR ((Transaction_Date = ?) AND (Transaction_Seq > ?)))",
            static_cast<int>(kTranLowValuePoolDisposal), t.date, t.date, t.seq);
        if (later_disposal > 0) {
            return "A Pooled Asset Disposal exists after this transaction.\nOnly the latest "
                   "Disposals from Low Value Pool transaction can be deleted.";
        }
    }
    return {};
}

// Refusal checks run outside the database transaction, with a SqlError turned into its message.
// Every undo step, the editability reset and the list refresh then run inside one
// sql::Transaction. Commit is reached only when every step succeeds; any exception becomes a
// refusal instead.
RecordResult TTransaction::Delete(int64_t aTransaction_Seq) {
    sql::Database& db = File().Db();
    std::string refusal;
    try {
        refusal = DeleteRefusal(aTransaction_Seq);
    } catch (const sql::SqlError& e) {
        refusal = e.what();
    }
    if (!refusal.empty()) return Refusal(File(), refusal);
    if (!File().prompter().Confirm(kDeleteQuestion)) return {false, "", 0};

    try {
        sql::Transaction work(db);
        AssetListUpkeep upkeep(db);
        StoredTransaction t;
        // DeleteRefusal has just read this same row, so the result of this read is not tested
        // again.
        ReadStoredTransaction(db, aTransaction_Seq, t);
        const int64_t asset = t.asset_seq;
        bool list_row_changed = false;
        switch (t.type) {
            case kTranAssignLowValuePool:
                // Clears every pooling field on the asset. The pool is then recalculated with -1
                // as the pool type.
                db.Execute(
                    "UPDATE tblAsset SET Asset_Pooled = FALSE, Asset_Date_Pooled = ?, "
                    "Asset_Amount_Pooled = 0, Asset_Tax_Depreciation_Method = 0, "
                    "Asset_Pool_Type = 0 WHERE Asset_Seq = ?",
                    Date::NotEntered(), asset);
                DeleteTransactionRows(db, t.seq);
                RecalculatePoolAfterTransaction(File(), -1);
                list_row_changed = true;
                break;
            case kTranVoluntaryDisposal:
            case kTranInvoluntaryDisposal:
                // Besides the sale flags, a voluntary or involuntary disposal also removes the
                // balancing offsets it created for other assets.
                UnmarkSold(db, asset);
                DeleteBalancingOffsets(db, t);
                DeleteTransactionRows(db, t.seq);
                list_row_changed = true;
                break;
            case kTranLowValuePoolDisposal:
            case kTranGeneralPoolDisposal:
            case kTranLongLifePoolDisposal:
                UnmarkSold(db, asset);
                DeleteTransactionRows(db, t.seq);
                // The pool type is read from the asset row after the transaction rows are gone;
                // this case does not change that column.
                RecalculatePoolAfterTransaction(File(), PoolTypeOfAsset(db, asset));
                list_row_changed = true;
                break;
            case kTranWriteOff:
                // Clears the sold, written-off and retain flags together and resets the sale date
                // to the not-entered marker.
                db.Execute(
                    "UPDATE tblAsset SET Asset_Sold = FALSE, Asset_Written_Off = FALSE, "
                    "Asset_Retain = FALSE, Asset_Date_Sold = ? WHERE Asset_Seq = ?",
                    Date::NotEntered(), asset);
                DeleteTransactionRows(db, t.seq);
                list_row_changed = true;
                break;
            case kTranRevalue: {
                DeleteTransactionRows(db, t.seq);
                // Back to the revaluation before it, if the year has one.
                Money value;
                Date date = Date::NotEntered();
                // Ordered by date, then sequence, both descending, so the latest remaining
                // revaluation wins. With none left, the date stays not-entered and the value stays
                // the default Money.
                auto st = db.Prepare(
                    "SELECT Transaction_Revalue, Transaction_Date FROM tblTransaction WHERE "
                    "Transaction_Asset_Seq = ? AND Transaction_Type = ? "
                    "ORDER BY Transaction_Date DESC, Transaction_Seq DESC LIMIT 1",
                    asset, static_cast<int>(kTranRevalue));
                if (st.Step()) {
                    value = st.GetMoney(0);
                    date = st.GetDate(1);
                }
                db.Execute(
                    "UPDATE tblAsset SET Asset_Last_Revalue_Date = ?, Asset_Last_Revalue = ? "
                    "WHERE Asset_Seq = ?",
                    date, value, asset);
                break;
            }
            case kTranBalancingCharge:
                db.Execute("DELETE FROM tblBalance WHERE Balance_Transaction_Seq = ?", t.seq);
                DeleteTransactionRows(db, t.seq);
                break;
            case kTranCostAdjustment:
            case kTranPooledCostAdjustment:
                DeleteTransactionRows(db, t.seq);
                // Takes the stored SEC value back out of the year-to-date SEC total, so for
                // example 1,200.00 in SEC YTD with a 200.00 adjustment leaves 1,000.00.
                db.Execute(
                    "UPDATE tblAsset SET Asset_SEC_YTD = Asset_SEC_YTD - ? WHERE Asset_Seq = ?",
                    t.sec_value, asset);
                if (t.type == kTranPooledCostAdjustment) {
                    RecalculatePoolAfterTransaction(File(), PoolTypeOfAsset(db, asset));
                }
                break;
            case kTranChangePrivateUse: {
                // Only the private use row starting at the financial year start is removed;
                // earlier rows stay.
                db.Execute(
                    "DELETE FROM tblPrivateUse WHERE PrivateUse_Asset_Seq = ? AND "
                    "PrivateUse_From = ?",
                    asset, File().State().FinYearStart);
                DeleteTransactionRows(db, t.seq);
                RecalculatePoolAfterTransaction(File(), PoolTypeOfAsset(db, asset));
                double private_use = 0;
                // The latest remaining private use row sets the asset's percentage; with no rows
                // left it becomes 0.
                auto st = db.Prepare(
                    "SELECT PrivateUse_Private_Use FROM tblPrivateUse WHERE "
                    "PrivateUse_Asset_Seq = ? ORDER BY PrivateUse_From DESC",
                    asset);
                if (st.Step()) private_use = st.Real(0);
                db.Execute("UPDATE tblAsset SET Asset_Private_Use = ? WHERE Asset_Seq = ?",
                           private_use, asset);
                break;
            }
            case kTranAdjustment:
                // Posting added the typed amount and the assessable gain: back to the
                // year's adjustments as they stood before it.
                db.Execute("UPDATE tblAsset SET Asset_Adjustment_YTD = ? WHERE Asset_Seq = ?",
                           t.adjustment_ytd, asset);
                DeleteTransactionRows(db, t.seq);
                break;
            case kTranPoolAdjustment:
                DeleteTransactionRows(db, t.seq);
                RecalculatePoolAfterTransaction(File(), PoolTypeOfAsset(db, asset));
                break;
            case kTranFreeze:
            case kTranUnfreeze:
                DeleteTransactionRows(db, t.seq);
                break;
            case kTranChangeGroup: {
                // Child transactions, found through their parent sequence, are collected and
                // deleted first. The asset is then moved back to its former group, and the group
                // change row is removed last.
                std::vector<int64_t> children;
                {
                    auto st = db.Prepare(
                        "SELECT Transaction_Seq FROM tblTransaction WHERE Transaction_Parent_Seq = ?",
                        t.seq);
                    while (st.Step()) children.push_back(st.Int(0));
                }
                for (int64_t child : children) DeleteTransactionRows(db, child);
                MoveAssetToGroup(db, asset, t.from_group_seq);
                DeleteTransactionRows(db, t.seq);
                break;
            }
            default:
                break;
        }
        // Back to freely editable once only the acquisition (if any) is left.
        const bool rolled =
            db.LookupBoolean("SELECT Asset_Rolled FROM tblAsset WHERE Asset_Seq = ?", asset);
        // Counts the asset's remaining transactions other than acquisitions. A rolled asset is
        // never made editable again here.
        const int64_t others = db.LookupInteger(
            "SELECT COUNT(*) FROM tblTransaction WHERE Transaction_Asset_Seq = ? AND "
            "Transaction_Type <> ?",
            asset, static_cast<int>(kTranAcquisition));
        if (!rolled && others == 0) {
            db.Execute("UPDATE tblAsset SET Asset_Can_Edit = TRUE WHERE Asset_Seq = ?", asset);
        }
        // Only pooling, disposal and write-off undo steps change what the asset list row shows, so
        // only they refresh it.
        if (list_row_changed) RefreshDetailListRow(db, asset);
        // Finished before Commit, so its work is inside the same database transaction.
        upkeep.Done();
        work.Commit();
    } catch (const std::exception& e) {
        return Refusal(File(), e.what());
    }
    return {true, "", aTransaction_Seq};
}

}  // namespace quillfen

// The screen's two buttons that reach the posting: "Journals" (the preview) and "OK".

#include "data/company_file.h"
#include "transactions/transaction_entry.h"
#include "transactions/transaction_types.h"

namespace quillfen {

TransactionOutcome TransactionEntry::Preview() {
    if (TransactionOutcome chosen = CheckChosen(); !chosen) return chosen;
    if (TransactionOutcome group = CheckGroupChange(); !group) return group;
    TTransaction& t = transaction_;
    if (t.fTransactionType == kTranChangeGroup) {
        t.fTransaction_From_Group_Seq = t.fAsset.fAsset_Group_Seq;
    }
    if (!t.fnCreateJournals(true)) return {false, kTransactionNotRegistered, TransactionField::None};
    return {};
}

TransactionOutcome TransactionEntry::Ok() {
    if (TransactionOutcome checked = CheckBeforePosting(); !checked) return checked;
    TTransaction& t = transaction_;

    // Post from the asset as stored, depreciated afresh to the date: nothing the
    // screen did to the record in memory can reach the asset row, so saving it (a
    // change of group) never sees changed values that would remove its transactions.
    const int64_t asset_seq = t.fAsset.fAsset_Seq;
    if (!t.fAsset.LoadFromFileForTransaction(asset_seq, true)) {
        return Refuse(kTransactionNotRegistered, TransactionField::None);
    }
    t.RecalculateAtDate();

    bool posted = false;
    if (t.fTransactionType == kTranChangeGroup) {
        t.fTransaction_From_Group_Seq = t.fAsset.fAsset_Group_Seq;
        posted = t.fnSaveGroupChange();
    } else {
        try {
            t.Slots().LoadGroupAccounts(file_->Db(), t.fAsset.fAsset_Group_Seq);
        } catch (const sql::SqlError& e) {
            return Refuse(e.what(), TransactionField::None);
        }
        posted = t.fnSaveToFile();
    }
    // A failed posting has told its own message.
    if (!posted) return {false, kTransactionNotRegistered, TransactionField::None};
    return {};
}

}  // namespace quillfen

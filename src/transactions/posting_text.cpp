/*
 * Gives the texts a posting stores: a transaction's note or, when it is empty, its type's name,
 * and a group's name looked up by key.
 */
#include "transactions/posting_text.h"

#include "transactions/transaction.h"
#include "transactions/transaction_types.h"

namespace quillfen {

std::string PostedDescription(const TTransaction& transaction) {
    if (!transaction.fComment.empty()) return transaction.fComment;
    return TransactionTypeText(transaction.fTransactionType);
}

std::string GroupNameOf(sql::Database& db, int64_t group_seq) {
    return db.LookupString("SELECT Group_Name FROM tblGroup WHERE Group_Seq = ?", group_seq);
}

}  // namespace quillfen

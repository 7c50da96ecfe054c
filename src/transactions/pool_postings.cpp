#include "transactions/pool_postings.h"

#include "transactions/transaction.h"

namespace quillfen {

void WriteTransactionPoolJournal(TTransaction& transaction,
                                 [[maybe_unused]] const PoolJournalAmounts& amounts) {
    if (transaction.fCurrentTransactionSeq < 1) return;
    // The pools complete this: one tblPoolJournal row for the transaction in the open
    // financial year with the amounts given.
}

void RecalculatePoolAfterTransaction([[maybe_unused]] CompanyFile& file,
                                     [[maybe_unused]] int pool_type) {
    // The pools complete this: the pool's opening, movements and closing balances
    // worked out again from its pool journal rows.
}

}  // namespace quillfen

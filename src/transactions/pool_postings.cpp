#include "transactions/pool_postings.h"

#include "data/company_file.h"
#include "model/pools/pool_ledger.h"
#include "transactions/transaction.h"

namespace quillfen {

void WriteTransactionPoolJournal(TTransaction& transaction, const PoolJournalAmounts& amounts) {
    // A preview (no transaction number) writes no pool rows; the pool's movements of
    // a transaction count in the open year.
    CompanyFile& file = transaction.File();
    AddPoolJournal(file, transaction.fCurrentTransactionSeq, file.State().CurrentYear,
                   amounts.pool_type, amounts.sales, amounts.depreciation, amounts.adjustments,
                   amounts.pooled);
}

void RecalculatePoolAfterTransaction(CompanyFile& file, int pool_type) {
    RecalculatePool(file, pool_type);
}

}  // namespace quillfen

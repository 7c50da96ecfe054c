#pragma once
// Where a transaction's posting meets the pools: the pool journal row of a pooled
// transaction and the recalculation of a pool's balances after it changed. Both throw
// inside the posting's database transaction, so a failure undoes the posting.

#include <cstdint>

#include "common/money.h"

namespace quillfen {

class TTransaction;
class CompanyFile;

struct PoolJournalAmounts {
    int pool_type = 0;  // -1 low-value, -2 general, -3 long-life, -4 software
    Money pooled;
    Money adjustments;
    Money depreciation;
    Money sales;
};

// The pool journal row (tblPoolJournal) of the transaction being posted; nothing in a
// preview.
void WriteTransactionPoolJournal(TTransaction& transaction, const PoolJournalAmounts& amounts);

// The pool's year rows worked out again after a posting or a deletion changed its
// journal rows.
void RecalculatePoolAfterTransaction(CompanyFile& file, int pool_type);

}  // namespace quillfen

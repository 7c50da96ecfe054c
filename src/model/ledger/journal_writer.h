#pragma once
// Writes one journal line of a transaction side: to the preview (tblTranJournal) while
// the transaction has no key yet, else to the posted journals (tblJournal). The line's
// account is its slot's account for the side. Lines are written inside the caller's
// transaction, so a transaction's journals are posted whole or not at all.

#include <cstdint>

#include "common/date.h"
#include "common/money.h"
#include "data/database.h"
#include "model/ledger/account_slots.h"

namespace quillfen {

struct JournalLine {
    bool depreciation = false;
    int side = kJournalBook;
    int slot = 0;  // 0 is the heading line of a posted side
    int order = 0;
    bool divider = false;
    Date date;
    Money credit;
    Money debit;
    int64_t transaction_seq = 0;  // below 1: a preview line
};

struct JournalAmounts {
    Money debit;
    Money credit;
};

// A negative amount moves to the other column as a positive one, added to what that
// column holds, so the line's net debit (debit less credit) stays the same.
JournalAmounts NormaliseJournalAmounts(Money debit, Money credit);

// Writes the line after normalising its amounts. A preview line with both amounts 0
// is skipped; so is a posted one, except on slot 0, the heading. True when a row was
// written. Throws sql::SqlError when no transaction is open or the write fails.
bool WriteJournalLine(sql::Database& db, const AccountSlots& slots, const JournalLine& line);

}  // namespace quillfen

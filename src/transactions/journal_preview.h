#pragma once
// The preview of a transaction's journals (tblTranJournal) as the transaction screen
// shows it before posting, one side at a time. A line posted to the Bank slot may be
// moved to another account; accepting the preview puts each line's account back into
// the slot it came from, so the posting uses the accounts the person saw.

#include <cstdint>
#include <string>
#include <vector>

#include "common/date.h"
#include "common/money.h"
#include "model/ledger/account_slots.h"

namespace quillfen {

class CompanyFile;

struct PreviewJournalLine {
    int64_t seq = 0;
    int slot = 0;
    int64_t account_seq = 0;
    std::string account_number;  // empty for a slot that has no account
    std::string account_name;
    Date date;
    bool divider = false;
    Money debit;
    Money credit;

    // Only the Bank line's account may be chosen by hand.
    bool AccountCanChange() const { return slot == kSlotBank; }
};

// The side's lines in posting order. Lines of a slot without an account are listed
// too, so every amount the posting would write is seen. Throws sql::SqlError.
std::vector<PreviewJournalLine> ReadPreviewJournal(CompanyFile& file, int side);

// Moves every line of the side posted to `old_account` to `new_account`. Refused
// (false) for an account that is not in the file. Throws sql::SqlError.
bool ReplacePreviewAccount(CompanyFile& file, int side, int64_t old_account,
                           int64_t new_account);

// Puts each preview line's account, both sides, into the slot the line was built from.
// Throws sql::SqlError.
void ApplyPreviewAccounts(CompanyFile& file, AccountSlots& slots);

}  // namespace quillfen

#pragma once
// The manual journal ("Add Journal"): a book value and a tax value posted by hand to
// one account, and with the opposite sign to a balancing account when the entry is
// double-sided, under one "General Ledger Journal" transaction dated the first day of
// the financial year. It belongs to no asset and has no heading line.

#include <cstdint>
#include <vector>

#include "common/money.h"
#include "data/company_file.h"
#include "model/records/record_result.h"

namespace quillfen {

inline constexpr const char* kManualJournalDescription = "General Ledger Journal";
inline constexpr const char* kManualJournalNothingToPost =
    "The book and tax values are both 0: no journal was added.";

struct ManualJournalValue {
    Money amount;  // as typed; a negative amount counts on the other side
    bool credit = false;
};

struct ManualJournal {
    int64_t account_seq = 0;
    int64_t balancing_account_seq = 0;  // 0: single-sided
    ManualJournalValue book;
    ManualJournalValue tax;
};

// Posts the journal in one database transaction. Refused when an account named is not
// in the file. Both values 0 post nothing: the result is ok with key 0 and the message
// says so. Otherwise the key is the new transaction's.
RecordResult AddManualJournal(CompanyFile& file, const ManualJournal& journal);

}  // namespace quillfen

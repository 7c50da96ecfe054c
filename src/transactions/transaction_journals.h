#pragma once
// One posted transaction's journals on one side, as the "Transaction Journals" window
// shows them: the transaction, its asset and its lines in posting order with their
// totals. A change of asset group keeps its lines on its two children, so they are
// shown for it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/date.h"
#include "common/money.h"

namespace quillfen {

class CompanyFile;

struct TransactionJournalLine {
    std::string account_number;
    std::string account_name;
    Date date;
    bool divider = false;
    Money debit;
    Money credit;
};

struct TransactionJournals {
    int64_t transaction_seq = 0;
    int type = 0;
    std::string type_name;
    std::string asset_id;  // formatted
    std::string asset_name;
    std::string note;      // the description when it is not just the type's name
    Date date;
    std::vector<TransactionJournalLine> lines;  // heading lines are left out
    Money total_debit;
    Money total_credit;
};

// nullopt when there is no such transaction. Throws sql::SqlError.
std::optional<TransactionJournals> ReadTransactionJournals(CompanyFile& file,
                                                           int64_t transaction_seq, int side);

// The asset's latest transaction as the journal list shows it (a group change, not its
// two children); its acquisition when it has no other; 0 when it has none.
int64_t LatestTransactionOfAsset(CompanyFile& file, int64_t asset_seq);

}  // namespace quillfen

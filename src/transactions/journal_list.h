#pragma once
// The journal list: posted journal lines with their account, transaction and asset,
// book side first, by transaction date, asset and transaction. A transaction side's
// heading line (account 0) stands for the transaction: its date, the asset's ID and
// the description. Other lines show their date only where a group of lines starts.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/date.h"
#include "common/money.h"

namespace quillfen {

class CompanyFile;

// Which transactions' journals: all, acquisitions only, or every other transaction.
enum class JournalKind { All, Acquisition, Transaction };

struct JournalListFilter {
    std::optional<int> side;            // 0 book, 1 tax; both when empty
    std::optional<int64_t> asset_seq;   // one asset's journals
    JournalKind kind = JournalKind::All;
    std::optional<Date> from;           // transaction dates, both ends included
    std::optional<Date> to;
};

struct JournalListRow {
    bool heading = false;
    int side = 0;
    int64_t transaction_seq = 0;
    int transaction_type = 0;
    int64_t asset_seq = 0;
    Date date;                 // heading: the transaction's; line: not entered unless a divider
    std::string asset_id;      // heading only, formatted
    std::string description;   // heading only: the description, or the type's name
    int64_t journal_seq = 0;
    int64_t account_seq = 0;
    std::string account_number;
    std::string account_name;
    Money debit;
    Money credit;
};

// Throws sql::SqlError when the file cannot be read.
std::vector<JournalListRow> ReadJournalList(CompanyFile& file, const JournalListFilter& filter);

}  // namespace quillfen

#pragma once
// What the "Transaction Summary" shows for a transaction of each type: the amount and
// its caption, which panels show, the figures of the book and tax sides, and the
// answers of its buttons. The window draws this and decides nothing itself.

#include <string>
#include <vector>

#include "common/date.h"
#include "data/sql_value.h"
#include "transactions/transaction_summary.h"

namespace quillfen {

inline constexpr const char* kNoDetailsToDisplay = "No details to display.";
inline constexpr const char* kNoBookJournals = "There are no Book Journals for this transaction.";
inline constexpr const char* kNoTaxJournals = "There are no Tax Journals for this transaction.";

// The open file's facts the layout depends on.
struct SummaryFileFacts {
    int country_index = 0;
    Date fin_year_start;
    bool sbe_rules = false;
};
SummaryFileFacts SummaryFileFactsOf(const CompanyFile& file);

// One labelled figure: money, a number (rate, life, percentage), a date or a text.
struct SummaryFigure {
    std::string caption;
    sql::Value value;
};

struct TransactionSummaryLayout {
    std::string amount_caption;  // empty: no amount field
    Money amount;
    bool tax_panel = false;      // tax code, tax amount, inclusive text and total
    bool balancing_panel = false;
    bool tax_journal_button = true;
    std::string group_name;      // "Move to Asset Group:" (a change of group only)
    std::vector<SummaryFigure> private_use;  // a change of private use only
    std::vector<SummaryFigure> book;
    std::vector<SummaryFigure> tax;
    std::string tax_note;        // shown instead of tax figures
    std::vector<SummaryFigure> balancing;
    std::string retain;          // a write-off's "Retain ..." text
};

TransactionSummaryLayout LayoutTransactionSummary(const TransactionSummary& summary,
                                                  const SummaryFileFacts& facts);

// "&View" on a listed transaction: the message instead of the summary, empty when the
// summary opens.
std::string ViewRefusal(int type);
// "&Book Jnl" and "&Tax Jnl": the message instead of the journals, empty when they open.
std::string BookJournalRefusal(int type);
std::string TaxJournalRefusal(int type);

}  // namespace quillfen

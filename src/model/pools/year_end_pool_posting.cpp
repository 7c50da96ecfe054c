/*
 * Writes one year-end pool transaction and then its tax-side journal lines, and caches the account
 * slots those lines resolve against. The constructor inserts the tblTransaction row and keeps its
 * row ID. Header writes a line with order 0, then each Debit or Credit writes the next order from
 * 1 upward. YearEndSlots loads the default accounts once and overlays each group's accounts the
 * first time that group is asked for.
 */
#include "model/pools/year_end_pool_posting.h"

#include "model/ledger/journal_writer.h"

namespace quillfen {

YearEndPoolPosting::YearEndPoolPosting(sql::Database& db, const AccountSlots& slots,
                                       const YearEndTransactionRow& row)
    : db_(db), slots_(slots) {
    db_.Execute(
        "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, "
        "Transaction_Description, Transaction_Date, Transaction_Tax_WDV, Transaction_Parent_Seq) "
        "VALUES (?, ?, ?, ?, ?, 0)",
        row.asset_seq, row.type, row.description, row.date, row.tax_wdv);
    // Both the journal lines and the callers' pool journals are tied to the transaction through
    // this row ID.
    seq_ = db_.LastInsertRowId();
}

void YearEndPoolPosting::Header(Date date) {
    JournalLine line;
    line.side = kJournalTax;
    // The header line has slot 0, order 0, and no amounts.
    line.slot = 0;
    line.order = 0;
    line.date = date;
    line.transaction_seq = seq_;
    WriteJournalLine(db_, slots_, line);
}

void YearEndPoolPosting::Debit(int slot, Money amount, Date date, bool divider, bool depreciation) {
    Line(slot, amount, Money(), date, divider, depreciation);
}

void YearEndPoolPosting::Credit(int slot, Money amount, Date date, bool divider,
                                bool depreciation) {
    Line(slot, Money(), amount, date, divider, depreciation);
}

void YearEndPoolPosting::Line(int slot, Money debit, Money credit, Date date, bool divider,
                              bool depreciation) {
    JournalLine line;
    line.depreciation = depreciation;
    line.side = kJournalTax;
    line.slot = slot;
    // Pre-incrementing keeps the header alone at order 0, with the first posted line at 1.
    line.order = ++order_;
    line.divider = divider;
    line.date = date;
    line.debit = debit;
    line.credit = credit;
    line.transaction_seq = seq_;
    WriteJournalLine(db_, slots_, line);
}

YearEndSlots::YearEndSlots(sql::Database& db) : db_(db) {
    defaults_.LoadDefaultAccounts(db_);
}

// The returned reference points into the std::map, which keeps it valid across later inserts.
// Postings can therefore hold it while other groups are loaded.
const AccountSlots& YearEndSlots::OfGroup(int64_t group_seq) {
    auto found = groups_.find(group_seq);
    if (found == groups_.end()) {
        AccountSlots slots = defaults_;
        slots.LoadGroupAccounts(db_, group_seq);
        found = groups_.emplace(group_seq, slots).first;
    }
    return found->second;
}

}  // namespace quillfen

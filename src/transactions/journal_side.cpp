/*
 * Builds one side's journal and history lines for a transaction being posted or previewed. Every
 * journal line goes through Write, which stamps the side, transaction key and divider flag and
 * hands the line with the account slots to WriteJournalLine. The history writers return early
 * unless Posting() holds. SetDividers must run before the lines it should mark are written.
 */
#include "transactions/journal_side.h"

#include <algorithm>

#include "model/assets/history.h"
#include "model/ledger/journal_writer.h"

namespace quillfen {

JournalSide::JournalSide(sql::Database& db, const AccountSlots& slots, int side,
                         int64_t transaction_seq, int64_t asset_seq, Date date)
    : db_(db),
      slots_(slots),
      side_(side),
      transaction_seq_(transaction_seq),
      asset_seq_(asset_seq),
      date_(date) {}

bool JournalSide::IsDivider(int order) const {
    // Dividers are matched by order number alone, so every line of a divider order carries the
    // flag, whatever its slot.
    return std::find(dividers_.begin(), dividers_.end(), order) != dividers_.end();
}

void JournalSide::Write(int slot, int order, Money debit, Money credit, bool depreciation,
                        Date date) {
    JournalLine line;
    line.depreciation = depreciation;
    line.side = side_;
    line.slot = slot;
    line.order = order;
    line.divider = IsDivider(order);
    line.date = date;
    line.debit = debit;
    line.credit = credit;
    line.transaction_seq = transaction_seq_;
    WriteJournalLine(db_, slots_, line);
}

void JournalSide::Header() { Write(0, 0, Money(), Money(), false, date_); }

void JournalSide::DepreciationDebit(int slot, int order, Money amount, Date date) {
    Write(slot, order, amount, Money(), true, date);
}

void JournalSide::DepreciationCredit(int slot, int order, Money amount, Date date) {
    Write(slot, order, Money(), amount, true, date);
}

void JournalSide::BookHistory(const std::string& description, Money book, Money tax,
                              bool revalue) {
    // A preview (transaction key below 1) still writes journal lines but no history.
    if (!Posting()) return;
    HistoryLine line;
    line.transaction_seq = transaction_seq_;
    line.asset_seq = asset_seq_;
    line.date = date_;
    line.description = description;
    line.book = book;
    line.tax = tax;
    line.revalue = revalue;
    WriteHistoryLine(db_, line);
}

// Unlike BookHistory, no book amount is set, so the line's book value stays at HistoryLine's
// default.
void JournalSide::TaxHistory(const std::string& description, Money tax, bool revalue) {
    if (!Posting()) return;
    HistoryLine line;
    line.transaction_seq = transaction_seq_;
    line.asset_seq = asset_seq_;
    line.date = date_;
    line.description = description;
    line.tax = tax;
    line.revalue = revalue;
    WriteTaxHistoryLine(db_, line);
}

// Writes a history line for an asset and date given by the caller rather than the side's own.
void JournalSide::HistoryOn(int64_t asset_seq, Date date, const std::string& description,
                            Money book, Money tax) {
    if (!Posting()) return;
    HistoryLine line;
    line.transaction_seq = transaction_seq_;
    line.asset_seq = asset_seq;
    line.date = date;
    line.description = description;
    line.book = book;
    line.tax = tax;
    WriteHistoryLine(db_, line);
}

}  // namespace quillfen

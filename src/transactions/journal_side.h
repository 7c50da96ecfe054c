#pragma once
// One side (book or tax) of a transaction's journals as posting writes it: lines by
// slot and order at the transaction date, the order numbers that start a group in the
// journal list (dividers), and the asset's history lines. While the transaction has no
// number (a preview) lines go to the preview table and no history is written.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/date.h"
#include "common/money.h"
#include "data/database.h"
#include "model/ledger/account_slots.h"

namespace quillfen {

class JournalSide {
  public:
    JournalSide(sql::Database& db, const AccountSlots& slots, int side, int64_t transaction_seq,
                int64_t asset_seq, Date date);

    // The order numbers whose lines carry the divider flag.
    void SetDividers(std::initializer_list<int> orders) { dividers_.assign(orders); }

    // The heading line: slot 0, order 0, no amounts.
    void Header();
    void Debit(int slot, int order, Money amount) { Write(slot, order, amount, Money(), false, date_); }
    void Credit(int slot, int order, Money amount) { Write(slot, order, Money(), amount, false, date_); }
    void DebitAt(Date date, int slot, int order, Money amount) {
        Write(slot, order, amount, Money(), false, date);
    }
    void CreditAt(Date date, int slot, int order, Money amount) {
        Write(slot, order, Money(), amount, false, date);
    }
    // Lines that record depreciation (Journal_Depreciation).
    void DepreciationDebit(int slot, int order, Money amount, Date date);
    void DepreciationCredit(int slot, int order, Money amount, Date date);

    // History: the book writer appends a line; the tax writer fills the tax side of the
    // book side's line of the same description, else appends one. Nothing in a preview.
    void BookHistory(const std::string& description, Money book, Money tax, bool revalue = false);
    void TaxHistory(const std::string& description, Money tax, bool revalue = false);
    void HistoryOn(int64_t asset_seq, Date date, const std::string& description, Money book,
                   Money tax);

    bool Posting() const { return transaction_seq_ >= 1; }
    int64_t TransactionSeq() const { return transaction_seq_; }
    Date TransactionDate() const { return date_; }
    sql::Database& Db() { return db_; }

  private:
    void Write(int slot, int order, Money debit, Money credit, bool depreciation, Date date);
    bool IsDivider(int order) const;

    sql::Database& db_;
    const AccountSlots& slots_;
    int side_;
    int64_t transaction_seq_;
    int64_t asset_seq_;
    Date date_;
    std::vector<int> dividers_;
};

}  // namespace quillfen

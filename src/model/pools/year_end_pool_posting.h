#pragma once
// One transaction the year end writes for the pools: its tblTransaction row, then its
// tax-side journal lines in order under it. Pool transactions belong to no asset;
// assignments name theirs. Every statement throws sql::SqlError.

#include <cstdint>
#include <map>
#include <string>

#include "common/date.h"
#include "common/money.h"
#include "data/database.h"
#include "model/ledger/account_slots.h"

namespace quillfen {

struct YearEndTransactionRow {
    int64_t asset_seq = 0;
    int type = 0;
    std::string description;
    Date date;
    Money tax_wdv;  // Transaction_Tax_WDV of an assignment
};

class YearEndPoolPosting {
  public:
    YearEndPoolPosting(sql::Database& db, const AccountSlots& slots,
                       const YearEndTransactionRow& row);

    int64_t Seq() const { return seq_; }

    void Header(Date date);
    // The first line of a group carries the divider; depreciation lines are marked so
    // the year's account balances leave them to the depreciation journals.
    void Debit(int slot, Money amount, Date date, bool divider = false, bool depreciation = false);
    void Credit(int slot, Money amount, Date date, bool divider = false, bool depreciation = false);

  private:
    void Line(int slot, Money debit, Money credit, Date date, bool divider, bool depreciation);

    sql::Database& db_;
    const AccountSlots& slots_;
    int64_t seq_ = 0;
    int order_ = 0;
};

// The accounts of the year end's postings: the default and pool accounts, with each
// group's own loaded once for all its assets.
class YearEndSlots {
  public:
    explicit YearEndSlots(sql::Database& db);

    const AccountSlots& Defaults() const { return defaults_; }
    const AccountSlots& OfGroup(int64_t group_seq);

  private:
    sql::Database& db_;
    AccountSlots defaults_;
    std::map<int64_t, AccountSlots> groups_;
};

}  // namespace quillfen

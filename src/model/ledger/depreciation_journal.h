#pragma once
// Depreciation journals: the lines one asset's depreciation for a period comes to,
// gathered in memory (TDepreciationJournalList), and their summary rows in
// tblDepnJournal, one per group (or pool), cost centre, journal type and account.

#include <cstdint>
#include <vector>

#include "common/money.h"
#include "data/database.h"

namespace quillfen {

// DepnJournal_Type: the expense lines of an entry, and its accumulated-depreciation
// and pool lines.
inline constexpr int kDepnJournalExpense = 1;
inline constexpr int kDepnJournalAccumulated = 2;

// How AddJournal finds the line an amount adds to.
inline constexpr int kJournalEveryLine = 0;        // a new line each time
inline constexpr int kJournalByAccount = 1;        // group and cost centre kept as 0
inline constexpr int kJournalByGroupAccount = 2;   // cost centre kept as 0
inline constexpr int kJournalByCostCentreAccount = 3;  // group kept as 0

struct TDepreciationJournal {
    int64_t fGroup_Seq = 0;
    int64_t fCostCentre_Seq = 0;
    int fJournalType = 0;
    int64_t fAccount_Seq = 0;
    Money fDebit;
    Money fCredit;
};

class TDepreciationJournalList {
  public:
    // Adds the amounts to the line aOption finds, or to a new one; a call whose debit
    // and credit are both 0 adds nothing. The line takes the journal type given.
    void AddJournal(int aOption, int64_t aGroup_Seq, int64_t aCostCentre_Seq, int aJournalType,
                    int64_t aAccount_Seq, Money aDebit, Money aCredit);
    void Clear() { items_.clear(); }
    const std::vector<TDepreciationJournal>& Items() const { return items_; }

  private:
    std::vector<TDepreciationJournal> items_;
};

// Adds one line to tblDepnJournal: its debit and credit, each rounded to cents, go
// onto the row of the same account, type, group and cost centre, or into a new row.
// Throws sql::SqlError.
void AddDepreciationJournalRow(sql::Database& db, const TDepreciationJournal& line);

}  // namespace quillfen

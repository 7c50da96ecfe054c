#pragma once
// The pool records: one pool journal row per movement (the record of truth) and the
// pool-year rows rebuilt from them. Every statement throws sql::SqlError, so a failure
// rolls back the caller's database transaction with everything it wrote.

#include <cstdint>

#include "common/date.h"
#include "common/money.h"
#include "data/database.h"

namespace quillfen {

class CompanyFile;

constexpr int kLowValuePool = -1;
constexpr int kGeneralPool = -2;
constexpr int kLongLifePool = -3;
constexpr int kSoftwarePool = -4;

bool IsPoolType(int pool_type);
// "Low Value Pool", "General SBE Pool", ...; empty for anything else.
const char* PoolName(int pool_type);

// The financial year (named by the calendar year of its last day) that holds the date.
int PoolFinYearOf(const CompanyFile& file, Date date);

// One pool journal row for a real transaction (seq above 0; nothing otherwise), with
// the pool-year row of its year made first when missing.
void AddPoolJournal(CompanyFile& file, int64_t transaction_seq, int fin_year, int pool_type,
                    Money sales, Money depreciation, Money adjustments, Money pooled);

// The pool journal row alone, for a year row already there.
void InsertPoolJournal(sql::Database& db, int64_t transaction_seq, int fin_year, int pool_type,
                       Money sales, Money depreciation, Money adjustments, Money pooled);

// The pool-year rows rebuilt from the pool journals, from the first open year on. A
// year whose movements would close below zero has its sale proceeds cut back, then its
// adjustments raised.
void RecalculatePool(CompanyFile& file, int pool_type);

// The stored opening balance of the pool's year raised by the amount (pools -1 to -3).
void RaisePoolOpeningBalance(CompanyFile& file, int pool_type, int fin_year, Money amount);

// One year's four sums written again, leaving its opening balance alone.
void RefreshPoolYear(CompanyFile& file, int fin_year, int pool_type);

// The balance of pool -1, -2 or -3 at the date: the opening balance of the current
// year plus this pool's movements of this year up to the date (its year-end
// depreciation first), never below zero.
Money PoolBalanceAt(CompanyFile& file, int pool_type, Date date);

// A low-value-pool sale dated after the date exists.
bool LowValueDisposalAfter(CompanyFile& file, Date date);
// No low-value-pool sale with a higher transaction number is dated on or after the date.
bool NoLaterLowValueDisposal(CompanyFile& file, int64_t transaction_seq, Date date);

// The opening balances of every year carried forward from the first (not for the
// software pool).
void RebuildPoolOpeningBalances(CompanyFile& file, int pool_type);

// All four pools rebuilt from their journals, the software pool first, in one database
// transaction (a savepoint inside a caller's): whole or not at all.
void FixAllPools(CompanyFile& file);

}  // namespace quillfen

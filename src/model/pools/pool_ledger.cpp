/*
 * Keeps the records of the four asset pools. A tblPoolJournal row is inserted for each movement,
 * and each pool's year rows are built and rebuilt from the sums of those journals. Pools -1 to -3
 * share one year-row layout, reached through TableOf and Column by table name and column prefix.
 * The software pool -4 has its own table, with five yearly rates and depreciations, recomputed
 * whenever a journal is added to it. RecalculatePool and RebuildPoolOpeningBalances carry balances
 * forward year by year, while PoolBalanceAt and the disposal checks read journals joined to their
 * transactions.
 */
#include "model/pools/pool_ledger.h"

#include <string>

#include "common/fin_year.h"
#include "common/limits.h"
#include "data/company_file.h"
#include "model/pools/pool_rates.h"

namespace quillfen {
namespace {

// Table and column prefix of the year rows of pools -1 to -3 (fixed names only).
struct PoolTable {
    const char* table;
    const char* prefix;
};

// Any type other than -2 or -3 maps to the low-value table. Every caller here either handles -4
// before this call or admits only -1 to -3.
PoolTable TableOf(int pool_type) {
    switch (pool_type) {
        case kGeneralPool: return {"tblGeneralPooling", "GeneralPooling_"};
        case kLongLifePool: return {"tblLongLifePooling", "LongLifePooling_"};
        default: return {"tblPooling", "Pooling_"};
    }
}

// Table and column names are spliced into the SQL text, because bound parameters can carry only
// values, not names.
std::string Column(const PoolTable& t, const char* name) { return std::string(t.prefix) + name; }

struct Movements {
    Money pooled;
    Money adjustments;
    Money depreciation;
    Money sales;
};

// COALESCE turns a year with no journals into four zeros instead of NULLs. The aggregate returns
// one row even when nothing matches.
Movements SumsOf(sql::Database& db, int fin_year, int pool_type) {
    auto st = db.Prepare(
        "SELECT COALESCE(SUM(PoolJournal_Pooled), 0), COALESCE(SUM(PoolJournal_Adjustments), 0), "
        "COALESCE(SUM(PoolJournal_Depreciation), 0), COALESCE(SUM(PoolJournal_Sales), 0) "
        "FROM tblPoolJournal WHERE PoolJournal_Fin_Year = ? AND PoolJournal_Pool_Type = ?",
        fin_year, pool_type);
    Movements m;
    if (st.Step()) {
        m.pooled = st.GetMoney(0);
        m.adjustments = st.GetMoney(1);
        m.depreciation = st.GetMoney(2);
        m.sales = st.GetMoney(3);
    }
    return m;
}

// The existence check comes first, so repeated calls for a year insert its row only once.
void EnsureYearRow(CompanyFile& file, int fin_year, int pool_type) {
    sql::Database& db = file.Db();
    if (pool_type == kSoftwarePool) {
        if (db.LookupInteger("SELECT COUNT(*) FROM tblSoftwarePooling WHERE SoftwarePooling_Fin_Year = ?",
                             fin_year) > 0)
            return;
        // A new software year takes its year's default rates. RecalculateSoftwareYear later reads
        // whatever rates the row then holds.
        const SoftwareRates rates = DefaultSoftwareRates(fin_year);
        db.Execute(
            "INSERT INTO tblSoftwarePooling (SoftwarePooling_Fin_Year, SoftwarePooling_Year_In_Pool, "
            "SoftwarePooling_Assets_Pooled, SoftwarePooling_Depreciation_1, "
            "SoftwarePooling_Depreciation_2, SoftwarePooling_Depreciation_3, "
            "SoftwarePooling_Depreciation_4, SoftwarePooling_Depreciation_5, "
            "SoftwarePooling_Year_1_Rate, SoftwarePooling_Year_2_Rate, SoftwarePooling_Year_3_Rate, "
            "SoftwarePooling_Year_4_Rate, SoftwarePooling_Year_5_Rate) "
            "VALUES (?, 0, 0, 0, 0, 0, 0, 0, ?, ?, ?, ?, ?)",
            fin_year, rates[0], rates[1], rates[2], rates[3], rates[4]);
        return;
    }
    const PoolTable t = TableOf(pool_type);
    const std::string year = Column(t, "Fin_Year");
    if (db.LookupInteger("SELECT COUNT(*) FROM " + std::string(t.table) + " WHERE " + year + " = ?",
                         fin_year) > 0)
        return;
    // The new row starts with every amount at 0; the recalculations fill it from the journals.
    db.Execute("INSERT INTO " + std::string(t.table) + " (" + year + ", " + Column(t, "Open_Balance") +
                   ", " + Column(t, "Assets_Pooled") + ", " + Column(t, "Adjustments") + ", " +
                   Column(t, "Depreciation") + ", " + Column(t, "Sales") + ") VALUES (?, 0, 0, 0, 0, 0)",
               fin_year);
}

// Spreads the year's pooled sum over up to five years at the rates stored on that year's row,
// leaving any year after the current one at 0.
void RecalculateSoftwareYear(CompanyFile& file, int fin_year) {
    sql::Database& db = file.Db();
    const int current_year = file.State().CurrentYear;
    const Money pooled = SumsOf(db, fin_year, kSoftwarePool).pooled;
    SoftwareRates rates{};
    {
        auto st = db.Prepare(
            "SELECT SoftwarePooling_Year_1_Rate, SoftwarePooling_Year_2_Rate, "
            "SoftwarePooling_Year_3_Rate, SoftwarePooling_Year_4_Rate, SoftwarePooling_Year_5_Rate "
            "FROM tblSoftwarePooling WHERE SoftwarePooling_Fin_Year = ?",
            fin_year);
        // With no row for the year, nothing is written.
        if (!st.Step()) return;
        for (int k = 0; k < 5; ++k) rates[k] = st.GetMoney(k);
    }
    Money depreciation[5];
    Money first_four;
    for (int k = 0; k < 5; ++k) {
        // Example: an amount pooled in 2020 with current year 2022 fills k 0 to 2 (2020 to 2022),
        // while k 3 and k 4 stay 0.
        if (fin_year + k > current_year) break;
        if (k < 4) {
            depreciation[k] = PercentOf(pooled, rates[k]);
            first_four += depreciation[k];
        } else {
            // The last year takes what is left, so the pool closes at exactly nothing.
            depreciation[k] = pooled - first_four;
        }
    }
    db.Execute(
        "UPDATE tblSoftwarePooling SET SoftwarePooling_Assets_Pooled = ?, "
        "SoftwarePooling_Depreciation_1 = ?, SoftwarePooling_Depreciation_2 = ?, "
        "SoftwarePooling_Depreciation_3 = ?, SoftwarePooling_Depreciation_4 = ?, "
        "SoftwarePooling_Depreciation_5 = ? WHERE SoftwarePooling_Fin_Year = ?",
        pooled, depreciation[0], depreciation[1], depreciation[2], depreciation[3], depreciation[4],
        fin_year);
}

// Writes the opening balance along with the four sums, unlike RefreshPoolYear.
void WriteYearRow(sql::Database& db, const PoolTable& t, int fin_year, Money opening,
                  const Movements& m) {
    db.Execute("UPDATE " + std::string(t.table) + " SET " + Column(t, "Open_Balance") + " = ?, " +
                   Column(t, "Assets_Pooled") + " = ?, " + Column(t, "Adjustments") + " = ?, " +
                   Column(t, "Depreciation") + " = ?, " + Column(t, "Sales") + " = ? WHERE " +
                   Column(t, "Fin_Year") + " = ?",
               opening, m.pooled, m.adjustments, m.depreciation, m.sales, fin_year);
}

// The pool's transaction types counted in its balance at a date.
const char* BalanceTypeList(int pool_type) {
    // Each list is spliced into the SQL as a literal IN set of transaction types.
    switch (pool_type) {
        case kLowValuePool: return "(2,5,22,25)";
        case kGeneralPool: return "(11,17,21,25)";
        default: return "(12,18,21,25)";
    }
}

}  // namespace

// Only -1 to -4 inclusive are pools; 0 and positive values are not.
bool IsPoolType(int pool_type) { return pool_type <= -1 && pool_type >= -4; }

const char* PoolName(int pool_type) {
    switch (pool_type) {
        case kLowValuePool: return "Low Value Pool";
        case kGeneralPool: return "General SBE Pool";
        case kLongLifePool: return "Long Life SBE Pool";
        case kSoftwarePool: return "Software Development Pool";
        default: return "";
    }
}

int PoolFinYearOf(const CompanyFile& file, Date date) {
    return FinYearOf(date, file.State().FirstMonth).end.Year();
}

void InsertPoolJournal(sql::Database& db, int64_t transaction_seq, int fin_year, int pool_type,
                       Money sales, Money depreciation, Money adjustments, Money pooled) {
    db.Execute(
        "INSERT INTO tblPoolJournal (PoolJournal_Fin_Year, PoolJournal_Transaction_Seq, "
        "PoolJournal_Pooled, PoolJournal_Adjustments, PoolJournal_Depreciation, PoolJournal_Sales, "
        "PoolJournal_Pool_Type) VALUES (?, ?, ?, ?, ?, ?, ?)",
        fin_year, transaction_seq, pooled, adjustments, depreciation, sales, pool_type);
}

void AddPoolJournal(CompanyFile& file, int64_t transaction_seq, int fin_year, int pool_type,
                    Money sales, Money depreciation, Money adjustments, Money pooled) {
    // A key below 1 writes nothing, not even the year row.
    if (transaction_seq < 1) return;
    EnsureYearRow(file, fin_year, pool_type);
    InsertPoolJournal(file.Db(), transaction_seq, fin_year, pool_type, sales, depreciation,
                      adjustments, pooled);
    // Software depreciation comes from the pooled sum alone, so the year row is recomputed at
    // once.
    if (pool_type == kSoftwarePool) RecalculateSoftwareYear(file, fin_year);
}

void RecalculatePool(CompanyFile& file, int pool_type) {
    if (!IsPoolType(pool_type)) return;
    sql::Database& db = file.Db();
    const CompanyFileState& state = file.State();
    if (pool_type == kSoftwarePool) {
        // A rolled file recalculates from the current year on; otherwise the work starts at the
        // earliest stored year. The year >= 1 guard stops the loop when first is 0 or below.
        const int first =
            state.Rolled
                ? state.CurrentYear
                : static_cast<int>(db.LookupInteger("SELECT MIN(SoftwarePooling_Fin_Year) FROM tblSoftwarePooling"));
        const int last =
            static_cast<int>(db.LookupInteger("SELECT MAX(SoftwarePooling_Fin_Year) FROM tblSoftwarePooling"));
        for (int year = first; year >= 1 && year <= last; ++year) RecalculateSoftwareYear(file, year);
        return;
    }
    const PoolTable t = TableOf(pool_type);
    const std::string table(t.table);
    const std::string year_column = Column(t, "Fin_Year");
    const int last = static_cast<int>(db.LookupInteger("SELECT MAX(" + year_column + ") FROM " + table));
    int first = 0;
    Money opening;
    // In a rolled file, earlier years keep their stored rows, and the current year's stored
    // opening balance is the starting point.
    if (state.Rolled) {
        first = state.CurrentYear;
        opening = db.LookupCurrency("SELECT " + Column(t, "Open_Balance") + " FROM " + table +
                                        " WHERE " + year_column + " = ?",
                                    first);
    } else {
        first = static_cast<int>(db.LookupInteger("SELECT MIN(" + year_column + ") FROM " + table));
        // When the file is not rolled, the general and long-life pools start at 0. Only the
        // low-value pool takes its first year's stored opening balance.
        if (pool_type == kLowValuePool) {
            opening = db.LookupCurrency("SELECT " + Column(t, "Open_Balance") + " FROM " + table +
                                            " WHERE " + year_column + " = ?",
                                        first);
        }
    }
    // An empty table, or a first year past the last, leaves every row as it is.
    if (first < 1 || last < first) return;
    for (int year = first; year <= last; ++year) {
        Movements m = SumsOf(db, year, pool_type);
        const Money closing = opening + m.pooled + m.adjustments - m.depreciation - m.sales;
        // Example: opening 100, depreciation 120 and sales 10 give a closing of -30. Sales become
        // -20, then 0, and adjustments rise by 20, so the year closes at 0.
        if (closing < Money()) {
            if (m.sales > Money()) m.sales += closing;
            if (m.sales < Money()) {
                m.adjustments -= m.sales;
                m.sales = Money();
            }
        }
        WriteYearRow(db, t, year, opening, m);
        // The next year's opening is computed from the adjusted movements, so it equals the
        // closing this year's row implies.
        opening = opening + m.pooled + m.adjustments - m.depreciation - m.sales;
    }
}

void RaisePoolOpeningBalance(CompanyFile& file, int pool_type, int fin_year, Money amount) {
    // Only -1, -2 and -3 pass; -4 and any non-pool value are ignored.
    if (pool_type > kLowValuePool || pool_type < kLongLifePool) return;
    const PoolTable t = TableOf(pool_type);
    const std::string opening = Column(t, "Open_Balance");
    file.Db().Execute("UPDATE " + std::string(t.table) + " SET " + opening + " = " + opening +
                          " + ? WHERE " + Column(t, "Fin_Year") + " = ?",
                      amount, fin_year);
}

void RefreshPoolYear(CompanyFile& file, int fin_year, int pool_type) {
    if (fin_year < 1 || !IsPoolType(pool_type)) return;
    if (pool_type == kSoftwarePool) {
        RecalculateSoftwareYear(file, fin_year);
        return;
    }
    const PoolTable t = TableOf(pool_type);
    const Movements m = SumsOf(file.Db(), fin_year, pool_type);
    // The opening balance is not in the SET, so a balance raised or rebuilt earlier is kept.
    file.Db().Execute("UPDATE " + std::string(t.table) + " SET " + Column(t, "Assets_Pooled") +
                          " = ?, " + Column(t, "Adjustments") + " = ?, " + Column(t, "Depreciation") +
                          " = ?, " + Column(t, "Sales") + " = ? WHERE " + Column(t, "Fin_Year") + " = ?",
                      m.pooled, m.adjustments, m.depreciation, m.sales, fin_year);
}

Money PoolBalanceAt(CompanyFile& file, int pool_type, Date date) {
    if (pool_type > kLowValuePool || pool_type < kLongLifePool) return Money();
    sql::Database& db = file.Db();
    // The balance always starts from the current year's row, whatever year the date falls in.
    const int year = file.State().CurrentYear;
    const PoolTable t = TableOf(pool_type);
    Money balance = db.LookupCurrency("SELECT " + Column(t, "Open_Balance") + " FROM " +
                                          std::string(t.table) + " WHERE " + Column(t, "Fin_Year") + " = ?",
                                      year);
    // The year-end depreciation of this pool counts first, whatever its date.
    auto st = db.Prepare(
        std::string("SELECT pj.PoolJournal_Adjustments + pj.PoolJournal_Pooled "
                    "- pj.PoolJournal_Depreciation - pj.PoolJournal_Sales "
                    "FROM tblPoolJournal pj INNER JOIN tblTransaction tr "
                    "ON pj.PoolJournal_Transaction_Seq = tr.Transaction_Seq "
                    "WHERE pj.PoolJournal_Pool_Type = ? AND pj.PoolJournal_Fin_Year = ? "
                    "AND ((tr.Transaction_Type IN ") +
            BalanceTypeList(pool_type) +
            " AND tr.Transaction_Date <= ?) OR tr.Transaction_Type = 10) "
            "ORDER BY CASE WHEN tr.Transaction_Type = 10 THEN 0 ELSE 1 END, tr.Transaction_Date, "
            "tr.Transaction_Type, tr.Transaction_Seq",
        pool_type, year, date);
    // The balance floors at 0 after each movement. Example: opening 50, a sale of 80, then 30
    // pooled ends at 30, not 0.
    while (st.Step()) {
        balance += st.GetMoney(0);
        if (balance < Money()) balance = Money();
    }
    return balance < Money() ? Money() : balance;
}

bool LowValueDisposalAfter(CompanyFile& file, Date date) {
    // Counts only type 5 transactions that have a pool -1 journal and are dated strictly after the
    // date.
    return file.Db().LookupInteger(
               "SELECT COUNT(*) FROM tblPoolJournal pj INNER JOIN tblTransaction tr "
               "ON pj.PoolJournal_Transaction_Seq = tr.Transaction_Seq "
               "WHERE pj.PoolJournal_Pool_Type = -1 AND tr.Transaction_Type = 5 "
               "AND tr.Transaction_Date > ?",
               date) > 0;
}

bool NoLaterLowValueDisposal(CompanyFile& file, int64_t transaction_seq, Date date) {
    // The seq comparison is strict, so the given transaction never counts against itself.
    return file.Db().LookupInteger(
               "SELECT COUNT(*) FROM tblPoolJournal pj INNER JOIN tblTransaction tr "
               "ON pj.PoolJournal_Transaction_Seq = tr.Transaction_Seq "
               "WHERE pj.PoolJournal_Pool_Type = -1 AND tr.Transaction_Type = 5 "
               "AND tr.Transaction_Seq > ? AND tr.Transaction_Date >= ?",
               transaction_seq, date) == 0;
}

void RebuildPoolOpeningBalances(CompanyFile& file, int pool_type) {
    if (pool_type > kLowValuePool || pool_type < kLongLifePool) return;
    sql::Database& db = file.Db();
    const PoolTable t = TableOf(pool_type);
    const PoolSettings settings = LoadPoolSettings(file);
    std::vector<std::pair<int, Movements>> rows;
    {
        auto st = db.Prepare("SELECT " + Column(t, "Fin_Year") + ", " + Column(t, "Assets_Pooled") +
                             ", " + Column(t, "Adjustments") + ", " + Column(t, "Depreciation") + ", " +
                             Column(t, "Sales") + " FROM " + std::string(t.table) + " ORDER BY " +
                             Column(t, "Fin_Year"));
        while (st.Step()) {
            rows.push_back({static_cast<int>(st.Int(0)),
                            {st.GetMoney(1), st.GetMoney(2), st.GetMoney(3), st.GetMoney(4)}});
        }
    }
    // The first year opens at 0, and each later year opens at the closing carried from the year
    // before.
    Money carried;
    for (const auto& [year, m] : rows) {
        db.Execute("UPDATE " + std::string(t.table) + " SET " + Column(t, "Open_Balance") +
                       " = ? WHERE " + Column(t, "Fin_Year") + " = ?",
                   carried, year);
        const Money before_depreciation = carried + m.pooled + m.adjustments - m.sales;
        carried = before_depreciation - m.depreciation;
        // When WrittenOffWhole holds for the balance before depreciation, the next year opens at
        // 0.
        if (WrittenOffWhole(settings, pool_type, before_depreciation)) carried = Money();
        if (carried < Money()) carried = Money();
    }
}

void FixAllPools(CompanyFile& file) {
    // The pools are rebuilt in sequence within one transaction; a throw from any of them skips the
    // Commit.
    sql::Transaction work(file.Db());
    for (int pool : {kSoftwarePool, kLongLifePool, kGeneralPool, kLowValuePool}) RecalculatePool(file, pool);
    work.Commit();
}

}  // namespace quillfen

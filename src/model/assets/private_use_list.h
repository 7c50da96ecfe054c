#pragma once
// An asset's private-use history: the tax private-use percentage in force from
// each date, the change against the one before and the adjustment it caused.
// Entries of earlier financial years form the list; the entry of the current
// year is kept apart (fNewPrivateUse).

#include <cstdint>
#include <string>
#include <vector>

#include "common/date.h"
#include "common/money.h"
#include "data/database.h"

namespace quillfen {

class CompanyFile;

struct TPrivateUse {
    bool fIsDirty = false;
    Date fPrivateUse_From;  // not entered: the entry was never set
    double fPrivateUse_Private_Use = 0;
    double fPrivateUse_Change = 0;
    Money fPrivateUse_Adjustment;

    void Clear() { *this = TPrivateUse{}; }
    // False for an entry that was never given a date: it holds no percentage of its
    // own and is never stored.
    bool IsSet() const { return fPrivateUse_From.IsEntered() && fPrivateUse_From.Serial() > 0; }
};

// One row of the private-use grid: the percentage ("#0.00%"), the date it applies
// from, the change ("#0.00%") and the adjustment ("$#,0.00").
struct PrivateUseGridRow {
    std::string private_use;
    std::string from;
    std::string change;
    std::string adjustment;
};

PrivateUseGridRow PrivateUseGridRowOf(const TPrivateUse& entry);

// Pool types of the small-business pools.
inline constexpr int kPoolGeneral = -2;
inline constexpr int kPoolLongLife = -3;

class TPrivateUseList {
  public:
    void Clear();
    // Empties the list and loads the asset's rows: those from `fin_year_start` on
    // become the current-year entry, earlier ones the list. Throws sql::SqlError.
    void LoadFromFile(CompanyFile& file, int64_t asset_seq, Date fin_year_start);

    double GetCurrentRate() const;  // in force at the start of the year
    Date GetCurrentDateFrom() const;
    double GetCurrentChange() const;
    Money GetCurrentAdjustment() const;
    double GetPreviousRate() const;

    // How many anniversaries of the pool date (the pool date itself, a year on, two
    // years on ...) fall before `date`.
    int PoolYearsBefore(Date date) const;
    // The percentage a pooled asset's later changes are measured against: the first
    // one, replaced by each earlier-year entry after a pool year that moved more than
    // 10 points away from it.
    double GetChangeRate(Date fin_year_start) const;
    // The later-year rate of the asset's small-business pool as a fraction; 0 outside
    // those pools.
    double GetPoolRate(CompanyFile& file) const;
    // The adjustment the current-year entry's percentage causes against the year's
    // opening percentage (unpooled) or the change rate (small-business pools).
    Money GetPrivateUseAdjustment(CompanyFile& file) const;
    // Works out the current-year entry's change and adjustment; the entry's date and
    // percentage are set first.
    void UpdatePrivateUse(CompanyFile& file);

    // The percentage in force in the financial year that contains `date` (its first
    // day), 0 when none.
    double PrivateUseInYear(Date date, int first_month) const;
    // `current` averaged with the percentages in force in at most `years` earlier
    // financial years back to the one in which the asset was pooled.
    double AveragePrivateUse(int years, double current, Date fin_year_start, int first_month) const;

    std::vector<PrivateUseGridRow> DisplayToGrid() const;

    // Writes the list when it changed: the asset's rows are replaced by the entries
    // and, when it was set and differs from the rate in force, the current-year
    // entry. The key is the caller's. Throws sql::SqlError.
    void SaveToFile(sql::Database& db, int64_t asset_seq);

    const std::vector<TPrivateUse>& Items() const { return fItems; }
    void Add(const TPrivateUse& entry) {
        fItems.push_back(entry);
        fIsDirty = true;
    }

    TPrivateUse fNewPrivateUse;

    // Context the asset fills in when it loads.
    int64_t fPrivateUse_Asset_Seq = 0;
    bool fSTS = false;
    Money fCost;      // cost + second-element costs
    Money fTaxValue;  // tax paid on the purchase
    Date fDatePooled;
    Date fDateAcquired;
    bool fIsDirty = false;
    int fPoolType = 0;
    int fBookDepreciationMethod = -1;
    int fTaxDepreciationMethod = -1;
    bool fRolled = false;

  private:
    std::vector<TPrivateUse> fItems;
};

}  // namespace quillfen

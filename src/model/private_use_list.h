#pragma once
// An asset's private-use history: the tax private-use percentage in force from
// each date, the change against the one before and the adjustment it caused.
// Entries of earlier financial years form the list; the entry of the current
// year is kept apart (fNewPrivateUse).

#include <cstdint>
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
};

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

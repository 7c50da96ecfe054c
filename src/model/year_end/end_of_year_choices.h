#pragma once
// What the end-of-year wizard knows when it opens and everything its pages collect for
// the run: the business type of the new year, the pool settings and rates, and the
// name of the backup taken before anything changes.

#include <array>
#include <cstdint>
#include <string>

#include "common/date.h"
#include "common/money.h"
#include "common/tax_regime.h"

namespace quillfen {

class CompanyFile;
struct CompanyFileState;

// The closing year as the wizard found it (its flags do not change while it is open).
struct EndOfYearOpening {
    int closing_year = 0;  // named by the calendar year in which it ends
    int end_month = 6;
    int country_index = 0;
    RegimeFlags regime;
    bool large_business = false;  // System_Business_Size = 1
    bool sbe = false;             // System_STS: a small business entity in the closing year
    bool pooling = false;         // System_Pooling: the low-value pool is active

    bool Australia() const { return country_index == 0; }
};

EndOfYearOpening EndOfYearOpeningOf(const CompanyFileState& state);

// Rates are per cent and limits dollars, held as money as the settings row holds them.
struct EndOfYearChoices {
    bool large_business = false;  // "Large Business Taxpayer" (page 1)
    bool sbe = false;             // "SBE Type" (pages 2 and 3)
    bool pooling = false;         // "Pool all new Low Cost assets ..." (page 7)
    Money pooling_limit;
    std::array<Money, 3> pool_rates{};
    // Effective life in years at which an asset goes to the long-life rather than the
    // general SBE pool (both limits of the settings row).
    int effective_life_boundary = 0;
    std::array<Money, 3> general_pool_rates{};
    bool general_pool_write_off = false;  // System_GeneralPool_Full
    std::array<Money, 3> long_life_pool_rates{};
    bool long_life_pool_write_off = false;  // System_LongLifePool_Full
    std::array<Money, 5> software_rates{};
    // The maintenance menu's entry that moves the long-life pool into the general pool.
    bool move_long_life_to_general = false;
    // The group chosen on "Low Value Pool Opening Balance Detected"; 0 for none.
    int64_t low_value_group_seq = 0;
};

// The choices as the wizard loads them from the settings row. Throws sql::SqlError.
EndOfYearChoices LoadEndOfYearChoices(CompanyFile& file);

// The effective-life boundary once the long-life pool has closed: no asset reaches it.
inline constexpr int kClosedLongLifeBoundary = 999;

// "<name>_EOY_<year>_<yyyy-mm-dd>.zip": the company file's name without extension kept
// to its first 25 letters, digits and hyphens.
std::string EndOfYearBackupFileName(const std::string& company_path, int closing_year, Date today);
// The same name in the company file's folder.
std::string EndOfYearBackupPath(const std::string& company_path, int closing_year, Date today);

}  // namespace quillfen

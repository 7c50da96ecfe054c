#pragma once
// The end of year's pass over the assets still held and in service: each one's
// depreciation for the closing year into its history, its opening values of the new
// year, its last revaluation, a low-cost asset entering the low-value pool, and its
// frozen state. Runs inside the caller's transaction; any failure throws.

#include <cstdint>
#include <functional>
#include <string>

#include "common/date.h"
#include "common/money.h"

namespace quillfen {

class CompanyFile;

struct AssetRollSettings {
    Money pool_rate_1;  // System_Pool_Rate_1 and _3 of the new year
    Money pool_rate_3;
    Money pooling_limit;
    // A low-cost asset marked for the pool enters it now: the pool was active when the
    // wizard opened, and the business was an SBE or stays out of the SBE regime.
    bool low_value_pool_entry = false;
};

using AssetRollProgress =
    std::function<void(const std::string& item, int64_t done, int64_t total)>;

// The file state is still that of the closing year.
void RollAssetsIntoNewYear(CompanyFile& file, const AssetRollSettings& settings,
                           const AssetRollProgress& progress);

}  // namespace quillfen

#pragma once
// Whether an asset may take accelerated depreciation (placed in service from
// 12 March 2020 to 30 June 2021) or the small business energy incentive bonus (from
// 1 July 2023 to 30 June 2024). Only Australian files know either; the asset must be
// in service, not capital works, and depreciated by Diminishing Value or Prime Cost,
// or by a small business entity through the general pool.

#include "common/date.h"

namespace quillfen {

struct BonusEligibilityInput {
    int country_index = 0;
    bool sts = false;  // the open file's System_STS
    bool in_service = false;
    bool capital_works = false;
    int tax_method = -1;
    Date in_service_date;
};

bool AcceleratedDepreciationApplies(const BonusEligibilityInput& asset);
bool EnergyIncentiveBonusApplies(const BonusEligibilityInput& asset);

}  // namespace quillfen

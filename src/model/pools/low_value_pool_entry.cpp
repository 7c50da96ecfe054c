/*
 * Decides year-end entry into the low-value pool from the candidate's status flags, its tax method
 * and its tax written-down value, refusing step by step.
 */
#include "model/pools/low_value_pool_entry.h"

#include "model/depreciation/depreciation_settings.h"

namespace quillfen {

bool EntersLowValuePoolAtYearEnd(const LowValuePoolCandidate& asset, Money pooling_limit) {
    if (asset.sold || asset.written_off || !asset.in_service) return false;
    if (asset.pooled || !asset.pooled_in_future) return false;
    if (asset.tax_method != kMethodDiminishingValue) return false;
    // Both bounds are strict: a value of 0, or exactly the limit, stays out.
    return asset.tax_wdv > Money() && asset.tax_wdv < pooling_limit;
}

}  // namespace quillfen

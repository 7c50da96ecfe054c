#pragma once
// Whether an asset moves into the low-value pool at the year end. The year end asks
// twice, once when it posts the pooling and once when it marks the asset pooled; both
// ask here, so an asset is never pooled without its posting, nor posted and left
// depreciating on its own.

#include "common/money.h"

namespace quillfen {

struct LowValuePoolCandidate {
    bool sold = false;
    bool written_off = false;
    bool in_service = false;
    bool pooled = false;
    bool pooled_in_future = false;  // marked to enter the pool at a later year end
    int tax_method = 0;
    Money tax_wdv;  // its tax written-down value at the end of the closing year
};

// True when not sold or written off, in service, not pooled, marked for the pool in
// future, depreciated by tax method 0, and 0 < tax_wdv < pooling_limit.
bool EntersLowValuePoolAtYearEnd(const LowValuePoolCandidate& asset, Money pooling_limit);

}  // namespace quillfen

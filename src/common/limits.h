#pragma once
// Limits that depend on the date an asset was acquired: the immediate write-off
// threshold, the car cost limit, the luxury-car tax threshold, the life of the
// long-life pool and the start of goods and services tax.

#include "common/date.h"
#include "common/money.h"

namespace quillfen {

// The cost up to which an asset may be written off at once. Outside Australia it is
// 500; `sts` selects the small-business-entity thresholds.
Money FullDepreciationLimit(Date acquired, int country_index, bool sts);

// Cost limit of a passenger car; zero means no limit.
Money CarLimit(Date acquired);

// Luxury-car tax threshold; zero means none applies.
Money LCTThreshold(bool fuel_efficient, Date acquired);

// Years over which the long-life pool is written off (999: the pool is closed).
int LongLifePoolLife(Date acquired);

// Acquisitions on or after 1 July 2000 carry goods and services tax.
bool InGSTEra(Date acquired);

}  // namespace quillfen

#pragma once
// Whether an asset is frozen (not depreciating) at a date, and for how many days of
// the open financial year it has been, from its freeze and unfreeze transactions.

#include <cstdint>

#include "common/date.h"

namespace quillfen {

class CompanyFile;

// The latest freeze or unfreeze on or before the date decides; with none, the state
// the asset opened the year in. Throws sql::SqlError.
bool IsFrozenAt(CompanyFile& file, int64_t asset_seq, bool frozen_at_start, Date date);

// Days from the start of the open financial year to the date (both included) on which
// the asset was frozen. Throws sql::SqlError.
int DaysFrozen(CompanyFile& file, int64_t asset_seq, bool frozen_at_start, Date date);

}  // namespace quillfen

#pragma once
// Reads what the depreciation engine needs from the company file beyond the asset row:
// the asset's revaluations, freezes, unfreezes and group changes, its balancing sum
// and the group that owned it at a date.

#include <cstdint>
#include <optional>
#include <vector>

#include "common/date.h"
#include "common/money.h"
#include "model/depreciation/depreciation_engine.h"

namespace quillfen {

class CompanyFile;

// The asset's transactions of types 7, 26, 27 and 41 dated from `from` on, in key
// order; nothing when they cannot be read.
std::optional<std::vector<EngineTransaction>> LoadEngineTransactions(CompanyFile& file,
                                                                     int64_t asset_seq, Date from);

// The sum of the asset's tblBalance amounts (0 without rows).
Money LoadBalancingSum(CompanyFile& file, int64_t asset_seq);

// The group that owned the asset on the date (0 for an asset that is not there).
int64_t LoadGroupAtDate(CompanyFile& file, int64_t asset_seq, Date date);

}  // namespace quillfen

#pragma once
// What the end of year does with pending balancing charges: the gate that refuses a
// new year while a charge falls due in the closing one, the offsets receiving assets
// take into their cost base, and tblBalance rewritten as one row per disposed asset
// and due date. Each statement is checked: a failure throws sql::SqlError so the
// caller's database transaction rolls back whole.

#include <cstdint>
#include <functional>
#include <string>

#include "common/date.h"

namespace quillfen {

class CompanyFile;

inline constexpr const char* kPendingChargesDueMessage =
    "There are pending balancing charges due this financial year.\n"
    "You must settle balancing charges before you can run End of Year process.";

// Progress of a year-end stage: the item being worked on, items done and in all.
using BalancingProgress =
    std::function<void(const std::string& item, int64_t done, int64_t total)>;

// Whether a pending charge (a disposed asset's rows of one due date that do not sum to
// 0) falls due on or before the date.
bool PendingChargesDueBy(CompanyFile& file, Date date);

// Each receiving asset's summed offsets go into its Asset_Cost_Balancing_Adjustment.
void AddReceivedOffsetsToCostBase(CompanyFile& file, const BalancingProgress& progress = {});

// One row per disposed asset and due date holding its pending sum (receiving asset 0,
// transaction 0); charges whose rows sum to 0 are dropped.
void ConsolidateBalancingCharges(CompanyFile& file, const BalancingProgress& progress = {});

}  // namespace quillfen

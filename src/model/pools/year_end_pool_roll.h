#pragma once
// The pools' part of the year end: each pool's closing year is closed and carried into
// the new year with the new year's depreciation booked, low-cost assets marked for the
// low-value pool enter it, the long-life pool moves into the general pool when it
// closes, the software rows move on a year, and a business that becomes a small
// business entity has its assets placed in the general and long-life pools.
//
// Both run inside the year end's one database transaction and check every statement:
// a failure throws, so the caller rolls the whole year end back.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "common/money.h"

namespace quillfen {

class CompanyFile;
struct CompanyFileState;

using YearEndProgress = std::function<void(const std::string& status, int64_t done, int64_t total)>;

struct PoolRollChoices {
    bool sbe_next = false;                  // a small business entity in the new year
    bool low_value_pool_was_active = false; // System_Pooling when the wizard opened
    bool general_pool_write_off = false;    // System_GeneralPool_Full as chosen
    bool long_life_pool_write_off = false;  // System_LongLifePool_Full as chosen
    bool move_long_life_to_general = false; // the maintenance menu's move entry
    std::array<Money, 5> software_rates{};  // the five software rates as chosen
};

// The whole pool step of the year end (low-value, general and long-life, the new SBE rows,
// RecalculatePool -1..-3, software pool). Runs inside the caller's open transaction with the
// file state still in the closing year and the new year's settings already stored in tblSystem;
// every statement is checked: any failure throws (sql::SqlError or std::runtime_error).
void YearEndPoolRoll(CompanyFile& file, const PoolRollChoices& choices, const YearEndProgress& progress);

// The assignment of a business becoming a small business entity to the general and long-life
// pools, run after the file state has moved to the new year; same transaction/throw rules.
void AssignAssetsToSbePools(CompanyFile& file, Money effective_life_boundary, const YearEndProgress& progress);

// Whether the year end moves low-cost assets marked for it into the low-value pool this
// time. The per-asset step that marks them pooled must ask this too, so it never marks
// an asset the pool step did not post.
bool ClassifiesLowValueAssets(const CompanyFileState& closing_year, const PoolRollChoices& choices);

}  // namespace quillfen

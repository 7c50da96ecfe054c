#pragma once
// The "Balancing Charge" window driven from the command line, shared by the
// balancing commands and "transaction add": the amount to offset, then one row per
// --allocate ID[=AMOUNT] in order, each value typed or, left out, the one the window
// proposes (a large business's values are always worked out).

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/money.h"
#include "model/balancing/balancing_charge_window.h"

namespace quillfen::cli {

struct AllocationRequest {
    std::string asset_id;
    std::optional<Money> amount;
};

// "ID" or "ID=AMOUNT"; nullopt for an empty ID or an amount that is not a number.
std::optional<AllocationRequest> ParseAllocation(std::string_view text);

// Parses every --allocate text; the refusal names the first one that is not valid.
std::optional<std::vector<AllocationRequest>> ParseAllocations(
    const std::vector<std::string>& texts, std::string& refusal);

// Fills the window. False at the first refusal: told through the prompter, or in
// `refusal` when the window told nothing (an asset ID that names no asset).
bool FillAllocation(BalancingChargeWindow& window, const std::optional<Money>& amount_to_offset,
                    const std::vector<AllocationRequest>& allocations, std::string& refusal);

// The window's rows and totals as JSON, and as text tables.
nlohmann::ordered_json AllocationJson(const BalancingChargeWindow& window);
void PrintAllocation(const BalancingChargeWindow& window);

}  // namespace quillfen::cli

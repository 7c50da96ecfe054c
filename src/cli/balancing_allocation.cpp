/*
 * Turns --allocate texts into allocation requests, types them into a balancing charge window, and
 * reports the window's rows and totals. ParseAllocations must succeed on every text before
 * FillAllocation runs. FillAllocation sets the amount to offset first; then, for each request, it
 * adds a blank row, picks the asset into it and sets its charge value, stopping at the first step
 * the window refuses. AllocationJson and PrintAllocation read the same rows and totals and skip
 * rows that hold no asset.
 */
#include "cli/balancing_allocation.h"

#include <iostream>

#include "cli/output.h"

namespace quillfen::cli {

std::optional<AllocationRequest> ParseAllocation(std::string_view text) {
    AllocationRequest request;
    // Without '=', find gives npos and substr takes the whole text as the ID. "CAR1=2500" gives ID
    // CAR1 and an amount, while "=2500" gives an empty ID and is refused.
    const auto equals = text.find('=');
    request.asset_id = std::string(text.substr(0, equals));
    if (request.asset_id.empty()) return std::nullopt;
    if (equals != std::string_view::npos) {
        request.amount = Money::Parse(text.substr(equals + 1));
        if (!request.amount) return std::nullopt;
    }
    return request;
}

std::optional<std::vector<AllocationRequest>> ParseAllocations(
    const std::vector<std::string>& texts, std::string& refusal) {
    std::vector<AllocationRequest> requests;
    for (const std::string& text : texts) {
        const auto request = ParseAllocation(text);
        if (!request) {
            refusal = "Give each allocation as ASSET_ID or ASSET_ID=AMOUNT: " + text;
            return std::nullopt;
        }
        requests.push_back(*request);
    }
    return requests;
}

bool FillAllocation(BalancingChargeWindow& window, const std::optional<Money>& amount_to_offset,
                    const std::vector<AllocationRequest>& allocations, std::string& refusal) {
    // A refused amount to offset returns false without touching refusal.
    if (amount_to_offset && !window.SetAmountToOffset(*amount_to_offset).ok) return false;
    for (const AllocationRequest& request : allocations) {
        window.AddEmptyRow();
        // The row just added is the last one, so its index is the row count minus one.
        const int row = static_cast<int>(window.Rows().size()) - 1;
        const BalancingChargeOutcome chosen = window.ChooseAsset(row, request.asset_id);
        if (!chosen) {
            // Only a refusal flagged pick_asset carries its message out; other failures leave
            // refusal as it was.
            if (chosen.pick_asset) refusal = chosen.message;
            return false;
        }
        // When the window works the charges out itself, a typed amount is refused, and an ID alone
        // leaves the row with its computed value.
        if (window.ChargesComputed()) {
            if (request.amount) {
                refusal =
                    "The charge values of a large business are worked out from the "
                    "costs: give --allocate " +
                    request.asset_id + " without an amount.";
                return false;
            }
            continue;
        }
        const Money value = request.amount ? *request.amount : window.ProposedChargeValue(row);
        if (!window.SetChargeValue(row, value).ok) return false;
    }
    // Rows added before a refusal stay in the window.
    return true;
}

nlohmann::ordered_json AllocationJson(const BalancingChargeWindow& window) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const BalancingChargeRow& row : window.Rows()) {
        // Rows with asset_seq 0 hold no chosen asset and are left out of the output.
        if (row.asset_seq == 0) continue;
        rows.push_back({{"Asset_Seq", row.asset_seq},
                        {"Asset_ID", row.asset_id},
                        {"Name", row.description},
                        {"Date_Acquired", ToJson(row.acquired)},
                        {"Asset_Cost", ToJson(row.cost)},
                        {"OUDC", ToJson(row.tax_owdv)},
                        {"Allowed_Charge", ToJson(window.AllowedCharge(row))},
                        {"Charge_Value", ToJson(row.charge)}});
    }
    const BalancingChargeTotals totals = window.Totals();
    return {{"Assessable_Gain", ToJson(window.Subject().gain)},
            {"Amount_To_Offset", ToJson(window.AmountToOffset())},
            {"Assessable_Gain_After_Offset", ToJson(totals.gain_after_offset)},
            {"Rows", rows},
            {"Total_Allowed_Charge", ToJson(totals.allowed)},
            {"Amount_To_Offset_This_Year", ToJson(totals.this_year)},
            {"Amount_To_Offset_Next_Year", ToJson(totals.next_year)}};
}

void PrintAllocation(const BalancingChargeWindow& window) {
    std::vector<std::vector<std::string>> rows;
    for (const BalancingChargeRow& row : window.Rows()) {
        if (row.asset_seq == 0) continue;
        rows.push_back({row.asset_id, row.description, ToText(row.cost), ToText(row.tax_owdv),
                        ToText(window.AllowedCharge(row)), ToText(row.charge)});
    }
    const BalancingChargeTotals totals = window.Totals();
    std::cout << "Assessable Gain: " << ToText(window.Subject().gain) << '\n'
              << "Amount to Offset: " << ToText(window.AmountToOffset()) << '\n'
              << "Assessable Gain After Offset: " << ToText(totals.gain_after_offset) << "\n\n";
    // The table is printed only when some row holds an asset; the totals print either way.
    if (!rows.empty()) {
        PrintTable({"Asset ID", "Name", "Asset Cost", "OUDC", "Allowed Charge", "Charge Value"},
                   rows);
        std::cout << '\n';
    }
    std::cout << "Total allowed Charge Value of selected Assets: " << ToText(totals.allowed) << '\n'
              << "Amount to Offset This Year: " << ToText(totals.this_year) << '\n'
              << "Amount to Offset Next Year: " << ToText(totals.next_year) << '\n';
}

}  // namespace quillfen::cli

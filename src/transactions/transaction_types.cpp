/*
 * Maps transaction type codes to the names listed for them and back again, by a linear search of a
 * fixed table of code and name pairs. The four end-of-year pool depreciation codes (10, 14, 15 and
 * 16) are left out of the table. TransactionTypeText therefore returns empty for them, and
 * EoyPoolDepreciationDescription supplies their text instead. The name lookup compares exactly, so
 * changing a spelling or its case here stops that name from turning back into its code.
 */
#include "transactions/transaction_types.h"

#include <array>
#include <utility>

namespace quillfen {
namespace {

// The array size must equal the number of pairs, 27. Listing fewer would leave value-initialised
// {0, empty} entries, which both lookups skip by their empty-name test; listing more does not
// compile. Codes 19, 29 and 32 to 40 have no enumerator and no entry.
constexpr std::array<std::pair<int, std::string_view>, 27> kTypeNames{{
    {kTranGeneralLedgerJournal, "General Ledger Journal"},
    {kTranAcquisition, "Asset Acquisition"},
    {kTranAssignLowValuePool, "Assign Asset to Low-Value Pool"},
    {kTranVoluntaryDisposal, "Voluntary Disposal of Asset"},
    {kTranInvoluntaryDisposal, "Involuntary Disposal of Asset"},
    {kTranLowValuePoolDisposal, "Disposal of Low Value Pooled Asset"},
    {kTranWriteOff, "Write Off Asset"},
    {kTranRevalue, "Revalue Asset"},
    {kTranDepreciation, "Depreciation"},
    {kTranBalancingCharge, "Balancing Charge"},
    {kTranAssignGeneralPool, "Assign Asset to General SBE Pool"},
    {kTranAssignLongLifePool, "Assign Asset to Long Life SBE Pool"},
    {kTranAssignSoftwarePool, "Assign Asset to Software Pool"},
    {kTranGeneralPoolDisposal, "Disposal of General SBE Pooled Asset"},
    {kTranLongLifePoolDisposal, "Disposal of Long Life Pooled Asset"},
    {kTranCostAdjustment, "Cost Adjustment"},
    {kTranPoolPrivateUseAdjustment, "SBE Pool Private Use Adjustment"},
    {kTranPooledCostAdjustment, "Cost Adjustment for Pooled Asset"},
    {kTranChangePrivateUse, "Change Private Use Percentage"},
    {kTranAdjustment, "Adjustment Transaction"},
    {kTranPoolAdjustment, "Pool Adjustment Transaction"},
    {kTranFreeze, "Freeze Asset Depreciation"},
    {kTranUnfreeze, "Un-Freeze Asset Depreciation"},
    {kTranRemoveFromLowValuePool, "Remove from Low-Value Pool"},
    {kTranRemoveFromGroup, "Remove Asset from Asset Group"},
    {kTranMoveIntoGroup, "Move Asset into Asset Group"},
    {kTranChangeGroup, "Change Asset Group"},
}};

}  // namespace

// Returns the first non-empty name whose code matches. For example, 23 gives "Change Private Use
// Percentage", while 10 gives an empty string.
std::string TransactionTypeText(int type) {
    for (const auto& [code, name] : kTypeNames) {
        if (code == type && !name.empty()) return std::string(name);
    }
    return {};
}

// Matches each name exactly, case included. A miss returns 0, which is also
// kTranGeneralLedgerJournal, so "General Ledger Journal" and an unknown name give the same result.
int TransactionTypeFromText(std::string_view name) {
    for (const auto& [code, type_name] : kTypeNames) {
        if (!type_name.empty() && type_name == name) return code;
    }
    return 0;
}

// Covers just the four codes kept out of kTypeNames. Any other code gives an empty string,
// including codes that do have a name there.
std::string EoyPoolDepreciationDescription(int type) {
    switch (type) {
        case kTranEoyPoolDepreciation: return "EOY Pool Depreciation";
        case kTranEoyGeneralPoolDepreciation: return "EOY General Pool Depreciation";
        case kTranEoyLongLifePoolDepreciation: return "EOY Long Life Pool Depreciation";
        case kTranEoySoftwarePoolDepreciation: return "EOY Software Pool Depreciation";
        default: return {};
    }
}

}  // namespace quillfen

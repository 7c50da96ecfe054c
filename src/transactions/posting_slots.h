#pragma once
// The slots posting names beyond those of the group and the pools (account_slots.h):
// slots 2 to 15 carry the default account of the type of the same number, slots 27
// to 39 that of types 19 to 31.

#include "model/ledger/account_slots.h"

namespace quillfen {

inline constexpr int kSlotClaimableGain = 8;
inline constexpr int kSlotClaimableLoss = 9;
inline constexpr int kSlotRevaluationReserve = 10;
inline constexpr int kSlotIndexationOnSale = 13;
inline constexpr int kSlotUnclaimableDepreciation = 14;
inline constexpr int kSlotUnapportionedBalancingCharge = 15;
inline constexpr int kSlotTaxesCollected = 27;
inline constexpr int kSlotTaxesPaid = 28;
inline constexpr int kSlotUnclaimableTaxesPaid = 29;
inline constexpr int kSlotGeneralPoolAdjustments = 35;
inline constexpr int kSlotLongLifePoolAdjustments = 36;
inline constexpr int kSlotUnclaimableGain = 37;
inline constexpr int kSlotUnclaimableLoss = 38;

// A pooled asset's three pool accounts.
struct PoolSlots {
    int pool = 0;
    int private_use = 0;
    int expense = 0;
};

// The slots of pool -1, -2 or -3; all 0 for any other pool type.
inline PoolSlots PoolSlotsOf(int pool_type) {
    switch (pool_type) {
        case -1:
            return {kSlotLowValuePool, kSlotLowValuePoolPrivateUse, kSlotLowValuePoolExpense};
        case -2:
            return {kSlotGeneralPool, kSlotGeneralPoolPrivateUse, kSlotGeneralPoolExpense};
        case -3:
            return {kSlotLongLifePool, kSlotLongLifePoolPrivateUse, kSlotLongLifePoolExpense};
        default:
            return {};
    }
}

}  // namespace quillfen

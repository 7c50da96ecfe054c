// The cost figures of an asset: cost for depreciation, the cost limit of a car and
// the goods and services tax that can and cannot be claimed back.

#include "common/limits.h"
#include "model/assets/asset.h"

namespace quillfen {

void TAsset::CalculateCost() {
    // Working out the cost never changes how the asset is pooled.
    const bool pooled = fAsset_Pooled;
    const bool pooled_in_future = fAsset_Pooled_In_Future;

    const Money car_limit = GetCarLimit();
    bool taxed = InGSTEra(fAsset_Date_Acquired);
    if (taxed) {
        try {
            CalculateTaxOnCost();
            // For a car code the claim stops at the GST contained in the car limit,
            // worked out at the GST rate (never at the luxury-car tax rate).
            fGSTRebate = fTax.ClaimableGST(fAsset_Private_Use, car_limit);
            fUnclaimableGST = fTax.fGSTValue - fGSTRebate;
            fAsset_Cost = fTax.fAmountExclusive;
            fAssetNetCost = fTax.fAmountExclusive;
            fAsset_Tax_Value = fTax.fTaxValue;
        } catch (const MoneyOverflow&) {
            // Only a price far beyond what may be entered gets here; it is kept
            // untaxed, and the checks before saving refuse it.
            taxed = false;
        }
    }
    if (!taxed) {
        fGSTRebate = Money();
        fUnclaimableGST = Money();
        fAsset_Cost = fAsset_Cost_Displayed;
        fAssetNetCost = fAsset_Cost_Displayed;
        fAsset_Tax_Value = Money();
    }
    // A pooled asset's tax opening value follows its cost; the depreciation engine
    // works it out when it values the pool.

    fAsset_Cost_Limit = (!car_limit.IsZero() && car_limit <= fAsset_Cost) ? car_limit : fAsset_Cost;

    if (!fCopying) {
        fAsset_Pooled = pooled;
        fAsset_Pooled_In_Future = pooled_in_future;
    }
    fIsDirtyValues = true;
}

void TAsset::CalculateTaxOnCost() {
    fTax.fTaxInclusive = fAsset_Tax_Inclusive;
    if (fAsset_Tax_Inclusive) {
        fTax.fAmountInclusive = fAsset_Cost_Displayed;
    } else {
        fTax.fAmountExclusive = fAsset_Cost_Displayed;
    }
    fTax.CalculateTax(fAsset_Date_Acquired, fAsset_Fuel_Efficient);
}

}  // namespace quillfen

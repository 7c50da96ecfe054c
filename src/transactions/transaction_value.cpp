/*
 * Picks the one stored amount that stands for a transaction of each type, then adds its tax when
 * the transaction is marked tax-inclusive. TransactionValue builds on TransactionAmount.
 */
#include "transactions/transaction_value.h"

#include "transactions/transaction_types.h"

namespace quillfen {

// A type with no case here returns a default, zero Money. This covers depreciation, write-off,
// freeze and the journal type 0.
Money TransactionAmount(const TransactionValueInput& in) {
    switch (in.type) {
        case kTranAcquisition:
            return in.asset_cost;
        case kTranAssignLowValuePool:
        case kTranAssignGeneralPool:
        case kTranAssignLongLifePool:
        case kTranAssignSoftwarePool:
            return in.asset_amount_pooled;
        case kTranVoluntaryDisposal:
        case kTranInvoluntaryDisposal:
        case kTranLowValuePoolDisposal:
        case kTranGeneralPoolDisposal:
        case kTranLongLifePoolDisposal:
            return in.sale_amount;
        case kTranRevalue:
            return in.revalue;
        case kTranBalancingCharge:
            return in.balance_offset;
        case kTranCostAdjustment:
        case kTranPooledCostAdjustment:
            return in.acq_cost;
        case kTranAdjustment:
            return in.tax_adjustment;
        case kTranPoolAdjustment:
            return in.sec_value;
        default:
            return Money();
    }
}

Money TransactionValue(const TransactionValueInput& input) {
    const Money amount = TransactionAmount(input);
    // An acquisition with asset_cost 2000 and tax_amount 200 gives 2200 when tax_inclusive is set,
    // and 2000 otherwise. A type with no amount of its own still gets its tax added.
    return input.tax_inclusive ? amount + input.tax_amount : amount;
}

}  // namespace quillfen

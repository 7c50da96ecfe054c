#pragma once
// The one figure a transaction is listed with ("Transaction Value"): which amount
// stands for it depends on its type, and a tax-inclusive amount carries its tax.

#include "common/money.h"

namespace quillfen {

// The columns of a transaction and of its asset that the value can come from.
struct TransactionValueInput {
    int type = 0;
    Money asset_cost;            // Asset_Cost
    Money asset_amount_pooled;   // Asset_Amount_Pooled
    Money sale_amount;           // Transaction_Sale_Amount
    Money revalue;               // Transaction_Revalue
    Money balance_offset;        // Transaction_Balance_Offset
    Money acq_cost;              // Transaction_Acq_Cost
    Money tax_adjustment;        // Transaction_Tax_Adjustment
    Money sec_value;             // Transaction_SEC_Value
    Money tax_amount;            // Transaction_Tax_Amount
    bool tax_inclusive = false;  // Transaction_Tax_Inclusive
};

// The type's own amount, without tax; 0 for a type that has none.
Money TransactionAmount(const TransactionValueInput& input);
// The type's amount, plus the tax when tax-inclusive.
Money TransactionValue(const TransactionValueInput& input);

}  // namespace quillfen

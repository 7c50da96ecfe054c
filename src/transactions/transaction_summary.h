#pragma once
// One posted transaction as the read-only "Transaction Summary" shows it: the columns
// of the transaction and of its asset, and the fields worked out from them.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "common/money.h"
#include "data/sql_value.h"

namespace quillfen {

class CompanyFile;

// The summary's statement: the asset's columns, the transaction's and the name of the
// group a change of group moves to; one value, the transaction's number.
extern const char* const kTransactionSummarySql;

struct TransactionSummary {
    int64_t transaction_seq = 0;
    int type = 0;
    // Every column of the statement by its name (Asset_Cost, Transaction_Sale_Amount,
    // BookRateType, Group_Name ...).
    std::map<std::string, sql::Value> columns;

    // The calculated fields.
    std::string ID;               // the asset ID without leading zeros
    std::string TransactionType;  // the type's name
    std::string Note;             // the description when it is not the type's name
    Money CostLimit;              // when a car limit applies, else 0
    Money LCTLimit;               // the luxury car tax threshold then, else 0
    Money PercentageChanged;      // percentage points for a change of private use
    std::string TaxInclusive;
    std::string Retain;
    Money TotalInclusive;
    Money AssessableGainAfterBC;
    std::string AssetBookMethod;
    std::string AssetTaxMethod;
    std::string AssetBookCalc;
    std::string AssetTaxCalc;
    Money ClosingBalance;         // the pool's movement: closing less opening balance
    Money Unclaimable;
    Money UnclaimableGainLoss;

    // A column's value; Null for a name the statement does not have.
    const sql::Value& Column(const std::string& name) const;
    Money GetMoney(const std::string& name) const;
    double GetDouble(const std::string& name) const;
    int64_t GetInt(const std::string& name) const;
    bool GetBool(const std::string& name) const;
    std::string GetText(const std::string& name) const;
    Date GetDate(const std::string& name) const;
};

// nullopt when there is no such transaction with an asset. Throws sql::SqlError.
std::optional<TransactionSummary> ReadTransactionSummary(CompanyFile& file,
                                                         int64_t transaction_seq);

}  // namespace quillfen

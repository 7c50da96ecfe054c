#pragma once
// The transaction list: the posted transactions of the open year that carry an asset,
// filtered by kind, asset and date range, by date then number, each with its asset's
// ID and name, its type's name and its value.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/date.h"
#include "common/money.h"
#include "data/sql_value.h"

namespace quillfen {

class CompanyFile;

// The "Transactions:" choices, in the order the list shows them.
enum class TransactionListKind {
    All,
    Acquisitions,
    Disposals,
    WriteOffs,
    Revaluations,
    BalancingCharge,
    Pool,
    CostAdjustment,
    PrivateUse,
    Adjustment,
    Freezing,
    ChangeGroup,
};

// "All Transactions", "Asset Acquisitions" ... "Change Asset Group".
const std::vector<std::string>& TransactionListKindNames();
// The choice of an exact name; nullopt for any other text.
std::optional<TransactionListKind> TransactionListKindFromName(const std::string& name);

// The transaction types a choice lists, in the order they are bound.
std::vector<int> TransactionListTypes(TransactionListKind kind);

struct TransactionListFilter {
    TransactionListKind kind = TransactionListKind::All;
    std::optional<int64_t> asset_seq;
    std::optional<Date> from;  // transaction dates, both ends included
    std::optional<Date> to;
};

// The list's statement and the values bound to it, in order.
struct TransactionListStatement {
    std::string sql;
    std::vector<sql::Value> values;
};
TransactionListStatement BuildTransactionListStatement(const TransactionListFilter& filter);

struct TransactionListRow {
    int64_t transaction_seq = 0;
    int64_t asset_seq = 0;
    Date date;
    std::string asset_id;     // "ID": without leading zeros
    int type = 0;
    std::string type_name;    // "TransactionType"
    std::string asset_name;   // the asset's description
    std::string description;  // the transaction's own
    Money value;              // "TransactionValue"
};

// Throws sql::SqlError when the file cannot be read.
std::vector<TransactionListRow> ReadTransactionList(CompanyFile& file,
                                                    const TransactionListFilter& filter);

}  // namespace quillfen

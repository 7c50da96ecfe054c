/*
 * Turns a list filter into one SQL statement and reads its rows. A kind's name maps to a
 * TransactionListKind by its position in kKindNames, and the kind maps to the transaction type
 * codes it covers. BuildTransactionListStatement appends each clause together with its value, so
 * the values stay in placeholder order. ReadTransactionList binds those values, reads the columns
 * by index and works out each row's value from the transaction's and asset's amounts through
 * TransactionValue.
 */
#include "transactions/transaction_list.h"

#include <array>

#include "data/asset_id.h"
#include "data/company_file.h"
#include "transactions/transaction_types.h"
#include "transactions/transaction_value.h"

namespace quillfen {
namespace {

// The index of each name is cast straight to TransactionListKind, so this order must match the
// enum. For example, index 6, "Pool Transactions", becomes Pool.
constexpr std::array<const char*, 12> kKindNames{
    "All Transactions",       "Asset Acquisitions",
    "Asset Disposals",        "Asset Write-Offs",
    "Asset Revaluations",     "Balancing Charge",
    "Pool Transactions",      "Cost Adjustment",
    "Change in Private Use Percentage", "Adjustment Transaction",
    "Asset Freezing",         "Change Asset Group",
};

// ReadTransactionList reads these columns by position (0 to 16). Inserting a column shifts every
// later index there. The INNER JOIN drops transactions without an asset row, and the type test
// drops types of 0 or less.
constexpr const char* kSelect =
    "SELECT tblTransaction.Transaction_Seq, tblTransaction.Transaction_Date, "
    "tblTransaction.Transaction_Type, tblTransaction.Transaction_Description, "
    "tblTransaction.Transaction_Sale_Amount, tblTransaction.Transaction_Revalue, "
    "tblTransaction.Transaction_Balance_Offset, tblTransaction.Transaction_Acq_Cost, "
    "tblTransaction.Transaction_Tax_Adjustment, tblTransaction.Transaction_SEC_Value, "
    "tblTransaction.Transaction_Tax_Amount, tblTransaction.Transaction_Tax_Inclusive, "
    "tblAsset.Asset_Cost, tblAsset.Asset_ID, tblAsset.Asset_Description, tblAsset.Asset_Seq, "
    "tblAsset.Asset_Amount_Pooled "
    "FROM tblTransaction INNER JOIN tblAsset "
    "ON tblTransaction.Transaction_Asset_Seq = tblAsset.Asset_Seq "
    "WHERE tblTransaction.Transaction_Type > 0";
constexpr const char* kOrder =
    " ORDER BY tblTransaction.Transaction_Date, tblTransaction.Transaction_Seq";

}  // namespace

const std::vector<std::string>& TransactionListKindNames() {
    // Built once, on the first call, from the fixed array.
    static const std::vector<std::string> names(kKindNames.begin(), kKindNames.end());
    return names;
}

std::optional<TransactionListKind> TransactionListKindFromName(const std::string& name) {
    for (size_t i = 0; i < kKindNames.size(); ++i) {
        // The match is exact and case-sensitive, so "asset disposals" finds nothing.
        if (name == kKindNames[i]) return static_cast<TransactionListKind>(i);
    }
    return std::nullopt;
}

std::vector<int> TransactionListTypes(TransactionListKind kind) {
    using K = TransactionListKind;
    switch (kind) {
        case K::All:
            // All binds 22 codes, one placeholder each, in this order.
            return {1, 3, 4, 5, 17, 18, 6, 7, 2, 11, 12, 13, 21, 20, 22, 23, 9, 24, 25, 26, 27, 41};
        case K::Acquisitions: return {1};
        case K::Disposals: return {3, 5, 17, 18, 4};
        case K::WriteOffs: return {6};
        case K::Revaluations: return {7};
        case K::BalancingCharge: return {9};
        case K::Pool:
            // The same pool types whether or not low-value pooling or the small business
            // rules hold this year: a file can still hold software-pool assignments and
            // pools kept from earlier years, and freezing is no pool transaction.
            return {5, 17, 18, 2, 11, 12, 21, 13, 25};
        case K::CostAdjustment: return {20, 22};
        case K::PrivateUse: return {21, 23};
        case K::Adjustment: return {24, 25};
        case K::Freezing: return {26, 27};
        case K::ChangeGroup: return {41};
    }
    // Reached only for a value outside the named kinds. The IN list then gets no placeholders.
    return {};
}

TransactionListStatement BuildTransactionListStatement(const TransactionListFilter& filter) {
    TransactionListStatement out;
    out.sql = kSelect;
    // Each optional clause pushes its value as it is added, keeping the two in step. For example,
    // asset 7, a start date and WriteOffs give the values 7, then the date, then 6.
    if (filter.asset_seq) {
        out.sql += " AND (tblAsset.Asset_Seq = ?)";
        out.values.emplace_back(*filter.asset_seq);
    }
    if (filter.from) {
        out.sql += " AND (tblTransaction.Transaction_Date >= ?)";
        out.values.emplace_back(*filter.from);
    }
    if (filter.to) {
        out.sql += " AND (tblTransaction.Transaction_Date <= ?)";
        out.values.emplace_back(*filter.to);
    }
    const std::vector<int> types = TransactionListTypes(filter.kind);
    out.sql += " AND tblTransaction.Transaction_Type IN (";
    for (size_t i = 0; i < types.size(); ++i) {
        // The first placeholder has no leading comma, so three types give "?, ?, ?".
        out.sql += i == 0 ? "?" : ", ?";
        out.values.emplace_back(static_cast<int64_t>(types[i]));
    }
    out.sql += ")";
    out.sql += kOrder;
    return out;
}

std::vector<TransactionListRow> ReadTransactionList(CompanyFile& file,
                                                    const TransactionListFilter& filter) {
    const TransactionListStatement statement = BuildTransactionListStatement(filter);
    auto st = file.Db().Prepare(statement.sql);
    for (size_t i = 0; i < statement.values.size(); ++i) {
        // Statement parameters are numbered from 1, so value i goes to parameter i + 1.
        st.Bind(static_cast<int>(i + 1), statement.values[i]);
    }
    std::vector<TransactionListRow> rows;
    while (st.Step()) {
        TransactionListRow row;
        row.transaction_seq = st.Int(0);
        row.date = st.GetDate(1);
        row.type = static_cast<int>(st.Int(2));
        row.description = st.Text(3);
        TransactionValueInput value;
        value.type = row.type;
        value.sale_amount = st.GetMoney(4);
        value.revalue = st.GetMoney(5);
        value.balance_offset = st.GetMoney(6);
        value.acq_cost = st.GetMoney(7);
        value.tax_adjustment = st.GetMoney(8);
        value.sec_value = st.GetMoney(9);
        value.tax_amount = st.GetMoney(10);
        value.tax_inclusive = st.GetBool(11);
        value.asset_cost = st.GetMoney(12);
        // Unlike the journals window, which formats the ID, the list stores it unformatted.
        row.asset_id = UnformatAssetID(st.Text(13));
        row.asset_name = st.Text(14);
        row.asset_seq = st.Int(15);
        value.asset_amount_pooled = st.GetMoney(16);
        // The value is computed only after all eleven inputs, including the pooled amount from the
        // last column, are filled in.
        row.value = TransactionValue(value);
        // The type's name comes from its code, whatever the stored description says.
        row.type_name = TransactionTypeText(row.type);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace quillfen

/*
 * Reads one posted transaction, with its asset and the name of the group it moves to, in a single
 * joined query, and keeps every column by name. The typed getters turn whatever storage kind a
 * column came back as into the wanted kind. A null or unknown column gives a default, so working
 * out the display fields never fails on a missing column. ReadTransactionSummary fills the columns
 * first and then derives the fields, some of them through the shared transaction value functions.
 */
#include "transactions/transaction_summary.h"

#include <variant>

#include "common/limits.h"
#include "data/asset_id.h"
#include "data/company_file.h"
#include "model/depreciation/depreciation_settings.h"
#include "transactions/transaction_types.h"
#include "transactions/transaction_value.h"

namespace quillfen {

// t.* brings every transaction column. The two iif columns give the rate type captions under the
// aliases BookRateType and TaxRateType. The left join leaves Group_Name null for transactions
// without a target group.
const char* const kTransactionSummarySql =
    "SELECT a.Asset_ID, a.Asset_Description, a.Asset_Cost, a.Asset_Cost_Displayed, "
    "a.Asset_Cost_Limit, a.Asset_Fuel_Efficient, a.Asset_Private_Use, a.Asset_Date_Pooled, "
    "a.Asset_Date_Acquired, a.Asset_Date_Purchased, a.Asset_Amount_Pooled, a.Asset_Pooled, "
    "a.Asset_Book_Depreciation_Method,\n"
    "iif(a.Asset_Book_Rate_Type = 0, 'Rate %', 'Effective Life') AS BookRateType,\n"
    "a.Asset_Book_Depreciation_Rate, a.Asset_Book_Depreciation_Life, "
    "a.Asset_Book_Depreciation_Calculated, a.Asset_Book_Rate_Type, "
    "a.Asset_Tax_Depreciation_Method,\n"
    "iif(a.Asset_Tax_Rate_Type = 0, 'Rate %', 'Effective Life') AS TaxRateType,\n"
    "a.Asset_Tax_Depreciation_Rate, a.Asset_Tax_Depreciation_Life, "
    "a.Asset_Tax_Depreciation_Calculated, a.Asset_Tax_Rate_Type, a.Asset_Tax_Prior_Depn, "
    "a.Asset_Tax_Prior_Claimable, a.Asset_In_Service,\n"
    "t.*,\n"
    "g.Group_Name\n"
    "FROM (tblAsset a\n"
    "   INNER JOIN tblTransaction t ON a.Asset_Seq = t.Transaction_Asset_Seq)\n"
    "   LEFT JOIN tblGroup g ON t.Transaction_To_Group_Seq = g.Group_Seq\n"
    "WHERE t.Transaction_Seq = ?";

namespace {

// One lasting null that Column can return by reference for a name the statement does not have.
const sql::Value kNull = sql::Null{};

// Figures kept as numbers of any storage read as one kind.
double AsDouble(const sql::Value& v) {
    // Money is stored as a raw count over 10000: a raw 12345 reads as 1.2345. True reads as 1;
    // text, dates and null read as 0.
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
    if (const auto* m = std::get_if<Money>(&v)) return static_cast<double>(m->Raw()) / 10000.0;
    if (const auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    return 0;
}

}  // namespace

const sql::Value& TransactionSummary::Column(const std::string& name) const {
    const auto it = columns.find(name);
    return it == columns.end() ? kNull : it->second;
}

Money TransactionSummary::GetMoney(const std::string& name) const {
    const sql::Value& v = Column(name);
    if (const auto* m = std::get_if<Money>(&v)) return *m;
    // An integer is taken as a raw count, not as whole units: 15000 becomes the same Money that
    // AsDouble reads as 1.5. Any other kind gives a default Money.
    if (const auto* i = std::get_if<int64_t>(&v)) return Money::FromRaw(*i);
    return Money();
}

double TransactionSummary::GetDouble(const std::string& name) const {
    return AsDouble(Column(name));
}

int64_t TransactionSummary::GetInt(const std::string& name) const {
    const sql::Value& v = Column(name);
    if (const auto* i = std::get_if<int64_t>(&v)) return *i;
    if (const auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    // Any other kind goes through AsDouble and is truncated: 2.9 gives 2.
    return static_cast<int64_t>(AsDouble(v));
}

bool TransactionSummary::GetBool(const std::string& name) const {
    const sql::Value& v = Column(name);
    if (const auto* b = std::get_if<bool>(&v)) return *b;
    return AsDouble(v) != 0;
}

std::string TransactionSummary::GetText(const std::string& name) const {
    const sql::Value& v = Column(name);
    // Only stored text is returned; a number or null gives an empty string.
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
}

Date TransactionSummary::GetDate(const std::string& name) const {
    const sql::Value& v = Column(name);
    if (const auto* d = std::get_if<Date>(&v)) return *d;
    // A double is taken as a date serial; anything else is not entered.
    if (const auto* r = std::get_if<double>(&v)) return Date::FromSerial(*r);
    return Date::NotEntered();
}

std::optional<TransactionSummary> ReadTransactionSummary(CompanyFile& file,
                                                         int64_t transaction_seq) {
    TransactionSummary s;
    {
        auto st = file.Db().Prepare(kTransactionSummarySql, transaction_seq);
        // The inner join means a transaction whose asset row is gone also gives nullopt.
        if (!st.Step()) return std::nullopt;
        // Columns are keyed by the names the statement returns; if two share a name, the later one
        // wins.
        for (int i = 0; i < st.ColumnCount(); ++i) s.columns[st.ColumnName(i)] = st.GetValue(i);
    }
    s.transaction_seq = transaction_seq;
    s.type = static_cast<int>(s.GetInt("Transaction_Type"));

    s.ID = UnformatAssetID(s.GetText("Asset_ID"));
    s.TransactionType = TransactionTypeText(s.type);
    const std::string description = s.GetText("Transaction_Description");
    // The note is kept only when the stored description differs from the type's name.
    if (description != s.TransactionType) s.Note = description;

    const Money cost = s.GetMoney("Asset_Cost");
    const Money cost_limit = s.GetMoney("Asset_Cost_Limit");
    // The car limit fields are filled only when the limit differs from the cost; otherwise both
    // stay at default.
    if (cost_limit != cost) {
        s.CostLimit = cost_limit;
        s.LCTLimit =
            LCTThreshold(s.GetBool("Asset_Fuel_Efficient"), s.GetDate("Asset_Date_Acquired"));
    }
    s.PercentageChanged = s.GetMoney("Transaction_Tax_Amount");

    const bool inclusive = s.GetBool("Transaction_Tax_Inclusive");
    s.TaxInclusive = inclusive ? "Tax Inclusive" : "Tax Exclusive";
    s.Retain = s.GetBool("Transaction_Retain") ? "Retain after rollover"
                                               : "Don't retain after rollover";
    // An acquisition shows its displayed cost; every other type gets its total from
    // TransactionValue, tax amount and inclusive flag included.
    if (s.type == kTranAcquisition) {
        s.TotalInclusive = s.GetMoney("Asset_Cost_Displayed");
    } else {
        TransactionValueInput value;
        value.type = s.type;
        value.asset_cost = cost;
        value.asset_amount_pooled = s.GetMoney("Asset_Amount_Pooled");
        value.sale_amount = s.GetMoney("Transaction_Sale_Amount");
        value.revalue = s.GetMoney("Transaction_Revalue");
        value.balance_offset = s.GetMoney("Transaction_Balance_Offset");
        value.acq_cost = s.GetMoney("Transaction_Acq_Cost");
        value.tax_adjustment = s.GetMoney("Transaction_Tax_Adjustment");
        value.sec_value = s.GetMoney("Transaction_SEC_Value");
        value.tax_amount = s.GetMoney("Transaction_Tax_Amount");
        value.tax_inclusive = inclusive;
        s.TotalInclusive = TransactionValue(value);
    }
    // Relief columns left null read as zero: a gain of 1000 with reliefs of 300 and 200 gives 500,
    // and with no balancing charge it stays 1000.
    s.AssessableGainAfterBC = s.GetMoney("Transaction_Tax_Assessable_Gain") -
                              s.GetMoney("Transaction_Tax_This_Year_Relief") -
                              s.GetMoney("Transaction_Tax_Next_Year_Relief");
    s.AssetBookMethod = MethodName(static_cast<int>(s.GetInt("Asset_Book_Depreciation_Method")));
    s.AssetTaxMethod = MethodName(static_cast<int>(s.GetInt("Asset_Tax_Depreciation_Method")));
    s.AssetBookCalc =
        ConventionName(static_cast<int>(s.GetInt("Asset_Book_Depreciation_Calculated")));
    s.AssetTaxCalc =
        ConventionName(static_cast<int>(s.GetInt("Asset_Tax_Depreciation_Calculated")));
    // Opening 5000 and closing 4200 give -800.
    s.ClosingBalance = s.GetMoney("Transaction_Tax_Close_Pool_Balance") -
                       s.GetMoney("Transaction_Tax_Open_Pool_Balance");
    // Prior depreciation 900 with 600 claimable gives 300.
    s.Unclaimable = s.GetMoney("Asset_Tax_Prior_Depn") - s.GetMoney("Asset_Tax_Prior_Claimable");
    s.UnclaimableGainLoss = s.GetMoney("Transaction_Tax_Gain_Loss") -
                            s.GetMoney("Transaction_Tax_Assessable_Gain");
    return s;
}

}  // namespace quillfen

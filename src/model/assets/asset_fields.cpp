/*
 * Ties each column of tblAsset to a TAsset field in one table, kColumns, where each field is a
 * pointer-to-member held in a variant over seven field types. GetAssetField, SetAssetField and
 * ReadAssetField each call std::visit on that variant, so the field's type picks the conversion
 * between the record and sql::Value. SelectAssetRowSql names every column in table order, so
 * result column i matches kColumns[i] and can go straight to ReadAssetField with that entry.
 * FindAssetColumn finds an entry by name without regard to case. Double fields pass through
 * ThroughCurrency on every get, set and read path, so all three round them the same way.
 */
#include "model/assets/asset_fields.h"

#include <strings.h>

#include "data/database.h"
#include "model/assets/asset.h"
#include "model/depreciation/currency_round.h"

namespace quillfen {
namespace {

using A = TAsset;

// The entry order is the column order of the SELECT built below, and each name is pasted into SQL
// text, so it must be the exact column name. The pointer's member type picks the variant
// alternative, and with it the conversion. If a name appeared twice, FindAssetColumn would return
// the first entry.
const std::vector<AssetColumn> kColumns = {
    {"Asset_Seq", &A::fAsset_Seq},
    {"Asset_Asset_Type", &A::fAsset_Asset_Type},
    {"Asset_Parent_Seq", &A::fAsset_Parent_Seq},
    {"Asset_ID", &A::fAsset_ID},
    {"Asset_Description", &A::fAsset_Description},
    {"Asset_Serial_No", &A::fAsset_Serial_No},
    {"Asset_Group_Seq", &A::fAsset_Group_Seq},
    {"Asset_Open_Group_Seq", &A::fAsset_Open_Group_Seq},
    {"Asset_Location_Seq", &A::fAsset_Location_Seq},
    {"Asset_CostCentre_Seq", &A::fAsset_CostCentre_Seq},
    {"Asset_Custodian_Seq", &A::fAsset_Custodian_Seq},
    {"Asset_Vendor_Seq", &A::fAsset_Vendor_Seq},
    {"Asset_ServiceProvider_Seq", &A::fAsset_ServiceProvider_Seq},
    {"Asset_CustomList_1_Seq", &A::fAsset_CustomList_1_Seq},
    {"Asset_CustomList_2_Seq", &A::fAsset_CustomList_2_Seq},
    {"Asset_CustomList_3_Seq", &A::fAsset_CustomList_3_Seq},
    {"Asset_Policy_Seq", &A::fAsset_Policy_Seq},
    {"Asset_Tax_Seq", &A::fAsset_Tax_Seq},
    {"Asset_Acquisition_Acc_Seq", &A::fAsset_Acquisition_Acc_Seq},
    {"Asset_Date_Purchased", &A::fAsset_Date_Purchased},
    {"Asset_Date_Acquired", &A::fAsset_Date_Acquired},
    {"Asset_Date_Sold", &A::fAsset_Date_Sold},
    {"Asset_Date_Pooled", &A::fAsset_Date_Pooled},
    {"Asset_Next_Service_Due", &A::fAsset_Next_Service_Due},
    {"Asset_Warranty_Date", &A::fAsset_Warranty_Date},
    {"Asset_Last_Revalue_Date", &A::fAsset_Last_Revalue_Date},
    {"Asset_In_Service", &A::fAsset_In_Service},
    {"Asset_Retain", &A::fAsset_Retain},
    {"Asset_Pooled", &A::fAsset_Pooled},
    {"Asset_Pooled_In_Future", &A::fAsset_Pooled_In_Future},
    {"Asset_Use_Accelerated_Depreciation", &A::fAsset_Use_Accelerated_Depreciation},
    {"Asset_Use_Energy_Incentive_Bonus", &A::fAsset_Use_Energy_Incentive_Bonus},
    {"Asset_Rolled", &A::fAsset_Rolled},
    {"Asset_Deleted", &A::fAsset_Deleted},
    {"Asset_Purge", &A::fAsset_Purge},
    {"Asset_Sold", &A::fAsset_Sold},
    {"Asset_Written_Off", &A::fAsset_Written_Off},
    {"Asset_Tax_Inclusive", &A::fAsset_Tax_Inclusive},
    {"Asset_Originally_STS", &A::fAsset_Originally_STS},
    {"Asset_Can_Edit", &A::fAsset_Can_Edit},
    {"Asset_Fuel_Efficient", &A::fAsset_Fuel_Efficient},
    {"Asset_Vehicle_Commercial", &A::fAsset_Vehicle_Commercial},
    {"Asset_Capital_Works", &A::fAsset_Capital_Works},
    {"Asset_Open_Is_Frozen", &A::fAsset_Open_Is_Frozen},
    {"Asset_AssignToPool", &A::fAsset_AssignToPool},
    {"Asset_Use_Rate", &A::fAsset_Use_Rate},
    {"Asset_Cost_Displayed", &A::fAsset_Cost_Displayed},
    {"Asset_Cost", &A::fAsset_Cost},
    {"Asset_Cost_Balancing_Adjustment", &A::fAsset_Cost_Balancing_Adjustment},
    {"Asset_Cost_Limit", &A::fAsset_Cost_Limit},
    {"Asset_Replacement_Value", &A::fAsset_Replacement_Value},
    {"Asset_Sale_Amount", &A::fAsset_Sale_Amount},
    {"Asset_Amount_Pooled", &A::fAsset_Amount_Pooled},
    {"Asset_Tax_Value", &A::fAsset_Tax_Value},
    {"Asset_Last_Revalue", &A::fAsset_Last_Revalue},
    {"Asset_Revalue", &A::fAsset_Revalue},
    {"Asset_SEC", &A::fAsset_SEC},
    {"Asset_SEC_YTD", &A::fAsset_SEC_YTD},
    {"Asset_Adjustment", &A::fAsset_Adjustment},
    {"Asset_Adjustment_YTD", &A::fAsset_Adjustment_YTD},
    {"Asset_Book_Prior_Depn", &A::fAsset_Book_Prior_Depn},
    {"Asset_Book_OWDV", &A::fAsset_Book_OWDV},
    {"Asset_Book_YTD", &A::fAsset_Book_YTD},
    {"Asset_Book_YTD_Total", &A::fAsset_Book_YTD_Total},
    {"Asset_Book_WDV", &A::fAsset_Book_WDV},
    {"Asset_Tax_Prior_Depn", &A::fAsset_Tax_Prior_Depn},
    {"Asset_Tax_Prior_Claimable", &A::fAsset_Tax_Prior_Claimable},
    {"Asset_Tax_OWDV", &A::fAsset_Tax_OWDV},
    {"Asset_Tax_OWDV_Notional", &A::fAsset_Tax_OWDV_Notional},
    {"Asset_Tax_YTD", &A::fAsset_Tax_YTD},
    {"Asset_Tax_YTD_Total", &A::fAsset_Tax_YTD_Total},
    {"Asset_Tax_YTD_Claimable", &A::fAsset_Tax_YTD_Claimable},
    {"Asset_Tax_YTD_Claimable_Total", &A::fAsset_Tax_YTD_Claimable_Total},
    {"Asset_Tax_YTD_Notional", &A::fAsset_Tax_YTD_Notional},
    {"Asset_Tax_YTD_Notional_Total", &A::fAsset_Tax_YTD_Notional_Total},
    {"Asset_Tax_WDV", &A::fAsset_Tax_WDV},
    {"Asset_Tax_WDV_Notional", &A::fAsset_Tax_WDV_Notional},
    {"Asset_Private_Use", &A::fAsset_Private_Use},
    {"Asset_Book_Rate_Type", &A::fAsset_Book_Rate_Type},
    {"Asset_Tax_Rate_Type", &A::fAsset_Tax_Rate_Type},
    {"Asset_Book_Depreciation_Method", &A::fAsset_Book_Depreciation_Method},
    {"Asset_Tax_Depreciation_Method", &A::fAsset_Tax_Depreciation_Method},
    {"Asset_Book_Depreciation_Rate", &A::fAsset_Book_Depreciation_Rate},
    {"Asset_Book_Depreciation_Life", &A::fAsset_Book_Depreciation_Life},
    {"Asset_Tax_Depreciation_Rate", &A::fAsset_Tax_Depreciation_Rate},
    {"Asset_Tax_Depreciation_Life", &A::fAsset_Tax_Depreciation_Life},
    {"Asset_Book_Depreciation_Calculated", &A::fAsset_Book_Depreciation_Calculated},
    {"Asset_Tax_Depreciation_Calculated", &A::fAsset_Tax_Depreciation_Calculated},
    {"Asset_Pool_Type", &A::fAsset_Pool_Type},
    {"Asset_Picture", &A::fAsset_Picture},
    {"Asset_Picture_Style", &A::fAsset_Picture_Style},
    {"Asset_Service_Contact", &A::fAsset_Service_Contact},
    {"Asset_BarCode", &A::fAsset_BarCode},
    {"Asset_CustomField_1", &A::fAsset_CustomField_1},
    {"Asset_CustomField_2", &A::fAsset_CustomField_2},
    {"Asset_CustomField_3", &A::fAsset_CustomField_3},
    {"Asset_Open_Days_Frozen", &A::fAsset_Open_Days_Frozen},
    {"Asset_Notes", &A::fAsset_Notes},
    {"Asset_Location_Reconcile", &A::fAsset_Location_Reconcile},
    {"Asset_CostCentre_Reconcile", &A::fAsset_CostCentre_Reconcile},
    {"Asset_Custodian_Reconcile", &A::fAsset_Custodian_Reconcile},
    {"Asset_CustomList_1_Reconcile", &A::fAsset_CustomList_1_Reconcile},
    {"Asset_CustomList_2_Reconcile", &A::fAsset_CustomList_2_Reconcile},
    {"Asset_CustomList_3_Reconcile", &A::fAsset_CustomList_3_Reconcile},
    {"Asset_Checked_Date_Location", &A::fAsset_Checked_Date_Location},
    {"Asset_Checked_Date_CostCentre", &A::fAsset_Checked_Date_CostCentre},
    {"Asset_Checked_Date_Custodian", &A::fAsset_Checked_Date_Custodian},
    {"Asset_Checked_Date_CustomList_1", &A::fAsset_Checked_Date_CustomList_1},
    {"Asset_Checked_Date_CustomList_2", &A::fAsset_Checked_Date_CustomList_2},
    {"Asset_Checked_Date_CustomList_3", &A::fAsset_Checked_Date_CustomList_3},
    {"Asset_Scanned_Date", &A::fAsset_Scanned_Date},
    {"Asset_Reconcile_Direction_Location", &A::fAsset_Reconcile_Direction_Location},
    {"Asset_Reconcile_Direction_CostCentre", &A::fAsset_Reconcile_Direction_CostCentre},
    {"Asset_Reconcile_Direction_Custodian", &A::fAsset_Reconcile_Direction_Custodian},
    {"Asset_Reconcile_Direction_CustomList_1", &A::fAsset_Reconcile_Direction_CustomList_1},
    {"Asset_Reconcile_Direction_CustomList_2", &A::fAsset_Reconcile_Direction_CustomList_2},
    {"Asset_Reconcile_Direction_CustomList_3", &A::fAsset_Reconcile_Direction_CustomList_3},
    {"Cloud_Location_Seq", &A::fCloud_Location_Seq},
    {"Cloud_CostCentre_Seq", &A::fCloud_CostCentre_Seq},
    {"Cloud_Custodian_Seq", &A::fCloud_Custodian_Seq},
    {"Cloud_CustomList_1_Seq", &A::fCloud_CustomList_1_Seq},
    {"Cloud_CustomList_2_Seq", &A::fCloud_CustomList_2_Seq},
    {"Cloud_CustomList_3_Seq", &A::fCloud_CustomList_3_Seq},
    {"Cloud_Checked_Date_Location", &A::fCloud_Checked_Date_Location},
    {"Cloud_Checked_Date_CostCentre", &A::fCloud_Checked_Date_CostCentre},
    {"Cloud_Checked_Date_Custodian", &A::fCloud_Checked_Date_Custodian},
    {"Cloud_Checked_Date_CustomList_1", &A::fCloud_Checked_Date_CustomList_1},
    {"Cloud_Checked_Date_CustomList_2", &A::fCloud_Checked_Date_CustomList_2},
    {"Cloud_Checked_Date_CustomList_3", &A::fCloud_Checked_Date_CustomList_3},
};

// Merges several lambdas into one callable whose operator() overloads std::visit picks per
// alternative. Each visit below gives one lambda per AssetFieldRef type, and pointer-to-member
// types do not convert into one another, so an alternative with no lambda has no matching call.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Lets Overloaded{...} deduce its base classes from the lambdas passed in.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Integers pass through unchanged, doubles are truncated toward zero (2.9 gives 2, -2.9 gives -2),
// and bool gives 1 or 0. Any other alternative, such as text, Money or Date, gives 0.
int64_t AsInteger(const sql::Value& value) {
    if (const auto* i = std::get_if<int64_t>(&value)) return *i;
    if (const auto* d = std::get_if<double>(&value)) return static_cast<int64_t>(*d);
    if (const auto* b = std::get_if<bool>(&value)) return *b ? 1 : 0;
    return 0;
}

// Doubles pass through and integers are widened. Every other alternative gives 0, including bool,
// unlike AsInteger.
double AsReal(const sql::Value& value) {
    if (const auto* d = std::get_if<double>(&value)) return *d;
    if (const auto* i = std::get_if<int64_t>(&value)) return static_cast<double>(*i);
    return 0;
}

}  // namespace

// Returns the one static table by reference, so callers see the same order that SelectAssetRowSql
// uses.
const std::vector<AssetColumn>& AssetColumns() {
    return kColumns;
}

// Scans linearly, and the first match wins. The length check comes first because strncasecmp only
// compares name.size() bytes, so without it a prefix would match. For example, "asset_cost" finds
// "Asset_Cost" but not "Asset_Cost_Limit".
const AssetColumn* FindAssetColumn(std::string_view name) {
    for (const AssetColumn& column : kColumns) {
        if (column.name.size() == name.size() &&
            strncasecmp(column.name.data(), name.data(), name.size()) == 0) {
            return &column;
        }
    }
    return nullptr;
}

// int fields are widened to int64_t, and double fields are rounded with ThroughCurrency. Money,
// Date, bool, string and int64_t fields come back as their own type.
sql::Value GetAssetField(const TAsset& asset, const AssetColumn& column) {
    return std::visit(Overloaded{
                          [&](int64_t A::*f) -> sql::Value { return asset.*f; },
                          [&](int A::*f) -> sql::Value { return static_cast<int64_t>(asset.*f); },
                          [&](double A::*f) -> sql::Value { return ThroughCurrency(asset.*f); },
                          [&](Money A::*f) -> sql::Value { return asset.*f; },
                          [&](Date A::*f) -> sql::Value { return asset.*f; },
                          [&](bool A::*f) -> sql::Value { return asset.*f; },
                          [&](std::string A::*f) -> sql::Value { return asset.*f; },
                      },
                      column.field);
}

// Integer fields accept an int64_t, double or bool through AsInteger, and int fields are then
// narrowed with static_cast. Money, Date and string fields need exactly that alternative. Any
// other value resets the field to Money(), Date::NotEntered() or an empty string rather than
// leaving it unchanged.
void SetAssetField(TAsset& asset, const AssetColumn& column, const sql::Value& value) {
    std::visit(Overloaded{
                   [&](int64_t A::*f) { asset.*f = AsInteger(value); },
                   [&](int A::*f) { asset.*f = static_cast<int>(AsInteger(value)); },
                   [&](double A::*f) { asset.*f = ThroughCurrency(AsReal(value)); },
                   [&](Money A::*f) {
                       const auto* m = std::get_if<Money>(&value);
                       asset.*f = m ? *m : Money();
                   },
                   [&](Date A::*f) {
                       const auto* d = std::get_if<Date>(&value);
                       asset.*f = d ? *d : Date::NotEntered();
                   },
                   [&](bool A::*f) {
                       // A value that is not a bool is read as an integer first, so the double 0.5
                       // truncates to 0 and sets false, while 1.5 sets true.
                       const auto* b = std::get_if<bool>(&value);
                       asset.*f = b ? *b : AsInteger(value) != 0;
                   },
                   [&](std::string A::*f) {
                       const auto* s = std::get_if<std::string>(&value);
                       asset.*f = s ? *s : std::string();
                   },
               },
               column.field);
}

// Built once, on the first call, as a function-local static. The names are joined with ", " to
// give "SELECT Asset_Seq, Asset_Asset_Type, ... FROM tblAsset WHERE Asset_Seq = ?". The one
// placeholder takes the asset's Asset_Seq.
const std::string& SelectAssetRowSql() {
    static const std::string sql = [] {
        std::string text = "SELECT ";
        for (size_t i = 0; i < kColumns.size(); ++i) {
            if (i > 0) text += ", ";
            text += kColumns[i].name;
        }
        return text + " FROM tblAsset WHERE Asset_Seq = ?";
    }();
    return sql;
}

// Only the type of the field pointer is used, to pick the row reader; the member itself is never
// touched. Doubles are rounded with ThroughCurrency as in GetAssetField, so a stored number and
// the record's value for the same number go through the same rounding.
sql::Value ReadAssetField(const sql::Statement& row, int index, const AssetColumn& column) {
    return std::visit(
        Overloaded{
            [&](int64_t A::*) -> sql::Value { return row.Int(index); },
            [&](int A::*) -> sql::Value { return row.Int(index); },
            [&](double A::*) -> sql::Value { return ThroughCurrency(row.Real(index)); },
            [&](Money A::*) -> sql::Value { return row.GetMoney(index); },
            [&](Date A::*) -> sql::Value { return row.GetDate(index); },
            [&](bool A::*) -> sql::Value { return row.GetBool(index); },
            [&](std::string A::*) -> sql::Value { return row.Text(index); },
        },
        column.field);
}

}  // namespace quillfen

/*
 * Maps each column a person may enter on the asset screen to a page-order number and a setter on
 * AssetEditor, and explains why any other column is refused. StepForSetting turns a ColumnSetting
 * into a FieldStep that carries its order and a closure over the value. RunSteps sorts the
 * collected steps by order and applies them to one editor, stopping at the first outcome that is
 * not ok. Callers check ColumnRefusal before StepForSetting, because the step lookup expects the
 * column to be one of the enterable ones.
 */
#include "cli/asset_field_steps.h"

#include <algorithm>
#include <map>

#include "model/records/card.h"
#include "model/depreciation/depreciation_settings.h"

namespace quillfen::cli {
namespace {

using Apply = std::function<AssetEditOutcome(AssetEditor&, const sql::Value&)>;

// The order decides when the setter runs relative to the others; apply receives the editor and the
// parsed value of the column.
struct Field {
    int order;
    Apply apply;
};

// Each reader takes one alternative out of the value with std::get, which throws
// std::bad_variant_access if the value holds another type, so a column's parsed type and its
// setter must agree.
int64_t Int(const sql::Value& v) {
    return std::get<int64_t>(v);
}
bool Bool(const sql::Value& v) {
    return std::get<bool>(v);
}
Money Amount(const sql::Value& v) {
    return std::get<Money>(v);
}
Date DateOf(const sql::Value& v) {
    return std::get<Date>(v);
}
double Real(const sql::Value& v) {
    return std::get<double>(v);
}
const std::string& Text(const sql::Value& v) {
    return std::get<std::string>(v);
}
// Codes are held as 64-bit integers and narrowed to int for the editor's code setters.
int Code(const sql::Value& v) {
    return static_cast<int>(Int(v));
}

// These builders cover the repeated shapes; each captures its flag, column name, card type or list
// number by value, so the closure needs nothing else when it runs.
Field Flag(int order, AssetFlag flag) {
    return {order,
            [flag](AssetEditor& e, const sql::Value& v) { return e.SetFlag(flag, Bool(v)); }};
}
Field TextField(int order, std::string column) {
    return {order,
            [column](AssetEditor& e, const sql::Value& v) { return e.SetText(column, Text(v)); }};
}
Field DateField(int order, std::string column) {
    return {order,
            [column](AssetEditor& e, const sql::Value& v) { return e.SetDate(column, DateOf(v)); }};
}
// Cards and custom lists all run at kCardStep, after the tax code at kTaxCodeStep and before the
// detail fields at 310; among themselves they keep the order they were given in.
Field Card(int type) {
    return {kCardStep,
            [type](AssetEditor& e, const sql::Value& v) { return e.SetCard(type, Int(v)); }};
}
Field List(int list) {
    return {kCardStep,
            [list](AssetEditor& e, const sql::Value& v) { return e.SetCustomList(list, Int(v)); }};
}

// Every column a person enters on the asset screen, by its field's place in page order.
const std::map<std::string, Field, std::less<>>& Fields() {
    // The table is built once on first use and shared; std::less<> lets lookups take a
    // std::string_view without building a string. Asset_Asset_Type at 0 sets the kind before the
    // other fields here. Ties such as the four flags at 60 run in the order the settings arrived,
    // because RunSteps sorts stably. Book and tax alternate by field: methods 140/150, rate types
    // 160/161, then book life, book rate, tax life and tax rate at 170 to 173.
    static const std::map<std::string, Field, std::less<>> fields = {
        {"Asset_Asset_Type", {0, [](AssetEditor& e, const sql::Value& v) { return e.SetKind(Code(v)); }}},
        {"Asset_ID", {10, [](AssetEditor& e, const sql::Value& v) { return e.SetID(Text(v)); }}},
        {"Asset_Description",
         {20, [](AssetEditor& e, const sql::Value& v) { return e.SetName(Text(v)); }}},
        {"Asset_Parent_Seq",
         {kHeaderStep, [](AssetEditor& e, const sql::Value& v) { return e.SetHeader(Int(v)); }}},
        {"Asset_Group_Seq",
         {kGroupStep, [](AssetEditor& e, const sql::Value& v) { return e.SetGroup(Int(v)); }}},
        {"Asset_Capital_Works", Flag(60, AssetFlag::CapitalWorks)},
        {"Asset_Fuel_Efficient", Flag(60, AssetFlag::FuelEfficient)},
        {"Asset_Vehicle_Commercial", Flag(60, AssetFlag::CommercialVehicle)},
        {"Asset_Retain", Flag(60, AssetFlag::Retain)},
        {"Asset_Picture", TextField(65, "Asset_Picture")},
        {"Asset_Picture_Style",
         {65, [](AssetEditor& e, const sql::Value& v) { return e.SetPictureStyle(Code(v)); }}},
        {"Asset_Date_Purchased",
         {80, [](AssetEditor& e, const sql::Value& v) { return e.SetPurchaseDate(DateOf(v)); }}},
        {"Asset_In_Service",
         {90, [](AssetEditor& e, const sql::Value& v) { return e.SetInService(Bool(v)); }}},
        {"Asset_Date_Acquired",
         {100, [](AssetEditor& e, const sql::Value& v) { return e.SetDateInService(DateOf(v)); }}},
        {"Asset_Tax_Seq",
         {kTaxCodeStep, [](AssetEditor& e, const sql::Value& v) { return e.SetTaxCode(Int(v)); }}},
        {"Asset_Cost_Displayed",
         {120, [](AssetEditor& e, const sql::Value& v) { return e.SetPurchasePrice(Amount(v)); }}},
        {"Asset_Tax_Inclusive",
         {130, [](AssetEditor& e, const sql::Value& v) { return e.SetTaxInclusive(Bool(v)); }}},
        {"Asset_Book_Depreciation_Method",
         {140, [](AssetEditor& e, const sql::Value& v) { return e.SetMethod(kBookSide, Code(v)); }}},
        {"Asset_Tax_Depreciation_Method",
         {150, [](AssetEditor& e, const sql::Value& v) { return e.SetMethod(kTaxSide, Code(v)); }}},
        {"Asset_Book_Rate_Type",
         {160, [](AssetEditor& e, const sql::Value& v) { return e.SetRateType(kBookSide, Code(v)); }}},
        {"Asset_Tax_Rate_Type",
         {161, [](AssetEditor& e, const sql::Value& v) { return e.SetRateType(kTaxSide, Code(v)); }}},
        {"Asset_Book_Depreciation_Life",
         {170, [](AssetEditor& e, const sql::Value& v) { return e.SetLife(kBookSide, Real(v)); }}},
        {"Asset_Book_Depreciation_Rate",
         {171, [](AssetEditor& e, const sql::Value& v) { return e.SetRate(kBookSide, Real(v)); }}},
        {"Asset_Tax_Depreciation_Life",
         {172, [](AssetEditor& e, const sql::Value& v) { return e.SetLife(kTaxSide, Real(v)); }}},
        {"Asset_Tax_Depreciation_Rate",
         {173, [](AssetEditor& e, const sql::Value& v) { return e.SetRate(kTaxSide, Real(v)); }}},
        {"Asset_Book_Depreciation_Calculated",
         {180, [](AssetEditor& e, const sql::Value& v) { return e.SetCalculated(kBookSide, Code(v)); }}},
        {"Asset_Tax_Depreciation_Calculated",
         {181, [](AssetEditor& e, const sql::Value& v) { return e.SetCalculated(kTaxSide, Code(v)); }}},
        {"Asset_Private_Use",
         {190, [](AssetEditor& e, const sql::Value& v) { return e.SetPrivateUse(Real(v)); }}},
        {"Asset_Book_OWDV",
         {200, [](AssetEditor& e, const sql::Value& v) { return e.SetOpeningBalance(kBookSide, Amount(v)); }}},
        {"Asset_Tax_OWDV",
         {201, [](AssetEditor& e, const sql::Value& v) { return e.SetOpeningBalance(kTaxSide, Amount(v)); }}},
        {"Asset_Tax_Prior_Claimable",
         {210, [](AssetEditor& e, const sql::Value& v) { return e.SetClaimablePrior(Amount(v)); }}},
        // The year pooled, given as any date of that financial year.
        {"Asset_Date_Pooled",
         {220,
          [](AssetEditor& e, const sql::Value& v) {
              // An empty date passes 0. An entered date is placed in its financial year using the
              // file's first month, and the year in which that financial year ends is passed on.
              const Date date = DateOf(v);
              return e.SetYearPooled(date.IsEntered() ? TAsset::FinYearOf(date, e.Asset().File().State().FirstMonth).end.Year() : 0);
          }}},
        {"Asset_Amount_Pooled",
         {230, [](AssetEditor& e, const sql::Value& v) { return e.SetPooledAmount(Amount(v)); }}},
        {"Asset_Pooled_In_Future", Flag(240, AssetFlag::PooledInFuture)},
        {"Asset_Use_Accelerated_Depreciation", Flag(240, AssetFlag::AcceleratedDepreciation)},
        {"Asset_Use_Energy_Incentive_Bonus", Flag(240, AssetFlag::EnergyIncentiveBonus)},
        {"Asset_Location_Seq", Card(kCardLocation)},
        {"Asset_CostCentre_Seq", Card(kCardCostCentre)},
        {"Asset_Custodian_Seq", Card(kCardCustodian)},
        {"Asset_Vendor_Seq", Card(kCardVendor)},
        {"Asset_ServiceProvider_Seq", Card(kCardServiceProvider)},
        {"Asset_CustomList_1_Seq", List(1)},
        {"Asset_CustomList_2_Seq", List(2)},
        {"Asset_CustomList_3_Seq", List(3)},
        {"Asset_Serial_No", TextField(310, "Asset_Serial_No")},
        {"Asset_CustomField_1", TextField(310, "Asset_CustomField_1")},
        {"Asset_CustomField_2", TextField(310, "Asset_CustomField_2")},
        {"Asset_CustomField_3", TextField(310, "Asset_CustomField_3")},
        {"Asset_BarCode", TextField(310, "Asset_BarCode")},
        {"Asset_Warranty_Date", DateField(310, "Asset_Warranty_Date")},
        {"Asset_Service_Contact", TextField(320, "Asset_Service_Contact")},
        {"Asset_Next_Service_Due", DateField(320, "Asset_Next_Service_Due")},
        {"Asset_Policy_Seq",
         {330, [](AssetEditor& e, const sql::Value& v) { return e.SetPolicy(Int(v)); }}},
        {"Asset_Replacement_Value",
         {330, [](AssetEditor& e, const sql::Value& v) { return e.SetMarketValue(Amount(v)); }}},
        {"Asset_Notes", TextField(340, "Asset_Notes")},
    };
    return fields;
}

// substr clamps when the text is shorter than the prefix, so a short text simply compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}
// The size check must come first, since substr with a start past the end throws std::out_of_range.
// For example, "Bank_Reconcile" (14 characters) against "_Reconcile" (10) compares the last 10
// characters.
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

// An empty result means the column is enterable and the caller may go on to StepForSetting.
// Otherwise the result is the column name followed by the reason.
std::string ColumnRefusal(std::string_view column) {
    if (Fields().count(column) != 0) return {};
    const std::string name(column);
    struct Rule {
        std::vector<std::string_view> columns;
        const char* changed_by;
    };
    // The rules are checked in table order and the first matching column wins; each phrase starts
    // with a space so that it reads on from the column name.
    static const std::vector<Rule> rules = {
        {{"Asset_Seq"}, " is the asset's key and cannot be set."},
        {{"Asset_Cost", "Asset_Cost_Limit", "Asset_Tax_Value"},
         " is worked out from Asset_Cost_Displayed and cannot be set."},
        {{"Asset_Sold", "Asset_Date_Sold", "Asset_Sale_Amount"},
         " is set by a disposal transaction."},
        {{"Asset_Written_Off"}, " is set by a write-off transaction."},
        {{"Asset_Rolled", "Asset_Open_Group_Seq", "Asset_Open_Days_Frozen"},
         " is set by the end of year."},
        {{"Asset_Open_Is_Frozen"},
         " is set by freeze and unfreeze transactions and the end of year."},
        {{"Asset_Book_YTD", "Asset_Book_YTD_Total", "Asset_Book_WDV", "Asset_Tax_YTD",
          "Asset_Tax_YTD_Total", "Asset_Tax_YTD_Claimable", "Asset_Tax_YTD_Claimable_Total",
          "Asset_Tax_YTD_Notional", "Asset_Tax_YTD_Notional_Total", "Asset_Tax_WDV",
          "Asset_Tax_WDV_Notional"},
         " is worked out by the depreciation run."},
        {{"Asset_Revalue", "Asset_Last_Revalue", "Asset_Last_Revalue_Date"},
         " is set by a revaluation transaction."},
        {{"Asset_SEC", "Asset_SEC_YTD", "Asset_Adjustment", "Asset_Adjustment_YTD",
          "Asset_Cost_Balancing_Adjustment"},
         " is changed by the asset's cost and tax adjustment transactions."},
        {{"Asset_Book_Prior_Depn"},
         " is worked out from the book opening balance, Asset_Book_OWDV."},
        {{"Asset_Tax_Prior_Depn", "Asset_Tax_OWDV_Notional"},
         " is worked out from the tax opening balance, Asset_Tax_OWDV."},
        {{"Asset_Pooled", "Asset_Pool_Type"}, " is worked out from the tax depreciation method."},
        {{"Asset_Acquisition_Acc_Seq"}, " is set by the acquisition's journals."},
        {{"Asset_Deleted", "Asset_Purge", "Asset_Can_Edit", "Asset_Originally_STS",
          "Asset_AssignToPool", "Asset_Use_Rate"},
         " is kept by the program and cannot be set."},
    };
    for (const Rule& rule : rules) {
        for (std::string_view c : rule.columns) {
            if (c == column) return name + rule.changed_by;
        }
    }
    // Columns not in the table fall to these name patterns, for example any "Cloud_..." column or
    // any ending in "_Reconcile"; a column that matches none gets the generic reason.
    if (StartsWith(column, "Cloud_") || StartsWith(column, "Asset_Checked_Date_") ||
        StartsWith(column, "Asset_Reconcile_Direction_") || EndsWith(column, "_Reconcile") ||
        column == "Asset_Scanned_Date") {
        return name + " is kept by the scan reconciliation.";
    }
    return name + " is not a field of the asset screen.";
}

// The column must be one for which ColumnRefusal returned empty, because the result of find is
// dereferenced directly. The value and the setter are copied into the closure, so the step stays
// usable after the setting is gone.
FieldStep StepForSetting(const ColumnSetting& setting) {
    const Field& field = Fields().find(setting.column->name)->second;
    const sql::Value value = setting.value;
    const Apply apply = field.apply;
    return {field.order, [apply, value](AssetEditor& e) { return apply(e, value); }};
}

// The steps are taken by value so the function can sort its own copy, and stable_sort keeps steps
// that share an order in the order given. For example, Asset_Cost_Displayed (120) given before
// Asset_Date_Purchased (80) still runs after it.
AssetEditOutcome RunSteps(AssetEditor& editor, std::vector<FieldStep> steps) {
    std::stable_sort(steps.begin(), steps.end(),
                     [](const FieldStep& a, const FieldStep& b) { return a.order < b.order; });
    for (const FieldStep& step : steps) {
        AssetEditOutcome outcome = step.apply(editor);
        // Steps after the refused one are not run, and nothing here undoes the changes of the
        // earlier steps.
        if (!outcome.ok) return outcome;
    }
    // Reached only when every step's outcome was ok, or when there were no steps; a
    // default-constructed outcome is returned.
    return {};
}

}  // namespace quillfen::cli

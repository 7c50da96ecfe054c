/*
 * Turns text into typed values for an asset's stored columns and renders an asset as JSON or as
 * name/value text rows. `ParseColumnSetting` splits `COLUMN=VALUE`, looks the column up, and
 * dispatches on the member-pointer type held in the column's `field` variant. Each type has its
 * own parser: integers, code-or-name, reals, `Money`, dates, yes/no or plain text. On output, the
 * stored columns come from `AssetColumns` and `GetAssetField`. Computed values come from
 * `DerivedValues`, which stops after the header fields when the asset is a header.
 */
#include "cli/asset_columns.h"

#include <strings.h>

#include <charconv>
#include <utility>

#include "cli/output.h"
#include "common/limits.h"
#include "model/assets/asset_kind.h"
#include "model/depreciation/depreciation_settings.h"
#include "model/records/tax_code.h"

namespace quillfen::cli {
namespace {

// The size is compared first, so `strncasecmp` never reads past the shorter view. For example,
// "YES" equals "yes".
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The whole text must be consumed: "12" gives 12, while "12x", "" or a value beyond `int64_t` give
// nothing. `from_chars` also refuses a leading '+'.
std::optional<int64_t> ParseInteger(std::string_view text) {
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Copied so that `strtod` gets a terminated string. `strtod` skips leading whitespace, so " 2.5"
// parses but "2.5 " does not.
std::optional<double> ParseReal(std::string_view text) {
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (copy.empty() || end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

// Case-insensitive; anything outside the two word lists, such as "maybe", gives nothing.
std::optional<bool> ParseYesNo(std::string_view text) {
    for (const char* yes : {"true", "yes", "y", "1"}) {
        if (EqualsNoCase(text, yes)) return true;
    }
    for (const char* no : {"false", "no", "n", "0"}) {
        if (EqualsNoCase(text, no)) return false;
    }
    return std::nullopt;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Integer columns that also take a name: methods, conventions, rate types, the kind.
std::optional<int64_t> ParseCode(std::string_view column, std::string_view text) {
    // A plain number is always accepted as the code. Otherwise the name is resolved by the
    // column's suffix, and any code below zero, or a column with no name table, counts as no
    // match.
    if (auto number = ParseInteger(text)) return number;
    int code = -1;
    if (EndsWith(column, "_Depreciation_Method")) {
        code = MethodCode(text);
    } else if (EndsWith(column, "_Depreciation_Calculated")) {
        code = ConventionCode(text);
    } else if (EndsWith(column, "_Rate_Type")) {
        code = RateTypeCode(text);
    } else if (column == "Asset_Asset_Type") {
        if (text == AssetKindText(kAssetDetail)) code = kAssetDetail;
        if (text == AssetKindText(kAssetHeader)) code = kAssetHeader;
    }
    if (code < 0) return std::nullopt;
    return code;
}

// Merges several lambdas into one visitor for `std::visit`; the deduction guide lets
// `Overloaded{...}` be written without template arguments.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

using Named = std::pair<std::string, sql::Value>;

// Computed values in a fixed order. A header gets only its ID, type and parent fields, because
// everything after the `IsHeader` check is about detail assets.
std::vector<Named> DerivedValues(TAsset& a) {
    std::vector<Named> out;
    auto add = [&](const char* name, sql::Value value) {
        out.emplace_back(name, std::move(value));
    };
    add("Formatted_Asset_ID", a.GetFormatted_Asset_ID());
    add("Asset_ID_Numeric", a.GetAsset_ID_Numeric());
    add("AssetTypeText", a.GetAssetTypeText());
    add("Header_ID", a.fParent.GetFormatted_Asset_ID());
    add("Header_Description", a.fParent.fAsset_Description);
    if (a.IsHeader()) return out;
    add("Group_Name", a.fGroup.fGroup_Name);
    add("Group_Type_Name", GroupTypeName(a.fGroup.fGroup_Type));
    add("Location", a.fLocation.GetName());
    add("Cost_Centre", a.fCostCentre.GetName());
    add("Vendor", a.fVendor.GetName());
    add("Custodian", a.fCustodian.GetName());
    add("Service_Provider", a.fServiceProvider.GetName());
    add("Custom_List_1", a.fCustomList_1.fCustomList_Description);
    add("Custom_List_2", a.fCustomList_2.fCustomList_Description);
    add("Custom_List_3", a.fCustomList_3.fCustomList_Description);
    add("Tax_Code", a.fTax.fTax_Code);
    add("Tax_Type_Name", TaxTypeName(a.fTax.fTax_Type));
    add("Book_Method_Name", MethodName(a.fAsset_Book_Depreciation_Method));
    add("Tax_Method_Name", MethodName(a.fAsset_Tax_Depreciation_Method));
    add("Book_Convention_Name", ConventionName(a.fAsset_Book_Depreciation_Calculated));
    add("Tax_Convention_Name", ConventionName(a.fAsset_Tax_Depreciation_Calculated));
    add("Car_Limit", a.GetCarLimit());
    add("LCT_Threshold", LCTThreshold(a.fAsset_Fuel_Efficient, a.fAsset_Date_Acquired));
    add("AssetNetCost", a.fAssetNetCost);
    add("GST", a.fTax.fGSTValue);
    add("LCT", a.fTax.fLCTValue);
    add("GSTRebate", a.fGSTRebate);
    add("UnclaimableGST", a.fUnclaimableGST);
    add("Asset_Cost_Inclusive", a.GetAsset_Cost_Inclusive());
    add("Asset_Cost_IncGST", a.GetAsset_Cost_IncGST());
    add("Cost_Or_Cost_Limit", a.GetCost_Or_Cost_Limit());
    add("CostLimitToCost", a.GetCostLimitToCost());
    add("YearAcquired", int64_t{a.GetYearAcquired()});
    add("YearPooled", int64_t{a.GetYearPooled()});
    add("IsFrozen", a.GetAssetIsFrozen());
    add("HasTransactions", a.GetAssetHasTransactions());
    return out;
}

// One object per life, in list order, with the dates converted through `ToJson`.
nlohmann::ordered_json LivesJson(const TLifeList& list) {
    nlohmann::ordered_json lives = nlohmann::ordered_json::array();
    for (const TLife& life : list.Items()) {
        lives.push_back({{"Life_From", ToJson(life.fLife_From)},
                         {"Life_To", ToJson(life.fLife_To)},
                         {"Life_Effective", ToJson(life.fLife_Effective)},
                         {"Life_Years", life.fLife_Years},
                         {"Life_Rate", life.fLife_Rate}});
    }
    return lives;
}

}  // namespace

// Splits at the first '=', so a value may itself contain '='. For example, "Name=a=b" sets "a=b".
// On failure `error` holds the column name, the problem and the value, and nothing is returned.
std::optional<ColumnSetting> ParseColumnSetting(const std::string& text, std::string& error) {
    const auto equals = text.find('=');
    if (equals == std::string::npos) {
        error = "A setting is written COLUMN=VALUE: " + text;
        return std::nullopt;
    }
    const std::string name = text.substr(0, equals);
    const std::string value = text.substr(equals + 1);
    const AssetColumn* column = FindAssetColumn(name);
    if (column == nullptr) {
        error = "There is no asset column " + name + ".";
        return std::nullopt;
    }
    ColumnSetting setting;
    setting.column = column;
    const std::string_view col = column->name;
    // Returns `std::nullopt`, which each visitor branch converts to its
    // `std::optional<ColumnSetting>` result.
    auto bad = [&](const char* what) {
        error = std::string(col) + ": " + what + ": " + value;
        return std::nullopt;
    };
    // Each member-pointer type in the column's variant needs a branch here, or the `std::visit`
    // call does not compile.
    return std::visit(Overloaded{
                          [&](int64_t TAsset::*) -> std::optional<ColumnSetting> {
                              const auto number = ParseInteger(value);
                              if (!number) return bad("not a whole number");
                              setting.value = *number;
                              return setting;
                          },
                          [&](int TAsset::*) -> std::optional<ColumnSetting> {
                              const auto code = ParseCode(col, value);
                              if (!code) return bad("not a code or name");
                              setting.value = *code;
                              return setting;
                          },
                          [&](double TAsset::*) -> std::optional<ColumnSetting> {
                              const auto number = ParseReal(value);
                              if (!number) return bad("not a number");
                              setting.value = *number;
                              return setting;
                          },
                          [&](Money TAsset::*) -> std::optional<ColumnSetting> {
                              const auto amount = Money::Parse(value);
                              if (!amount) return bad("not an amount");
                              setting.value = *amount;
                              return setting;
                          },
                          [&](Date TAsset::*) -> std::optional<ColumnSetting> {
                              // An empty value stores `Date::NotEntered()`, so a setting can clear
                              // a date; any other text must parse as a date.
                              if (value.empty()) {
                                  setting.value = Date::NotEntered();
                                  return setting;
                              }
                              const auto date = Date::Parse(value);
                              if (!date) return bad("not a date");
                              setting.value = *date;
                              return setting;
                          },
                          [&](bool TAsset::*) -> std::optional<ColumnSetting> {
                              const auto flag = ParseYesNo(value);
                              if (!flag) return bad("not yes or no");
                              setting.value = *flag;
                              return setting;
                          },
                          [&](std::string TAsset::*) -> std::optional<ColumnSetting> {
                              // Text columns take the value as written, including an empty one.
                              setting.value = value;
                              return setting;
                          },
                      },
                      column->field);
}

// Every stored column in `AssetColumns` order; `ordered_json` keeps that order in the output.
nlohmann::ordered_json AssetColumnsJson(const TAsset& asset) {
    nlohmann::ordered_json row = nlohmann::ordered_json::object();
    for (const AssetColumn& column : AssetColumns()) {
        row[std::string(column.name)] = ToJson(GetAssetField(asset, column));
    }
    return row;
}

// Lives are added only for detail assets, after the values from `DerivedValues`.
nlohmann::ordered_json AssetDerivedJson(TAsset& asset) {
    nlohmann::ordered_json derived = nlohmann::ordered_json::object();
    for (const auto& [name, value] : DerivedValues(asset)) derived[name] = ToJson(value);
    if (!asset.IsHeader()) {
        derived["Book_Lives"] = LivesJson(asset.fBookLifeList);
        derived["Tax_Lives"] = LivesJson(asset.fTaxLifeList);
    }
    return derived;
}

// Stored columns first, then derived values, each as a name and its text; the life lists are not
// included.
std::vector<std::vector<std::string>> AssetShowRows(TAsset& asset) {
    std::vector<std::vector<std::string>> rows;
    for (const AssetColumn& column : AssetColumns()) {
        rows.push_back({std::string(column.name), ToText(GetAssetField(asset, column))});
    }
    for (const auto& [name, value] : DerivedValues(asset)) rows.push_back({name, ToText(value)});
    return rows;
}

}  // namespace quillfen::cli

/*
 * Builds descriptions of an open company file and prints them as JSON or as aligned "key: value"
 * text. PrintCompanyInfo picks the path from `all` and `json`: the short path reads
 * CompanySummaryJson and, for text, relabels its keys and joins the year with its start and end
 * dates. The full path nests the derived state and the first tblSystem row under "state" and
 * "system", and prints each as its own indented block. Field order in every output is the order
 * the objects are built in here, because ordered_json keeps insertion order.
 */
#include "cli/company_info.h"

#include <iostream>
#include <string>
#include <vector>

#include "cli/output.h"
#include "common/countries.h"
#include "common/stored_text.h"
#include "model/assets/asset_kind.h"

namespace quillfen::cli {
namespace {

// Reads the first tblSystem row by System_Seq and keys each column by its own name, so columns
// come out in table order with values converted by ToJson. With no row in the table the result is
// an empty object, and PrintFields then prints nothing under its heading.
nlohmann::ordered_json SystemRowJson(CompanyFile& file) {
    nlohmann::ordered_json row = nlohmann::ordered_json::object();
    auto st = file.Db().Prepare("SELECT * FROM tblSystem ORDER BY System_Seq LIMIT 1");
    if (st.Step()) {
        for (int i = 0; i < st.ColumnCount(); ++i) row[st.ColumnName(i)] = ToJson(st.GetValue(i));
    }
    return row;
}

// The Australian rule sets that hold for the open year, in words.
std::string TaxRulesText(const CompanyFileState& state) {
    // Outside Australia the regime flags are not consulted at all, so the fixed sentence stands
    // whatever they hold.
    if (state.CountryIndex != kCountryAustralia) return "Australian rules do not apply";
    const RegimeFlags& regime = state.Regime;
    std::vector<std::string> rules;
    if (regime.SBERules) rules.push_back("small business entity rules");
    if (regime.LargeSmallRules) rules.push_back("large or small business taxpayer rules");
    if (regime.Post2001) rules.push_back("post-2001 rules");
    if (regime.SoftwarePool) rules.push_back("software development pool");
    if (regime.LongLifePoolClosed) rules.push_back("long life pool closed");
    // Flags are tested in a fixed order, so the listing order never depends on the data; for
    // example, SBERules and Post2001 set gives "small business entity rules, post-2001 rules".
    if (regime.ConversionYear) {
        rules.push_back("first year after the change to the small business entity rules");
    }
    if (rules.empty()) return "none";
    std::string text;
    // A comma goes before every rule but the first, so one rule prints alone with no separator.
    for (const std::string& rule : rules) text += (text.empty() ? "" : ", ") + rule;
    return text;
}

}  // namespace

nlohmann::ordered_json CompanySummaryJson(CompanyFile& file) {
    const CompanyFileState& s = file.State();
    const SystemDisplayFields d = file.DisplayFields();
    sql::Database& db = file.Db();
    // All rows are counted through the smallest index; one pass over the rows finds the
    // headers.
    const int64_t all = db.LookupInteger("SELECT COUNT(*) FROM tblAsset");
    const int64_t headers =
        db.LookupInteger("SELECT COUNT(*) FROM tblAsset WHERE Asset_Asset_Type = ?", kAssetHeader);
    // Headers sit in tblAsset beside ordinary assets, so they are taken out of the total; for
    // example, 120 rows with 8 headers report 112 assets and 8 headers.
    const int64_t assets = all - headers;
    return {
        {"Company", db.LookupString("SELECT System_Company_Name FROM tblSystem")},
        {"FinancialYear", s.CurrentYear},
        {"FinYearStart", ToJson(s.FinYearStart)},
        {"FinYearEnd", ToJson(s.FinYearEnd)},
        {"Country", d.Country},
        {"TypeOfBusiness", d.TypeOfBusiness},
        {"TaxRules", TaxRulesText(s)},
        {"Assets", assets},
        {"Headers", headers},
        {"Groups", db.LookupInteger("SELECT COUNT(*) FROM tblGroup")},
        {"Cards", db.LookupInteger("SELECT COUNT(*) FROM tblCard")},
    };
}

// Copies each field of the loaded state and display fields under its own member name, with no
// relabelling, so the JSON keys match the in-memory names; dates and version go through ToJson so
// an unentered date shows as null.
nlohmann::ordered_json CompanyInfoJson(CompanyFile& file) {
    const CompanyFileState& s = file.State();
    const SystemDisplayFields d = file.DisplayFields();
    nlohmann::ordered_json state = {
        {"FileName", s.FileName},
        {"DataVersion", ToJson(s.DataVersion)},
        {"CurrentYear", s.CurrentYear},
        {"EndMonth", s.EndMonth},
        {"FirstMonth", s.FirstMonth},
        {"FinYearStart", ToJson(s.FinYearStart)},
        {"FinYearEnd", ToJson(s.FinYearEnd)},
        {"IsLargeBusiness", s.IsLargeBusiness},
        {"Rolled", s.Rolled},
        {"STS", s.STS},
        {"Pooling", s.Pooling},
        {"PoolingStartDate", ToJson(s.PoolingStartDate)},
        {"CountryIndex", s.CountryIndex},
        {"Country", d.Country},
        {"LastMonth", d.LastMonth},
        {"SBERules", s.Regime.SBERules},
        {"SBERulesNext", s.Regime.SBERulesNext},
        {"LargeSmallRules", s.Regime.LargeSmallRules},
        {"LargeSmallRulesNext", s.Regime.LargeSmallRulesNext},
        {"Post2001", s.Regime.Post2001},
        {"Post2001Next", s.Regime.Post2001Next},
        {"SoftwarePool", s.Regime.SoftwarePool},
        {"SoftwarePoolNext", s.Regime.SoftwarePoolNext},
        {"LongLifePoolClosed", s.Regime.LongLifePoolClosed},
        {"LongLifePoolClosedNext", s.Regime.LongLifePoolClosedNext},
        {"ConversionYear", s.Regime.ConversionYear},
        {"TypeOfBusiness", d.TypeOfBusiness},
        {"PoolStatus_General", d.PoolStatus_General},
        {"PoolStatus_LongLife", d.PoolStatus_LongLife},
        {"PoolStatus_LowValue", d.PoolStatus_LowValue},
        {"PoolStatus_Software", d.PoolStatus_Software},
        {"Pooled", d.Pooled},
        {"PoolSettings_LowValue", d.PoolSettings_LowValue},
        {"CanStartNewYear", s.Rights.CanStartNewYear},
        {"CanImport", s.Rights.CanImport},
        {"CanDelete", s.Rights.CanDelete},
        {"CanReport", s.Rights.CanReport},
        {"CanExport", s.Rights.CanExport},
        {"MoneyFormat", s.MoneyFormat},
    };
    nlohmann::ordered_json out;
    out["state"] = state;
    out["system"] = SystemRowJson(file);
    return out;
}

namespace {

// Keys are padded so that every value starts one column past the longest key: with "Company" (7)
// and "Cards" (5), "Cards:" is followed by 7 - 5 + 1 = 3 spaces. Strings print without JSON
// quotes, null prints as nothing, and numbers and booleans print as their JSON text; every value
// passes through EscapeForDisplay before it reaches the terminal.
void PrintFields(const nlohmann::ordered_json& fields, const std::string& indent) {
    size_t width = 0;
    for (const auto& [key, value] : fields.items()) width = std::max(width, key.size());
    for (const auto& [key, value] : fields.items()) {
        std::string text;
        if (value.is_string()) {
            text = value.get<std::string>();
        } else if (!value.is_null()) {
            text = JsonText(value);
        }
        std::cout << indent << key << ':' << std::string(width - key.size() + 1, ' ')
                  << EscapeForDisplay(text) << '\n';
    }
}

}  // namespace

void PrintCompanyInfo(CompanyFile& file, bool json, bool all) {
    if (!all) {
        const nlohmann::ordered_json summary = CompanySummaryJson(file);
        if (json) {
            PrintJson(summary);
            return;
        }
        // The readable form reuses the summary values rather than querying again, so text and JSON
        // always agree; only labels change and the year is shown as "year (start to end)".
        const nlohmann::ordered_json readable = {
            {"Company", summary["Company"]},
            {"Financial year", std::to_string(summary["FinancialYear"].get<int>()) + " (" +
                                   summary["FinYearStart"].get<std::string>() + " to " +
                                   summary["FinYearEnd"].get<std::string>() + ")"},
            {"Country", summary["Country"]},
            {"Type of business", summary["TypeOfBusiness"]},
            {"Tax rules", summary["TaxRules"]},
            {"Assets", summary["Assets"]},
            {"Headers", summary["Headers"]},
            {"Asset groups", summary["Groups"]},
            {"Cards", summary["Cards"]},
        };
        PrintFields(readable, "");
        return;
    }
    const nlohmann::ordered_json info = CompanyInfoJson(file);
    if (json) {
        PrintJson(info);
        return;
    }
    // Each block is indented two spaces under its heading so the state and system fields can be
    // told apart.
    std::cout << "Company file\n";
    PrintFields(info["state"], "  ");
    std::cout << "System record (tblSystem)\n";
    PrintFields(info["system"], "  ");
}

}  // namespace quillfen::cli

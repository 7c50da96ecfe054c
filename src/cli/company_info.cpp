#include "cli/company_info.h"

#include <iostream>

#include "cli/output.h"

namespace quillfen::cli {
namespace {

nlohmann::ordered_json SystemRowJson(CompanyFile& file) {
    nlohmann::ordered_json row = nlohmann::ordered_json::object();
    auto st = file.Db().Prepare("SELECT * FROM tblSystem ORDER BY System_Seq LIMIT 1");
    if (st.Step()) {
        for (int i = 0; i < st.ColumnCount(); ++i) row[st.ColumnName(i)] = ToJson(st.GetValue(i));
    }
    return row;
}

}  // namespace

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

void PrintCompanyInfo(CompanyFile& file, bool json) {
    const nlohmann::ordered_json info = CompanyInfoJson(file);
    if (json) {
        PrintJson(info);
        return;
    }
    auto print_section = [](const char* title, const nlohmann::ordered_json& fields) {
        size_t width = 0;
        for (const auto& [key, value] : fields.items()) width = std::max(width, key.size());
        std::cout << title << '\n';
        for (const auto& [key, value] : fields.items()) {
            std::string text;
            if (value.is_string()) {
                text = value.get<std::string>();
            } else if (!value.is_null()) {
                text = value.dump();
            }
            // Keep one line per field even for multi-line addresses.
            for (auto& c : text) {
                if (c == '\n') c = ' ';
                if (c == '\r') c = ' ';
            }
            std::cout << "  " << key << ':' << std::string(width - key.size() + 1, ' ') << text << '\n';
        }
    };
    print_section("Company file", info["state"]);
    print_section("System record (tblSystem)", info["system"]);
}

}  // namespace quillfen::cli

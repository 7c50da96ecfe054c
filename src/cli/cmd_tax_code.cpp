// quillfen tax-code list FILE [--json]: the tax codes with their linked accounts.

#include <memory>
#include <vector>

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/output.h"
#include "cli/record_cli.h"
#include "model/records/tax_code.h"

namespace quillfen::cli {
namespace {

nlohmann::ordered_json TaxJson(const TaxListRow& row) {
    const TTax& t = row.tax;
    const auto text_or_null = [](const std::string& text) {
        return text.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(text);
    };
    return {
        {"Tax_Seq", t.fTax_Seq},
        {"Tax_Code", t.fTax_Code},
        {"Tax_Description", t.fTax_Description},
        {"Tax_Type", t.fTax_Type},
        {"Tax_Type_Name", row.type_name},
        {"Tax_Rate", t.fTax_Rate},
        {"Tax_Linked_Acc_Seq", t.fTax_Linked_Acc_Seq},
        {"Account_Number", text_or_null(row.account_number)},
        {"Account_Name", text_or_null(row.account_name)},
        {"Tax_Linked_GST", t.fTax_Linked_GST},
        {"Tax_Linked_LCT", t.fTax_Linked_LCT},
        {"Tax_LCT_Threshold", ToJson(t.fTax_LCT_Threshold)},
        {"Tax_LCT_Threshold_E", ToJson(t.fTax_LCT_Threshold_E)},
        {"Consolidated", row.consolidated},
    };
}

void RegisterTaxCodeCommand(CLI::App& app, CliContext& context) {
    auto* tax = app.add_subcommand("tax-code", "Tax codes: list");
    tax->require_subcommand(1);
    auto path = std::make_shared<std::string>();
    CLI::App* list = tax->add_subcommand("list", "List the tax codes with their linked accounts");
    list->add_option("FILE", *path, "Company file (.DAT)")->required();
    AddCommonOptions(*list, context);
    list->callback([&context, path] {
        context.run = [&context, path] {
            return RunOnFile(context, *path, [&](CompanyFile& file) {
                const std::vector<TaxListRow> rows = ReadTaxList(file);
                if (context.json) {
                    nlohmann::ordered_json out = nlohmann::ordered_json::array();
                    for (const TaxListRow& row : rows) out.push_back(TaxJson(row));
                    PrintJson(out);
                    return kExitOk;
                }
                std::vector<std::vector<std::string>> table;
                for (const TaxListRow& row : rows) {
                    const TTax& t = row.tax;
                    table.push_back({t.fTax_Code, t.fTax_Description, row.type_name,
                                     TwoDecimals(t.fTax_Rate), row.account_number,
                                     row.account_name});
                }
                PrintTable(
                    {"Code", "Description", "Type", "Rate %", "Account No.", "Linked Account"},
                    table);
                return kExitOk;
            }, OpenMode::ReadOnly);
        };
    });
}

const CommandRegistrar registrar{140, &RegisterTaxCodeCommand};

}  // namespace
}  // namespace quillfen::cli

// quillfen tax-code add|set|list|delete FILE ...: the tax codes with their rates and
// linked accounts.

#include <algorithm>
#include <cctype>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/output.h"
#include "cli/record_cli.h"
#include "model/records/tax_code.h"

namespace quillfen::cli {
namespace {

// Adds, changes, lists and deletes tax codes from the command line, printing each as a table or,
// with the JSON switch, as ordered JSON objects built here. All four subcommands share one
// TaxOptions filled by CLI11; each callback only stores a closure in context.run, which RunOnFile
// later calls with the opened company file. Add and set both go through EditAndSave, which applies
// only the options that were given, saves, and prints the saved code by reading the whole list
// back. Linked GST and LCT codes are given by code and turned into keys before saving, and an
// empty account number or name becomes JSON null rather than an empty string.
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

// Every edit field is optional so EditAndSave can tell "not given" from "given empty": a missing
// option leaves the loaded value as it is, while --description "" clears it. Rate and thresholds
// stay text here so a parse error can be refused with the text exactly as typed.
struct TaxOptions {
    std::string path;
    std::string target;  // the code to change or delete
    std::optional<std::string> code;
    std::optional<std::string> description;
    std::optional<std::string> type;
    std::optional<std::string> rate;
    std::optional<int64_t> account;
    std::optional<std::string> gst_code;
    std::optional<std::string> lct_code;
    std::optional<std::string> threshold;
    std::optional<std::string> threshold_fuel_efficient;
};

// Shared by the --type help and the refusal for an unknown type, so both list the same accepted
// forms.
constexpr const char* kTypeHelp = "GST, LCT or Consolidated (or 0, 1, 2, or the full name)";

// Lengths are compared first so std::equal never reads past the end of b; each char is cast to
// unsigned char before std::tolower, as the C library requires for values outside 0..127. "gst"
// and "GST" compare equal, "GST " does not.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Accepts, ignoring case, the short name or the name TaxTypeName gives, or exactly the type's
// number as std::to_string writes it; anything else, such as " 1" or "01", gives nullopt.
std::optional<int> TypeFromText(const std::string& text) {
    for (int type : {kTaxGST, kTaxLCT, kTaxConsolidated}) {
        // Indexed by the type value itself, so kTaxGST, kTaxLCT and kTaxConsolidated must stay 0,
        // 1 and 2 in this order for the short names to line up.
        static const char* const kShort[] = {"GST", "LCT", "Consolidated"};
        if (EqualsNoCase(text, kShort[type]) || EqualsNoCase(text, TaxTypeName(type)) ||
            text == std::to_string(type)) {
            return type;
        }
    }
    return std::nullopt;
}

// The key of a code named on the command line; refuses an unknown one.
std::optional<int64_t> CodeKey(CompanyFile& file, const std::string& code) {
    // A result of 0 is read as "no such code", so no real tax code can have key 0 here.
    const int64_t seq = TaxSeqFromCode(file, code);
    if (seq == 0) {
        Refuse("There is no tax code " + code + ".");
        return std::nullopt;
    }
    return seq;
}

// Three outcomes: an absent option gives back current unchanged, text that parses gives the new
// amount, and text that does not parse is refused and gives nullopt, which the caller turns into
// kExitRefused before saving.
std::optional<Money> MoneyOption(const std::optional<std::string>& text, const char* what,
                                 Money current) {
    if (!text) return current;
    const auto value = Money::Parse(*text);
    if (!value) Refuse(std::string("Give ") + what + " as an amount: " + *text);
    return value;
}

void PrintTax(CompanyFile& file, int64_t seq, bool json) {
    // Reads the full list and keeps the row whose key matches, so the type name and linked account
    // come from the same query as list; a key with no row prints nothing.
    for (const TaxListRow& row : ReadTaxList(file)) {
        if (row.tax.fTax_Seq != seq) continue;
        if (json) {
            PrintJson(TaxJson(row));
        } else {
            const TTax& t = row.tax;
            PrintTable({"Code", "Description", "Type", "Rate %", "Account No.", "Linked Account"},
                       {{t.fTax_Code, t.fTax_Description, row.type_name, TwoDecimals(t.fTax_Rate),
                         row.account_number, row.account_name}});
        }
    }
}

// Applies what the command line gives to the code and saves it.
int EditAndSave(CompanyFile& file, TTax& tax, const TaxOptions& options, bool json) {
    // Fields are applied in this order and the first refusal returns before SaveTaxCode, so a bad
    // --type or --rate leaves the file unchanged even though tax was already partly edited in
    // memory.
    if (options.code) tax.fTax_Code = *options.code;
    if (options.description) tax.fTax_Description = *options.description;
    if (options.type) {
        const auto type = TypeFromText(*options.type);
        if (!type) return Refuse("Unknown tax type: " + *options.type + ". Use " + kTypeHelp + ".");
        tax.fTax_Type = *type;
    }
    if (options.rate) {
        const auto rate = ParseNumber(*options.rate);
        if (!rate) return Refuse("Give the rate as a number: " + *options.rate);
        tax.fTax_Rate = *rate;
    }
    if (options.account) tax.fTax_Linked_Acc_Seq = *options.account;
    // A linked code must already exist; an unknown one is refused through CodeKey before anything
    // is saved.
    if (options.gst_code) {
        const auto seq = CodeKey(file, *options.gst_code);
        if (!seq) return kExitRefused;
        tax.fTax_Linked_GST = *seq;
    }
    if (options.lct_code) {
        const auto seq = CodeKey(file, *options.lct_code);
        if (!seq) return kExitRefused;
        tax.fTax_Linked_LCT = *seq;
    }
    // Both thresholds are parsed before either is assigned, each falling back to the value already
    // in tax when its option is absent.
    const auto threshold = MoneyOption(options.threshold, "the threshold", tax.fTax_LCT_Threshold);
    if (!threshold) return kExitRefused;
    const auto fuel = MoneyOption(options.threshold_fuel_efficient, "the fuel-efficient threshold",
                                  tax.fTax_LCT_Threshold_E);
    if (!fuel) return kExitRefused;
    tax.fTax_LCT_Threshold = *threshold;
    tax.fTax_LCT_Threshold_E = *fuel;

    const RecordResult result = SaveTaxCode(file, tax);
    if (!result.ok) return kExitRefused;
    // PrintTax looks the code up by the key the save reports, which for add is the new code's key.
    PrintTax(file, result.seq, json);
    return kExitOk;
}

// Shared by add and set; --code is added by each caller because add requires it while set treats
// it as a new code for an existing one.
void AddEditOptions(CLI::App& command, TaxOptions& options) {
    command.add_option("--description", options.description, "Description");
    command.add_option("--type", options.type, kTypeHelp);
    command.add_option("--rate", options.rate, "Rate in percent (GST and LCT codes)");
    command.add_option("--account", options.account,
                       "Key of the linked account (GST and LCT codes)");
    command.add_option("--gst-code", options.gst_code, "Linked GST code (consolidated codes)");
    command.add_option("--lct-code", options.lct_code, "Linked LCT code (consolidated codes)");
    command.add_option("--threshold", options.threshold, "Luxury car tax threshold (LCT codes)");
    command.add_option("--threshold-fuel-efficient", options.threshold_fuel_efficient,
                       "Threshold for fuel-efficient cars (LCT codes)");
}

void RegisterTaxCodeCommand(CLI::App& app, CliContext& context) {
    auto* tax = app.add_subcommand("tax-code", "Tax codes: add, set, list, delete");
    // Exactly one of add, set, delete or list must follow, so one callback stores its closure and
    // the shared TaxOptions is filled for that subcommand.
    tax->require_subcommand(1);
    auto options = std::make_shared<TaxOptions>();
    // Capturing by reference is fine because this lambda is only called during registration.
    const auto leaf = [&](const char* name, const char* description) {
        CLI::App* command = tax->add_subcommand(name, description);
        command->add_option("FILE", options->path, "Company file (.DAT)")->required();
        AddCommonOptions(*command, context);
        return command;
    };

    CLI::App* add = leaf("add", "Add a tax code");
    add->add_option("--code", options->code, "The code, up to three characters")->required();
    AddEditOptions(*add, *options);
    // The callback runs during parsing and only stores the work in context.run; both closures hold
    // the shared_ptr, which keeps options alive after this function returns.
    add->callback([&context, options] {
        context.run = [&context, options] {
            return RunOnFile(context, options->path, [&](CompanyFile& file) {
                // A default TTax is the starting point, so add applies the given options over its
                // defaults.
                TTax tax;
                return EditAndSave(file, tax, *options, context.json);
            });
        };
    });

    CLI::App* set = leaf("set", "Change a tax code");
    set->add_option("CODE", options->target, "The code to change")->required();
    set->add_option("--code", options->code, "A new code");
    AddEditOptions(*set, *options);
    set->callback([&context, options] {
        context.run = [&context, options] {
            return RunOnFile(context, options->path, [&](CompanyFile& file) {
                // The code to change is looked up first; --code, when given, then replaces it in
                // EditAndSave.
                const auto seq = CodeKey(file, options->target);
                if (!seq) return kExitRefused;
                TTax tax;
                if (!tax.LoadFromFile(file, *seq)) return Refuse("The tax code cannot be read.");
                return EditAndSave(file, tax, *options, context.json);
            });
        };
    });

    CLI::App* remove = leaf("delete", "Delete a tax code that nothing uses");
    remove->add_option("CODE", options->target, "The code to delete")->required();
    remove->callback([&context, options] {
        context.run = [&context, options] {
            return RunOnFile(context, options->path, [&](CompanyFile& file) {
                const auto seq = CodeKey(file, options->target);
                if (!seq) return kExitRefused;
                // DeleteTaxCode decides whether the code may go; on a refusal nothing is printed
                // here.
                if (!DeleteTaxCode(file, *seq).ok) return kExitRefused;
                if (context.json) {
                    PrintJson({{"deleted", options->target}});
                } else {
                    std::cout << "Deleted tax code " << options->target << '\n';
                }
                return kExitOk;
            });
        };
    });

    CLI::App* list = leaf("list", "List the tax codes with their linked accounts");
    // Aliasing constructor: path shares ownership of the whole TaxOptions but points at its path
    // field, which is all list needs.
    auto path = std::shared_ptr<std::string>(options, &options->path);
    list->callback([&context, path] {
        context.run = [&context, path] {
            return RunOnFile(
                context, *path,
                [&](CompanyFile& file) {
                    // The file is opened read-only, as the last RunOnFile argument shows; the
                    // table uses the same columns as PrintTax so list and single-code output
                    // match.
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
                },
                OpenMode::ReadOnly);
        };
    });
}

const CommandRegistrar registrar{140, &RegisterTaxCodeCommand};

}  // namespace
}  // namespace quillfen::cli

// quillfen transaction types FILE --asset ID [--date DATE]: the transactions the asset
// allows (at the date), by name and code, in the order the screen offers them.

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/output.h"
#include "cli/record_cli.h"
#include "cli/transaction_command.h"
#include "data/asset_id.h"
#include "transactions/transaction.h"

namespace quillfen::cli {
namespace {

// Lists the transaction types that one asset allows, optionally at a given date. ListTypes
// resolves the asset ID, loads the asset into a TTransaction, sets the date, asks
// CanDoTransaction, and prints GetTransactionTypes as JSON or as a Code/Transaction Type table.
// Registration defers this work to context.run, which opens the file read-only.
struct TypesOptions {
    std::string path;
    std::string asset;
    std::optional<std::string> date;
};

int ListTypes(CompanyFile& file, const TypesOptions& options, bool json) {
    // A result of 0 means the ID is unknown. The || below then skips LoadAsset.
    const int64_t seq = AssetSeqFromID(file, options.asset);
    TTransaction transaction(file);
    // A header asset is refused with the same message as a missing one.
    if (seq == 0 || !transaction.LoadAsset(seq) || transaction.fAsset.IsHeader()) {
        return Refuse("There is no asset with the ID " + options.asset + ".");
    }
    if (options.date) {
        const auto date = Date::Parse(*options.date);
        if (!date) return Refuse("Give the date as YYYY-MM-DD or dd/mm/yyyy: " + *options.date);
        // The date has to be set before CanDoTransaction so that the check applies to it.
        transaction.fTransactionDate = date->DateOnly();
    }
    transaction.fVerbose = false;
    // When the asset allows no transaction, the TTransaction's own error message becomes the
    // refusal.
    if (!transaction.CanDoTransaction()) return Refuse(transaction.ErrorMessage());

    // The types are printed in the order GetTransactionTypes returns them, in both output forms.
    const std::vector<TransactionTypeChoice> types = transaction.GetTransactionTypes();
    if (json) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const TransactionTypeChoice& type : types) {
            out.push_back({{"Transaction_Type", type.code}, {"Name", type.name}});
        }
        PrintJson(out);
        return kExitOk;
    }
    std::vector<std::vector<std::string>> rows;
    for (const TransactionTypeChoice& type : types) {
        rows.push_back({std::to_string(type.code), type.name});
    }
    PrintTable({"Code", "Transaction Type"}, rows);
    return kExitOk;
}

void RegisterTransactionTypesCommand(CLI::App& app, CliContext& context) {
    // The options are shared so they outlive registration and stay available to the deferred run.
    auto options = std::make_shared<TypesOptions>();
    CLI::App* types = TransactionCommand(app).add_subcommand(
        "types", "The transactions an asset allows, in the order they are offered");
    types->add_option("FILE", options->path, "Company file (.DAT)")->required();
    types->add_option("--asset", options->asset, "The asset's ID")->required();
    types->add_option("--date", options->date,
                      "Only when the asset allows a transaction on this date (YYYY-MM-DD)");
    AddCommonOptions(*types, context);
    types->callback([&context, options] {
        context.run = [&context, options] {
            return RunOnFile(
                context, options->path,
                [&](CompanyFile& file) { return ListTypes(file, *options, context.json); },
                OpenMode::ReadOnly);
        };
    });
}

// After the commands that add the "transaction" command itself, so that it is shared.
const CommandRegistrar registrar{400, &RegisterTransactionTypesCommand};

}  // namespace
}  // namespace quillfen::cli

#include "cli/transaction_command.h"

namespace quillfen::cli {

CLI::App& TransactionCommand(CLI::App& app) {
    const auto named = [](CLI::App* command) { return command->get_name() == "transaction"; };
    if (const std::vector<CLI::App*> found = app.get_subcommands(named); !found.empty()) {
        return *found.front();
    }
    CLI::App* transaction =
        app.add_subcommand("transaction", "Transactions of an asset: types, add, list, delete");
    transaction->require_subcommand(1);
    return *transaction;
}

}  // namespace quillfen::cli

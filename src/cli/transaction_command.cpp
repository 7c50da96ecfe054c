/*
 * Looks up the "transaction" subcommand and, when CLI11 throws because it is absent, creates it
 * requiring exactly one subcommand.
 */
#include "cli/transaction_command.h"

namespace quillfen::cli {

CLI::App& TransactionCommand(CLI::App& app) {
    try {
        return *app.get_subcommand("transaction");
    } catch (const CLI::OptionNotFound&) {
        CLI::App* command = app.add_subcommand("transaction", "Transactions of an asset");
        command->require_subcommand(1);
        return *command;
    }
}

}  // namespace quillfen::cli

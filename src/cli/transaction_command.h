#pragma once
// The "transaction" command that the transaction subcommands hang under. Several files
// add subcommands to it; whichever registers first creates it.

#include <CLI/CLI.hpp>

namespace quillfen::cli {

CLI::App& TransactionCommand(CLI::App& app);

}  // namespace quillfen::cli

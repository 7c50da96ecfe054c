#pragma once
// "quillfen transaction ...": its subcommands come from more than one file, so each
// adds its own to the one parent command.

#include <CLI/CLI.hpp>

namespace quillfen::cli {

// The "transaction" command, created by the first file that asks for it.
CLI::App& TransactionCommand(CLI::App& app);

}  // namespace quillfen::cli

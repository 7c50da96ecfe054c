#pragma once
// Commands register themselves here from their own files, so adding a command
// touches no shared file. Registration order is the order of the help listing.

#include <CLI/CLI.hpp>

#include <vector>

#include "cli/cli_context.h"

namespace quillfen::cli {

using RegisterFunction = void (*)(CLI::App&, CliContext&);

struct CommandRegistration {
    int order;  // position in the help listing
    RegisterFunction add;
};

std::vector<CommandRegistration>& CommandRegistry();

// In a command's file: static const CommandRegistrar registrar{30, &RegisterXCommand};
struct CommandRegistrar {
    CommandRegistrar(int order, RegisterFunction add) { CommandRegistry().push_back({order, add}); }
};

}  // namespace quillfen::cli

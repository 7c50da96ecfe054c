// quillfen: the command-line face of the program. Every command takes a company
// file; it exits 0 on success and 2 with the program's message on stderr when it
// refuses, having changed nothing.

#include <CLI/CLI.hpp>

#include <iostream>

#include <algorithm>

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "common/clock.h"

namespace quillfen::cli {
std::vector<CommandRegistration>& CommandRegistry() {
    static std::vector<CommandRegistration> registry;
    return registry;
}
}  // namespace quillfen::cli

int main(int argc, char** argv) {
    using namespace quillfen;
    cli::CliContext context;
    CLI::App app{"Quillfen Pro: fixed-asset register and depreciation", "quillfen"};
    app.require_subcommand(1);

    auto registry = cli::CommandRegistry();
    std::stable_sort(registry.begin(), registry.end(),
                     [](const auto& a, const auto& b) { return a.order < b.order; });
    for (const auto& command : registry) command.add(app, context);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }

    if (context.yes && context.no) return cli::Refuse("Give either --yes or --no, not both.");
    if (context.yes) context.prompter.answer = true;
    if (context.no) context.prompter.answer = false;
    if (!context.today.empty()) {
        const auto today = Date::Parse(context.today);
        if (!today) return cli::Refuse("The date given with --today is not a valid date: " + context.today);
        SetFixedToday(*today);
    }
    if (!context.run) return cli::Refuse("No command given.");
    try {
        return context.run();
    } catch (const std::exception& e) {
        std::cerr << "Error: " << e.what() << '\n';
        return 1;
    }
}

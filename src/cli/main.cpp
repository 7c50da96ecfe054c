// quillfen: the command-line face of the program. Every command takes a company
// file; it exits 0 on success, 2 with the program's message on stderr when it
// refuses (bad arguments included), having changed nothing, and 3 when a question
// was answered No with --no and so nothing was done.

#include <CLI/CLI.hpp>

#include <iostream>

#include <algorithm>

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "common/clock.h"
#include "data/new_company_file.h"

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
    app.set_version_flag("--version", "quillfen " + ProgramVersionText());
    app.footer(
        "Exit codes: 0 done; 2 refused (the message is on stderr, nothing changed); "
        "3 a question was answered No (--no), nothing done.\n");

    auto registry = cli::CommandRegistry();
    std::stable_sort(registry.begin(), registry.end(),
                     [](const auto& a, const auto& b) { return a.order < b.order; });
    for (const auto& command : registry) command.add(app, context);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version succeed; any other parse error is a refusal like the rest.
        const int code = app.exit(e);
        return code == 0 ? cli::kExitOk : cli::kExitRefused;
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
        const int code = context.run();
        // Refused right after a No from --no: the person's choice, not a failure.
        if (code == cli::kExitRefused && context.prompter.declined) return cli::kExitAnsweredNo;
        return code;
    } catch (const std::exception& e) {
        // A failing statement rolls its work back: still a refusal that changed nothing.
        return cli::Refuse(std::string("Error: ") + e.what());
    }
}

// quillfen info FILE [--all] [--json]: a summary of the company file, or with --all
// every field of the system record and the open-file state.

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/company_info.h"
#include "data/company_file.h"

namespace quillfen::cli {

namespace {
void RegisterInfoCommand(CLI::App& app, CliContext& context) {
    auto* command = app.add_subcommand("info", "Show a summary of the company file");
    auto path = std::make_shared<std::string>();
    auto all = std::make_shared<bool>(false);
    command->add_option("FILE", *path, "Company file (.DAT)")->required();
    command->add_flag("--all", *all, "Every setting of the system record and the open-file state");
    AddCommonOptions(*command, context);
    command->callback([&context, path, all] {
        context.run = [&context, path, all] {
            CompanyFile file(context.prompter);
            if (!file.OpenFile(*path, OpenMode::ReadOnly)) return kExitRefused;
            PrintCompanyInfo(file, context.json, *all);
            return kExitOk;
        };
    });
}

const CommandRegistrar registrar{20, &RegisterInfoCommand};
}  // namespace

}  // namespace quillfen::cli

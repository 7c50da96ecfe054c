// quillfen info FILE [--json]: the system record and the open-file state.

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/company_info.h"
#include "data/company_file.h"

namespace quillfen::cli {

namespace {
void RegisterInfoCommand(CLI::App& app, CliContext& context) {
    auto* command = app.add_subcommand("info", "Show the company file's settings and state");
    auto path = std::make_shared<std::string>();
    command->add_option("FILE", *path, "Company file (.DAT)")->required();
    AddCommonOptions(*command, context);
    command->callback([&context, path] {
        context.run = [&context, path] {
            CompanyFile file(context.prompter);
            if (!file.OpenFile(*path, OpenMode::ReadOnly)) return kExitRefused;
            PrintCompanyInfo(file, context.json);
            return kExitOk;
        };
    });
}

const CommandRegistrar registrar{20, &RegisterInfoCommand};
}  // namespace

}  // namespace quillfen::cli

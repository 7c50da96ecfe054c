// quillfen compact FILE: rewrites the company file without free space.

#include <iostream>

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "data/compact.h"
#include "data/company_file.h"

namespace quillfen::cli {

namespace {
void RegisterCompactCommand(CLI::App& app, CliContext& context) {
    auto* command = app.add_subcommand("compact", "Compact the company file");
    auto path = std::make_shared<std::string>();
    command->add_option("FILE", *path, "Company file (.DAT)")->required();
    AddCommonOptions(*command, context);
    command->callback([&context, path] {
        context.run = [&context, path] {
            CompanyFile file(context.prompter);
            // The open sequence refuses files that are not ours or that we cannot use.
            if (!file.OpenFile(*path)) return kExitRefused;
            const CompactResult result = CompactCompanyFile(*path, &file, false);
            if (!result.ok) return Refuse(result.message);
            if (context.json) {
                std::cout << "{\"compacted\": true}\n";
            } else {
                std::cout << "Compacted " << *path << '\n';
            }
            return kExitOk;
        };
    });
}

const CommandRegistrar registrar{40, &RegisterCompactCommand};
}  // namespace

}  // namespace quillfen::cli

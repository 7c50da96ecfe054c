// quillfen backup FILE [--to ZIP]: writes a backup archive of the company file.
// quillfen restore ZIP --to FILE: unpacks a backup under a new name and opens it.

#include <filesystem>
#include <iostream>

#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "cli/output.h"
#include "data/backup_company_file.h"
#include "data/company_file.h"
#include "data/restore_backup.h"

namespace quillfen::cli {

namespace {

namespace fs = std::filesystem;

// The archive named on the command line stands for the backup dialog: offered once, and
// answering No to replacing it cancels, as the dialog would if closed.
class CommandLineBackupScreens final : public BackupScreens {
public:
    explicit CommandLineBackupScreens(std::string archive) : archive_(std::move(archive)) {}
    bool ConfirmBackup() override { return true; }
    std::optional<std::string> ChooseBackupFile(const std::string& proposed) override {
        if (offered_) return std::nullopt;
        offered_ = true;
        return archive_.empty() ? proposed : archive_;
    }

private:
    std::string archive_;
    bool offered_ = false;
};

void RegisterBackupCommand(CLI::App& app, CliContext& context) {
    auto* command = app.add_subcommand("backup", "Write a backup archive (ZIP) of the company file");
    auto path = std::make_shared<std::string>();
    auto archive = std::make_shared<std::string>();
    command->add_option("FILE", *path, "Company file (.DAT)")->required();
    command->add_option("--to", *archive,
                        "Archive to write (default: QUILFmmdd.ZIP beside the company file); an "
                        "existing one is replaced only with --yes");
    AddCommonOptions(*command, context);
    command->callback([&context, path, archive] {
        context.run = [&context, path, archive] {
            CompanyFile file(context.prompter);
            CommandLineBackupScreens screens(*archive);
            BackupRequest request;
            request.company_path = *path;
            request.backup_folder = fs::path(*path).parent_path().string();
            request.ask_for_name = true;
            const BackupResult result = BackupCompanyFile(file, request, screens);
            // A refusal or a failure has been told on stderr.
            if (result.outcome != BackupOutcome::Written) return kExitRefused;
            if (context.json) {
                PrintJson({{"backup", result.archive_path}});
            } else {
                std::cout << "Backed up " << *path << " to " << result.archive_path << '\n';
            }
            return kExitOk;
        };
    });
}

void RegisterRestoreCommand(CLI::App& app, CliContext& context) {
    auto* command = app.add_subcommand("restore", "Unpack a backup archive as a new company file");
    auto archive = std::make_shared<std::string>();
    auto target = std::make_shared<std::string>();
    command->add_option("ZIP", *archive, "Backup archive")->required();
    command->add_option("--to", *target,
                        "The new company file, which must not exist; a folder: the name the "
                        "backup holds, in that folder")
        ->required();
    AddCommonOptions(*command, context);
    command->callback([&context, archive, target] {
        context.run = [&context, archive, target] {
            const BackupEntryName entry = ReadBackupEntryName(*archive);
            if (!entry.ok) return Refuse(entry.message);
            std::error_code ec;
            const std::string path =
                fs::is_directory(*target, ec) ? (fs::path(*target) / entry.name).string() : *target;
            CompanyFile file(context.prompter);
            const RestoreResult result = RestoreBackup(*archive, path, file);
            if (!result.ok) return result.message.empty() ? kExitRefused : Refuse(result.message);
            file.Close();
            if (context.json) {
                PrintJson({{"restored", path}, {"from", *archive}});
            } else {
                std::cout << "Restored " << *archive << " to " << path << '\n';
            }
            return kExitOk;
        };
    });
}

const CommandRegistrar backup_registrar{45, &RegisterBackupCommand};
const CommandRegistrar restore_registrar{46, &RegisterRestoreCommand};
}  // namespace

}  // namespace quillfen::cli

/*
 * Runs the backup as the person sees it: the confirmation screen when asked, the name to write,
 * and the dialog with its replace question. The company file is then let go, WriteBackupArchive
 * runs under the prompter's progress, and the file is reopened when requested. A screen that stops
 * the backup returns the default result, Cancelled.
 */
#include "data/backup_company_file.h"

#include <filesystem>

#include "common/clock.h"
#include "data/backup_archive.h"
#include "data/company_file.h"

namespace quillfen {
namespace {

namespace fs = std::filesystem;

bool Exists(const std::string& path) {
    std::error_code ec;
    // An error while checking counts as no file, so that name is taken without the replace
    // question.
    return fs::exists(path, ec);
}

// The name the person settles on: a name that is free, or one they agreed to replace.
std::optional<std::string> ChooseArchive(const std::string& proposed, BackupScreens& screens,
                                         Prompter& prompter) {
    std::optional<std::string> chosen = screens.ChooseBackupFile(proposed);
    // Declining to replace shows the dialog again with the rejected name, and cancelling it ends
    // the loop with nothing.
    while (chosen && Exists(*chosen)) {
        if (prompter.Confirm(ReplaceBackupQuestion(*chosen))) break;
        chosen = screens.ChooseBackupFile(*chosen);
    }
    return chosen;
}

}  // namespace

std::string ReplaceBackupQuestion(const std::string& archive_path) {
    return archive_path + " already exists.\nDo you want to replace it?";
}

BackupResult BackupCompanyFile(CompanyFile& file, const BackupRequest& request, BackupScreens& screens) {
    Prompter& prompter = file.prompter();
    if (request.confirm && !screens.ConfirmBackup()) return {};
    const std::string proposed =
        !request.file_name.empty()
            ? request.file_name
            : (fs::path(request.backup_folder) / DefaultBackupName(Today())).string();
    std::string archive = proposed;
    if (request.ask_for_name) {
        const std::optional<std::string> chosen = ChooseArchive(proposed, screens, prompter);
        if (!chosen) return {};
        archive = *chosen;
    }

    if (!screens.ReadyToLetGo()) return {};
    std::error_code ec;
    // The file is closed only when the open file is the one being backed up; another open file
    // stays open.
    if (file.IsOpen() && fs::equivalent(file.Db().Path(), request.company_path, ec)) file.Close();
    // The chosen path is reported even when writing fails.
    BackupResult result{BackupOutcome::Written, archive};
    prompter.BeginProgress("Quillfen Pro", "Backing up " + fs::path(request.company_path).filename().string() + " ...");
    try {
        WriteBackupArchive(request.company_path, archive,
                           [&](double done) { prompter.SetProgress(static_cast<int>(done * 100)); });
        prompter.EndProgress();
    } catch (const BackupError& e) {
        prompter.EndProgress();
        prompter.Inform(e.what());
        result.outcome = BackupOutcome::Failed;
    }
    // Reopening happens after a failure too.
    if (request.reopen) file.OpenFile(request.company_path);
    return result;
}

}  // namespace quillfen

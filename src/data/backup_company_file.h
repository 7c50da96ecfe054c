#pragma once
// The backup as the menus, the close-file question and the welcome screen run it: the
// confirmation screen, the backup dialog with its replace question, the archive, and the
// company file opened again when asked.

#include <optional>
#include <string>
#include <string_view>

namespace quillfen {

class CompanyFile;

inline constexpr std::string_view kBackupConfirmTitle = "Back Up Quillfen Company File";
inline constexpr std::string_view kBackupConfirmText =
    "If this Company File becomes damaged in some way, everything you've entered since your last "
    "backup willl need to be reentered.";
inline constexpr std::string_view kBackupConfirmQuestion = "\r\nDo you wish to backup at this time?";
inline constexpr std::string_view kBackupCompleted = "Backup Completed";

// "PATH already exists.\nDo you want to replace it?"
std::string ReplaceBackupQuestion(const std::string& archive_path);

// The screens the backup shows; the desktop shows dialogs, tests and the command line script them.
class BackupScreens {
public:
    virtual ~BackupScreens() = default;
    // The confirmation screen; true for "&Yes".
    virtual bool ConfirmBackup() = 0;
    // The backup dialog, offering `proposed`; nothing when cancelled.
    virtual std::optional<std::string> ChooseBackupFile(const std::string& proposed) = 0;
    // Once the name is settled, just before the company file is let go: the desktop closes
    // the windows that work on it. False stops the backup with nothing written.
    virtual bool ReadyToLetGo() { return true; }
};

struct BackupRequest {
    std::string company_path;  // the file to back up
    std::string file_name;     // the archive's name; empty: the default name in backup_folder
    std::string backup_folder;
    bool confirm = false;       // show the confirmation screen first
    bool ask_for_name = false;  // show the backup dialog
    bool reopen = false;        // open the company file again afterwards
};

enum class BackupOutcome { Written, Cancelled, Failed };

struct BackupResult {
    BackupOutcome outcome = BackupOutcome::Cancelled;
    std::string archive_path;  // where it was written
};

// Backs up the company file. The file is closed in `file` first when open there (its lock
// would keep the copy from reading it) and opened again with the open sequence when asked.
// The replace question and a failure's message go to the file's prompter; an existing
// archive is replaced only once the new one is complete.
BackupResult BackupCompanyFile(CompanyFile& file, const BackupRequest& request, BackupScreens& screens);

}  // namespace quillfen

#pragma once
// Restoring a backup: the company file it holds is unpacked under a new name, never over a
// file that exists, and opened with the usual open sequence.

#include <string>

namespace quillfen {

class CompanyFile;

// Told when the name chosen for the restored file is taken.
std::string RestoreNameInUseMessage(const std::string& target_path);

struct BackupEntryName {
    bool ok = false;
    std::string name;     // the first entry's name: the name the restored file is offered under
    std::string message;  // why the archive cannot be restored
};

// Reads the name of the archive's first entry. An empty or damaged archive, or one whose
// first entry is not a plain file name, is refused.
BackupEntryName ReadBackupEntryName(const std::string& archive_path);

struct RestoreResult {
    bool ok = false;
    // Why not, when the open sequence has not already told the person (empty then).
    std::string message;
};

// Unpacks the archive's first entry (and nothing else) to `target_path`, which must not
// exist, and opens it in `file`. The file is built in a private folder beside the target and
// moved into place in one rename that never replaces a file. When the copy or the open fails
// the copy is removed again. A failure before the open leaves whatever was open in `file`
// open; once the open has begun, a failure leaves no file open.
RestoreResult RestoreBackup(const std::string& archive_path, const std::string& target_path,
                            CompanyFile& file);

}  // namespace quillfen

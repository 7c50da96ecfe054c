#pragma once
// A backup is a standard ZIP archive holding one entry: the company file byte for byte.

#include <functional>
#include <stdexcept>
#include <string>

#include "common/date.h"

namespace quillfen {

// Writes a ZIP archive holding one deflated entry, named with the company file's base name,
// whose bytes are the company file's. Written under a unique temporary name beside
// archive_path and renamed over it only when complete; on any failure nothing is left behind
// and BackupError carries the message to show.
//
// The company file is read under its read lock, so nobody can change it half-way through
// the copy: this program must not hold it open meanwhile, and another program holding it
// open is refused as in use. The company file itself is never written.
struct BackupError : std::runtime_error { using std::runtime_error::runtime_error; };
void WriteBackupArchive(const std::string& company_path, const std::string& archive_path);

// Told the share of the company file compressed so far, 0.0 to 1.0.
using BackupProgress = std::function<void(double done)>;
void WriteBackupArchive(const std::string& company_path, const std::string& archive_path,
                        const BackupProgress& progress);

// The name a backup is offered under: "QUILF", the month and day as "mmdd", ".ZIP".
std::string DefaultBackupName(Date today);

}  // namespace quillfen

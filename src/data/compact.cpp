#include "data/compact.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>

#include "data/company_file.h"
#include "data/database.h"
#include "data/private_folder.h"

namespace quillfen {
namespace {

namespace fs = std::filesystem;

// Opens the copy, holding it locked, and reads it back: a copy that is not whole, or not
// ours, never replaces the file. Read-write, since on a read-only connection the check
// skips CHECK constraints; nothing is written.
std::string OpenAndCheckCopy(sql::Database& copy, const std::string& copy_path) {
    copy.Open(copy_path, CompanyFileOpenOptions());
    const std::string check = copy.LookupString("PRAGMA integrity_check");
    if (check != "ok") return "The compacted copy failed its integrity check: " + check;
    return {};
}

// Gives the copy the original's owner, group and mode and flushes it to disk.
std::string PrepareCopy(const std::string& copy_path, const std::string& target,
                        const struct stat& original) {
    const int fd = ::open(copy_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fmt::format("{}: {}", target, ErrnoText(errno));
    std::string error;
    struct stat made {};
    ::fstat(fd, &made);
    const bool same_owner = made.st_uid == original.st_uid && made.st_gid == original.st_gid;
    if (!same_owner && ::fchown(fd, original.st_uid, original.st_gid) != 0) {
        error = fmt::format(
            "Cannot compact {}: the compacted file cannot keep the owner and group of the "
            "original ({}). Compact it as the user who owns it.",
            target, ErrnoText(errno));
    } else if (::fchmod(fd, original.st_mode & 07777) != 0 || ::fsync(fd) != 0) {
        error = fmt::format("{}: {}", target, ErrnoText(errno));
    }
    ::close(fd);
    return error;
}

bool OpenForExclusiveUse(sql::Database& source, const std::string& path) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        try {
            source.Open(path, CompanyFileOpenOptions());
            return true;
        } catch (const sql::SqlError&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    return false;
}

bool HoldsExclusiveLock(sql::Database& db) {
    try {
        return db.LookupString("PRAGMA locking_mode") == "exclusive";
    } catch (const sql::SqlError&) {
        return false;
    }
}

// Writes the compacted copy and renames it over `target` while `source`, which holds
// the file's exclusive lock, is still open. `copy` is left open on the new file, holding
// it locked until the caller has closed `source`: closing a connection removes its
// journal by name, which by then could be another program's journal for the new file.
std::string ReplaceWithCompactedCopy(sql::Database& source, sql::Database& copy,
                                     const std::string& target, const std::string& shown_path) {
    struct stat original {};
    if (::stat(target.c_str(), &original) != 0) return fmt::format("{}: {}", shown_path, ErrnoText(errno));
    if (original.st_nlink > 1) {
        return fmt::format(
            "Cannot compact {}: the file has other hard links, which compacting would leave "
            "on the old contents. Copy it to a file of its own and compact that.",
            shown_path);
    }
    PrivateFolder work(target);
    if (!work.Ok()) {
        return fmt::format("Cannot compact {}: cannot create a temporary file beside it ({}).",
                           shown_path, work.Error());
    }
    try {
        source.Execute("VACUUM INTO ?", work.WorkFile());
        if (std::string failed = OpenAndCheckCopy(copy, work.WorkFile()); !failed.empty()) return failed;
    } catch (const sql::SqlError& e) {
        if (e.code() == SQLITE_NOTADB) {
            return "The compacted copy failed its integrity check: it is not a company file";
        }
        return fmt::format("Cannot compact {}: {}", shown_path, e.what());
    }
    if (std::string failed = PrepareCopy(work.WorkFile(), shown_path, original); !failed.empty()) {
        return failed;
    }
    if (source.FileHasMoved()) return fmt::format("{}: {}", shown_path, sql::kFileReplacedMessage);
    if (std::rename(work.WorkFile().c_str(), target.c_str()) != 0) {
        return fmt::format("{}: {}", shown_path, ErrnoText(errno));
    }
    SyncToDisk(FolderOf(target));
    return {};
}

}  // namespace

CompactResult CompactCompanyFile(const std::string& path, CompanyFile* open_file, bool reopen) {
    // Through a symbolic link the file it points to is compacted and the link kept.
    std::error_code ec;
    const std::string target = fs::canonical(path, ec).string();
    if (ec) return {false, fmt::format("{}: {}", path, ec.message())};

    const bool was_open = open_file && open_file->IsOpen() &&
                          fs::equivalent(open_file->Db().Path(), target, ec);
    auto finish = [&](CompactResult result) {
        if (was_open && reopen) open_file->LinkCompanyFile(path);
        return result;
    };

    // The connection that already holds the file locked is used as it is: letting go
    // of it, even for a moment, would let another program in.
    sql::Database own_source;
    sql::Database* source = &own_source;
    if (was_open && HoldsExclusiveLock(open_file->Db())) {
        source = &open_file->Db();
    } else {
        if (was_open) open_file->Close();
        if (!OpenForExclusiveUse(own_source, path)) {
            return finish({false, fmt::format("Error opening {} for exclusive use.", path)});
        }
    }

    sql::Database copy;
    const std::string failed = ReplaceWithCompactedCopy(*source, copy, target, path);
    // The locks go only now, with the compacted file in place: the old file's first.
    if (was_open) open_file->Close();
    own_source.Close();
    copy.Close();
    if (!failed.empty()) return finish({false, failed});
    return finish({true, {}});
}

}  // namespace quillfen

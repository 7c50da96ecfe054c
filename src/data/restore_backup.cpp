/*
 * Restores a company file from a zip backup. OpenBackup checks that the first entry has a plain
 * name, and ExtractFirstEntry unpacks it into a private folder beside the target and flushes it.
 * MoveIntoPlace then gives the copy the target name, but only while that name is free, and
 * CompanyFile opens it. When the open fails, the copy is removed, but only if the target still is
 * that same file.
 */
#include "data/restore_backup.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "data/company_file.h"
#include "data/private_folder.h"

namespace quillfen {
namespace {

namespace fs = std::filesystem;

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

// An entry's name is used as a file name in a folder of ours: it must not be able to name
// another folder or leave it.
bool IsPlainFileName(const std::string& name) {
    // "Co.DAT" passes, while "../Co.DAT", "sub\Co.DAT" and ".." are refused, so the entry can only
    // name a file directly inside the work folder.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

std::string CannotRead(const std::string& archive_path, const std::string& why) {
    return fmt::format("The backup {} cannot be read: {}", archive_path, why);
}

// Opens the archive and reads its first entry's name; the message says why not.
Archive OpenBackup(const std::string& archive_path, BackupEntryName& entry) {
    int code = 0;
    Archive archive(zip_open(archive_path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive) {
        zip_error_t error;
        // A failed zip_open gives only an error code; a zip_error_t turns it into text and must be
        // released with zip_error_fini.
        zip_error_init_with_code(&error, code);
        entry.message = CannotRead(archive_path, zip_error_strerror(&error));
        zip_error_fini(&error);
        return nullptr;
    }
    if (zip_get_num_entries(archive.get(), 0) < 1) {
        entry.message = fmt::format("The backup {} is empty: it holds no company file.", archive_path);
        return nullptr;
    }
    const char* name = zip_get_name(archive.get(), 0, ZIP_FL_ENC_GUESS);
    if (!name) {
        entry.message = CannotRead(archive_path, zip_strerror(archive.get()));
        return nullptr;
    }
    entry.name = name;
    if (!IsPlainFileName(entry.name)) {
        entry.message = fmt::format(
            "The backup {} cannot be restored: the file it holds is named \"{}\", which is not a "
            "plain file name.",
            archive_path, entry.name);
        return nullptr;
    }
    // ok is set only after every check has passed, so it is never true with an empty or refused
    // name.
    entry.ok = true;
    return archive;
}

// Writes the first entry to `path`, a new file; the message says why not.
std::string ExtractFirstEntry(zip_t* archive, const std::string& archive_path, const std::string& path,
                              Prompter& prompter) {
    zip_stat_t stat;
    if (zip_stat_index(archive, 0, 0, &stat) != 0) return CannotRead(archive_path, zip_strerror(archive));
    std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive, 0, 0));
    if (!entry) return CannotRead(archive_path, zip_strerror(archive));
    // O_EXCL makes the open fail rather than reuse an existing file, and the folder is private, so
    // the copy is always a file made here.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return fmt::format("Cannot create {}: {}", path, ErrnoText(errno));

    // Progress is shown only when the archive records a size above zero, which also keeps the
    // percentage below from dividing by zero.
    const bool sized = (stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > 0;
    std::vector<char> buffer(1 << 20);
    zip_uint64_t written = 0;
    std::string failure;
    // A 12 MiB entry read in 1 MiB chunks reports 8, 16, 25 and so on up to 100, because written *
    // 100 / stat.size rounds down after each chunk.
    while (failure.empty()) {
        const zip_int64_t n = zip_fread(entry.get(), buffer.data(), buffer.size());
        if (n < 0) {
            failure = CannotRead(archive_path, zip_file_strerror(entry.get()));
            break;
        }
        if (n == 0) break;
        // write may write less than asked or be interrupted, so the loop retries until the chunk
        // is out; a failure breaks to the while, which stops on the nonempty failure.
        for (zip_int64_t done = 0; done < n;) {
            const ssize_t w = ::write(fd, buffer.data() + done, static_cast<size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                failure = fmt::format("Cannot create {}: {}", path, ErrnoText(errno));
                break;
            }
            done += w;
        }
        written += static_cast<zip_uint64_t>(n);
        if (sized) prompter.SetProgress(static_cast<int>(written * 100 / stat.size));
    }
    // The data reaches the disk before the rename, so the file that appears under the target name
    // is complete.
    if (failure.empty() && ::fsync(fd) != 0) failure = fmt::format("Cannot create {}: {}", path, ErrnoText(errno));
    ::close(fd);
    return failure;
}

// Moves the unpacked file to the target unless a file of that name has appeared meanwhile.
int MoveIntoPlace(const std::string& from, const std::string& to) {
    // RENAME_NOREPLACE fails with EEXIST instead of overwriting, so a file that takes the target
    // name after the early check is never replaced.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the no-replace rename: a hard link fails just the same when
    // the name is taken.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    // Once the link exists the target holds the data; a failed unlink is ignored because the
    // private folder removes the leftover name.
    return 0;
}

bool NameIsTaken(const std::string& path) {
    struct stat st {};
    // lstat rather than stat, so a symbolic link under the target name counts as taken even when
    // it points nowhere.
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::string RestoreNameInUseMessage(const std::string& target_path) {
    return fmt::format(
        "You cannot use file with the name \"{}\" because that file name is already in use. Please "
        "select a different file name.",
        fs::path(target_path).filename().string());
}

BackupEntryName ReadBackupEntryName(const std::string& archive_path) {
    BackupEntryName entry;
    OpenBackup(archive_path, entry);
    return entry;
}

RestoreResult RestoreBackup(const std::string& archive_path, const std::string& target_path,
                            CompanyFile& file) {
    // This early check gives the friendly message before any work; MoveIntoPlace repeats the test
    // at the moment of the move.
    if (NameIsTaken(target_path)) return {false, RestoreNameInUseMessage(target_path)};
    BackupEntryName entry;
    Archive archive = OpenBackup(archive_path, entry);
    if (!archive) return {false, entry.message};

    PrivateFolder work(target_path);
    if (!work.Ok()) return {false, fmt::format("Cannot create {}: {}", target_path, work.Error())};
    // The copy keeps the entry's own name inside the work folder and takes the target name only at
    // the move.
    const std::string unpacked = (fs::path(FolderOf(work.WorkFile())) / entry.name).string();
    Prompter& prompter = file.prompter();
    prompter.BeginProgress("Quillfen Pro", "Restoring " + entry.name + " ...");
    const std::string failure = ExtractFirstEntry(archive.get(), archive_path, unpacked, prompter);
    prompter.EndProgress();
    archive.reset();
    if (!failure.empty()) return {false, failure};

    // The copy's device and inode are recorded, so the cleanup after a failed open removes this
    // file and no other.
    struct stat made {};
    ::stat(unpacked.c_str(), &made);
    if (const int error = MoveIntoPlace(unpacked, target_path); error != 0) {
        if (error == EEXIST) return {false, RestoreNameInUseMessage(target_path)};
        return {false, fmt::format("Cannot create {}: {}", target_path, ErrnoText(error))};
    }
    SyncToDisk(FolderOf(target_path));

    if (file.OpenFile(target_path)) return {true, {}};
    // The open sequence has said why. The copy goes, unless someone has put another file
    // in its place meanwhile.
    struct stat now {};
    // If another file was renamed onto the target after the move, its inode differs and it is left
    // alone.
    if (::lstat(target_path.c_str(), &now) == 0 && now.st_dev == made.st_dev && now.st_ino == made.st_ino) {
        ::unlink(target_path.c_str());
        SyncToDisk(FolderOf(target_path));
    }
    return {false, {}};
}

}  // namespace quillfen

/*
 * Writes a backup ZIP of a company file without writing to the file itself. WriteBackupArchive
 * refuses an archive path that resolves to the company file. It opens the file read-only through
 * OpenForCopying and keeps that connection open, so the read lock holds while BuildArchive streams
 * the bytes through CompanyFileSource, which reads with the connection's own sqlite3_file. The
 * archive is built in a PrivateFolder beside the target, synced, renamed over the target, and the
 * folder synced. The target thus only ever holds a complete archive. Failures of every step become
 * a BackupError with text to show.
 */
#include "data/backup_archive.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "data/company_file.h"
#include "data/database.h"
#include "data/private_folder.h"

namespace quillfen {
namespace {

namespace fs = std::filesystem;

// A read-only open reports these codes when the file has an unfinished write to undo; the caller
// answers them with a writable open and close, then retries read-only.
bool NeedsRollback(const sql::SqlError& e) {
    return e.code() == SQLITE_READONLY_ROLLBACK || e.code() == SQLITE_READONLY_RECOVERY;
}

// WrongApplicationError is checked first because it is itself an SqlError. Busy or locked means in
// use, and NOTADB or CORRUPT means damaged. CANTOPEN means missing only when the existence check
// succeeds and finds no file; otherwise SQLite's own text follows the generic heading.
std::string OpenFailure(const sql::SqlError& e, const std::string& path) {
    if (dynamic_cast<const sql::WrongApplicationError*>(&e)) return std::string(open_messages::kOpenFailed);
    switch (e.primary_code()) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return std::string(open_messages::kInUse);
        case SQLITE_CANTOPEN: {
            std::error_code ec;
            if (!fs::exists(path, ec) && !ec) return std::string(open_messages::kMissing);
            break;
        }
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return std::string(open_messages::kDamaged);
        default:
            break;
    }
    return fmt::format("Error opening Quillfen Company File.\n{}", e.what());
}

// Opens the company file for reading and holds its read lock until closed, so no writer can
// change it while it is copied. A write that a stopped program left unfinished is rolled
// back first, as any open of the file does: the copy must be of a whole file.
void OpenForCopying(sql::Database& db, const std::string& path) {
    sql::OpenOptions options = CompanyFileOpenOptions();
    options.read_only = true;
    try {
        try {
            db.Open(path, options);
        } catch (const sql::SqlError& e) {
            if (!NeedsRollback(e)) throw;
            // This writable connection exists only so that opening it rolls the unfinished write
            // back. It is closed before the retry so it holds no lock.
            sql::Database rollback;
            rollback.Open(path, CompanyFileOpenOptions());
            rollback.Close();
            db.Open(path, options);
        }
    } catch (const sql::SqlError& e) {
        throw BackupError(OpenFailure(e, path));
    }
}

// Feeds the company file's bytes to the archive through the connection's own file handle.
// Opening the file a second time and closing it again would drop the locks this process
// holds on it.
struct CompanyFileSource {
    sqlite3_file* file = nullptr;
    sqlite3_int64 size = 0;
    sqlite3_int64 offset = 0;
    time_t mtime = 0;
    zip_error_t error{};
    std::string failure;  // why a read failed, in words

    // The libzip source function, with this object as its state. OPEN sets the offset to zero so
    // libzip can read the data again from the start. STAT reports the size and modification time,
    // and SUPPORTS names exactly the commands handled here. Any other command fails with an
    // internal error.
    static zip_int64_t Callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
        auto* self = static_cast<CompanyFileSource*>(state);
        switch (command) {
            case ZIP_SOURCE_OPEN:
                self->offset = 0;
                return 0;
            case ZIP_SOURCE_READ:
                return self->Read(static_cast<char*>(data), length);
            case ZIP_SOURCE_CLOSE:
                return 0;
            case ZIP_SOURCE_STAT: {
                auto* stat = static_cast<zip_stat_t*>(data);
                zip_stat_init(stat);
                stat->size = static_cast<zip_uint64_t>(self->size);
                stat->mtime = self->mtime;
                stat->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
                return sizeof(zip_stat_t);
            }
            case ZIP_SOURCE_ERROR:
                return zip_error_to_data(&self->error, data, length);
            case ZIP_SOURCE_FREE:
                return 0;
            case ZIP_SOURCE_SUPPORTS:
                return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                      ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                                      -1);
            default:
                zip_error_set(&self->error, ZIP_ER_INTERNAL, 0);
                return -1;
        }
    }

    zip_int64_t Read(char* buffer, zip_uint64_t length) {
        // Takes the least of the length asked, the bytes left and 1 MiB, which keeps the int cast
        // in range. For example, 64 KiB asked with 10 KiB left reads 10 KiB, and with nothing left
        // it returns 0, the end of the data.
        const auto wanted = static_cast<int>(std::min<sqlite3_int64>(
            {static_cast<sqlite3_int64>(length), size - offset, sqlite3_int64{1} << 20}));
        if (wanted <= 0) return 0;
        const int rc = file->pMethods->xRead(file, buffer, wanted, offset);
        if (rc != SQLITE_OK) {
            // SQLite's text for the failed read is kept, so the final message can say more than
            // libzip's read error.
            failure = sqlite3_errstr(rc);
            zip_error_set(&error, ZIP_ER_READ, 0);
            return -1;
        }
        offset += wanted;
        return wanted;
    }
};

struct ArchiveCloser {
    // Discarding drops an archive that never closed successfully, so no half-written file is left.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

void OnProgress(zip_t*, double done, void* state) {
    (*static_cast<const BackupProgress*>(state))(done);
}

// Where the archive goes: through a symbolic link, the file it points to.
std::string ResolvedTarget(const std::string& archive_path) {
    // A path that is not a link, or a link that cannot be resolved, is used as given.
    std::error_code ec;
    if (fs::is_symlink(archive_path, ec)) {
        const fs::path resolved = fs::weakly_canonical(archive_path, ec);
        if (!ec) return resolved.string();
    }
    return archive_path;
}

// Builds the archive at `work_file`, a name in a folder of our own.
void BuildArchive(sql::Database& company, const std::string& entry_name, const std::string& work_file,
                  const std::string& archive_path, const BackupProgress& progress) {
    auto fail = [&](const std::string& why) {
        return BackupError(fmt::format("Cannot write the backup {}: {}", archive_path, why));
    };
    CompanyFileSource source;
    // The size comes from the connection's open file, not from the file system, so the archive
    // holds exactly what SQLite sees under its lock.
    if (sqlite3_file_control(company.handle(), "main", SQLITE_FCNTL_FILE_POINTER, &source.file) != SQLITE_OK ||
        source.file == nullptr || source.file->pMethods == nullptr ||
        source.file->pMethods->xFileSize(source.file, &source.size) != SQLITE_OK) {
        throw fail("the company file cannot be read");
    }
    struct stat info {};
    // The modification time is best effort and stays 0 if stat fails.
    if (::stat(company.Path().c_str(), &info) == 0) source.mtime = info.st_mtime;

    int code = 0;
    // ZIP_EXCL means the work file must not exist yet.
    std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open(work_file.c_str(), ZIP_CREATE | ZIP_EXCL, &code));
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const std::string why = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw fail(why);
    }
    zip_source_t* data = zip_source_function_create(&CompanyFileSource::Callback, &source, nullptr);
    if (!data) throw fail(zip_strerror(archive.get()));
    const zip_int64_t index = zip_file_add(archive.get(), entry_name.c_str(), data, ZIP_FL_ENC_GUESS);
    // A source that zip_file_add refused still belongs to the caller and is freed here; once
    // added, it belongs to the archive.
    if (index < 0) {
        zip_source_free(data);
        throw fail(zip_strerror(archive.get()));
    }
    // zlib's own default level: libzip's default (9) takes several times as long for a few
    // per cent less.
    if (zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 6) != 0) {
        throw fail(zip_strerror(archive.get()));
    }
    // Progress is reported at each further 1% done.
    if (progress) {
        zip_register_progress_callback_with_state(archive.get(), 0.01, &OnProgress, nullptr,
                                                  const_cast<BackupProgress*>(&progress));
    }
    if (zip_close(archive.get()) != 0) {
        throw fail(source.failure.empty() ? std::string(zip_strerror(archive.get())) : source.failure);
    }
    // A successful zip_close has already freed the archive, so ownership is dropped instead of
    // discarding it.
    archive.release();
    // The work file is synced before the rename, so the renamed archive's data is on disk.
    if (!SyncToDisk(work_file)) throw fail(ErrnoText(errno));
}

}  // namespace

std::string DefaultBackupName(Date today) {
    // For example, 3 March gives QUILF0303.ZIP.
    return fmt::format("QUILF{:02}{:02}.ZIP", today.Month(), today.Day());
}

void WriteBackupArchive(const std::string& company_path, const std::string& archive_path) {
    WriteBackupArchive(company_path, archive_path, BackupProgress());
}

void WriteBackupArchive(const std::string& company_path, const std::string& archive_path,
                        const BackupProgress& progress) {
    const std::string target = ResolvedTarget(archive_path);
    std::error_code ec;
    // When the target does not exist yet, the comparison fails with an error and counts as
    // different, so the backup proceeds.
    if (fs::equivalent(company_path, target, ec)) {
        throw BackupError(fmt::format("Cannot write the backup {}: that is the company file itself.", archive_path));
    }
    // This connection lives to the end of the function, so the read lock is held until after the
    // rename.
    sql::Database company;
    OpenForCopying(company, company_path);

    PrivateFolder work(target);
    if (!work.Ok()) throw BackupError(fmt::format("Cannot write the backup {}: {}", archive_path, work.Error()));
    // The entry takes only the base name, so a file at /data/accounts.dat is stored as
    // accounts.dat.
    const std::string entry_name = fs::path(company_path).filename().string();
    BuildArchive(company, entry_name, work.WorkFile(), archive_path, progress);
    // The rename replaces an existing archive only now, with a complete one.
    if (std::rename(work.WorkFile().c_str(), target.c_str()) != 0) {
        throw BackupError(fmt::format("Cannot write the backup {}: {}", archive_path, ErrnoText(errno)));
    }
    // Syncing the folder makes the rename itself durable; its result is not checked.
    SyncToDisk(FolderOf(target));
}

}  // namespace quillfen

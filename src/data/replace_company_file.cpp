/*
 * Builds the new company file in a private folder beside the target, fills it, renames it over the
 * target and links it, while holding the replaced file open so that its lock keeps other writers
 * out until the new file has its name. CompanyFileInUse tests the same lock with a bare open.
 */
#include "data/replace_company_file.h"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>

#include "data/company_file.h"
#include "data/private_folder.h"

namespace quillfen {
namespace {

namespace fs = std::filesystem;

// Replaces every occurrence; the search resumes after the inserted text, so a replacement that
// contains the searched text is not replaced again.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace

bool CompanyFileInUse(const std::string& path) {
    try {
        sql::Database db;
        db.Open(path, CompanyFileOpenOptions());
        return false;
    } catch (const sql::SqlError& e) {
        // An extended SQLite result code keeps its primary code in the low byte, so busy and
        // locked variants all match; any other SqlError counts as not in use.
        const int primary = e.code() & 0xff;
        return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    }
}

NewCompanyFileResult CreateCompanyFileReplacing(const std::string& path,
                                                const NewCompanyFileSettings& settings,
                                                CompanyFile& file, const FillNewCompanyFile& fill) {
    file.Close();
    std::error_code ec;
    // A company file being replaced stays locked until the new one is in its place, so
    // nobody writes to it in between and loses the work to the rename.
    sql::Database replaced;
    if (fs::exists(path, ec)) {
        try {
            replaced.Open(path, CompanyFileOpenOptions());
        } catch (const sql::SqlError& e) {
            const int primary = e.code() & 0xff;
            if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
                return {false, fmt::format("The file {} is in use and cannot be replaced.", path)};
            }
            // Not a company file: there is no lock of ours to hold.
        }
    }
    PrivateFolder work(path);
    if (!work.Ok()) return {false, fmt::format("Cannot create {}: {}", path, work.Error())};
    const std::string& building = work.WorkFile();

    NewCompanyFileResult result = NewCompanyFile(building, settings, file);
    if (!result.ok) {
        result.message = Replace(result.message, building, path);
        return result;
    }
    // An empty fill counts as success; when fill returns false the half-built file stays in the
    // work folder and is removed with it.
    const bool filled = !fill || fill(file);
    file.Close();
    if (!filled) return {false, {}};
    // The work folder lies on the target's file system, so rename replaces the target in one step;
    // when it fails the old file is untouched.
    if (std::rename(building.c_str(), path.c_str()) != 0) {
        return {false, fmt::format("Cannot create {}: {}", path, ErrnoText(errno))};
    }
    SyncToDisk(FolderOf(path));
    // The lock on the replaced file is given up only once the new file holds its name and the
    // folder has been flushed.
    replaced.Close();
    if (!file.LinkCompanyFile(path)) {
        return {false, fmt::format("Error connecting Company File {}", path)};
    }
    return {true, {}};
}

}  // namespace quillfen

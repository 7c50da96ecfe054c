#include "data/compact.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

#include "data/company_file.h"
#include "data/database.h"

namespace quillfen {
namespace {

namespace fs = std::filesystem;

// Flushes a file (or folder) to disk so a rename after it cannot expose a file
// whose contents are still only in memory.
void SyncPath(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

sql::OpenOptions ReadOnlyOptions() {
    sql::OpenOptions options;
    options.read_only = true;
    options.exclusive = false;
    return options;
}

}  // namespace

CompactResult CompactCompanyFile(const std::string& path, CompanyFile* open_file, bool reopen) {
    const std::string temp = fs::path(path).replace_extension(".compact.tmp").string();
    const bool was_open = open_file && open_file->IsOpen() && open_file->Db().Path() == path;
    if (was_open) open_file->Close();

    auto finish = [&](CompactResult result) {
        if (was_open && reopen) open_file->LinkCompanyFile(path);
        return result;
    };

    std::error_code ec;
    fs::remove(temp, ec);
    if (ec) return finish({false, fmt::format("{}: {}", temp, ec.message())});

    sql::Database source;
    bool opened = false;
    std::string last_error;
    for (int attempt = 0; attempt < 10 && !opened; ++attempt) {
        try {
            source.Open(path, CompanyFileOpenOptions());
            opened = true;
        } catch (const sql::SqlError& e) {
            last_error = e.what();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    if (!opened) return finish({false, fmt::format("Error opening {} for exclusive use.", path)});

    try {
        source.Execute("VACUUM INTO ?", temp);
        source.Close();

        sql::Database copy;
        copy.Open(temp, ReadOnlyOptions());
        const std::string check = copy.LookupString("PRAGMA integrity_check");
        const int64_t app_id = copy.LookupInteger("PRAGMA application_id");
        copy.Close();
        if (check != "ok" || app_id != kCompanyFileApplicationId) {
            fs::remove(temp, ec);
            return finish({false, "The compacted copy failed its integrity check: " + check});
        }
    } catch (const sql::SqlError& e) {
        source.Close();
        fs::remove(temp, ec);
        return finish({false, e.what()});
    }

    // Keep the file's permissions.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) ::chmod(temp.c_str(), st.st_mode & 07777);
    SyncPath(temp);
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        return finish({false, fmt::format("{}: {}", path, ec.message())});
    }
    SyncPath(fs::path(path).parent_path().empty() ? "." : fs::path(path).parent_path().string());
    return finish({true, {}});
}

}  // namespace quillfen

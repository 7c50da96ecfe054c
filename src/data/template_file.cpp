#include "data/template_file.h"

#include <fmt/format.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "data/company_file.h"
#include "data/database.h"
#include "data/schema.h"

namespace quillfen {
namespace {

namespace fs = std::filesystem;

// Removes a half-built file (and any journal SQLite left beside it) unless it was kept.
class TemporaryFile {
  public:
    explicit TemporaryFile(fs::path path) : path_(std::move(path)) {}
    ~TemporaryFile() {
        if (kept_) return;
        std::error_code ec;
        fs::remove(path_, ec);
        fs::remove(path_.string() + "-journal", ec);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const fs::path& path() const { return path_; }
    void Keep() { kept_ = true; }

  private:
    fs::path path_;
    bool kept_ = false;
};

// A new, empty file in the target's folder, so that the final rename cannot cross file
// systems and replaces the target in one step.
fs::path MakeTemporaryBeside(const fs::path& target) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string pattern = (folder / (target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        throw std::runtime_error(fmt::format("cannot create a file in {}: {}", folder.string(),
                                             std::generic_category().message(errno)));
    }
    ::close(fd);
    return pattern;
}

void Build(const std::string& path, std::string_view seed_sql) {
    sql::Database db;
    sql::OpenOptions options;
    options.create = true;
    db.Open(path, options);

    // A pragma takes no parameters; the value is the program's own constant.
    db.ExecuteScript(fmt::format("PRAGMA application_id = {}", kCompanyFileApplicationId));

    sql::Transaction work(db);
    for (const std::string& statement : schema::SchemaStatements()) {
        try {
            db.ExecuteScript(statement);
        } catch (const sql::SqlError& e) {
            throw sql::SqlError(fmt::format("layout: {}\n{}", e.what(), statement), e.code());
        }
    }
    try {
        db.ExecuteScript(seed_sql);
    } catch (const sql::SqlError& e) {
        throw sql::SqlError(fmt::format("seed script: {}", e.what()), e.code());
    }

    // The program opens a file by its one system record and refuses any other version.
    if (db.LookupInteger("SELECT COUNT(*) FROM tblSystem") != 1 ||
        db.LookupInteger("SELECT COUNT(*) FROM tblSystem WHERE System_Seq = 1") != 1) {
        throw std::runtime_error("seed script: tblSystem must hold exactly one row, with key 1");
    }
    const Money version = db.LookupCurrency("SELECT System_Data_Version FROM tblSystem");
    if (version != kCurrentDataVersion) {
        throw std::runtime_error(fmt::format("seed script: System_Data_Version is {}, not {}",
                                             version.ToPlainString(),
                                             kCurrentDataVersion.ToPlainString()));
    }
    work.Commit();

    const std::string integrity = db.LookupString("PRAGMA integrity_check");
    if (integrity != "ok") {
        throw std::runtime_error("integrity check failed: " + integrity);
    }
    db.Close();
}

}  // namespace

void CreateTemplateFile(const std::string& path, std::string_view seed_sql) {
    const fs::path target(path);
    TemporaryFile temp(MakeTemporaryBeside(target));
    Build(temp.path().string(), seed_sql);

    // Installed for everybody to read and copy.
    std::error_code ec;
    fs::permissions(temp.path(),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                        fs::perms::others_read,
                    ec);
    fs::rename(temp.path(), target, ec);
    if (ec) {
        throw std::runtime_error(fmt::format("cannot write {}: {}", path, ec.message()));
    }
    temp.Keep();
}

std::string TemplatePath() {
    if (const char* dir = std::getenv("QUILLFEN_SHARE_DIR"); dir != nullptr && *dir != '\0') {
        return (fs::path(dir) / kTemplateFileName).string();
    }
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed =
            (program.parent_path() / ".." / "share" / "quillfen" / kTemplateFileName)
                .lexically_normal();
        if (fs::is_regular_file(installed, ec)) return installed.string();
    }
    return (fs::path(QUILLFEN_BUILD_SHARE_DIR) / kTemplateFileName).string();
}

}  // namespace quillfen

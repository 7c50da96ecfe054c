/*
 * Builds the shipped template company file and finds where it lies. CreateTemplateFile passes
 * Build to WriteShippedFile, which gives it the path to build at. Build creates the database,
 * stamps the application id and runs every layout statement and then the seed script inside one
 * transaction. It checks the system record, commits, and only then runs the integrity check and
 * closes. TemplatePath tries three places in turn.
 */
#include "data/template_file.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "data/company_file.h"
#include "data/database.h"
#include "data/shipped_file.h"
#include "data/schema.h"

namespace quillfen {
namespace {

namespace fs = std::filesystem;

void Build(const std::string& path, std::string_view seed_sql) {
    sql::Database db;
    sql::OpenOptions options;
    options.create = true;
    db.Open(path, options);

    // A pragma takes no parameters; the value is the program's own constant.
    db.ExecuteScript(fmt::format("PRAGMA application_id = {}", kCompanyFileApplicationId));

    // Commit is reached only when every step below succeeds; each throw leaves before it.
    sql::Transaction work(db);
    for (const std::string& statement : schema::SchemaStatements()) {
        try {
            db.ExecuteScript(statement);
        } catch (const sql::SqlError& e) {
            // The failing layout statement is added to the message, and the database's error code
            // is kept.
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
    // The version is read as Money so that it compares by value with kCurrentDataVersion.
    const Money version = db.LookupCurrency("SELECT System_Data_Version FROM tblSystem");
    if (version != kCurrentDataVersion) {
        throw std::runtime_error(fmt::format("seed script: System_Data_Version is {}, not {}",
                                             version.ToPlainString(),
                                             kCurrentDataVersion.ToPlainString()));
    }
    work.Commit();

    // The check runs after Commit, so it reads the committed file.
    const std::string integrity = db.LookupString("PRAGMA integrity_check");
    if (integrity != "ok") {
        throw std::runtime_error("integrity check failed: " + integrity);
    }
    db.Close();
}

}  // namespace

void CreateTemplateFile(const std::string& path, std::string_view seed_sql) {
    WriteShippedFile(path, [&](const std::string& new_path) { Build(new_path, seed_sql); });
}

std::string TemplatePath() {
    // An empty variable counts as unset.
    if (const char* dir = std::getenv("QUILLFEN_SHARE_DIR"); dir != nullptr && *dir != '\0') {
        return (fs::path(dir) / kTemplateFileName).string();
    }
    std::error_code ec;
    // This works only where /proc/self/exe exists. On any error the installed location is skipped.
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed =
            (program.parent_path() / ".." / "share" / "quillfen" / kTemplateFileName)
                .lexically_normal();
        if (fs::is_regular_file(installed, ec)) return installed.string();
    }
    // The build-tree path is returned without checking that the file is there.
    return (fs::path(QUILLFEN_BUILD_SHARE_DIR) / kTemplateFileName).string();
}

}  // namespace quillfen

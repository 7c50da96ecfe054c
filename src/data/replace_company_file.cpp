#include "data/replace_company_file.h"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>

#include "data/company_file.h"

namespace quillfen {
namespace {

namespace fs = std::filesystem;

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
        const int primary = e.code() & 0xff;
        return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    }
}

NewCompanyFileResult CreateCompanyFileReplacing(const std::string& path,
                                                const NewCompanyFileSettings& settings,
                                                CompanyFile& file, const FillNewCompanyFile& fill) {
    file.Close();
    std::error_code ec;
    const bool replacing = fs::exists(path, ec);
    if (replacing && CompanyFileInUse(path)) {
        return {false, fmt::format("The file {} is in use and cannot be replaced.", path)};
    }
    const std::string building = path + ".creating";
    fs::remove(building, ec);  // left over from an interrupted attempt

    NewCompanyFileResult result = NewCompanyFile(building, settings, file);
    if (!result.ok) {
        fs::remove(building, ec);
        result.message = Replace(result.message, building, path);
        return result;
    }
    const bool filled = !fill || fill(file);
    file.Close();
    if (!filled) {
        fs::remove(building, ec);
        return {false, {}};
    }
    if (std::rename(building.c_str(), path.c_str()) != 0) {
        const std::string reason = std::error_code(errno, std::generic_category()).message();
        fs::remove(building, ec);
        return {false, fmt::format("Cannot create {}: {}", path, reason)};
    }
    if (!file.LinkCompanyFile(path)) {
        return {false, fmt::format("Error connecting Company File {}", path)};
    }
    return {true, {}};
}

}  // namespace quillfen

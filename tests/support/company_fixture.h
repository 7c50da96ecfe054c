#pragma once
// A fresh company file in a temporary folder, made the way the program makes one.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "data/company_file.h"
#include "data/new_company_file.h"
#include "model/pools/new_file_pool_history.h"
#include "support/recording_prompter.h"

namespace quillfen::test {

// A folder of its own for each test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        const char* root = std::getenv("QUILLFEN_TEST_TMP");
        std::string pattern =
            (std::filesystem::path(root ? root : "/tmp") / "case-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
    }
    ~TempFolder() {
        std::error_code ec;
        // Read-only files inside are removed too.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

inline NewCompanyFileSettings DefaultSettings(int year = 2024, int end_month = 6) {
    NewCompanyFileSettings s;
    s.company_name = "Test Company Pty Ltd";
    s.current_year = year;
    s.end_month = end_month;
    return WithPoolHistory(s);
}

// Creates a company file and leaves it open in `file`.
inline std::string CreateCompanyFile(const TempFolder& folder, CompanyFile& file,
                                     const NewCompanyFileSettings& settings = DefaultSettings(),
                                     const std::string& name = "TEST.DAT") {
    const std::string path = folder.File(name);
    const NewCompanyFileResult result = NewCompanyFile(path, settings, file);
    EXPECT_TRUE(result.ok) << result.message;
    return path;
}

}  // namespace quillfen::test

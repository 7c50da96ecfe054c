// Opening a company file: the checks made before a file is used, in their order,
// with the messages the user sees.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "support/company_fixture.h"

namespace quillfen {
namespace {

using test::RecordingPrompter;
using test::TempFolder;

// Makes a company file, then changes it (or replaces it) before it is reopened.
std::string PrepareFile(const TempFolder& folder, const std::function<void(const std::string&)>& change) {
    RecordingPrompter prompter;
    CompanyFile file(prompter);
    const std::string path = test::CreateCompanyFile(folder, file);
    file.Close();
    change(path);
    return path;
}

void SetVersion(const std::string& path, const char* version_raw) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const std::string sql = std::string("UPDATE tblSystem SET System_Data_Version = ") + version_raw;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

struct GateCase {
    const char* name;
    std::function<void(const std::string&)> change;
    bool opens;
    std::string message;  // the one message shown, empty when none
};

TEST(OpenFile, GatesRefuseWithTheirMessages) {
    const std::vector<GateCase> cases = {
        {"current layout 76.0", [](const std::string&) {}, true, ""},
        {"76.0001 is later", [](const std::string& p) { SetVersion(p, "760001"); }, false,
         std::string(open_messages::kLaterVersion)},
        {"77.0 is later", [](const std::string& p) { SetVersion(p, "770000"); }, false,
         std::string(open_messages::kLaterVersion)},
        {"below 3.0 is of the first generations", [](const std::string& p) { SetVersion(p, "25000"); },
         false, open_messages::OldFormatMessage()},
        {"3.05 is a beta file", [](const std::string& p) { SetVersion(p, "30500"); }, false,
         std::string(open_messages::kBeta)},
        {"3.11 is an earlier layout", [](const std::string& p) { SetVersion(p, "31100"); }, false,
         open_messages::EarlierLayoutMessage(Money::FromRaw(31100))},
        {"75.9999 is an earlier layout", [](const std::string& p) { SetVersion(p, "759999"); }, false,
         open_messages::EarlierLayoutMessage(Money::FromRaw(759999))},
        {"a text file",
         [](const std::string& p) { std::ofstream(p, std::ios::trunc) << "not a company file\n"; },
         false, std::string(open_messages::kOpenFailed)},
        {"a database of another program",
         [](const std::string& p) {
             std::filesystem::remove(p);
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE tblSystem (System_Data_Version INTEGER); "
                              "INSERT INTO tblSystem VALUES (760000)",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         false, std::string(open_messages::kOpenFailed)},
        {"a missing file", [](const std::string& p) { std::filesystem::remove(p); }, false,
         std::string(open_messages::kOpenFailed)},
        {"a read-only file", [](const std::string& p) { chmod(p.c_str(), 0444); }, false,
         std::string(open_messages::kReadOnly)},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = PrepareFile(folder, c.change);
        RecordingPrompter prompter;
        CompanyFile file(prompter);
        EXPECT_EQ(file.OpenFile(path), c.opens);
        EXPECT_EQ(file.IsOpen(), c.opens);
        const auto informed = prompter.Texts(RecordingPrompter::Kind::Inform);
        if (c.message.empty()) {
            EXPECT_TRUE(informed.empty());
        } else {
            ASSERT_EQ(informed.size(), 1u);
            EXPECT_EQ(informed[0], c.message);
        }
    }
}

TEST(OpenFile, RefusedFileIsLeftUnchanged) {
    TempFolder folder;
    const std::string path = PrepareFile(folder, [](const std::string& p) { SetVersion(p, "760001"); });
    const auto before = std::filesystem::last_write_time(path);
    const auto size = std::filesystem::file_size(path);
    RecordingPrompter prompter;
    CompanyFile file(prompter);
    EXPECT_FALSE(file.OpenFile(path));
    EXPECT_EQ(std::filesystem::last_write_time(path), before);
    EXPECT_EQ(std::filesystem::file_size(path), size);
}

TEST(OpenFile, FileHeldByAnotherProcessIsRefusedUntilReleased) {
    TempFolder folder;
    const std::string path = PrepareFile(folder, [](const std::string&) {});

    int to_parent[2];
    int to_child[2];
    ASSERT_EQ(pipe(to_parent), 0);
    ASSERT_EQ(pipe(to_child), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SilentPrompter silent;
        CompanyFile holder(silent);
        const char opened = holder.OpenFile(path) ? 'y' : 'n';
        (void)!write(to_parent[1], &opened, 1);
        char go;
        (void)!read(to_child[0], &go, 1);  // hold the file until told to let go
        holder.Close();
        _exit(0);
    }
    char opened = 0;
    ASSERT_EQ(read(to_parent[0], &opened, 1), 1);
    ASSERT_EQ(opened, 'y');

    RecordingPrompter prompter;
    CompanyFile file(prompter);
    EXPECT_FALSE(file.OpenFile(path));
    EXPECT_EQ(prompter.Texts(RecordingPrompter::Kind::Inform),
              std::vector<std::string>{std::string(open_messages::kOpenFailed)});

    // Within this process too, a second instance cannot take the file.
    const char go = 'x';
    ASSERT_EQ(write(to_child[1], &go, 1), 1);
    int status = 0;
    waitpid(child, &status, 0);

    RecordingPrompter again;
    CompanyFile first(again);
    ASSERT_TRUE(first.OpenFile(path));
    CompanyFile second(again);
    EXPECT_FALSE(second.OpenFile(path));
    first.Close();
    EXPECT_TRUE(second.OpenFile(path));
}

TEST(OpenFile, OpeningAnotherFileReleasesTheFirst) {
    TempFolder folder;
    RecordingPrompter prompter;
    CompanyFile file(prompter);
    const std::string first = test::CreateCompanyFile(folder, file, test::DefaultSettings(), "A.DAT");
    const std::string second = test::CreateCompanyFile(folder, file, test::DefaultSettings(), "B.DAT");
    ASSERT_TRUE(file.OpenFile(first));
    ASSERT_TRUE(file.OpenFile(second));
    EXPECT_EQ(file.State().FileName, second);

    CompanyFile other(prompter);
    EXPECT_TRUE(other.OpenFile(first)) << "the first file must no longer be locked";
}

}  // namespace
}  // namespace quillfen

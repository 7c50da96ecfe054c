// Opening a company file: the checks made before a file is used, in their order,
// with the messages the user sees.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "common/clock.h"
#include "support/company_fixture.h"

namespace quillfen {
namespace {

using test::RecordingPrompter;
using test::TempFolder;

// Makes a company file, then changes it (or replaces it) before it is reopened.
std::string PrepareFile(const TempFolder& folder, const std::function<void(const std::string&)>& change) {
    // The creating prompter stays local, so messages from creation never mix with those of the
    // reopen under test. Closing before the change means no CompanyFile holds the file while it is
    // altered.
    RecordingPrompter prompter;
    CompanyFile file(prompter);
    const std::string path = test::CreateCompanyFile(folder, file);
    file.Close();
    change(path);
    return path;
}

// Runs SQL straight through SQLite, outside CompanyFile. A failing ASSERT here ends only this
// helper, not the calling test.
void Exec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// The raw value carries four decimal places, as the case names show: 760001 is 76.0001 and 31100
// is 3.11.
void SetVersion(const std::string& path, const char* version_raw) {
    Exec(path, std::string("UPDATE tblSystem SET System_Data_Version = ") + version_raw);
}

// Reads the first column of the first row as a 64-bit integer, or -1 when the query gives no row.
int64_t Lookup(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    const int64_t value = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return value;
}

// The table's root page, which Scribble damages so that only that table is hit.
int64_t RootPage(const std::string& path, const std::string& table) {
    return Lookup(path, "SELECT rootpage FROM sqlite_master WHERE name = '" + table + "'");
}

// Overwrites one page of the file with garbage (page 1 past its 100-byte file header).
void Scribble(const std::string& path, int64_t page) {
    // Pages are numbered from 1, so page p starts at (p - 1) times the page size. Page 1 keeps its
    // first 100 bytes, the file header, so the damage falls on what follows them. With 4096-byte
    // pages, page 1 gets 3996 bytes from offset 100, and page 3 gets 4096 bytes from offset 8192.
    const int64_t page_size = Lookup(path, "PRAGMA page_size");
    ASSERT_GT(page, 0);
    std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
    const int64_t skip = page == 1 ? 100 : 0;
    out.seekp((page - 1) * page_size + skip);
    const std::string junk(static_cast<size_t>(page_size - skip), '\x5a');
    out.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

// One way of changing a saved file, and what reopening it must give.
struct GateCase {
    const char* name;
    std::function<void(const std::string&)> change;
    bool opens;
    std::string message;  // the one message shown, empty when none
};

// Only the unchanged 76.0 layout opens. Later versions, files below 3.0, the 3.05 beta and earlier
// layouts each get their own message. Damage to the file as a whole gives kDamaged, while damage
// to or loss of the settings table, its row or its version gives kSettingsDamaged. Every refusal
// informs exactly one message.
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
         false, std::string(open_messages::kDamaged)},
        {"a file cut short", [](const std::string& p) { std::filesystem::resize_file(p, 1000); },
         false, std::string(open_messages::kDamaged)},
        {"a damaged schema page", [](const std::string& p) { Scribble(p, 1); }, false,
         std::string(open_messages::kDamaged)},
        {"a damaged settings page",
         [](const std::string& p) { Scribble(p, RootPage(p, "tblSystem")); }, false,
         std::string(open_messages::kSettingsDamaged)},
        {"no settings record",
         [](const std::string& p) { Exec(p, "DELETE FROM tblSystem"); }, false,
         std::string(open_messages::kSettingsDamaged)},
        {"no settings table",
         [](const std::string& p) { Exec(p, "DROP TABLE tblSystem"); }, false,
         std::string(open_messages::kSettingsDamaged)},
        {"no layout version",
         [](const std::string& p) { Exec(p, "UPDATE tblSystem SET System_Data_Version = NULL"); },
         false, std::string(open_messages::kSettingsDamaged)},
        {"a layout version that is not a number",
         [](const std::string& p) { Exec(p, "UPDATE tblSystem SET System_Data_Version = 'x'"); },
         false, std::string(open_messages::kSettingsDamaged)},
        {"a database of another program",
         [](const std::string& p) {
             // Removed first, so SQLite makes a new database holding only this tblSystem. Its
             // version 760000 is the current one, yet the file must still be refused with
             // kOpenFailed.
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
         std::string(open_messages::kMissing)},
        {"a read-only file", [](const std::string& p) { chmod(p.c_str(), 0444); }, false,
         std::string(open_messages::kReadOnly)},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = PrepareFile(folder, c.change);
        RecordingPrompter prompter;
        CompanyFile file(prompter);
        // The return value and IsOpen must agree in every case.
        EXPECT_EQ(file.OpenFile(path), c.opens);
        EXPECT_EQ(file.IsOpen(), c.opens);
        const auto informed = prompter.Texts(RecordingPrompter::Kind::Inform);
        if (c.message.empty()) {
            EXPECT_TRUE(informed.empty());
        } else {
            // ASSERT stops the case before informed[0] is read from an empty list.
            ASSERT_EQ(informed.size(), 1u);
            EXPECT_EQ(informed[0], c.message);
        }
    }
}

// A later-version file is refused without being written: its modification time and size stay as
// they were.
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

// A child process opens and holds the file. One pipe tells the parent whether that open worked,
// and the other tells the child when to close. Both a writing open and a read-only open are then
// refused, each with kInUse. Afterwards two CompanyFile objects in this process show that the lock
// holds here too, until the first one closes.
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
        // _exit ends the child without running exit handlers, so only the parent finishes the test
        // run.
        _exit(0);
    }
    char opened = 0;
    ASSERT_EQ(read(to_parent[0], &opened, 1), 1);
    ASSERT_EQ(opened, 'y');

    RecordingPrompter prompter;
    CompanyFile file(prompter);
    EXPECT_FALSE(file.OpenFile(path));
    // It waits a moment for the file, then says who has it.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(file.OpenFile(path, OpenMode::ReadOnly));
    // The elapsed time shows that the read-only open waited at least 1.5 seconds before giving up.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    EXPECT_EQ(prompter.Texts(RecordingPrompter::Kind::Inform),
              std::vector<std::string>(2, std::string(open_messages::kInUse)));

    // Within this process too, a second instance cannot take the file.
    const char go = 'x';
    ASSERT_EQ(write(to_child[1], &go, 1), 1);
    int status = 0;
    // Waiting for the child makes sure its hold is gone before the same-process checks.
    waitpid(child, &status, 0);

    RecordingPrompter again;
    CompanyFile first(again);
    ASSERT_TRUE(first.OpenFile(path));
    CompanyFile second(again);
    EXPECT_FALSE(second.OpenFile(path));
    first.Close();
    EXPECT_TRUE(second.OpenFile(path));
}

// Opening B.DAT on the same object must release A.DAT, which another CompanyFile can then open.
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


// The whole file as bytes, for exact before-and-after comparisons.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reading needs no write access to the file or its folder, and leaves every byte alone.
TEST(OpenFile, ReadOnlyOpenReadsWhatCannotBeWritten) {
    // Reading is tried with write access removed from the file, then from its folder. Without a
    // writable folder, no journal can be made beside the file.
    struct Case {
        const char* name;
        bool lock_file;
        bool lock_folder;
    };
    for (const Case& c : std::vector<Case>{{"writable", false, false},
                                           {"read-only file", true, false},
                                           {"read-only folder", false, true}}) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = PrepareFile(folder, [](const std::string&) {});
        if (c.lock_file) chmod(path.c_str(), 0444);
        if (c.lock_folder) chmod(folder.Path().c_str(), 0555);
        const std::string before = Contents(path);
        {
            RecordingPrompter prompter;
            CompanyFile file(prompter);
            // On failure, the informed messages are printed to show why.
            ASSERT_TRUE(file.OpenFile(path, OpenMode::ReadOnly))
                << testing::PrintToString(prompter.Texts(RecordingPrompter::Kind::Inform));
            EXPECT_TRUE(file.IsReadOnly());
            EXPECT_EQ(file.State().CurrentYear, 2024);
            EXPECT_EQ(file.State().FileName, path);
            // A write through a read-only open throws instead of changing the file.
            EXPECT_THROW(file.Db().Execute("UPDATE tblSystem SET System_Company_Name = 'x'"),
                         sql::SqlError);
        }
        // Restoring the folder's permissions lets the temporary folder be cleaned up.
        chmod(folder.Path().c_str(), 0755);
        EXPECT_TRUE(Contents(path) == before) << "the file changed";
        // No journal is left beside the file after a read-only open.
        EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
    }
}

// Opening for writing and only looking changes nothing either; the last open date goes in
// with the first save.
TEST(OpenFile, LastOpenDateIsWrittenOnlyWhenSomethingIsSaved) {
    // The first open reads and rolls back a write, which must leave every byte alone. The second
    // open happens on 15 March and writes on 16 March, and the stored last open date must be 15
    // March: the date taken at opening, written when the write is saved.
    TempFolder folder;
    const std::string path = PrepareFile(folder, [](const std::string&) {});
    const std::string before = Contents(path);
    RecordingPrompter prompter;
    {
        CompanyFile file(prompter);
        ASSERT_TRUE(file.OpenFile(path));
        file.Db().LookupInteger("SELECT COUNT(*) FROM tblAsset");
        // A write that is rolled back saves nothing.
        sql::Transaction undone(file.Db());
        file.Db().Execute("UPDATE tblSystem SET System_Company_Name = 'Other'");
        undone.Rollback();
    }
    EXPECT_TRUE(Contents(path) == before) << "the file changed";

    // Fixes the date the program takes as today.
    SetFixedToday(Date::FromYMD(2024, 3, 15));
    {
        CompanyFile file(prompter);
        ASSERT_TRUE(file.OpenFile(path));
        SetFixedToday(Date::FromYMD(2024, 3, 16));
        file.Db().Execute("UPDATE tblSystem SET System_Company_Name = 'Other'");
    }
    // Clears the fixed date before the next test.
    SetFixedToday(std::nullopt);
    // The date is compared as its day serial, read back as a whole number.
    EXPECT_EQ(Lookup(path, "SELECT CAST(System_Last_Open_Date AS INTEGER) FROM tblSystem"),
              static_cast<int64_t>(Date::FromYMD(2024, 3, 15).Serial()));
}

// A program that stopped in the middle of a save leaves its journal beside the file. Opening
// the file read-only still reads the file as last saved.
TEST(OpenFile, ReadOnlyOpenAfterAnUnfinishedSaveSeesTheSavedFile) {
    // A child process starts a large insert into tblHistory and exits mid-transaction, leaving the
    // file partly written beside its journal. A read-only open must still see no history rows, as
    // in the saved file, and after closing, the journal must be gone.
    TempFolder folder;
    const std::string path = PrepareFile(folder, [](const std::string&) {});
    const std::string saved = Contents(path);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // A tiny cache makes the save write into the file before it is committed.
        sqlite3_exec(db,
                     "PRAGMA cache_size = 2; BEGIN; "
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                     "INSERT INTO tblHistory (History_Description) SELECT 'line ' || i FROM n;",
                     nullptr, nullptr, nullptr);
        _exit(0);  // no commit, no rollback
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(std::filesystem::exists(path + "-journal"));
    ASSERT_NE(Contents(path), saved) << "the save did not reach the file";

    RecordingPrompter prompter;
    CompanyFile file(prompter);
    ASSERT_TRUE(file.OpenFile(path, OpenMode::ReadOnly))
        << testing::PrintToString(prompter.Texts(RecordingPrompter::Kind::Inform));
    EXPECT_EQ(file.Db().LookupInteger("SELECT COUNT(*) FROM tblHistory"), 0);
    file.Close();
    EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
}

}  // namespace
}  // namespace quillfen

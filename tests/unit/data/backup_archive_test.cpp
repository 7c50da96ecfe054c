// Backups: one deflated entry holding the company file; a failure leaves every file as it
// was and nothing new behind.

#include "data/backup_archive.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>

#include "support/company_fixture.h"
#include "support/file_bytes.h"
#include "support/zip_contents.h"

namespace quillfen {
namespace {

namespace fs = std::filesystem;
using test::FileBytes;
using test::RecordingPrompter;
using test::TempFolder;
using test::ZipContents;

// Lists names directly inside the folder, without recursing, as a sorted set. Tests can then
// compare whole listings, and any leftover temporary file shows up.
std::set<std::string> Listing(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

// A closed company file in `folder`.
std::string MakeCompanyFile(const TempFolder& folder, const std::string& name) {
    RecordingPrompter prompter;
    CompanyFile file(prompter);
    return test::CreateCompanyFile(folder, file, test::DefaultSettings(), name);
}

// Turns a thrown BackupError into its message so tables of cases can compare text. A call that
// returns normally gives a marker that no case expects.
std::string BackupFailure(const std::string& company, const std::string& archive) {
    try {
        WriteBackupArchive(company, archive);
    } catch (const BackupError& e) {
        return e.what();
    }
    return "(no failure)";
}

TEST(DefaultBackupName, IsQuilfWithTheMonthAndDay) {
    // The name is QUILF plus a two-digit month and day, so a time of day has no effect: 23:59:59
    // on 31 December still gives 1231.
    const struct {
        Date today;
        std::string name;
    } cases[] = {
        {Date::FromYMD(2025, 3, 5), "QUILF0305.ZIP"},
        {Date::FromYMD(2024, 1, 31), "QUILF0131.ZIP"},
        {Date::FromYMDHMS(2023, 12, 31, 23, 59, 59), "QUILF1231.ZIP"},
    };
    for (const auto& c : cases) EXPECT_EQ(DefaultBackupName(c.today), c.name) << c.today.ToIso();
}

TEST(WriteBackupArchive, HoldsOneDeflatedEntryNamedLikeTheCompanyFileWithItsBytes) {
    TempFolder folder;
    const std::string company = MakeCompanyFile(folder, "My Company.DAT");
    const std::string before = FileBytes(company);
    const std::string archive = folder.File("QUILF0305.ZIP");
    // Collects each fraction the progress callback reports; the last must be exactly 1.0.
    std::vector<double> progress;

    WriteBackupArchive(company, archive, [&](double done) { progress.push_back(done); });

    const auto entries = ZipContents(archive);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "My Company.DAT");
    EXPECT_EQ(entries[0].method, ZIP_CM_DEFLATE);
    EXPECT_TRUE(entries[0].bytes == before) << "the entry is not the company file byte for byte";
    // An archive smaller than the file shows that the entry really was compressed.
    EXPECT_LT(fs::file_size(archive), before.size());
    // The local header says deflate as well, for readers that do not look at the directory.
    const std::string head = FileBytes(archive).substr(0, 10);
    // A ZIP local file header begins with its four signature bytes. Byte 8 is the low byte of the
    // compression method, where 8 means deflate.
    EXPECT_EQ(head.substr(0, 4), std::string("PK\x03\x04", 4));
    EXPECT_EQ(head[8], 8);
    EXPECT_TRUE(FileBytes(company) == before) << "backing up changed the company file";
    // Only the company file and the archive remain, so nothing used while writing is left behind.
    EXPECT_EQ(Listing(folder.Path()), (std::set<std::string>{"My Company.DAT", "QUILF0305.ZIP"}));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0);
}

TEST(WriteBackupArchive, ThroughASymbolicLinkReplacesTheFileItPointsTo) {
    TempFolder folder;
    const std::string company = MakeCompanyFile(folder, "TEST.DAT");
    fs::create_directory(folder.File("backups"));
    std::ofstream(folder.File("backups/OLD.ZIP")) << "old backup";
    // The relative target resolves against the link's folder, so LATEST.ZIP points at
    // backups/OLD.ZIP.
    fs::create_symlink("backups/OLD.ZIP", folder.File("LATEST.ZIP"));

    WriteBackupArchive(company, folder.File("LATEST.ZIP"));

    // The link itself survives and its target now holds a one-entry archive. No temporary file is
    // left in backups.
    EXPECT_TRUE(fs::is_symlink(folder.File("LATEST.ZIP")));
    ASSERT_EQ(ZipContents(folder.File("backups/OLD.ZIP")).size(), 1u);
    EXPECT_EQ(Listing(folder.File("backups")), std::set<std::string>{"OLD.ZIP"});
}

TEST(WriteBackupArchive, AFailureChangesNoFileAndLeavesNothingBehind) {
    TempFolder folder;
    const std::string company = MakeCompanyFile(folder, "TEST.DAT");
    std::ofstream(folder.File("NOTES.DAT")) << "not a company file";
    std::ofstream(folder.File("OLD.ZIP")) << "old backup";
    const std::string company_bytes = FileBytes(company);

    // The cases are a missing parent folder, a parent that is a regular file, an archive path
    // equal to the company file, a company file that does not exist, and one that is not a company
    // file. The first two messages end in the system error text.
    const struct {
        std::string company;
        std::string archive;
        std::string message;
    } cases[] = {
        {company, folder.File("gone/QUILF0305.ZIP"),
         "Cannot write the backup " + folder.File("gone/QUILF0305.ZIP") + ": No such file or directory"},
        {company, folder.File("NOTES.DAT/QUILF0305.ZIP"),
         "Cannot write the backup " + folder.File("NOTES.DAT/QUILF0305.ZIP") + ": Not a directory"},
        {company, company,
         "Cannot write the backup " + company + ": that is the company file itself."},
        {folder.File("MISSING.DAT"), folder.File("OLD.ZIP"), std::string(open_messages::kMissing)},
        {folder.File("NOTES.DAT"), folder.File("OLD.ZIP"), std::string(open_messages::kDamaged)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BackupFailure(c.company, c.archive), c.message) << c.company << " -> " << c.archive;
        // After every case the folder holds only the three starting files, and the company file
        // and OLD.ZIP keep their bytes.
        EXPECT_EQ(Listing(folder.Path()), (std::set<std::string>{"TEST.DAT", "NOTES.DAT", "OLD.ZIP"}));
        EXPECT_TRUE(FileBytes(company) == company_bytes);
        EXPECT_EQ(FileBytes(folder.File("OLD.ZIP")), "old backup");
    }
}

TEST(WriteBackupArchive, AFileAnotherConnectionHoldsOpenIsRefusedAsInUse) {
    TempFolder folder;
    RecordingPrompter prompter;
    CompanyFile open_file(prompter);
    // open_file stays open for the whole test, so the backup finds another connection holding the
    // file.
    const std::string company = test::CreateCompanyFile(folder, open_file);
    const std::set<std::string> before = Listing(folder.Path());

    EXPECT_EQ(BackupFailure(company, folder.File("QUILF0305.ZIP")), open_messages::kInUse);
    EXPECT_EQ(Listing(folder.Path()), before);
}

// A program that stopped half-way through a write leaves the file changed and its journal
// behind: the backup must hold the file as last saved, not the half-written one.
TEST(WriteBackupArchive, AWriteLeftUnfinishedIsRolledBackBeforeTheCopy) {
    TempFolder folder;
    std::string company;
    {
        RecordingPrompter prompter;
        CompanyFile file(prompter);
        company = test::CreateCompanyFile(folder, file);
        // Twenty thousand rows make the file large enough that an uncommitted update cannot stay
        // inside a small cache.
        file.Db().ExecuteScript(
            "CREATE TABLE filler (n INTEGER, t TEXT);"
            "WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < 20000) "
            "INSERT INTO filler SELECT n, hex(randomblob(16)) FROM k;");
    }
    const std::string saved = FileBytes(company);

    // The child opens the file with the SQLite library directly and exits in the middle of a
    // transaction. No rollback or close runs, so the journal is left next to the file.
    const pid_t child = fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(company.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // A tiny cache makes the write spill into the file before it is committed.
        sqlite3_exec(db, "PRAGMA cache_size = 2; BEGIN; UPDATE filler SET t = hex(randomblob(40));",
                     nullptr, nullptr, nullptr);
        // _exit skips destructors and atexit handlers, so nothing gets a chance to close the
        // database.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Both conditions must hold for the test to mean anything: a journal left behind and the file
    // already changed on disk.
    ASSERT_TRUE(fs::exists(company + "-journal"));
    ASSERT_FALSE(FileBytes(company) == saved) << "the stopped write did not reach the file";

    WriteBackupArchive(company, folder.File("QUILF0305.ZIP"));
    const auto entries = ZipContents(folder.File("QUILF0305.ZIP"));
    ASSERT_EQ(entries.size(), 1u);
    // The entry matches the bytes saved before the child ran, which shows the leftover write was
    // undone before copying.
    EXPECT_TRUE(entries[0].bytes == saved) << "the backup holds a half-written file";
}

// The file-size limit makes the archive's writes fail part-way, as a full disk would.
class FileSizeLimit {
public:
    // Saves the current limits and ignores SIGXFSZ, so a write past the limit fails with an error
    // instead of killing the test process. Only the soft limit is lowered.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the limit, then the signal handler, so writes after the scope work normally again.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_handler_);
    }

private:
    // Limits as they were before construction, put back by the destructor.
    rlimit saved_{};
    void (*previous_handler_)(int) = nullptr;
};

TEST(WriteBackupArchive, AnExistingArchiveIsReplacedOnlyWhenTheNewOneIsComplete) {
    TempFolder folder;
    const std::string company = MakeCompanyFile(folder, "TEST.DAT");
    const std::string archive = folder.File("QUILF0305.ZIP");
    std::ofstream(archive) << "last week's backup";

    {
        // With files capped at 4096 bytes, the archive write stops with an error once it would
        // pass that size.
        FileSizeLimit limit(4096);
        const std::string failure = BackupFailure(company, archive);
        // rfind from position 0 checks only that the message starts with this prefix, because the
        // system error text after it can vary.
        EXPECT_EQ(failure.rfind("Cannot write the backup " + archive + ": ", 0), 0u) << failure;
    }
    // The earlier archive keeps its bytes, and no partial or temporary file remains.
    EXPECT_EQ(FileBytes(archive), "last week's backup");
    EXPECT_EQ(Listing(folder.Path()), (std::set<std::string>{"TEST.DAT", "QUILF0305.ZIP"}));

    // With the limit lifted, the same call replaces the old archive and leaves the same two names.
    WriteBackupArchive(company, archive);
    const auto entries = ZipContents(archive);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].bytes == FileBytes(company));
    EXPECT_EQ(Listing(folder.Path()), (std::set<std::string>{"TEST.DAT", "QUILF0305.ZIP"}));
}

}  // namespace
}  // namespace quillfen

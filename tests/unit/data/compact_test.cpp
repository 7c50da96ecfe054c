// Compacting while other programs use the file, beside other files, through links and
// for other users: nothing written is lost, nothing else is touched.

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "data/compact.h"
#include "support/company_fixture.h"
#include "support/run_command.h"

namespace quillfen {
namespace {

namespace fs = std::filesystem;
using test::RecordingPrompter;
using test::TempFolder;

// A company file with enough rows, and enough free space, that checking its compacted
// copy takes a noticeable time.
std::string MakeCompanyFile(const TempFolder& folder, const std::string& name,
                            const std::string& company, int rows = 40000) {
    // Builds the file through CompanyFile with the fixture's default settings, changing only the
    // company name, so CompanyName can later tell which file a path holds.
    RecordingPrompter prompter;
    CompanyFile file(prompter);
    NewCompanyFileSettings settings = test::DefaultSettings();
    settings.company_name = company;
    const std::string path = test::CreateCompanyFile(folder, file, settings, name);
    // "written" gets the rows of the concurrent writer in the first test; "filler" only makes the
    // file large.
    file.Db().ExecuteScript("CREATE TABLE written (n INTEGER); CREATE TABLE filler (n INTEGER, t TEXT);");
    // The recursive query counts n from 1 up to rows and inserts one filler row per n, each with
    // 32 hex characters of random text. With the default of 40000 that is 40000 rows.
    file.Db().Execute(
        "WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < ?) "
        "INSERT INTO filler SELECT n, hex(randomblob(16)) FROM k",
        rows);
    // The index on random text, followed by deleting every even n (20000 of the default 40000
    // rows), leaves free pages scattered through the file and its index. A compact then has space
    // to reclaim and a sizeable copy to check.
    file.Db().ExecuteScript("CREATE INDEX filler_t ON filler (t); DELETE FROM filler WHERE n % 2 = 0;");
    return path;
}

// Keeps bare file names, not paths, of what sits directly in the folder. Tests compare this with
// an exact set, so any temporary, journal or work file left behind fails them.
std::set<std::string> Listing(const TempFolder& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.Path())) names.insert(entry.path().filename());
    return names;
}

// The whole file as bytes, so a refused compact can be shown to have left the file exactly as it
// was.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Read-only and not exclusive, so a check can look at a file without changing it or taking it from
// another opener.
sql::OpenOptions ReadOnly() {
    sql::OpenOptions options;
    options.read_only = true;
    options.exclusive = false;
    return options;
}

// Each test gives its files distinct company names, so reading System_Company_Name shows which
// file a path now reaches.
std::string CompanyName(const std::string& path) {
    sql::Database db;
    db.Open(path, ReadOnly());
    return db.LookupString("SELECT System_Company_Name FROM tblSystem");
}

// One thread compacts three times while this thread keeps writing. Every write reported as
// committed must survive, the file must pass its integrity check, and nothing may be left beside
// it.
TEST(CompactCompanyFile, WritesMadeWhileItRunsAreNeverLost) {
    TempFolder folder;
    const std::string path = MakeCompanyFile(folder, "TEST.DAT", "Busy Pty Ltd");

    std::atomic<bool> compacting_done{false};
    int compacted = 0;
    std::thread compactor([&] {
        // compacted is written only by this thread and read only after join, so the two threads
        // never touch it at once.
        for (int round = 0; round < 3; ++round) compacted += CompactCompanyFile(path, nullptr, false).ok;
        compacting_done = true;
    });
    // Another program writing as fast as it can get in; each write it saw committed
    // must be in the file at the end.
    std::vector<int64_t> committed;
    // Counts successful writes that began after every compact had finished. The loop runs until
    // there are three, so the writer outlives the compactor and the file is shown to accept writes
    // afterwards.
    int after_compacting = 0;
    for (int64_t n = 1; after_compacting < 3; ++n) {
        // Read before the attempt, so a write that races with the last compact does not count
        // toward the three.
        const bool was_done = compacting_done;
        try {
            sql::Database db;
            // Each attempt opens the file afresh with the normal options, contending for it the
            // way a separate program would.
            db.Open(path, CompanyFileOpenOptions());
            sql::Transaction work(db);
            db.Execute("INSERT INTO written VALUES (?)", n);
            work.Commit();
            // Recorded only once Commit has returned, so committed holds just the writes that were
            // reported done.
            committed.push_back(n);
            after_compacting += was_done;
        } catch (const sql::SqlError&) {
            // Refused while the file is in use: a refusal loses nothing.
        }
        // The pause gives the compactor a chance to take the file between writes.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    compactor.join();
    // If the writer kept every compact out, the checks below would pass without testing anything.
    ASSERT_GT(compacted, 0) << "no compact got the file: the test proved nothing";

    sql::Database db;
    db.Open(path, ReadOnly());
    std::set<int64_t> in_file;
    for (auto st = db.Prepare("SELECT n FROM written"); st.Step();) in_file.insert(st.Int(0));
    for (int64_t n : committed) EXPECT_TRUE(in_file.count(n)) << "write " << n << " reported done but lost";
    // The folder must hold only TEST.DAT afterwards: no journal, temporary copy or work folder
    // survives the rounds.
    EXPECT_EQ(db.LookupString("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(Listing(folder), std::set<std::string>{"TEST.DAT"});
}

// S.DAT and S.BAK share the stem "S". Compacting both at the same time must not let one's working
// names clash with the other's, which would show up as failures, swapped company names or leftover
// files.
TEST(CompactCompanyFile, FilesOfOneStemCompactedAtOnceKeepTheirOwnRegisters) {
    TempFolder folder;
    const std::string dat = MakeCompanyFile(folder, "S.DAT", "Register DAT", 20000);
    const std::string bak = MakeCompanyFile(folder, "S.BAK", "Register BAK", 20000);

    // Failure messages are collected rather than asserted, so the assertions below print every
    // one.
    auto compact_often = [](const std::string& path, std::vector<std::string>& failures) {
        for (int round = 0; round < 4; ++round) {
            const CompactResult result = CompactCompanyFile(path, nullptr, false);
            if (!result.ok) failures.push_back(result.message);
        }
    };
    std::vector<std::string> dat_failures;
    std::vector<std::string> bak_failures;
    // std::ref makes each thread fill the vector declared here rather than a copy. Each thread has
    // its own vector, so no vector is shared between them.
    std::thread first(compact_often, dat, std::ref(dat_failures));
    std::thread second(compact_often, bak, std::ref(bak_failures));
    first.join();
    second.join();

    // Comparing with an empty vector prints any collected messages when the check fails.
    EXPECT_EQ(dat_failures, std::vector<std::string>{});
    EXPECT_EQ(bak_failures, std::vector<std::string>{});
    EXPECT_EQ(CompanyName(dat), "Register DAT");
    EXPECT_EQ(CompanyName(bak), "Register BAK");
    EXPECT_EQ(Listing(folder), (std::set<std::string>{"S.BAK", "S.DAT"}));
}

// Each case readies a fresh file and then compacts it. Whatever the result, the folder must hold
// exactly the names that were there before, and an unrelated file using a working-style name must
// keep its content.
TEST(CompactCompanyFile, LeavesTheFolderAsItWasWhetherItWorksOrNot) {
    struct Case {
        const char* name;
        // Returns the name of any file the case added to the folder, or an empty string, so it can
        // be added to the expected listing.
        std::string (*prepare)(const TempFolder&, const std::string& path);  // an extra name it adds
        bool ok;
        const char* message_start;
    };
    const std::vector<Case> cases = {
        {"a sound file", [](const TempFolder&, const std::string&) { return std::string(); }, true, ""},
        {"a copy that fails its integrity check",
         [](const TempFolder&, const std::string& path) {
             // Turning off CHECK enforcement lets a row that breaks its constraint in. The file
             // still opens, but an integrity check of the compacted copy reports the broken row.
             sql::Database db;
             db.Open(path, CompanyFileOpenOptions());
             db.ExecuteScript(
                 "CREATE TABLE checked (x INTEGER CHECK (x > 0)); PRAGMA ignore_check_constraints = 1; "
                 "INSERT INTO checked VALUES (-1);");
             return std::string();
         },
         false, "The compacted copy failed its integrity check: CHECK constraint failed in checked"},
        {"a file with a second hard link",
         [](const TempFolder& folder, const std::string& path) {
             // The test expects a compact to be refused while the file has a second name, and both
             // names must still be there afterwards.
             fs::create_hard_link(path, folder.File("OTHER.DAT"));
             return std::string("OTHER.DAT");
         },
         false, "Cannot compact "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // Uses 2000 rows rather than the default, so each case stays quick.
        const std::string path = MakeCompanyFile(folder, "TEST.DAT", "Test Company", 2000);
        // A file of the person's own under a name an earlier version used for its work.
        std::ofstream(folder.File("TEST.compact.tmp")) << "not ours";
        // The decoy file is expected to survive, so the compact must neither remove it nor write
        // into it.
        std::set<std::string> expected = {"TEST.DAT", "TEST.compact.tmp"};
        if (const std::string extra = c.prepare(folder, path); !extra.empty()) expected.insert(extra);
        // Snapshot taken after prepare, so a refusal is compared against the file as the case left
        // it.
        const std::string before = Bytes(path);

        const CompactResult result = CompactCompanyFile(path, nullptr, false);
        EXPECT_EQ(result.ok, c.ok) << result.message;
        // Compares only the start of the message. The empty start for the sound file matches any
        // message, and substr copes with a message shorter than the start.
        EXPECT_EQ(result.message.substr(0, std::string(c.message_start).size()), c.message_start);
        // Only a refusal has to leave the bytes unchanged; a successful compact rewrites the file.
        if (!c.ok) {
            EXPECT_TRUE(Bytes(path) == before) << "a refusal changed the file";
        }
        EXPECT_EQ(Listing(folder), expected);
        EXPECT_EQ(Bytes(folder.File("TEST.compact.tmp")), "not ours");
    }
}

TEST(CompactCompanyFile, ThroughASymbolicLinkCompactsTheFileItPointsTo) {
    // Runs once with an absolute link target and once with a relative one. The relative target
    // "store/REAL.DAT" resolves from the link's own folder.
    for (const bool relative : {false, true}) {
        SCOPED_TRACE(relative ? "relative link" : "absolute link");
        TempFolder folder;
        fs::create_directory(folder.File("store"));
        const std::string real = MakeCompanyFile(folder, "store/REAL.DAT", "Linked Pty Ltd", 20000);
        const std::string link = folder.File("LINK.DAT");
        const fs::path link_target = relative ? fs::path("store/REAL.DAT") : fs::path(real);
        fs::create_symlink(link_target, link);
        // Size of the real file, compared afterwards to show that the file the link points to was
        // the one compacted.
        const auto size_before = fs::file_size(real);

        RecordingPrompter prompter;
        CompanyFile file(prompter);
        // The file is opened through the link and handed to the compact with true; the test
        // expects it still open afterwards.
        ASSERT_TRUE(file.OpenFile(link));
        const CompactResult result = CompactCompanyFile(link, &file, true);
        ASSERT_TRUE(result.ok) << result.message;
        EXPECT_TRUE(file.IsOpen());
        file.Close();

        // The link must still be a link with its original target text, not a regular file created
        // in its place.
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), link_target);
        EXPECT_LT(fs::file_size(real), size_before) << "the file the link points to was not compacted";
        EXPECT_EQ(CompanyName(link), "Linked Pty Ltd");
        EXPECT_EQ(Listing(folder), (std::set<std::string>{"LINK.DAT", "store"}));
        // The store folder must hold exactly one entry, REAL.DAT, so no working file is left
        // beside the real file either.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.File("store")), fs::directory_iterator()), 1);
    }
}

TEST(CompactCompanyFile, AFileWithTheLongestNameCanBeMadeAndCompacted) {
    TempFolder folder;
    // 247 bytes: with "-journal" the 255 a name may have.
    const std::string name = std::string(243, 'L') + ".DAT";
    const std::string path = MakeCompanyFile(folder, name, "Long Name Pty Ltd", 2000);
    const CompactResult result = CompactCompanyFile(path, nullptr, false);
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(CompanyName(path), "Long Name Pty Ltd");
    // Only the long name remains, so no longer working name was left behind.
    EXPECT_EQ(Listing(folder), std::set<std::string>{name});
}

TEST(CompactCompanyFile, KeepsTheOwnerGroupAndModeOfTheFile) {
    if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    TempFolder folder;
    const std::string path = MakeCompanyFile(folder, "TEST.DAT", "Owned Pty Ltd", 2000);
    // Arbitrary ids that differ from root and from each other, so a mix-up of owner and group
    // would show.
    ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

    const CompactResult result = CompactCompanyFile(path, nullptr, false);
    ASSERT_TRUE(result.ok) << result.message;
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
    // The 07777 mask keeps the permission bits and the setuid, setgid and sticky bits, and drops
    // the file-type bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// Compacts `path` in a child process running as user and group 65534.
CompactResult CompactAsAnotherUser(const std::string& path) {
    // The child reports through a pipe because its CompactResult cannot otherwise reach the parent
    // process.
    int channel[2];
    if (::pipe(channel) != 0) return {false, "no pipe"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // Supplementary groups and the group id are dropped before the user id, because once the
        // process is no longer root it may not change them. Exit code 3 marks a failure to drop
        // privileges.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
            ::setresuid(65534, 65534, 65534) != 0) {
            ::_exit(3);
        }
        const CompactResult result = CompactCompanyFile(path, nullptr, false);
        // The report is a single "1" or "0" for ok, followed directly by the message text.
        const std::string report = (result.ok ? "1" : "0") + result.message;
        const ssize_t written = ::write(channel[1], report.data(), report.size());
        ::_exit(written == static_cast<ssize_t>(report.size()) ? 0 : 4);
    }
    ::close(channel[1]);
    // The parent has already closed its copy of the write end, so once the child exits nothing
    // holds the pipe open for writing and reading can end.
    const std::string report = test::ReadAll(channel[0]);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A bad exit, exit codes 3 or 4, or an empty report becomes one failed result. The callers'
    // message checks then fail on "the child failed" instead of passing on ok alone.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || report.empty()) return {false, "the child failed"};
    return {report[0] == '1', report.substr(1)};
}

// Run as user 65534, each case must be refused with the expected message, and the file's bytes,
// owner and the folder listing must stay as they were.
TEST(CompactCompanyFile, AnotherUserIsRefusedWhatItCannotKeepOrMake) {
    if (geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
    struct Case {
        const char* name;
        mode_t folder_mode;
        uid_t file_owner;
        mode_t file_mode;
        const char* message_part;
    };
    const std::vector<Case> cases = {
        {"a file another user owns", 0777, 0, 0666, "the compacted file cannot keep the owner and group"},
        {"a folder it cannot write to", 0755, 65534, 0644, "cannot create a temporary file beside it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = MakeCompanyFile(folder, "TEST.DAT", "Shared Pty Ltd", 2000);
        // Sets both owner and group to file_owner: 0 for the file another user owns, 65534 for the
        // one the child owns.
        ASSERT_EQ(::chown(path.c_str(), c.file_owner, c.file_owner), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.file_mode), 0);
        // 0777 lets the child create files in the folder; 0755 does not, because the child is not
        // its owner.
        ASSERT_EQ(::chmod(folder.Path().c_str(), c.folder_mode), 0);
        // The other user must be able to reach the folder.
        const std::string parent = fs::path(folder.Path()).parent_path();
        struct stat parent_stat {};
        ASSERT_EQ(::stat(parent.c_str(), &parent_stat), 0);
        // Adds search permission for others on the parent only when it is missing, so the child
        // can reach the folder.
        if ((parent_stat.st_mode & S_IXOTH) == 0) ::chmod(parent.c_str(), (parent_stat.st_mode & 07777) | S_IXOTH);
        const std::string before = Bytes(path);

        const CompactResult result = CompactAsAnotherUser(path);
        EXPECT_FALSE(result.ok);
        // find rather than a prefix check, because the expected text may sit anywhere in the
        // message.
        EXPECT_NE(result.message.find(c.message_part), std::string::npos) << result.message;
        EXPECT_TRUE(Bytes(path) == before) << "a refusal changed the file";
        EXPECT_EQ(Listing(folder), std::set<std::string>{"TEST.DAT"});
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, c.file_owner);
    }
}

}  // namespace
}  // namespace quillfen

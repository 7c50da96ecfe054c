// Opening company files from the command line: commands that only read leave every byte of
// the file alone and work where nothing can be written; refusals change nothing; a file in
// use, missing or damaged is told apart; query streams its rows and can be stopped.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "data/company_file.h"
#include "support/company_fixture.h"
#include "support/file_bytes.h"
#include "support/run_command.h"

namespace quillfen {
namespace {

using test::CommandResult;
using test::TempFolder;

// Runs the program built at `QUILLFEN_CLI` and captures its exit code, stdout and stderr.
CommandResult Quillfen(const std::vector<std::string>& args) {
    return test::RunCommand(QUILLFEN_CLI, args);
}


// A statement that runs for ever without giving a row.
constexpr const char* kEndless =
    "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT COUNT(*) FROM c";

// Each test starts from a new file holding one Sedan as asset 1. `--yes` answers the question the
// add would otherwise ask.
class OpenCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        path_ = folder_.File("ACME.DAT");
        ASSERT_EQ(Quillfen({"new", path_, "--company", "Acme Pty Ltd", "--year", "2024",
                            "--end-month", "6"})
                      .exit_code,
                  0);
        const CommandResult added =
            Quillfen({"asset", "add", path_, "--group", "Motor Vehicles", "--tax-code", "CAR",
                      "--set", "Asset_Description=Sedan", "--set",
                      "Asset_Date_Purchased=02/10/2023", "--set", "Asset_Cost_Displayed=50000",
                      "--yes"});
        ASSERT_EQ(added.exit_code, 0) << added.err;
    }
    TempFolder folder_;
    std::string path_;
};

TEST_F(OpenCliTest, ReadingCommandsAndRefusalsChangeNoByte) {
    struct Case {
        std::vector<std::string> args;  // the file goes after the first `words` arguments
        size_t words;
        int exit_code;
    };
    // The first group only reads and exits 0. The rest exit 2, whether the command would have read
    // or written. The Van case exits 2 because its question gets no answer without `--yes`.
    const std::vector<Case> cases = {
        {{"info"}, 1, 0},
        {{"info", "--json"}, 1, 0},
        {{"query", "SELECT * FROM tblAssetList"}, 1, 0},
        {{"query", "SELECT COUNT(*) FROM tblAsset", "--json"}, 1, 0},
        {{"asset", "show", "1"}, 2, 0},
        {{"asset", "list"}, 2, 0},
        {{"asset", "depreciation", "1"}, 2, 0},
        {{"asset", "history", "1"}, 2, 0},
        {{"group", "list"}, 2, 0},
        {{"group", "show", "--seq", "1"}, 2, 0},
        {{"card", "list"}, 2, 0},
        {{"list", "list"}, 2, 0},
        {{"tax-code", "list"}, 2, 0},
        // Refusals, of commands that read and of commands that write.
        {{"asset", "show", "99"}, 2, 2},
        {{"asset", "set", "99", "--set", "Asset_Description=X"}, 2, 2},
        {{"asset", "delete", "99"}, 2, 2},
        {{"asset", "add", "--set", "Asset_Description="}, 2, 2},
        {{"asset", "add", "--group", "Motor Vehicles", "--tax-code", "CAR", "--set",
          "Asset_Description=Van", "--set", "Asset_Date_Purchased=02/10/2023", "--set",
          "Asset_Cost_Displayed=90000"},
         2, 2},  // a question nobody answered
        {{"group", "delete", "--group", "Motor Vehicles", "--yes"}, 2, 2},
        {{"card", "delete", "--seq", "999"}, 2, 2},
        {{"query", "DELETE FROM tblAsset"}, 1, 2},
        {{"query", "SELECT * FROM tblNothing"}, 1, 2},
        {{"asset", "depreciation", "1", "--to", "2030-01-01"}, 2, 2},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin() + static_cast<std::ptrdiff_t>(c.words), path_);
        SCOPED_TRACE(testing::PrintToString(args));
        const std::string before = test::FileBytes(path_);
        const CommandResult r = Quillfen(args);
        EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
        // Comparing with == inside `EXPECT_TRUE` stops a failure from printing the contents of
        // both files.
        EXPECT_TRUE(test::FileBytes(path_) == before) << "the file changed";
        // SQLite creates "-journal" next to the database while writing in rollback mode. If it is
        // absent after the command, no write was left in progress.
        EXPECT_FALSE(std::filesystem::exists(path_ + "-journal"));
    }
}

TEST_F(OpenCliTest, ReadingWorksWhereNothingCanBeWritten) {
    // With the file read-only and the folder unwritable, SQLite can create neither the file's
    // journal nor anything beside it.
    chmod(path_.c_str(), 0444);
    chmod(folder_.Path().c_str(), 0555);
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"info", path_},
             {"asset", "list", path_},
             {"query", path_, "SELECT Asset_Description FROM tblAsset"}}) {
        SCOPED_TRACE(args[0]);
        const CommandResult r = Quillfen(args);
        EXPECT_EQ(r.exit_code, 0) << r.err;
    }
    // A command that changes the file is refused with the read-only message instead of failing
    // partway.
    const CommandResult change = Quillfen({"asset", "delete", path_, "1"});
    EXPECT_EQ(change.exit_code, 2);
    EXPECT_EQ(change.err, std::string(open_messages::kReadOnly) + "\n");
    // Gives the folder back its write permission. Only `EXPECT` checks come before this line, so
    // it always runs.
    chmod(folder_.Path().c_str(), 0755);
}

TEST_F(OpenCliTest, WhyAFileCannotBeOpenedIsToldApart) {
    const auto copy = [&](const std::string& name) {
        const std::string path = folder_.File(name);
        std::filesystem::copy_file(path_, path);
        return path;
    };
    // Talks to SQLite directly, without the program, to build damaged files; errors here are not
    // checked.
    const auto exec = [](const std::string& path, const char* sql) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        sqlite3_close(db);
    };
    const std::string text = folder_.File("TEXT.DAT");
    // Plain text, which SQLite cannot open as a database.
    std::ofstream(text) << "Company file? No.\n";
    const std::string foreign = folder_.File("OTHER.DAT");
    // A SQLite database that has a `tblSystem` but nothing else a company file holds.
    exec(foreign, "CREATE TABLE tblSystem (System_Data_Version INTEGER)");
    const std::string no_settings = copy("NOSET.DAT");
    // A copy of a real company file whose settings row has been removed.
    exec(no_settings, "DELETE FROM tblSystem");

    struct Case {
        std::string path;
        std::string_view message;
    };
    for (const Case& c : std::vector<Case>{{folder_.File("NONE.DAT"), open_messages::kMissing},
                                           {text, open_messages::kDamaged},
                                           {foreign, open_messages::kOpenFailed},
                                           {no_settings, open_messages::kSettingsDamaged}}) {
        SCOPED_TRACE(c.path);
        // Read-only and read-write alike.
        for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
                 {"info", c.path}, {"group", "add", c.path, "--name", "X"}}) {
            const CommandResult r = Quillfen(args);
            EXPECT_EQ(r.exit_code, 2);
            EXPECT_EQ(r.err, std::string(c.message) + "\n");
        }
    }
}

TEST_F(OpenCliTest, FileInUseIsWaitedForThenRefused) {
    test::RecordingPrompter prompter;
    // Opening the file through `CompanyFile` in this process keeps it in use while the commands
    // run.
    CompanyFile holder(prompter);
    ASSERT_TRUE(holder.OpenFile(path_));
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"info", path_}, {"asset", "delete", path_, "1"}}) {
        SCOPED_TRACE(args[0]);
        const auto start = std::chrono::steady_clock::now();
        const CommandResult r = Quillfen(args);
        // Each command waits at least 1.5 seconds for the file before refusing.
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_EQ(r.err, std::string(open_messages::kInUse) + "\n");
    }
    holder.Close();
    // Once the holder closes the file, the same command succeeds.
    EXPECT_EQ(Quillfen({"info", path_}).exit_code, 0);
}

TEST_F(OpenCliTest, QueryTakesOneStatementWithATrailingComment) {
    struct Case {
        std::string sql;
        int exit_code;
        std::string out;
    };
    // A trailing semicolon followed only by comments still counts as one statement. A second
    // statement is refused with nothing on stdout, even when the first is a SELECT. No rows print
    // as [].
    const std::vector<Case> cases = {
        {"SELECT 1 AS n; -- done", 0, "[\n  {\n    \"n\": 1\n  }\n]\n"},
        {"SELECT 1 AS n /* one */ ;\n\n  -- and no more\n", 0, "[\n  {\n    \"n\": 1\n  }\n]\n"},
        {"SELECT 1 AS n UNION ALL SELECT 2", 0,
         "[\n  {\n    \"n\": 1\n  },\n  {\n    \"n\": 2\n  }\n]\n"},
        {"SELECT 1 AS n WHERE 0", 0, "[]\n"},
        {"SELECT 1; SELECT 2", 2, ""},
        {"SELECT 1; -- x\nDELETE FROM tblAsset", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const CommandResult r = Quillfen({"query", path_, c.sql, "--json"});
        EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
        EXPECT_EQ(r.out, c.out);
    }
}

TEST_F(OpenCliTest, EndlessQueryIsStoppedByLimitAndTimeout) {
    const std::string counting =
        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c";
    // `--limit` stops the endless count after 3 rows and still exits 0.
    const CommandResult limited = Quillfen({"query", path_, counting, "--limit", "3", "--json"});
    ASSERT_EQ(limited.exit_code, 0) << limited.err;
    EXPECT_EQ(nlohmann::json::parse(limited.out), nlohmann::json::parse(R"([{"x":1},{"x":2},{"x":3}])"));

    // Text output past the rows that set the column widths.
    const CommandResult table = Quillfen({"query", path_, counting, "--limit", "1500"});
    ASSERT_EQ(table.exit_code, 0) << table.err;
    // The 1502 newlines are the header, the dashed rule and 1500 rows.
    EXPECT_EQ(std::count(table.out.begin(), table.out.end(), '\n'), 1502);
    EXPECT_EQ(table.out.substr(0, 9), "x\n----\n1\n");
    EXPECT_NE(table.out.find("\n1500\n"), std::string::npos);

    const auto start = std::chrono::steady_clock::now();
    // `kEndless` gives no row before its limit, so stdout stays empty. The 5-second bound shows
    // the 0.5 seconds was enforced.
    const CommandResult timed = Quillfen({"query", path_, kEndless, "--timeout", "0.5"});
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(timed.exit_code, 2);
    EXPECT_EQ(timed.err, "The query was stopped at its time limit of 0.5 seconds.\n");
    EXPECT_TRUE(timed.out.empty());
    EXPECT_LT(took, std::chrono::seconds(5));

    // Rows already written stay valid JSON.
    const CommandResult partial = Quillfen({"query", path_, counting, "--timeout", "0.3", "--json"});
    EXPECT_EQ(partial.exit_code, 2);
    // Rows written before the timeout still leave stdout as JSON that parses.
    EXPECT_TRUE(nlohmann::json::accept(partial.out)) << partial.out.substr(partial.out.size() - 200);
}

TEST_F(OpenCliTest, CtrlCStopsAQueryCleanly) {
    const std::string before = test::FileBytes(path_);
    const std::string err_file = folder_.File("err.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // stdout is thrown away, and stderr goes to a file so the interrupt message can be read back
    // after the child ends.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_file.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string program = QUILLFEN_CLI;
    std::vector<std::string> args = {program, "query", path_, kEndless};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The child is spawned directly so its pid is known and a signal can be sent to it.
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    // The 500 ms wait lets the query start running before SIGINT arrives.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_EQ(kill(pid, SIGINT), 0);
    int status = 0;
    // The child is polled up to 100 times, 50 ms apart, which is about 5 seconds.
    for (int i = 0; i < 100 && waitpid(pid, &status, WNOHANG) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!WIFEXITED(status) && !WIFSIGNALED(status)) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the query did not stop";
    }
    ASSERT_TRUE(WIFEXITED(status));
    // 130 is 128 plus SIGINT's number 2, the usual exit status after an interrupt.
    EXPECT_EQ(WEXITSTATUS(status), 130);
    EXPECT_EQ(test::FileBytes(err_file), "The query was interrupted.\n");
    EXPECT_FALSE(std::filesystem::exists(path_ + "-journal"));
    // The interrupted query leaves no journal and changes no byte of the file.
    EXPECT_TRUE(test::FileBytes(path_) == before);
}

}  // namespace
}  // namespace quillfen

// A year end killed part-way (power cut, kill -9) must leave a company file that opens in
// the closing year with nothing of the run in it, and a second run must then complete.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/database.h"
#include "support/file_bytes.h"
#include "support/new_file_cli_test.h"

namespace quillfen::test {
namespace {

// Builds a large register so that a year-end run in a child process can be killed with SIGKILL
// while it is still depreciating. The file is then checked with further commands.
class YearEndKillCliTest : public NewFileCliTest {
  protected:
    // One asset entered as a person would, then copied in the file until the register is big
    // enough that the run is still depreciating assets when it is killed.
    void MakeRegister(int copies) {
        const CommandResult added = Quillfen(
            {"asset", "add", path_, "--group", "Office Equipment", "--tax-code", "GST", "--set",
             "Asset_ID=1", "--set", "Asset_Description=Desk", "--set",
             "Asset_Date_Purchased=2023-08-01", "--set", "Asset_Cost_Displayed=10000", "--yes"});
        ASSERT_EQ(added.exit_code, 0) << added.err;

        // Opened without exclusive access and closed when the function returns, before the test
        // starts the year end.
        sql::Database db;
        sql::OpenOptions options;
        options.exclusive = false;
        db.Open(path_, options);
        std::string columns;
        std::string values;
        // The insert's columns come from the table itself in declared order, so the copies hold
        // every column of asset 1 without naming them here.
        auto names = db.Prepare("SELECT name FROM pragma_table_info('tblAsset') ORDER BY cid");
        while (names.Step()) {
            const std::string column = names.Text(0);
            // Left out so that the copies do not repeat asset 1's seq.
            if (column == "Asset_Seq") continue;
            if (!columns.empty()) {
                columns += ", ";
                values += ", ";
            }
            columns += column;
            // Each copy takes its ID, as text and as a number, from the counter, so the IDs run 2,
            // 3, 4 and on.
            if (column == "Asset_ID") values += "CAST(n.x AS TEXT)";
            else if (column == "Asset_ID_Numeric") values += "n.x";
            else values += column;
        }
        // The counter runs from 2 to copies + 1, giving one row per copy: with copies 3 it yields
        // 2, 3 and 4. The join with the single row whose Asset_Seq is 1 copies that asset once for
        // each counter value.
        db.Execute("WITH RECURSIVE n(x) AS (SELECT 2 UNION ALL SELECT x + 1 FROM n WHERE x < ?) "
                   "INSERT INTO tblAsset (" + columns + ") SELECT " + values +
                       " FROM tblAsset, n WHERE Asset_Seq = 1",
                   int64_t{copies + 1});
    }

    int64_t CurrentYear() {
        const CommandResult r = Quillfen(
            {"query", path_, "SELECT System_Current_Year AS y FROM tblSystem", "--json"});
        EXPECT_EQ(r.exit_code, 0) << r.err;
        // .at throws if the result has no row or no y, so a missing answer fails the test instead
        // of giving a default.
        return nlohmann::json::parse(r.out).at(0).at("y").get<int64_t>();
    }
};

TEST_F(YearEndKillCliTest, KilledWhileDepreciatingLeavesTheClosingYearAndASecondRunCompletes) {
    // 30,000 copies plus the original make 30,001 assets.
    MakeRegister(30000);
    const std::string err_file = folder_.File("err.txt");
    const std::string program = QUILLFEN_CLI;
    std::vector<std::string> args = {program, "year-end", path_, "--today", "2024-06-30",
                                     "--sbe", "no"};
    std::vector<char*> argv;
    // posix_spawn takes a null-terminated array of char pointers. These point into args, which
    // must stay alive until the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output is thrown away and standard error goes to err_file, whose progress lines the
    // loop below polls.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_file.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    // Kill it once it has begun depreciating assets, deep inside its one transaction.
    bool running = true;
    int status = 0;
    // The wait is capped at three minutes, so a run that never reaches depreciation ends the loop.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (std::chrono::steady_clock::now() < give_up) {
        // WNOHANG returns at once. If the child has already exited, running goes false and the
        // test fails below instead of killing it.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            running = false;
            break;
        }
        if (FileBytes(err_file).find("Depreciating Assets") != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // SIGKILL gives the run no chance to tidy up, and waitpid then reaps the child before the file
    // is read.
    if (running) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(running) << "the year end finished before it could be killed:\n"
                         << FileBytes(err_file);

    // The file must still be in 2024, and its info must show the closing year's dates.
    EXPECT_EQ(CurrentYear(), 2024);
    const CommandResult info = Quillfen({"info", path_});
    ASSERT_EQ(info.exit_code, 0) << info.err;
    EXPECT_NE(info.out.find("2024 (2023-07-01 to 2024-06-30)"), std::string::npos) << info.out;

    // A second run on the same file and date must finish and open 2025.
    const CommandResult again =
        Quillfen({"year-end", path_, "--today", "2024-06-30", "--sbe", "no", "--yes", "--json"});
    ASSERT_EQ(again.exit_code, 0) << again.err;
    EXPECT_EQ(nlohmann::json::parse(again.out)["new_year"], 2025);
    EXPECT_EQ(CurrentYear(), 2025);
}

}  // namespace
}  // namespace quillfen::test

// Several quillfen commands on one company file at the same moment.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <thread>
#include <vector>

#include "support/company_fixture.h"
#include "support/run_command.h"

namespace quillfen {
namespace {

namespace fs = std::filesystem;
using test::CommandResult;
using test::TempFolder;

TEST(NewCommand, RunsRacingForOneNameLeaveOneFileAndRefuseTheRest) {
    constexpr int kRuns = 4;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        TempFolder folder;
        const std::string path = folder.File("RACE.DAT");
        std::vector<CommandResult> results(kRuns);
        std::vector<std::thread> runs;
        for (int i = 0; i < kRuns; ++i) {
            runs.emplace_back([&, i] {
                results[i] = test::RunCommand(QUILLFEN_CLI, {"new", path, "--company", "Racer " + std::to_string(i),
                                                             "--year", "2024", "--end-month", "6", "--json"});
            });
        }
        for (auto& run : runs) run.join();

        int winner = -1;
        for (int i = 0; i < kRuns; ++i) {
            if (results[i].exit_code == 0) {
                EXPECT_EQ(winner, -1) << "two runs both reported creating " << path;
                winner = i;
            } else {
                EXPECT_EQ(results[i].exit_code, 2);
                EXPECT_EQ(results[i].err, "The file " + path + " already exists.\n");
            }
        }
        ASSERT_NE(winner, -1) << results[0].err;
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.Path())) names.insert(entry.path().filename());
        EXPECT_EQ(names, std::set<std::string>{"RACE.DAT"});
        const CommandResult name = test::RunCommand(
            QUILLFEN_CLI, {"query", path, "SELECT System_Company_Name FROM tblSystem", "--json"});
        EXPECT_NE(name.out.find("Racer " + std::to_string(winner)), std::string::npos)
            << "the file is not the one the winning run reported: " << name.out;
    }
}

}  // namespace
}  // namespace quillfen

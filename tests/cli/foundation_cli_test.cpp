// The quillfen command end to end: creating, showing, querying and compacting
// company files, with the exit codes and messages a script relies on.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/company_fixture.h"
#include "support/run_command.h"

namespace quillfen {
namespace {

using test::CommandResult;
using test::TempFolder;

CommandResult Quillfen(const std::vector<std::string>& args) { return test::RunCommand(QUILLFEN_CLI, args); }

nlohmann::ordered_json Json(const CommandResult& r) {
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return nlohmann::ordered_json::parse(r.out);
}

class CliTest : public ::testing::Test {
protected:
    std::string NewFile(const std::vector<std::string>& extra = {}) {
        const std::string path = folder_.File("ACME.DAT");
        std::vector<std::string> args = {"new", path, "--company", "Acme Pty Ltd", "--year", "2024",
                                         "--end-month", "6"};
        args.insert(args.end(), extra.begin(), extra.end());
        const CommandResult r = Quillfen(args);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        return path;
    }
    TempFolder folder_;
};

TEST_F(CliTest, NewFileShowsItsYearAndRules) {
    const std::string path = NewFile({"--sbe", "--today", "2024-03-15"});
    const nlohmann::ordered_json info = Json(Quillfen({"info", path, "--all", "--json", "--today", "15/03/2024"}));
    const auto& state = info["state"];
    EXPECT_EQ(state["FinYearStart"], "2023-07-01");
    EXPECT_EQ(state["FinYearEnd"], "2024-06-30");
    EXPECT_EQ(state["DataVersion"], 76);
    EXPECT_EQ(state["TypeOfBusiness"], "SBE Business Taxpayer");
    EXPECT_EQ(state["PoolStatus_General"], "Active");
    EXPECT_EQ(state["PoolStatus_LongLife"], "Not Active");
    EXPECT_EQ(state["SBERules"], true);
    EXPECT_EQ(state["Country"], "Australia");
    EXPECT_EQ(state["PoolingStartDate"], nullptr) << "a date not entered is null";
    const auto& system = info["system"];
    EXPECT_EQ(system["System_Company_Name"], "Acme Pty Ltd");
    EXPECT_EQ(system["System_STS"], true);
    EXPECT_EQ(system["System_Pooling_Limit"], 1000);
    EXPECT_EQ(system["System_Pool_Rate_1"], 18.75);
    EXPECT_EQ(system["System_Last_Open_Date"].get<std::string>().substr(0, 11), "2024-03-15T");
}

TEST_F(CliTest, RefusalsExitTwoWithTheMessageAndChangeNothing) {
    const std::string path = NewFile();
    const auto size = std::filesystem::file_size(path);
    const std::string text_file = folder_.File("NOTES.DAT");
    std::ofstream(text_file) << "just some text\n";
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"new", path, "--company", "Other", "--year", "2024", "--end-month", "6"},
         "The file " + path + " already exists."},
        {{"new", folder_.File("B.DAT"), "--company", "B", "--year", "1850", "--end-month", "6"},
         "Please enter Current Financial Year."},
        {{"new", folder_.File("B.DAT"), "--company", "", "--year", "2024", "--end-month", "6"},
         "Please enter your Company Name."},
        {{"new", folder_.File("B.DAT"), "--company", "B", "--year", "2024", "--end-month", "6",
          "--country", "Atlantis"},
         "Unknown country: Atlantis"},
        {{"info", text_file},
         "Error opening Quillfen Company File.\nThe file is damaged: it is not a readable database."},
        {{"query", path, "DELETE FROM tblGroup"}, "Only a read-only SELECT statement can be run by query."},
        {{"query", path, "SELECT 1; DELETE FROM tblGroup"}, ""},
        {{"query", path, "WITH x AS (SELECT 1) DELETE FROM tblGroup"}, ""},
        {{"query", path, "ATTACH DATABASE '/tmp/x.db' AS x"},
         "Only a read-only SELECT statement can be run by query."},
        {{"query", path, "PRAGMA writable_schema = 1"},
         "Only a read-only SELECT statement can be run by query."},
        {{"info", path, "--today", "31/02/2024"}, "The date given with --today is not a valid date: 31/02/2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        const CommandResult r = Quillfen(c.args);
        EXPECT_EQ(r.exit_code, 2) << r.err;
        if (!c.message.empty()) {
            EXPECT_EQ(r.err, c.message + "\n");
        }
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    EXPECT_FALSE(std::filesystem::exists(folder_.File("B.DAT")));
    EXPECT_FALSE(std::filesystem::exists("/tmp/x.db"));
    const nlohmann::ordered_json groups = Json(Quillfen({"query", path, "SELECT COUNT(*) AS n FROM tblGroup", "--json"}));
    EXPECT_EQ(groups[0]["n"], 7);
    EXPECT_EQ(std::filesystem::file_size(path), size);
}

TEST_F(CliTest, QueryConvertsValuesByColumnType) {
    const std::string path = NewFile();
    const nlohmann::ordered_json rows = Json(Quillfen(
        {"query", path,
         "SELECT System_Fin_Year_Start, System_WDV_Date, System_Pool_Rate_1, System_STS, "
         "System_Company_Name, System_Current_Year, System_Pooling_Limit / 2 AS half FROM tblSystem",
         "--json"}));
    ASSERT_EQ(rows.size(), 1u);
    const auto& row = rows[0];
    EXPECT_EQ(row["System_Fin_Year_Start"], "2023-07-01");
    EXPECT_EQ(row["System_Pool_Rate_1"], 18.75);
    EXPECT_EQ(row["System_STS"], false);
    EXPECT_EQ(row["System_Company_Name"], "Acme Pty Ltd");
    EXPECT_EQ(row["System_Current_Year"], 2024);
    // An expression has no column type: its stored value is shown as it is.
    EXPECT_EQ(row["half"], 5000000);
    // Column order is kept as selected.
    EXPECT_EQ(row.begin().key(), "System_Fin_Year_Start");

    const CommandResult text = Quillfen({"query", path, "SELECT Group_Name, Group_Tax_Rate FROM tblGroup "
                                                        "WHERE Group_Seq <= 2 ORDER BY Group_Seq"});
    EXPECT_EQ(text.exit_code, 0);
    EXPECT_EQ(text.out,
              "Group_Name          Group_Tax_Rate\n"
              "------------------  --------------\n"
              "Office Equipment    40.0\n"
              "Computer Equipment  50.0\n");
}

TEST_F(CliTest, CompactKeepsTheFileUsable) {
    const std::string path = NewFile();
    const CommandResult r = Quillfen({"compact", path});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "Compacted " + path + "\n");
    const nlohmann::ordered_json rows = Json(Quillfen({"query", path, "SELECT COUNT(*) AS n FROM tblAccount", "--json"}));
    EXPECT_GT(rows[0]["n"].get<int>(), 0);
}

}  // namespace
}  // namespace quillfen

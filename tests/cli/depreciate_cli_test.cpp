// quillfen depreciate and quillfen journal-run, end to end: the runs over assets added
// through the command line, their summaries, and refusals that leave the file alone.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/new_file_cli_test.h"
#include "support/run_command.h"

namespace quillfen {
namespace {

using test::CommandResult;
using test::Quillfen;

nlohmann::json Json(const CommandResult& r) {
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return nlohmann::json::parse(r.out);
}

class DepreciateCliTest : public test::NewFileCliTest {
  protected:
    void SetUp() override {
        NewFileCliTest::SetUp();
        if (HasFatalFailure()) return;
        // Office Equipment: Diminishing Value at 40 %, daily.
        Add("Desk", "2023-07-01", "10000");
        Add("Chair", "2023-07-01", "5000");
    }
    void Add(const std::string& description, const std::string& date, const std::string& cost) {
        const CommandResult r =
            Quillfen({"asset", "add", path_, "--group", "Office Equipment", "--set",
                      "Asset_Description=" + description, "--set", "Asset_Date_Purchased=" + date,
                      "--set", "Asset_Cost_Displayed=" + cost, "--yes"});
        ASSERT_EQ(r.exit_code, 0) << r.err;
    }
};

TEST_F(DepreciateCliTest, RunsToADateAndOverARange) {
    const nlohmann::json year = Json(Quillfen({"depreciate", path_, "--json"}));
    EXPECT_EQ(year["to"], "2024-06-30");
    EXPECT_EQ(year["book"]["assets"], 2);
    EXPECT_DOUBLE_EQ(year["book"]["ytd"].get<double>(), 6000.00);
    EXPECT_DOUBLE_EQ(year["book"]["wdv"].get<double>(), 9000.00);
    EXPECT_DOUBLE_EQ(year["tax"]["ytd_claimable"].get<double>(), 6000.00);

    // Run again to another date: the temporary lines of the first run give way.
    const nlohmann::json half =
        Json(Quillfen({"depreciate", path_, "--to", "2023-12-31", "--side", "book", "--json"}));
    EXPECT_FALSE(half.contains("tax"));
    // 184 of 366 days: 2,010.93 and 1,005.46.
    EXPECT_DOUBLE_EQ(half["book"]["ytd"].get<double>(), 3016.39);
    const nlohmann::json lines =
        Json(Quillfen({"query", path_,
                       "SELECT History_Description, History_Book FROM tblHistory WHERE "
                       "History_Temp <> 0 ORDER BY History_Seq",
                       "--json"}));
    ASSERT_EQ(lines.size(), 2u) << lines.dump();
    EXPECT_EQ(lines[0]["History_Description"], "Depreciation to 31/12/2023");

    const nlohmann::json quarter = Json(
        Quillfen({"depreciate", path_, "--from", "2023-07-01", "--to", "2023-09-30", "--json"}));
    // 92 of 366 days: 1,005.46 and 502.73 on each side.
    EXPECT_DOUBLE_EQ(quarter["book"]["ytd_total"].get<double>(), 1508.19);
    EXPECT_DOUBLE_EQ(quarter["tax"]["ytd_total"].get<double>(), 1508.19);

    const CommandResult text = Quillfen({"depreciate", path_, "--side", "tax"});
    ASSERT_EQ(text.exit_code, 0) << text.err;
    EXPECT_EQ(text.out,
              "Depreciation to 2024-06-30\n"
              "Tax: 2 assets, depreciation 6000.00 (claimable 6000.00), written-down value "
              "9000.00\n");
}

TEST_F(DepreciateCliTest, JournalRunPrintsTheRowsWithAccounts) {
    const nlohmann::json journal = Json(
        Quillfen({"journal-run", path_, "--from", "2023-07-01", "--to", "2024-06-30", "--json"}));
    EXPECT_EQ(journal["assets"], 2);
    ASSERT_EQ(journal["rows"].size(), 2u);
    EXPECT_DOUBLE_EQ(journal["total_DR"].get<double>(), 6000.00);
    EXPECT_DOUBLE_EQ(journal["total_CR"].get<double>(), 6000.00);
    for (const auto& row : journal["rows"]) {
        EXPECT_FALSE(row["Account_Number"].get<std::string>().empty());
    }
    const nlohmann::json tax = Json(Quillfen({"journal-run", path_, "--from", "2023-07-01", "--to",
                                              "2023-09-30", "--side", "tax", "--json"}));
    // 92 of 366 days, each asset in cents: 1,005.46 and 502.73.
    EXPECT_DOUBLE_EQ(tax["total_CR"].get<double>(), 1508.19);
}

TEST_F(DepreciateCliTest, RefusalsLeaveTheFileAlone) {
    const std::string before = test::FileBytes(path_);
    const std::vector<std::vector<std::string>> refused = {
        {"depreciate", path_, "--from", "2023-07-01"},
        {"depreciate", path_, "--to", "2024-07-01"},
        {"depreciate", path_, "--from", "2024-01-01", "--to", "2023-12-31"},
        {"depreciate", path_, "--to", "31/02/2024"},
        {"journal-run", path_, "--from", "2023-06-30", "--to", "2023-12-31"},
    };
    for (const auto& args : refused) {
        const CommandResult r = Quillfen(args);
        EXPECT_EQ(r.exit_code, 2) << args[2] << ' ' << r.err;
        EXPECT_FALSE(r.err.empty());
        EXPECT_EQ(test::FileBytes(path_), before);
    }
}

}  // namespace
}  // namespace quillfen

// quillfen pool and fix-pools end to end: a person switches the low-value pool on,
// pools a chair, cannot switch the pool off while the chair is in it, sells the chair
// and prints the pool statement; fix-pools rebuilds damaged year rows.

#include <nlohmann/json.hpp>

#include "data/company_file.h"
#include "support/file_bytes.h"
#include "support/new_file_cli_test.h"
#include "support/recording_prompter.h"

namespace quillfen::test {
namespace {

class PoolCliTest : public NewFileCliTest {};

nlohmann::json Json(const CommandResult& r) {
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return nlohmann::json::parse(r.out);
}

TEST_F(PoolCliTest, ActivatePoolAChairSellItAndPrintTheStatement) {
    const CommandResult too_late = Quillfen({"pool", "activate", path_, "--start-year", "2025"});
    EXPECT_EQ(too_late.exit_code, 2);
    EXPECT_NE(too_late.err.find("Pooling must start in current or in past financial years."),
              std::string::npos)
        << too_late.err;

    const CommandResult on = Quillfen({"pool", "activate", path_});
    ASSERT_EQ(on.exit_code, 0) << on.err;
    EXPECT_EQ(on.out, "New Low-Cost Assets are Pooled\n");

    // $800 plus GST: 800 enters the pool, which takes 18.75 % of it in the year.
    const CommandResult chair =
        Quillfen({"asset", "add", path_, "--group", "Office Equipment", "--tax-code", "GST",
                  "--set", "Asset_ID=1", "--set", "Asset_Description=Chair", "--set",
                  "Asset_Date_Purchased=2023-08-01", "--set", "Asset_Cost_Displayed=800",
                  "--set", "Asset_Tax_Depreciation_Method=4",
                  "--yes"});
    ASSERT_EQ(chair.exit_code, 0) << chair.err;

    const auto pooled = Json(Quillfen({"pool", "show", path_, "--pool", "low-value", "--at",
                                       "2024-01-31", "--json"}));
    ASSERT_EQ(pooled["Years"].size(), 1u) << pooled.dump();
    EXPECT_EQ(pooled["Years"][0]["AssetsPooled"], 800.0);
    EXPECT_EQ(pooled["Years"][0]["Depreciation"], 150.0);
    EXPECT_EQ(pooled["Balance"], 650.0);

    const std::string before = FileBytes(path_);
    const CommandResult off = Quillfen({"pool", "deactivate", path_});
    EXPECT_EQ(off.exit_code, 2);
    EXPECT_NE(off.err.find("Cannot deactivate Lov Value Pool because there are assets currently "
                           "assigned to it"),
              std::string::npos)
        << off.err;
    EXPECT_EQ(FileBytes(path_), before);

    // Sold for $330 including GST: the $300 comes off the pool.
    const CommandResult sold =
        Quillfen({"transaction", "add", path_, "--asset", "1", "--type", "5", "--date",
                  "2024-01-31", "--amount", "330", "--tax-code", "GST", "--inclusive", "--yes"});
    ASSERT_EQ(sold.exit_code, 0) << sold.err;

    const auto statement = Json(Quillfen({"pool", "show", path_, "--pool", "low-value", "--at",
                                          "2024-06-30", "--json"}));
    const auto& year = statement["Years"][0];
    EXPECT_EQ(year["YearRange"], "2024");
    EXPECT_EQ(year["OpeningBalance"], 0.0);
    EXPECT_EQ(year["AssetsPooled"], 800.0);
    EXPECT_EQ(year["Depreciation"], 150.0);
    EXPECT_EQ(year["Sales"], 300.0);
    EXPECT_EQ(year["ClosingBalance"], 350.0);
    EXPECT_EQ(statement["Balance"], 350.0);

    const CommandResult text = Quillfen({"pool", "show", path_, "--pool", "low-value"});
    ASSERT_EQ(text.exit_code, 0) << text.err;
    EXPECT_NE(text.out.find("350.00"), std::string::npos) << text.out;

    // Damaged year rows are rebuilt from the pool journal.
    {
        RecordingPrompter prompter;
        CompanyFile file(prompter);
        ASSERT_TRUE(file.OpenFile(path_));
        file.Db().Execute("UPDATE tblPooling SET Pooling_Sales = 0, Pooling_Assets_Pooled = 1");
        file.Close();
    }
    ASSERT_EQ(Quillfen({"fix-pools", path_}).exit_code, 0);
    const auto fixed = Json(Quillfen({"pool", "show", path_, "--pool", "low-value", "--json"}));
    EXPECT_EQ(fixed["Years"][0]["ClosingBalance"], 350.0);
}

// A small business entity pools through its general pool: the pool information screen
// offers it no low-value pool switch, and neither does the command.
TEST_F(PoolCliTest, NoSwitchForASmallBusinessEntity) {
    const std::string sbe = folder_.File("SBE.DAT");
    ASSERT_EQ(Quillfen({"new", sbe, "--company", "Small Pty Ltd", "--year", "2024", "--end-month",
                        "6", "--sbe"})
                  .exit_code,
              0);
    const std::string before = FileBytes(sbe);
    for (const char* action : {"activate", "deactivate"}) {
        const CommandResult r = Quillfen({"pool", action, sbe});
        EXPECT_EQ(r.exit_code, 2) << action;
        EXPECT_NE(r.err.find("The low-value pool cannot be switched on or off for this business."),
                  std::string::npos)
            << r.err;
    }
    EXPECT_EQ(FileBytes(sbe), before);
}

TEST_F(PoolCliTest, ShowingAPoolOnlyReads) {
    const std::string before = FileBytes(path_);
    for (const char* pool : {"low-value", "general", "long-life", "software"}) {
        const CommandResult shown = Quillfen({"pool", "show", path_, "--pool", pool, "--json"});
        EXPECT_EQ(shown.exit_code, 0) << pool << ": " << shown.err;
    }
    EXPECT_EQ(Quillfen({"pool", "show", path_, "--pool", "general", "--at", "someday"}).exit_code, 2);
    EXPECT_EQ(FileBytes(path_), before);
}

}  // namespace
}  // namespace quillfen::test

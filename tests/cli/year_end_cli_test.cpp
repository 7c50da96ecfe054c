// quillfen year-end end to end: a person rolls a file into the next year with its backup
// taken first, answers the wizard's questions with options, and is refused (with nothing
// changed) when a question goes unanswered, an option answers a page the year end does
// not show, or the backup cannot be written.

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/file_bytes.h"
#include "support/new_file_cli_test.h"
#include "support/zip_contents.h"

namespace quillfen::test {
namespace {

// Each test starts from the fresh file NewFileCliTest gives and runs the year-end command against
// it. Results are read back through the command line rather than by opening the database directly.
class YearEndCliTest : public NewFileCliTest {
  protected:
    // Every asset is purchased 2023-08-01 in Office Equipment with GST and takes its ID from the
    // caller; --yes answers any question the add would ask.
    void AddAsset(const std::string& id, const std::string& description, const std::string& cost) {
        const CommandResult added = Quillfen(
            {"asset", "add", path_, "--group", "Office Equipment", "--tax-code", "GST", "--set",
             "Asset_ID=" + id, "--set", "Asset_Description=" + description, "--set",
             "Asset_Date_Purchased=2023-08-01", "--set", "Asset_Cost_Displayed=" + cost, "--yes"});
        ASSERT_EQ(added.exit_code, 0) << added.err;
    }
    // Runs an SQL statement through the query command and returns its rows as a JSON array of
    // objects keyed by column alias.
    nlohmann::json Query(const std::string& sql) {
        const CommandResult r = Quillfen({"query", path_, sql, "--json"});
        EXPECT_EQ(r.exit_code, 0) << r.err;
        return nlohmann::json::parse(r.out);
    }
    // The archive name joins the closing year and the --today date: closing year 2024 run on
    // 2024-06-30 gives ACME_EOY_2024_2024-06-30.zip in the test folder.
    std::string BackupPath(int year, const std::string& today) {
        return folder_.File("ACME_EOY_" + std::to_string(year) + "_" + today + ".zip");
    }
};

TEST_F(YearEndCliTest, RollsTheFileThreeYearsWithABackupOfEachClosingYear) {
    AddAsset("1", "Desk", "10000");
    AddAsset("2", "Old desk", "2000");
    // Sold for $550 including GST during the year: it goes at the year end.
    const CommandResult sold = Quillfen({"transaction", "add", path_, "--asset", "2", "--type",
                                         "3", "--date", "2024-03-01", "--amount", "550",
                                         "--tax-code", "GST", "--inclusive"});
    ASSERT_EQ(sold.exit_code, 0) << sold.err;

    // Three runs in a row, each on the last day of the year it closes. 2024 opens 2025 starting
    // 2024-07-01, then 2025 opens 2026, then 2026 opens 2027.
    for (int year = 2024; year <= 2026; ++year) {
        SCOPED_TRACE(year);
        const std::string today = std::to_string(year) + "-06-30";
        // Captured before the run, so the archive can be compared with the file as it was before
        // this year end.
        const std::string before = FileBytes(path_);
        const CommandResult r =
            Quillfen({"year-end", path_, "--today", today, "--sbe", "no", "--json"});
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const auto out = nlohmann::json::parse(r.out);
        EXPECT_EQ(out["new_year"], year + 1);
        EXPECT_EQ(out["fin_year_start"], std::to_string(year) + "-07-01");
        EXPECT_EQ(out["backup"], BackupPath(year, today));
        // Progress goes to standard error as numbered steps out of 12, and step 6 shows that asset
        // depreciation ran.
        EXPECT_NE(r.err.find("[6/12] Depreciating Assets"), std::string::npos) << r.err;

        // The archive holds the file of the closing year as it was before the run (byte for
        // byte the first time; later the opening rebuilds the asset list the year end left
        // to be rebuilt).
        const std::vector<ZipEntry> entries = ZipContents(BackupPath(year, today));
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].name, "ACME.DAT");
        if (year == 2024) {
            EXPECT_TRUE(entries[0].bytes == before);
        }
        // The archived bytes are written to a separate file so that info can open them. It must
        // report the closing year, not the new one.
        const std::string copy = folder_.File("COPY.DAT");
        {
            std::ofstream out(copy, std::ios::binary | std::ios::trunc);
            out << entries[0].bytes;
        }
        const CommandResult copy_info = Quillfen({"info", copy, "--json"});
        ASSERT_EQ(copy_info.exit_code, 0) << copy_info.err;
        EXPECT_EQ(nlohmann::json::parse(copy_info.out)["FinancialYear"], year);

        // After each run, the book and tax balances over all accounts each sum to zero.
        const auto sums = Query(
            "SELECT Sum(Account_Balance_Book) AS book, Sum(Account_Balance_Tax) AS tax "
            "FROM tblAccount");
        EXPECT_EQ(sums[0]["book"], 0) << sums.dump();
        EXPECT_EQ(sums[0]["tax"], 0) << sums.dump();
    }
    // The old desk was sold in the first year, so after three year ends only the desk with ID 1 is
    // left.
    const auto assets = Query("SELECT Asset_ID, Asset_Book_OWDV FROM tblAsset");
    ASSERT_EQ(assets.size(), 1u) << assets.dump();
    EXPECT_EQ(assets[0]["Asset_ID"], "1");
    const CommandResult info = Quillfen({"info", path_, "--json"});
    // Three year ends starting from 2024 leave the file in 2027.
    EXPECT_EQ(nlohmann::json::parse(info.out)["FinancialYear"], 2027) << info.out;
}

// A written-off asset kept after the year end carries its depreciation up to the
// write-off as prior depreciation, on both sides, once.
TEST_F(YearEndCliTest, AKeptWriteOffCarriesItsDepreciationToTheWriteOffOnce) {
    AddAsset("1", "Desk", "10000");
    // Type 6 is the write-off, and --retain keeps the asset in the register after it.
    const CommandResult written_off = Quillfen({"transaction", "add", path_, "--asset", "1",
                                                "--type", "6", "--date", "2024-03-31",
                                                "--retain"});
    ASSERT_EQ(written_off.exit_code, 0) << written_off.err;
    // Two year ends in a row. The second must not add the depreciation again, so the same figures
    // are expected after each.
    for (const char* today : {"2024-06-30", "2025-06-30"}) {
        SCOPED_TRACE(today);
        const CommandResult r = Quillfen({"year-end", path_, "--today", today, "--sbe", "no"});
        ASSERT_EQ(r.exit_code, 0) << r.err;
        // 10,000 at 40 % diminishing value from 1 August to 31 March: 2,666.67.
        const auto asset = Query(
            "SELECT Asset_Book_Prior_Depn AS book, Asset_Tax_Prior_Depn AS tax, "
            "Asset_Book_OWDV AS book_owdv, Asset_Tax_OWDV AS tax_owdv FROM tblAsset");
        ASSERT_EQ(asset.size(), 1u);
        // 1 August to 31 March is 244 days of the 366-day year: 10,000 × 40 % × 244 / 366 =
        // 2,666.67.
        EXPECT_EQ(asset[0]["book"], 2666.67) << asset.dump();
        EXPECT_EQ(asset[0]["tax"], 2666.67) << asset.dump();
        // Both written-down values are nil once the asset is written off.
        EXPECT_EQ(asset[0]["book_owdv"], 0) << asset.dump();
        EXPECT_EQ(asset[0]["tax_owdv"], 0) << asset.dump();
    }
}

// Every refusal must exit 2, leave the file byte for byte as it was and write no archive. Each
// message is matched as a part of standard error, not as the whole of it.
TEST_F(YearEndCliTest, RefusesWithNothingChangedAndNoBackupTaken) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        const char* message;
    };
    // The last case has an empty message, which any output contains, so only the non-empty check
    // judges its text there.
    const Case cases[] = {
        {"a question left unanswered", {},
         "The year end asks \"Changing Business Type\": answer it with --sbe"},
        {"an option for a page not shown", {"--sbe", "yes", "--pooling", "yes"},
         "The year end does not ask \"Low-Value Pooling\" this time, so --pooling cannot be "
         "given."},
        {"a page of other years", {"--sbe", "no", "--business-size", "large"},
         "The year end does not ask \"Business Type\" this time"},
        {"a rate beyond 100 per cent", {"--sbe", "no", "--pool-rate-3", "150"},
         "The rate given with --pool-rate-3 must be a per cent from 0 to 100: 150"},
        {"a move outside maintenance mode", {"--sbe", "no", "--move-long-life-to-general"},
         "offered only in maintenance mode"},
        {"a backup folder that is not there",
         {"--sbe", "no", "--backup-dir", "/nonexistent-folder-for-backups"}, ""},
    };
    const std::string before = FileBytes(path_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case closes 2024 on 2024-06-30, so the archive that must not appear is the one
        // BackupPath gives for that run.
        std::vector<std::string> args{"year-end", path_, "--today", "2024-06-30"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CommandResult r = Quillfen(args);
        EXPECT_EQ(r.exit_code, 2) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(r.err.empty());
        EXPECT_EQ(FileBytes(path_), before);
        EXPECT_FALSE(std::filesystem::exists(BackupPath(2024, "2024-06-30")));
    }
}

TEST_F(YearEndCliTest, YesTakesTheAnswersTheWizardOffersAndTheBackupGoesWhereAsked) {
    const std::string backups = folder_.File("backups");
    std::filesystem::create_directory(backups);
    const CommandResult r =
        Quillfen({"year-end", path_, "--today", "2024-07-02", "--yes", "--backup-dir", backups});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string archive = backups + "/ACME_EOY_2024_2024-07-02.zip";
    // Without --json the command prints two lines: the new year with its dates, and the archive's
    // path in the chosen folder.
    EXPECT_EQ(r.out, "New financial year: 2025 (2024-07-01 to 2025-06-30)\nBackup: " + archive +
                         "\n");
    EXPECT_TRUE(std::filesystem::exists(archive));
    // The software rates the wizard offers for a closing year after 2014 are stored.
    const CommandResult q = Quillfen({"query", path_,
                                      "SELECT System_SoftwarePooling_Year_5_Rate AS r, "
                                      "System_STS AS sbe FROM tblSystem",
                                      "--json"});
    const auto row = nlohmann::json::parse(q.out)[0];
    // With --yes the file is stored as not a small business entity, and the software pool's year-5
    // rate stored is 10.
    EXPECT_EQ(row["r"], 10);
    EXPECT_EQ(row["sbe"], false);
}

}  // namespace
}  // namespace quillfen::test

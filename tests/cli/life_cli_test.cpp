// quillfen asset life / asset history, end to end: the tax life of a press carried
// into the year 1 July 2023 - 30 June 2024 is changed twice, refused a life that has
// run out, and shown with its history.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/database.h"
#include "support/company_fixture.h"
#include "support/run_command.h"

namespace quillfen {
namespace {

using test::CommandResult;

// Runs the built command-line program at `QUILLFEN_CLI` and returns its exit code together with
// the text written to stdout and stderr.
CommandResult Quillfen(const std::vector<std::string>& args) {
    return test::RunCommand(QUILLFEN_CLI, args);
}

// Uses `EXPECT_EQ` because an `ASSERT_` macro cannot be used in a function that returns a value. A
// failed command is still reported, and the parse is attempted anyway.
nlohmann::ordered_json Json(const CommandResult& r) {
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return nlohmann::ordered_json::parse(r.out);
}

// With year 2024 ending in month 6, the current year runs from 1 July 2023 to 30 June 2024. The
// press becomes asset 1 and carries into that year; the desk becomes asset 2, bought within it.
class LifeCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        path_ = folder_.File("ACME.DAT");
        ASSERT_EQ(Quillfen({"new", path_, "--company", "Acme Pty Ltd", "--year", "2024",
                            "--end-month", "6"})
                      .exit_code,
                  0);
        // Carried over by a year end: in service on 15 August 2021, written down to $3,000.
        const CommandResult press = Quillfen(
            {"asset", "add", path_, "--group", "Office Equipment", "--set",
             "Asset_Description=Press", "--set", "Asset_Date_Purchased=15/08/2021", "--set",
             "Asset_Cost_Displayed=5000", "--set",
             "Asset_Tax_Depreciation_Method=Diminishing Value", "--set", "Asset_Book_OWDV=3000",
             "--set", "Asset_Tax_OWDV=3000"});
        ASSERT_EQ(press.exit_code, 0) << press.err;
        // Only a year end carries an asset over; here the file is marked as one would,
        // dropping the postings of the years before (the acquisition) and keeping the
        // asset's history.
        {
            // The database is opened non-exclusively so the test can edit rows directly. The
            // braces end `db`'s lifetime before the next command opens the file.
            sql::Database db;
            sql::OpenOptions options;
            options.exclusive = false;
            db.Open(path_, options);
            // Marks the press (sequence 1) as carried over by a year end.
            db.Execute("UPDATE tblAsset SET Asset_Rolled = 1 WHERE Asset_Seq = 1");
            // Every journal and transaction dated on or before 30 June 2023 (the last day of the
            // year before) is removed; the history rows stay.
            db.Execute("DELETE FROM tblJournal WHERE Journal_Date <= ?",
                       Date::FromYMD(2023, 6, 30));
            db.Execute("DELETE FROM tblTransaction WHERE Transaction_Date <= ?",
                       Date::FromYMD(2023, 6, 30));
        }
        // Bought on 1 August 2023 inside the current year, the desk is used below to show that a
        // life change is refused for an asset acquired this year.
        const CommandResult desk =
            Quillfen({"asset", "add", path_, "--group", "Office Equipment", "--set",
                      "Asset_Description=Desk", "--set", "Asset_Date_Purchased=01/08/2023", "--set",
                      "Asset_Cost_Displayed=1500"});
        ASSERT_EQ(desk.exit_code, 0) << desk.err;
    }
    // Runs SQL through the `query` command, so the file is read the way a user would read it.
    nlohmann::ordered_json Query(const std::string& sql) {
        return Json(Quillfen({"query", path_, sql, "--json"}));
    }
    // What a change may write.
    nlohmann::ordered_json Snapshot() {
        // Covers the asset, life and history tables. If these are equal before and after, a
        // command wrote nothing to any of them.
        return {Query("SELECT * FROM tblAsset ORDER BY Asset_Seq"),
                Query("SELECT * FROM tblLife ORDER BY Life_Seq"),
                Query("SELECT * FROM tblHistory ORDER BY History_Seq")};
    }
    test::TempFolder folder_;
    std::string path_;
};

TEST_F(LifeCliTest, ChangeOfTaxLifeAndHistory) {
    // The rate 33.33 % is 200 / 6, and the end of life is 6 years from 15 August 2021. The change
    // takes effect from 01/07/2023, the first day of the current year.
    const CommandResult first =
        Quillfen({"asset", "life", path_, "1", "--side", "tax", "--life", "6"});
    ASSERT_EQ(first.exit_code, 0) << first.err;
    EXPECT_EQ(first.out,
              "Changed the tax effective life of asset 0000000001 to 6.00 years from 01/07/2023 "
              "(rate 33.33%, end of life 15/08/2027)\n");
    EXPECT_EQ(first.err, "");

    // A second change in the same year replaces the first.
    const nlohmann::ordered_json second =
        Json(Quillfen({"asset", "life", path_, "1", "--side", "tax", "--life", "8", "--json"}));
    EXPECT_EQ(second["Asset_ID"], "0000000001");
    EXPECT_EQ(second["side"], "tax");
    EXPECT_EQ(second["changed"], true);
    EXPECT_EQ(second["life"], 8);
    EXPECT_EQ(second["rate"], 25);
    EXPECT_EQ(second["effective"], "2023-07-01");
    EXPECT_EQ(second["end_of_life"], "2029-08-15");
    // Only the tax columns move; the book life stays at 5.
    const nlohmann::ordered_json row = Query(
        "SELECT Asset_Tax_Depreciation_Life AS life, Asset_Tax_Depreciation_Rate AS rate, "
        "Asset_Book_Depreciation_Life AS book FROM tblAsset WHERE Asset_Seq = 1")[0];
    EXPECT_EQ(row["life"], 8);
    EXPECT_EQ(row["rate"], 25);
    EXPECT_EQ(row["book"], 5);

    // The same life again changes nothing.
    const CommandResult same =
        Quillfen({"asset", "life", path_, "1", "--side", "tax", "--life", "8"});
    ASSERT_EQ(same.exit_code, 0) << same.err;
    EXPECT_EQ(same.out, "The tax effective life of asset 0000000001 is already 8.00 years\n");

    const nlohmann::ordered_json history =
        Json(Quillfen({"asset", "history", path_, "1", "--json"}));
    // The acquisition's lines, its earlier years (15 August 2021 at 40 % by the day:
    // 320/365 of 2,000 = 1,753.42, then the rest of the 2,000 typed as prior
    // depreciation), and the life change.
    ASSERT_EQ(history["history"].size(), 4u);
    // Before the change, book and tax match: the same cost and the same depreciation each year.
    const struct {
        const char* date;
        const char* description;
        double amount;
    } carried[] = {{"2021-08-15", "Asset Acquisition", 5000},
                   {"2022-06-30", "Depreciation to 30/06/2022", -1753.42},
                   {"2023-06-30", "Depreciation to 30/06/2023", -246.58}};
    for (size_t i = 0; i < 3; ++i) {
        const auto& earlier = history["history"][i];
        EXPECT_EQ(earlier["date"], carried[i].date);
        EXPECT_EQ(earlier["description"], carried[i].description);
        EXPECT_EQ(earlier["book"], carried[i].amount);
        EXPECT_EQ(earlier["tax"], carried[i].amount);
    }
    // The life change adds a history line with no amounts. It has no transaction (-1) and is not
    // marked as depreciation.
    const auto& line = history["history"][3];
    EXPECT_EQ(line["date"], "2023-07-01");
    EXPECT_EQ(line["description"], "Change in Effective Life for tax to 8.00 years");
    EXPECT_EQ(line["book"], 0);
    EXPECT_EQ(line["tax"], 0);
    EXPECT_EQ(line["transaction"], -1);
    EXPECT_EQ(line["depreciation"], false);
    ASSERT_EQ(history["book_lives"].size(), 1u);
    // Two changes were made but only two tax lives exist: the original 5 years (ending 15 August
    // 2026) and the single replacement from 1 July 2023.
    ASSERT_EQ(history["tax_lives"].size(), 2u);
    EXPECT_EQ(history["tax_lives"][0]["effective"], "2021-08-15");
    EXPECT_EQ(history["tax_lives"][0]["to"], "2026-08-15");
    // The replacement's "from" date is the original purchase date, while "effective" is the start
    // of the current year.
    EXPECT_EQ(history["tax_lives"][1]["from"], "2021-08-15");
    EXPECT_EQ(history["tax_lives"][1]["effective"], "2023-07-01");
    EXPECT_EQ(history["tax_lives"][1]["years"], 8);
    EXPECT_EQ(history["tax_lives"][1]["rate"], 25);
    EXPECT_EQ(history["private_use"].size(), 0u);
    // With no private use rows, the earlier list is empty and the current-year entry is null.
    EXPECT_TRUE(history["private_use_this_year"].is_null());
}

TEST_F(LifeCliTest, RefusalsChangeNothing) {
    const nlohmann::ordered_json before = Snapshot();
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // Life 1.25 and life 0 end before the current year starts. Asset 2 is the desk bought this
    // year. Asset 99 does not exist.
    const Case cases[] = {
        // Fifteen months from 15 August 2021 ended before the year.
        {{"1", "--side", "book", "--life", "1.25"},
         "The value entered is in error as the asset has already exceeded the life period "
         "entered\n"},
        {{"1", "--side", "book", "--life", "0"},
         "The value entered is in error as the asset has already exceeded the life period "
         "entered\n"},
        {{"2", "--side", "book", "--life", "8"},
         "The book effective life of this asset is entered with the asset itself.\n"},
        {{"99", "--side", "tax", "--life", "8"}, "There is no asset with the ID 99.\n"},
    };
    // The asset ID and options go after `asset life` and the file.
    for (const Case& c : cases) {
        std::vector<std::string> args = {"asset", "life", path_};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CommandResult r = Quillfen(args);
        // Each refusal exits 2, writes only to stderr, and prints nothing on stdout.
        EXPECT_EQ(r.exit_code, 2) << c.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    // One snapshot taken after all four refusals shows that none of them wrote anything.
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(LifeCliTest, HistoryAsText) {
    // A book life of 6.5 years gives the second book life row shown below. The tax side keeps its
    // single 5-year life at 200 / 5 = 40 %.
    ASSERT_EQ(Quillfen({"asset", "life", path_, "1", "--side", "book", "--life", "6.5"}).exit_code,
              0);
    {
        sql::Database db;
        sql::OpenOptions options;
        options.exclusive = false;
        db.Open(path_, options);
        // Two private use rows are written directly. The one from 15 August 2021 falls before the
        // year and prints as "earlier". The one from 1 July 2023, with a 5 % change and a $100
        // adjustment, prints as "this year".
        db.Execute(
            "INSERT INTO tblPrivateUse (PrivateUse_Asset_Seq, PrivateUse_From, "
            "PrivateUse_Private_Use, PrivateUse_Change, PrivateUse_Adjustment) VALUES "
            "(1, ?, 30, 0, 0), (1, ?, 35, 5, ?)",
            Date::FromYMD(2021, 8, 15), Date::FromYMD(2023, 7, 1), Money::FromDollars(100));
    }
    const CommandResult shown = Quillfen({"asset", "history", path_, "1"});
    ASSERT_EQ(shown.exit_code, 0) << shown.err;
    // 6.5 years from 15 August 2021 end on 15 February 2028; 200 / 6.5 = 30.77 %.
    EXPECT_EQ(shown.out,
              "Asset 0000000001 Press\n"
              "\n"
              "History\n"
              "Date        Description                                      Book       Tax        Flags\n"
              "----------  -----------------------------------------------  ---------  ---------  "
              "------------\n"
              "15/08/2021  Asset Acquisition                                5,000.00   5,000.00\n"
              "30/06/2022  Depreciation to 30/06/2022                       -1,753.42  -1,753.42  "
              "depreciation\n"
              "30/06/2023  Depreciation to 30/06/2023                       -246.58    -246.58    "
              "depreciation\n"
              "01/07/2023  Change in Effective Life for book to 6.50 years  0.00       0.00\n"
              "\n"
              "Book life\n"
              "Effective Life  Life Applied Date  End of Life  Rate %\n"
              "--------------  -----------------  -----------  ------\n"
              "5.00            15/08/2021         15/08/2026   40.00\n"
              "6.50            01/07/2023         15/02/2028   30.77\n"
              "\n"
              "Tax life\n"
              "Effective Life  Life Applied Date  End of Life  Rate %\n"
              "--------------  -----------------  -----------  ------\n"
              "5.00            15/08/2021         15/08/2026   40.00\n"
              "\n"
              "Private use\n"
              "Private Use  From        Change  Adjustment  Year\n"
              "-----------  ----------  ------  ----------  ---------\n"
              "30.00%       15/08/2021  0.00%   $0.00       earlier\n"
              "35.00%       01/07/2023  5.00%   $100.00     this year\n");
}

}  // namespace
}  // namespace quillfen

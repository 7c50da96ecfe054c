// quillfen asset add / set / copy as the asset screen enters an asset: what the screen
// refuses is refused with its message, exit 2 and the file as it was; an asset in
// service before the year is stored with the opening values the engine works out;
// changing a name moves no figure; copying makes a new asset.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/database.h"
#include "support/company_fixture.h"
#include "support/file_bytes.h"
#include "support/run_command.h"

namespace quillfen {
namespace {

using test::CommandResult;
using test::TempFolder;

// Runs the CLI binary named by QUILLFEN_CLI with the given arguments.
CommandResult Quillfen(const std::vector<std::string>& args) {
    return test::RunCommand(QUILLFEN_CLI, args);
}

nlohmann::ordered_json Json(const CommandResult& r) {
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // Empty stdout parses as null instead of throwing, so a command that prints nothing yields a
    // null Json once its exit code has been checked.
    return nlohmann::ordered_json::parse(r.out.empty() ? "null" : r.out);
}


// Makes its own file in a temporary folder, so each test can choose whether it is a small-business
// file. Call Create before any other helper, since all of them use path_.
class AssetEntryCliTest : public ::testing::Test {
  public:
    // Creates a file for financial year 2024 ending in June; --sbe is added for a small-business
    // file.
    void Create(bool small_business = false) {
        path_ = folder_.File("ACME.DAT");
        std::vector<std::string> args = {"new",    path_,  "--company",   "Acme Pty Ltd",
                                         "--year", "2024", "--end-month", "6"};
        if (small_business) args.push_back("--sbe");
        const CommandResult r = Quillfen(args);
        ASSERT_EQ(r.exit_code, 0) << r.err;
    }
    // Each set string becomes a --set pair, and the group defaults to Office Equipment.
    std::vector<std::string> Add(std::vector<std::string> sets,
                                 const std::string& group = "Office Equipment") {
        std::vector<std::string> args = {"asset", "add", path_, "--group", group};
        for (const std::string& s : sets) {
            args.push_back("--set");
            args.push_back(s);
        }
        return args;
    }
    // The same --set pairing as Add, applied to an existing asset.
    std::vector<std::string> Set(const std::string& id, std::vector<std::string> sets) {
        std::vector<std::string> args = {"asset", "set", path_, id};
        for (const std::string& s : sets) {
            args.push_back("--set");
            args.push_back(s);
        }
        return args;
    }
    nlohmann::ordered_json Show(const std::string& id) {
        return Json(Quillfen({"asset", "show", path_, id, "--json"}));
    }
    // Runs one statement on the file outside the CLI, opened non-exclusive.
    void Sql(const std::string& statement) {
        sql::Database db;
        sql::OpenOptions options;
        options.exclusive = false;
        db.Open(path_, options);
        db.Execute(statement);
    }
    // Owns the temporary folder; path_ stays empty until Create runs.
    TempFolder folder_;
    std::string path_;
};

// The arguments are made by a function of the fixture because path_ is known only after the test
// has created its file.
struct RefusalCase {
    const char* name;
    std::function<std::vector<std::string>(AssetEntryCliTest&)> args;
    std::string err;
};

TEST_F(AssetEntryCliTest, WhatTheScreenRefusesIsRefused) {
    Create();
    // 1: a press in service since July 2019; 2: a copier of this year; 3: carried over
    // by a year end; 4: with a freeze transaction.
    for (const char* name : {"Press", "Copier", "Rolled", "Frozen"}) {
        // Only the copier is bought in the current year; the other three date from 2019-07-01,
        // before that year began.
        const std::string date = std::string(name) == "Copier" ? "2023-08-01" : "2019-07-01";
        const CommandResult r =
            Quillfen(Add({std::string("Asset_Description=") + name, "Asset_Date_Purchased=" + date,
                          "Asset_Cost_Displayed=10000"}));
        ASSERT_EQ(r.exit_code, 0) << r.err;
    }
    // Marks asset 3 as carried over by a year end, without running one.
    Sql("UPDATE tblAsset SET Asset_Rolled = 1 WHERE Asset_Seq = 3");
    // Type 26 is kTranFreeze, so this gives asset 4 a transaction.
    Sql("INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, Transaction_Date) "
        "VALUES (4, 26, 45200)");

    const std::vector<RefusalCase> cases = {
        {"private use above 100",
         [](auto& t) {
             // A private use of 150 lies outside 0 to 100.
             return t.Add({"Asset_Description=Car", "Asset_Date_Purchased=2023-08-01",
                           "Asset_Cost_Displayed=5000", "Asset_Private_Use=150"});
         },
         "Please enter percentage value between 0% and 100%\n"},
        {"private use below 0", [](auto& t) { return t.Set("1", {"Asset_Private_Use=-10"}); },
         "Please enter percentage value between 0% and 100%\n"},
        {"in service before the purchase",
         [](auto& t) {
             // Put in service on 2023-07-15, before the 2023-08-01 purchase.
             return t.Add({"Asset_Description=Lathe", "Asset_Date_Purchased=2023-08-01",
                           "Asset_Date_Acquired=2023-07-15", "Asset_Cost_Displayed=5000"});
         },
         "In-Service date cannot be earlier than Purchase Date.\n"},
        {"purchase after the year end",
         [](auto& t) {
             // 2024-07-01 is the first day after the year ending June 2024.
             return t.Add({"Asset_Description=Lathe", "Asset_Date_Purchased=2024-07-01",
                           "Asset_Cost_Displayed=5000"});
         },
         "The date you have entered is after the financial year end date and may be in error.\n"},
        {"the ID of another asset", [](auto& t) { return t.Set("2", {"Asset_ID=1"}); },
         "Asset ID 0000000001 is already used by another asset.\n"},
        {"a header that is a detail asset",
         [](auto& t) { return t.Set("2", {"Asset_Parent_Seq=1"}); },
         "The asset 0000000001 is not a header.\n"},
        {"a location that does not exist",
         [](auto& t) { return t.Set("2", {"Asset_Location_Seq=999"}); },
         "There is no Location card with the key 999.\n"},
        {"a tax code that does not exist",
         [](auto& t) { return t.Set("2", {"Asset_Tax_Seq=999"}); },
         "There is no tax code with the key 999.\n"},
        {"sold", [](auto& t) { return t.Set("2", {"Asset_Sold=yes"}); },
         "Asset_Sold is set by a disposal transaction.\n"},
        {"date sold", [](auto& t) { return t.Set("2", {"Asset_Date_Sold=2024-01-01"}); },
         "Asset_Date_Sold is set by a disposal transaction.\n"},
        {"written off", [](auto& t) { return t.Set("2", {"Asset_Written_Off=yes"}); },
         "Asset_Written_Off is set by a write-off transaction.\n"},
        {"rolled", [](auto& t) { return t.Set("2", {"Asset_Rolled=yes"}); },
         "Asset_Rolled is set by the end of year.\n"},
        {"year to date", [](auto& t) { return t.Set("2", {"Asset_Tax_YTD=100"}); },
         "Asset_Tax_YTD is worked out by the depreciation run.\n"},
        {"prior depreciation", [](auto& t) { return t.Set("1", {"Asset_Book_Prior_Depn=0"}); },
         "Asset_Book_Prior_Depn is worked out from the book opening balance, Asset_Book_OWDV.\n"},
        {"opening value of an asset of this year",
         [](auto& t) { return t.Set("2", {"Asset_Tax_OWDV=0"}); },
         "An opening balance is entered for an asset in service before the financial year starts "
         "and depreciated by Diminishing Value or Prime Cost.\n"},
        {"opening value of an asset with transactions",
         [](auto& t) { return t.Set("4", {"Asset_Book_OWDV=0"}); },
         "The opening values and depreciation settings of an asset with transactions are changed "
         "only by its transactions.\n"},
        {"opening value of a rolled asset",
         [](auto& t) { return t.Set("3", {"Asset_Tax_OWDV=0"}); },
         "This Asset was entered before the current financial year: its depreciation is changed "
         "by a change of effective life or of depreciation method.\n"},
        {"a rate where the life is entered",
         [](auto& t) { return t.Set("2", {"Asset_Tax_Depreciation_Rate=30"}); },
         "The rate of this side is worked out from its life; enter the life, or change the rate "
         "type to RATE first.\n"},
        {"copy of a rolled asset",
         [](auto& t) {
             // Asset 3 is the one marked rolled.
             return std::vector<std::string>{"asset", "copy", t.path_, "3", "--set", "Asset_ID=9"};
         },
         "Historical assets cannot be copied after processing End of Year.\n"},
        {"copy onto an ID in use",
         [](auto& t) {
             // The copier is copied onto the press's ID.
             return std::vector<std::string>{"asset", "copy", t.path_, "2", "--set", "Asset_ID=1"};
         },
         "Asset ID 0000000001 is already used by another asset.\n"},
    };
    // Taken after the setup SQL, so each refusal is compared with a file that already holds the
    // rolled flag and the freeze transaction.
    const std::string contents = test::FileBytes(path_);
    const auto size = std::filesystem::file_size(path_);
    // Each case must leave stderr holding exactly its message, stdout empty, and the file
    // unchanged in bytes and in size.
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandResult r = Quillfen(c.args(*this));
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(test::FileBytes(path_) == contents) << "the file changed";
        EXPECT_EQ(std::filesystem::file_size(path_), size);
    }
}

TEST_F(AssetEntryCliTest, TheTwentyTwelveRuleInASmallBusinessFile) {
    Create(true);
    const std::string contents = test::FileBytes(path_);
    // Bought the day before 01/07/2012.
    const CommandResult r =
        Quillfen(Add({"Asset_Description=Old press", "Asset_Date_Purchased=2012-06-30",
                      "Asset_Cost_Displayed=5000"}));
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err,
              "You cannot enter assets prior to 01/07/2012 in Company File created for financial "
              "year 2013 or later.\n");
    EXPECT_TRUE(test::FileBytes(path_) == contents) << "the file changed";
    // From that day on the asset is taken.
    EXPECT_EQ(Quillfen(Add({"Asset_Description=Old press", "Asset_Date_Purchased=2012-07-01",
                            "Asset_Cost_Displayed=5000"}))
                  .exit_code,
              0);
}

// Entered part-way through its life: stored, shown and depreciated from the same
// opening values.
TEST_F(AssetEntryCliTest, AnAssetFromEarlierYearsOpensAtItsWrittenDownValue) {
    Create();
    // Prime cost over a life of 4 writes off 2,500 a year. Two years, 2021-22 and 2022-23, pass
    // before the current year, leaving 5,000.
    const CommandResult added = Quillfen(Add(
        {"Asset_Description=Press", "Asset_Date_Purchased=2021-07-01", "Asset_Cost_Displayed=10000",
         "Asset_Tax_Depreciation_Method=Prime Cost", "Asset_Book_Depreciation_Method=Prime Cost",
         "Asset_Tax_Depreciation_Life=4", "Asset_Book_Depreciation_Life=4"}));
    ASSERT_EQ(added.exit_code, 0) << added.err;
    const nlohmann::ordered_json shown = Show("1");
    // Prior depreciation and opening value are each 10,000 - 5,000 = 5,000, on the book, tax,
    // notional and claimable columns alike.
    for (const char* column :
         {"Asset_Book_Prior_Depn", "Asset_Book_OWDV", "Asset_Tax_Prior_Depn", "Asset_Tax_OWDV",
          "Asset_Tax_OWDV_Notional", "Asset_Tax_Prior_Claimable"}) {
        EXPECT_EQ(shown["asset"][column], 5000) << column;
    }
    // The press has no transactions and is not rolled, so its opening values can be entered.
    EXPECT_EQ(shown["screen"]["Panel"], "Editable");
    EXPECT_EQ(shown["screen"]["Tax_Opening_Balance"], 5000);
    EXPECT_EQ(shown["screen"]["Tax_Methods_Offered"],
              nlohmann::ordered_json(
                  {"Full Depn at Purchase", "Diminishing Value", "Prime Cost", "Non Depreciable"}));
    // The depreciation command works from the same stored opening values.
    const nlohmann::ordered_json depreciation =
        Json(Quillfen({"asset", "depreciation", path_, "1", "--json"}));
    EXPECT_EQ(depreciation["Asset_Book_OWDV"], 5000);
    EXPECT_EQ(depreciation["Asset_Tax_OWDV"], 5000);
    // Two years of its four remain: half the opening value this year.
    EXPECT_EQ(depreciation["Asset_Tax_YTD"], 2500);

    // A typed opening balance is kept, with the prior depreciation it implies.
    ASSERT_EQ(Quillfen(Set("1", {"Asset_Book_OWDV=6000"})).exit_code, 0);
    // The typed 6,000 leaves 10,000 - 6,000 = 4,000 of prior depreciation, while the tax side
    // keeps its 5,000.
    const nlohmann::ordered_json typed = Show("1");
    EXPECT_EQ(typed["asset"]["Asset_Book_OWDV"], 6000);
    EXPECT_EQ(typed["asset"]["Asset_Book_Prior_Depn"], 4000);
    EXPECT_EQ(typed["asset"]["Asset_Tax_OWDV"], 5000);
}

// A printer written off at purchase: its life of 5 gives that method 100 / 5 = 20 %,
// stored so on entry; renaming it moves nothing else.
TEST_F(AssetEntryCliTest, RenamingMovesNoFigure) {
    Create();
    // The desk takes key 1, so the printer is asset 2.
    ASSERT_EQ(Quillfen(Add({"Asset_Description=Desk", "Asset_Date_Purchased=2023-08-01",
                            "Asset_Cost_Displayed=900"}))
                  .exit_code,
              0);
    ASSERT_EQ(Quillfen(Add({"Asset_Description=Printer", "Asset_Date_Purchased=2023-08-01",
                            "Asset_Cost_Displayed=250"}))
                  .exit_code,
              0);
    const nlohmann::ordered_json before = Show("2");
    EXPECT_EQ(before["derived"]["Tax_Method_Name"], "Full Depn at Purchase");
    EXPECT_EQ(before["asset"]["Asset_Tax_Depreciation_Rate"], 20);
    ASSERT_EQ(Quillfen(Set("2", {"Asset_Description=Printer2"})).exit_code, 0);
    const nlohmann::ordered_json after = Show("2");
    // Every column that show prints for the asset must be unchanged apart from the description.
    for (const auto& [column, value] : before["asset"].items()) {
        if (column == "Asset_Description") continue;
        EXPECT_EQ(after["asset"][column], value) << column;
    }
    EXPECT_EQ(after["asset"]["Asset_Description"], "Printer2");
}

TEST_F(AssetEntryCliTest, CopyingAnAsset) {
    Create();
    // A press from 2019-07-01 with private use of 10, so the copy has settings to carry over.
    ASSERT_EQ(Quillfen(Add({"Asset_Description=Press", "Asset_Date_Purchased=2019-07-01",
                            "Asset_Cost_Displayed=10000", "Asset_Private_Use=10"}))
                  .exit_code,
              0);
    // Asset_ID takes a non-numeric value, and the copy still gets the next key, 2.
    const CommandResult copied = Quillfen({"asset", "copy", path_, "1", "--set", "Asset_ID=P-2",
                                           "--set", "Asset_Description=Press 2"});
    ASSERT_EQ(copied.exit_code, 0) << copied.err;
    EXPECT_EQ(copied.out, "Saved asset P-2 (key 2)\n");
    const nlohmann::ordered_json source = Show("1");
    // show finds the copy by its ID, P-2.
    const nlohmann::ordered_json copy = Show("P-2");
    EXPECT_EQ(copy["asset"]["Asset_Description"], "Press 2");
    for (const char* column : {"Asset_Group_Seq", "Asset_Cost", "Asset_Private_Use",
                               "Asset_Date_Acquired", "Asset_Book_OWDV", "Asset_Tax_OWDV",
                               "Asset_Tax_Prior_Claimable", "Asset_Tax_Depreciation_Rate"}) {
        // Each listed column is carried over from the source unchanged.
        EXPECT_EQ(copy["asset"][column], source["asset"][column]) << column;
    }
    // Four years at 40 % of what is left: 10,000 x 0.6^4.
    EXPECT_EQ(copy["asset"]["Asset_Tax_OWDV"], 1296);
    // The copy opens in the Edit state.
    EXPECT_EQ(copy["screen"]["Status"], "Edit");
    // Copying an asset that does not exist is refused with exit 2.
    const CommandResult nothing = Quillfen({"asset", "copy", path_, "77"});
    EXPECT_EQ(nothing.exit_code, 2);
    EXPECT_EQ(nothing.err, "There is no asset with the ID 77.\n");
}

}  // namespace
}  // namespace quillfen

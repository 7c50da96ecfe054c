// The quillfen commands over groups, cards, custom lists and tax codes, end to end:
// creating records, listing them as JSON, and the refusals that change nothing.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <fstream>
#include <string>
#include <vector>

#include "data/database.h"
#include "support/company_fixture.h"
#include "support/run_command.h"

namespace quillfen {
namespace {

using test::CommandResult;
using Json = nlohmann::ordered_json;

// Runs the built quillfen program over asset groups, cards, custom lists and tax codes, each test
// on a fresh company file. Run puts the file path after the command's first two words and asks for
// JSON, so one test reads as a script of commands. Execute writes rows straight into the file, so
// records look in use without going through the asset commands. Snapshot reads every table these
// commands may write through the program's own query command, so a list of refusals can be checked
// for leaving the file unchanged.
CommandResult Quillfen(const std::vector<std::string>& args) {
    return test::RunCommand(QUILLFEN_CLI, args);
}

// On failure this records a non-fatal test failure and returns a null value instead of parsing the
// error text, so the test goes on and reports every later mismatch too.
Json Parse(const CommandResult& r) {
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return r.exit_code == 0 ? Json::parse(r.out) : Json();
}

// Each row must hold a string under the key; get<std::string> throws on a number or null, which
// fails the test.
std::vector<std::string> Column(const Json& rows, const char* key) {
    std::vector<std::string> out;
    for (const Json& row : rows) out.push_back(row[key].get<std::string>());
    return out;
}

class RecordsCliTest : public ::testing::Test {
  protected:
    // A failed creation stops the test at once, since every later command needs the file.
    void SetUp() override {
        path_ = folder_.File("ACME.DAT");
        ASSERT_EQ(Quillfen({"new", path_, "--company", "Acme Pty Ltd", "--year", "2024",
                            "--end-month", "6"})
                      .exit_code,
                  0);
    }
    // Takes its words by value, so the caller's list stays as written: {"group", "list"} runs as
    // {"group", "list", path, "--json"}. Every caller must give at least two words.
    Json Run(std::vector<std::string> args) {
        args.insert(args.begin() + 2, path_);
        args.push_back("--json");
        return Parse(Quillfen(args));
    }
    // Writes straight to the file, as the asset record will, so that records are in use.
    void Execute(const std::string& sql) {
        sql::Database db;
        sql::OpenOptions options;
        options.exclusive = false;
        db.Open(path_, options);
        db.ExecuteScript(sql);
    }
    // Everything the commands may write.
    Json Snapshot() {
        // A table whose query fails is stored as null after Parse records the failure, so the
        // comparison still runs.
        Json all = Json::object();
        for (const char* table :
             {"tblGroup", "tblGroupAcc", "tblCard", "tblCustomList", "tblTax"}) {
            all[table] =
                Parse(Quillfen({"query", path_, std::string("SELECT * FROM ") + table, "--json"}));
        }
        return all;
    }

    test::TempFolder folder_;
    std::string path_;
};

TEST_F(RecordsCliTest, CreatesGroupsCardsAndListEntriesAndListsThemAsJson) {
    const Json tools =
        Run({"group", "add", "--name", "Tools & Plant", "--set", "Group_Book_Life=5", "--set",
             "Group_Tax_Method=Prime Cost", "--set", "Group_Tax_Life=8", "--account", "6-1200"});
    // A new file already holds seven groups, so this add gets key 8 and the next one 9, which is
    // why the rename below uses --seq 9.
    EXPECT_EQ(tools["Group_Seq"], 8);
    EXPECT_EQ(tools["Group_Type_Name"], "General Asset Group");
    EXPECT_EQ(tools["Group_Book_Method_Name"], "Diminishing Value");
    // Only lives were given: book defaults to diminishing value, 200 / 5 years = 40 %, while tax
    // is prime cost, 100 / 8 years = 12.5 %.
    EXPECT_EQ(tools["Group_Book_Rate"], 40.0);
    EXPECT_EQ(tools["Group_Tax_Method_Name"], "Prime Cost");
    EXPECT_EQ(tools["Group_Tax_Rate"], 12.5);
    EXPECT_EQ(tools["Group_Tax_Calculated_Name"], "Daily");
    // The group comes with two accounts of its own besides the one given, listed by account
    // number.
    EXPECT_EQ(Column(tools["Accounts"], "Account_Number"),
              (std::vector<std::string>{"1-2100", "1-2200", "6-1200"}));

    const Json utes = Run({"group", "add", "--name", "Utes", "--type", "Motor Vehicles", "--set",
                           "Group_Book_Rate_Type=Rate (%)", "--set", "Group_Book_Rate=30", "--set",
                           "Group_Tax_Life=8"});
    // Here the book rate is given and the life derived: 200 / 30 % = 6.67 years; tax life 8 gives
    // 200 / 8 = 25 % by diminishing value.
    EXPECT_EQ(utes["Group_Type"], 2);
    EXPECT_EQ(utes["Group_Book_Rate_Type"], 0);
    EXPECT_EQ(utes["Group_Book_Life"], 6.67);
    EXPECT_EQ(utes["Group_Tax_Rate"], 25.0);

    const Json renamed = Run({"group", "set", "--seq", "9", "--name", "Utes & Vans", "--set",
                              "Group_Tax_Calculated=Mid Month"});
    EXPECT_EQ(renamed["Group_Name"], "Utes & Vans");
    EXPECT_EQ(renamed["Group_Tax_Calculated"], 2);
    EXPECT_EQ(renamed["Group_Book_Life"], 6.67) << "what was not given stays";

    const Json groups = Run({"group", "list"});
    // Groups come back sorted by name: the two new ones fall after Software.
    EXPECT_EQ(Column(groups, "Group_Name"),
              (std::vector<std::string>{"Buildings", "Computer Equipment", "Furniture and Fittings",
                                        "Motor Vehicles", "Office Equipment", "Plant and Equipment",
                                        "Software", "Tools & Plant", "Utes & Vans"}));
    // Index 6 is Software in the sorted list above.
    EXPECT_EQ(groups[6]["Group_Type_Name"], "Software Expenditure");
    EXPECT_EQ(groups[6]["Group_Tax_Method_Name"], "Pooled (Software)");

    // Only the Location card asked for identifiers, so only it gets a bar code; the vendor below
    // has none.
    EXPECT_EQ(Run({"card", "add", "--type", "Location", "--name", "Depot", "--identifiers",
                   "ba"})["BarCode"],
              "L-0000001");
    const Json anne = Run({"card", "add", "--type", "vendor", "--name", "Smith", "--first-name",
                           "Anne", "--individual", "--set", "Card_City=Perth"});
    // An individual's name is stored surname first, then first name.
    EXPECT_EQ(anne["Name"], "Smith Anne");
    EXPECT_EQ(anne["Card_Address_Type"], 1);
    EXPECT_EQ(anne["BarCode"], nullptr);
    // The same name is allowed again because the card type differs; a second Vendor of that name
    // is refused below.
    Run({"card", "add", "--type", "Custodian", "--name", "Smith", "--first-name", "Anne",
         "--individual"});
    // A cost centre ignores --individual and the first name, so it stays "Sales".
    Run({"card", "add", "--type", "Cost Centre", "--name", "Sales", "--individual", "--first-name",
         "Ignored"});
    Run({"card", "set", "--seq", "1", "--name", "North Depot"});

    const Json cards = Run({"card", "list"});
    EXPECT_EQ(Column(cards, "Name"),
              (std::vector<std::string>{"North Depot", "Sales", "Smith Anne", "Smith Anne"}));
    EXPECT_EQ(Column(cards, "Card_Type_Description"),
              (std::vector<std::string>{"Location", "Cost Centre", "Vendor", "Custodian"}));
    // Identifiers given as "ba" come back upper-cased and ordered as "AB".
    EXPECT_EQ(cards[0]["Card_Identifiers"], "AB");
    EXPECT_EQ(cards[1]["Card_Address_Type"], 0) << "a cost centre is always a company";
    EXPECT_EQ(Run({"card", "list", "--type", "Custodian"}).size(), 1u);
    // Key 2 is the vendor; the city is read through a query because it is not among the checked
    // JSON fields.
    EXPECT_EQ(Parse(Quillfen({"query", path_, "SELECT Card_City FROM tblCard WHERE Card_Seq = 2",
                              "--json"}))[0]["Card_City"],
              "Perth");

    // "Red" in lists 1 and 2 are separate entries; within one list a repeat, in any case, is
    // refused.
    Run({"list", "add", "--list", "1", "--description", "Red"});
    Run({"list", "add", "--list", "1", "--description", "Blue"});
    const Json red2 = Run({"list", "add", "--list", "2", "--description", "Red"});
    EXPECT_EQ(red2["List_Name"], "Custom List 2");
    const Json entries = Run({"list", "list"});
    // Entries are ordered by description, then by list number.
    EXPECT_EQ(Column(entries, "CustomList_Description"),
              (std::vector<std::string>{"Blue", "Red", "Red"}));
    EXPECT_EQ(entries[1]["CustomList_Number"], 1);
    EXPECT_EQ(entries[2]["CustomList_Number"], 2);
    EXPECT_EQ(Run({"list", "list", "--list", "1"}).size(), 2u);
}

TEST_F(RecordsCliTest, ListsTaxCodesWithTheirAccounts) {
    const Json codes = Run({"tax-code", "list"});
    // Codes come back sorted by code; CAR has no account of its own and names two other codes by
    // key.
    EXPECT_EQ(Column(codes, "Tax_Code"),
              (std::vector<std::string>{"CAR", "FRE", "GST", "LCT", "N-T"}));
    const Json& car = codes[0];
    EXPECT_EQ(car["Tax_Type_Name"], "Consolidated LCT & GST");
    EXPECT_EQ(car["Consolidated"], true);
    EXPECT_EQ(car["Account_Number"], nullptr);
    EXPECT_EQ(car["Tax_Linked_GST"], 1);
    EXPECT_EQ(car["Tax_Linked_LCT"], 4);
    const Json& gst = codes[2];
    EXPECT_EQ(gst["Tax_Rate"], 10.0);
    EXPECT_EQ(gst["Account_Number"], "1-3200");
    EXPECT_EQ(gst["Account_Name"], "GST Paid");
    EXPECT_EQ(gst["Consolidated"], false);
    const Json& lct = codes[3];
    EXPECT_EQ(lct["Tax_Type_Name"], "Luxury Car Tax");
    EXPECT_EQ(lct["Tax_LCT_Threshold"], 76950);
    EXPECT_EQ(lct["Tax_LCT_Threshold_E"], 89332);
}

TEST_F(RecordsCliTest, RefusalsExitTwoWithTheMessageAndChangeNothing) {
    Run({"card", "add", "--type", "Location", "--name", "Depot"});
    Run({"card", "add", "--type", "Vendor", "--name", "Smith", "--first-name", "Anne",
         "--individual"});
    Run({"list", "add", "--list", "1", "--description", "Red"});
    // The asset uses group 4 (Motor Vehicles), card 1 (Depot) and list entry 1 (Red), so each of
    // these is in use for the cases below.
    Execute(
        "INSERT INTO tblAsset (Asset_Asset_Type, Asset_ID, Asset_Description, Asset_Group_Seq, "
        "Asset_Location_Seq, Asset_CustomList_1_Seq) VALUES (128, '1', 'Van', 4, 1, 1)");
    const Json before = Snapshot();

    struct Case {
        std::vector<std::string> args;  // FILE goes after the first two
        std::string err;
        int exit_code = 2;  // 3: a question answered No
    };
    // Names and descriptions are matched ignoring case, so "SMITH" and "red" count as repeats; a
    // delete without --yes or --no prints the question and stops, and --no exits 3.
    const Case cases[] = {
        {{"group", "add", "--name", "Tools"}, "Enter Effective Life (Years) for Book.\n"},
        {{"group", "add", "--set", "Group_Book_Life=5", "--set", "Group_Tax_Life=5"},
         "Asset Group Name cannot be left blank.\n"},
        {{"group", "add", "--name", "Tools", "--set", "Group_Book_Rate_Type=RATE", "--set",
          "Group_Book_Rate=120"},
         "Please enter percentage value between 0% and 100%\n"},
        {{"group", "add", "--name", "Tools", "--set", "Group_Book_Method=Pooled"},
         "Group_Book_Method: \"Pooled\" is not one of Diminishing Value, Prime Cost, Non "
         "Depreciable.\n"},
        {{"group", "add", "--name", "Tools", "--set", "Group_Book_Life=five"},
         "Group_Book_Life: \"five\" is not a number.\n"},
        {{"group", "add", "--name", "Tools", "--set", "Group_Colour=red"},
         "Unknown group field: Group_Colour\n"},
        {{"group", "add", "--name", "Tools", "--set", "Group_Book_Life=5", "--set",
          "Group_Tax_Life=5", "--account", "9-9999"},
         "There is no account numbered 9-9999.\n"},
        {{"group", "add", "--name", "Tools", "--set", "Group_Book_Life=5", "--set",
          "Group_Tax_Life=5", "--account", "1-1100"},
         "The asset group has no account of the type of this account.\n"},
        {{"group", "set", "--group", "Nowhere", "--name", "X"},
         "There is no asset group named Nowhere.\n"},
        {{"group", "set", "--group", "Motor Vehicles", "--type", "General Asset Group"},
         "This Asset Group has Assets and its type cannot be changed.\n"},
        {{"group", "delete", "--group", "Motor Vehicles", "--yes"},
         "Do you want to delete Asset Group Motor Vehicles? Yes\nThis Asset Group has Assets and "
         "cannot be deleted.\n"},
        {{"group", "delete", "--seq", "1"},
         "Do you want to delete Asset Group Office Equipment?\n(no answer given: use --yes or "
         "--no)\n"},
        {{"group", "delete", "--seq", "1", "--no"},
         "Do you want to delete Asset Group Office Equipment? No\n", 3},
        {{"card", "add", "--type", "Vendor", "--name", "SMITH", "--first-name", "Anne",
          "--individual"},
         "This Card already exists.\n"},
        {{"card", "add", "--type", "Location", "--name", ""}, "Please enter card name.\n"},
        {{"card", "add", "--type", "Supplier", "--name", "X"},
         "Unknown card type: Supplier. Use Location, \"Cost Centre\", Vendor, Custodian, \"Service "
         "Provider\" or "
         "\"Online User\".\n"},
        {{"card", "set", "--seq", "1", "--set", "Card_State=Western Australia"},
         "Card_State cannot be longer than 5 characters.\n"},
        {{"card", "set", "--seq", "1", "--set", "card_password=hunter2"},
         "Give the password with --password-stdin: a command line can be read by other users.\n"},
        {{"card", "delete", "--seq", "1", "--yes"},
         "Do you want to delete Card Depot? Yes\nThis Card has Assets and cannot be deleted.\n"},
        {{"list", "add", "--list", "1", "--description", "red"},
         "This entry is already in your list.\n"},
        {{"list", "add", "--list", "4", "--description", "Blue"},
         "Please give the custom list as --list 1, 2 or 3.\n"},
        {{"list", "delete", "--list", "1", "--description", "Red", "--yes"},
         "This item is assigned to an asset and cannot be deleted.\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin() + 2, path_);
        // The fourth word is the first one after the path, enough to tell most cases apart in a
        // failure message.
        SCOPED_TRACE(args[0] + " " + args[1] + " " + args[3]);
        const CommandResult r = Quillfen(args);
        EXPECT_EQ(r.exit_code, c.exit_code);
        EXPECT_EQ(r.err, c.err);
        // Even the delete questions go to standard error, so standard output stays empty on every
        // refusal.
        EXPECT_EQ(r.out, "");
    }
    // One snapshot after all cases shows none of them wrote anything.
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(RecordsCliTest, AnOnlinePasswordIsStoredButOnlyEverShownAsSetOrNotSet) {
    const std::string secret = "Tr0ub4dor&3";
    const std::string input = folder_.File("password.txt");
    // Only the first line is taken, without its trailing CR, as the stored value equal to the
    // secret shows.
    std::ofstream(input) << secret << "\r\nsecond line ignored\n";
    // In the shell's words the file path becomes $0 and the program with its words becomes "$@";
    // both output streams are checked for the secret on every call.
    const auto card = [&](std::vector<std::string> args, const std::string& stdin_path) {
        args.insert(args.begin() + 2, path_);
        // The shell only puts the file on standard input; the words pass untouched.
        args.insert(args.begin(), {"-c", "exec \"$@\" < \"$0\"", stdin_path, QUILLFEN_CLI});
        const CommandResult r = test::RunCommand("/bin/sh", args);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(r.out.find(secret), std::string::npos) << r.out;
        EXPECT_EQ(r.err.find(secret), std::string::npos) << r.err;
        return r.out;
    };
    // Reads the column directly, since the program's query command hides it.
    const auto stored = [this] {
        sql::Database db;
        sql::OpenOptions options;
        options.exclusive = false;
        db.Open(path_, options);
        return db.LookupString("SELECT Card_Password FROM tblCard WHERE Card_Seq = 1");
    };

    const Json added = Json::parse(card({"card", "add", "--type", "Online User", "--name", "Anne",
                                         "--password-stdin", "--json"},
                                        input));
    EXPECT_EQ(added["Password"], "set");
    EXPECT_EQ(stored(), secret) << "kept as typed, for logging in to the online service";
    // Not even a query over the file shows it.
    EXPECT_EQ(Parse(Quillfen({"query", path_,
                              "SELECT c.Card_Password AS p, (SELECT MAX(Card_Password) FROM "
                              "tblCard) AS q FROM tblCard c WHERE Card_Seq = 1",
                              "--json"}))[0],
              Json({{"p", nullptr}, {"q", nullptr}}));
    // /dev/null gives an empty standard input; without --password-stdin Bob simply has no
    // password.
    card({"card", "add", "--type", "Online User", "--name", "Bob"}, "/dev/null");
    // Without --json the list prints a table, where the password shows only as set or not set.
    const std::string table = card({"card", "list"}, "/dev/null");
    EXPECT_NE(table.find("Password"), std::string::npos) << table;
    EXPECT_NE(table.find("not set"), std::string::npos) << table;

    // Changing the name keeps the password; an empty line clears it.
    EXPECT_EQ(Json::parse(card({"card", "set", "--seq", "1", "--name", "Ann", "--json"},
                               "/dev/null"))["Password"],
              "set");
    EXPECT_EQ(Json::parse(card({"card", "set", "--seq", "1", "--password-stdin", "--json"},
                               "/dev/null"))["Password"],
              "not set");
    // The cleared password is stored as an empty string, not as NULL.
    EXPECT_EQ(stored(), "");
}

TEST_F(RecordsCliTest, DeletesRecordsThatNothingUses) {
    Run({"card", "add", "--type", "Online User", "--name", "Anne"});
    Run({"list", "add", "--list", "3", "--description", "Spare"});
    // An asset whose location key happens to be the online user's: online users are never in use.
    Execute(
        "INSERT INTO tblAsset (Asset_Asset_Type, Asset_ID, Asset_Location_Seq) VALUES (128, '1', "
        "1)");

    // The name is matched ignoring case; Office Equipment has key 1 and nothing uses it.
    EXPECT_EQ(Run({"group", "delete", "--group", "office equipment", "--yes"})["deleted"], 1);
    // Card 1 is Anne, the only card, so the asset's location key 1 does not count as using it.
    EXPECT_EQ(Run({"card", "delete", "--seq", "1", "--yes"})["deleted"], 1);
    EXPECT_EQ(Run({"list", "delete", "--seq", "1", "--yes"})["deleted"], 1);

    // Zero cards and entries after one delete each show that a new file starts with neither.
    const Json left =
        Parse(Quillfen({"query", path_,
                        "SELECT (SELECT COUNT(*) FROM tblGroup WHERE Group_Seq = 1) AS groups, "
                        "(SELECT COUNT(*) FROM tblCard) AS cards, "
                        "(SELECT COUNT(*) FROM tblCustomList) AS entries",
                        "--json"}));
    EXPECT_EQ(left[0]["groups"], 0);
    EXPECT_EQ(left[0]["cards"], 0);
    EXPECT_EQ(left[0]["entries"], 0);
}

}  // namespace
}  // namespace quillfen

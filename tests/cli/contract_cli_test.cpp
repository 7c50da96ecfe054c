// What every quillfen command promises a script: the exit codes (0 done, 2 refused,
// 3 a question answered No), text that is refused unless it is clean UTF-8, output
// that stays readable and valid JSON whatever the file holds, and the summary that
// info prints.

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
using Json = nlohmann::ordered_json;

// Runs the built quillfen program, whose path QUILLFEN_CLI gives, with these arguments, and
// captures its exit code and output.
CommandResult Quillfen(const std::vector<std::string>& args) {
    return test::RunCommand(QUILLFEN_CLI, args);
}

// Returns an empty value instead of parsing when the command failed, so a refusal shows as a
// failed expectation rather than a parse exception.
Json Parse(const CommandResult& r) {
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return r.exit_code == 0 ? Json::parse(r.out) : Json();
}

class ContractCliTest : public ::testing::Test {
  protected:
    // Each test gets a new small business file for the year 2024 ending in June, in its own
    // temporary folder.
    void SetUp() override {
        path_ = folder_.File("ACME.DAT");
        const CommandResult r = Quillfen({"new", path_, "--company", "Acme Pty Ltd", "--year",
                                          "2024", "--end-month", "6", "--sbe"});
        ASSERT_EQ(r.exit_code, 0) << r.err;
    }
    // Builds the arguments that add an Office Equipment asset bought on 2023-07-01 and costing
    // 1000. --yes answers any question the add asks, so only checks on the values can refuse it.
    std::vector<std::string> AddDesk(const std::string& description) {
        return {"asset",
                "add",
                path_,
                "--group",
                "Office Equipment",
                "--set",
                "Asset_Description=" + description,
                "--set",
                "Asset_Date_Purchased=2023-07-01",
                "--set",
                "Asset_Cost_Displayed=1000",
                "--yes"};
    }
    // Every record a command may write, to show that a refusal wrote none.
    Json Records() {
        // Returns one row whose columns join every group, card, list entry and asset name with
        // "|". Comparing it before and after a run shows whether any such record was added or
        // renamed.
        return Parse(Quillfen(
            {"query", path_,
             "SELECT (SELECT group_concat(Group_Name, '|') FROM tblGroup) AS groups, "
             "(SELECT group_concat(Card_Name, '|') FROM tblCard) AS cards, "
             "(SELECT group_concat(CustomList_Description, '|') FROM tblCustomList) AS lists, "
             "(SELECT group_concat(Asset_Description, '|') FROM tblAsset) AS assets",
             "--json"}));
    }
    // Writes straight to the file, as an older program or another tool might have.
    void StoreListEntry(const std::string& description) {
        // Opening the database directly, without exclusive access, bypasses the command line's
        // checks on text, so bytes the commands would refuse reach the file.
        sql::Database db;
        sql::OpenOptions options;
        options.exclusive = false;
        db.Open(path_, options);
        db.Execute(
            "INSERT INTO tblCustomList (CustomList_Number, CustomList_Description) "
            "VALUES (1, ?)",
            description);
    }
    test::TempFolder folder_;
    std::string path_;
};

TEST_F(ContractCliTest, ArgumentErrorsAreRefusalsAndHelpIsNot) {
    // The snapshot is taken first so the end can show that no refused command wrote anything.
    const Json before = Records();
    const std::string other = folder_.File("OTHER.DAT");
    // The refusals are: no arguments, an unknown command, a missing file argument, an unknown
    // option, an extra argument, a year that is not a number, an option missing its value, a
    // sequence that is not a number, and asset depreciation given only a file.
    const std::vector<std::vector<std::string>> refused = {
        {},
        {"frobnicate", path_},
        {"info"},
        {"info", path_, "--colour"},
        {"info", path_, "extra"},
        {"new", other, "--company", "Other", "--year", "soon", "--end-month", "6"},
        {"new", other, "--company", "Other", "--year", "2024", "--end-month"},
        {"group", "delete", path_, "--seq", "x", "--yes"},
        {"asset", "depreciation", path_},
    };
    for (const auto& args : refused) {
        SCOPED_TRACE(testing::PrintToString(args));
        const CommandResult r = Quillfen(args);
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_NE(r.err, "");
        // A refusal prints its reason on standard error and nothing on standard output.
        EXPECT_EQ(r.out, "");
    }
    // The refused new command never created OTHER.DAT.
    EXPECT_FALSE(std::filesystem::exists(other));
    EXPECT_EQ(Records(), before);

    // Help is not a refusal and exits 0, and its text lists exit code 3.
    const CommandResult help = Quillfen({"--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_NE(help.out.find("3 a question was answered No"), std::string::npos) << help.out;
    EXPECT_EQ(Quillfen({"asset", "add", "--help"}).exit_code, 0);
    const CommandResult version = Quillfen({"--version"});
    EXPECT_EQ(version.exit_code, 0);
    // rfind from 0 tests only for a prefix, so any version starting with "quillfen 1." passes.
    EXPECT_EQ(version.out.rfind("quillfen 1.", 0), 0u) << version.out;
}

TEST_F(ContractCliTest, AQuestionAnsweredNoHasItsOwnExitCode) {
    // The desk becomes asset 1, the asset the delete case asks about.
    ASSERT_EQ(Quillfen(AddDesk("Desk")).exit_code, 0);
    struct Case {
        std::vector<std::string> args;
        int exit_code;
        std::string err;
    };
    // Exit 3 comes only when a question was asked and --no answered it. A refusal found before any
    // question still exits 2 even with --no given, and with no answer at all the question is
    // printed and the run refused.
    const Case cases[] = {
        {{"group", "delete", path_, "--seq", "2", "--no"},
         3,
         "Do you want to delete Asset Group Computer Equipment? No\n"},
        {{"asset", "delete", path_, "1", "--no"},
         3,
         "Are you sure you want to delete this asset? No\n"},
        // --no given, but the refusal is not the answer's.
        {{"group", "delete", path_, "--seq", "99", "--no"},
         2,
         "There is no asset group with the key 99.\n"},
        {{"asset", "add", path_, "--group", "Office Equipment", "--set", "Asset_Description=Desk",
          "--set", "Asset_Date_Purchased=2023-08-01", "--set", "Asset_Cost_Displayed=-1", "--no"},
         2,
         "Invalid Acquisition Cost.\n"},
        // No answer at all is a refusal.
        {{"group", "delete", path_, "--seq", "2"},
         2,
         "Do you want to delete Asset Group Computer Equipment?\n(no answer given: use --yes or "
         "--no)\n"},
    };
    const Json before = Records();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const CommandResult r = Quillfen(c.args);
        EXPECT_EQ(r.exit_code, c.exit_code);
        EXPECT_EQ(r.err, c.err);
        // No case prints to standard output, and Records afterwards shows that none wrote
        // anything.
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(Records(), before);
}

TEST_F(ContractCliTest, TextThatIsNotCleanUtf8IsRefusedAndNothingWritten) {
    ASSERT_EQ(
        Quillfen({"card", "add", path_, "--type", "Vendor", "--name", "Officeworks"}).exit_code, 0);
    const Json before = Records();
    const std::string other = folder_.File("CAFE.DAT");
    // Adds the same desk with Asset_Notes set, so only the notes decide whether it is refused.
    auto with_notes = [&](const std::string& notes) {
        std::vector<std::string> args = AddDesk("Desk");
        args.insert(args.end(), {"--set", "Asset_Notes=" + notes});
        return args;
    };
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // "Pl\xFF" and "ant" are separate literals because a hex escape takes every hex digit that
    // follows, so "\xFFant" would swallow the a. Notes get a different message from the other
    // fields because, unlike them, notes accept line breaks.
    const Case cases[] = {
        {{"group", "add", path_, "--name",
          "Pl\xFF"
          "ant",
          "--set", "Group_Book_Life=5", "--set", "Group_Tax_Life=5"},
         "Group_Name is not valid UTF-8 text."},
        {{"group", "add", path_, "--name", "Plant\nand tools", "--set", "Group_Book_Life=5",
          "--set", "Group_Tax_Life=5"},
         "Group_Name cannot contain line breaks, tabs or other control characters."},
        {{"group", "set", path_, "--seq", "1", "--name", "Office\tEquipment"},
         "Group_Name cannot contain line breaks, tabs or other control characters."},
        {{"card", "add", path_, "--type", "Vendor", "--name", "\x1b[2JVendor"},
         "Card_Name cannot contain line breaks, tabs or other control characters."},
        {{"card", "set", path_, "--seq", "1", "--set", "Card_City=Syd\xC3"},
         "Card_City is not valid UTF-8 text."},
        {{"list", "add", path_, "--list", "1", "--description", "caf\xE9"},
         "CustomList_Description is not valid UTF-8 text."},
        {AddDesk("Desk\x07"),
         "Asset_Description cannot contain line breaks, tabs or other control characters."},
        {AddDesk("Desk\xED\xA0\x80"), "Asset_Description is not valid UTF-8 text."},
        {with_notes("bought \xFF"), "Asset_Notes is not valid UTF-8 text."},
        {with_notes("line\x1b"), "Asset_Notes cannot contain control characters."},
        {{"new", other, "--company", "Caf\xE9 Pty Ltd", "--year", "2024", "--end-month", "6"},
         "The Company Name is not valid UTF-8 text."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        const CommandResult r = Quillfen(c.args);
        EXPECT_EQ(r.exit_code, 2);
        // The message is the whole of standard error, followed by one newline.
        EXPECT_EQ(r.err, c.err + "\n");
        EXPECT_EQ(r.out, "");
    }
    // CAFE.DAT is not created when its company name is refused.
    EXPECT_FALSE(std::filesystem::exists(other));
    EXPECT_EQ(Records(), before);

    // Notes hold several lines; a person sees the breaks escaped in a table.
    const CommandResult added =
        Quillfen(with_notes("Bought at auction\nReceipt in the blue folder"));
    ASSERT_EQ(added.exit_code, 0) << added.err;
    const Json shown = Parse(Quillfen({"asset", "show", path_, "1", "--json"}));
    EXPECT_EQ(shown["asset"]["Asset_Notes"], "Bought at auction\nReceipt in the blue folder");
    // In the table the line break appears as the two characters backslash and n, so each row stays
    // on one line, while JSON keeps the real newline.
    const CommandResult table = Quillfen({"asset", "show", path_, "1"});
    EXPECT_NE(table.out.find("Bought at auction\\nReceipt in the blue folder"), std::string::npos)
        << table.out;
}

TEST_F(ContractCliTest, StoredTextThatIsNotCleanStillGivesValidOutput) {
    // Both entries bypass the command checks, so the file now holds text the commands would
    // refuse.
    StoreListEntry("Latin-1 caf\xE9");
    StoreListEntry("\x1b[2Jcleared");
    const Json entries = Parse(Quillfen({"list", "list", path_, "--json"}));
    ASSERT_EQ(entries.size(), 2u);
    std::vector<std::string> descriptions;
    for (const Json& e : entries) descriptions.push_back(e["CustomList_Description"]);
    // JSON output replaces the invalid byte with the UTF-8 replacement character EF BF BD. It
    // keeps the escape character, which a JSON string must carry escaped.
    EXPECT_EQ(descriptions,
              (std::vector<std::string>{"\x1b[2Jcleared", "Latin-1 caf\xEF\xBF\xBD"}));
    const Json rows = Parse(
        Quillfen({"query", path_, "SELECT CustomList_Description FROM tblCustomList", "--json"}));
    EXPECT_EQ(rows.size(), 2u);

    const CommandResult table = Quillfen({"list", "list", path_});
    ASSERT_EQ(table.exit_code, 0) << table.err;
    // The table must not print the raw escape character, which a terminal would act on; the next
    // check finds it written out as the text \x1b instead.
    EXPECT_EQ(table.out.find('\x1b'), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("\\x1b[2Jcleared"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("Latin-1 caf\xEF\xBF\xBD"), std::string::npos) << table.out;
}

TEST_F(ContractCliTest, InfoSummarisesTheFileAndShowsEverySettingWithAll) {
    // One asset and one card make the counts differ from those of a new file.
    ASSERT_EQ(Quillfen(AddDesk("Desk")).exit_code, 0);
    ASSERT_EQ(Quillfen({"card", "add", path_, "--type", "Location", "--name", "Depot"}).exit_code,
              0);

    const CommandResult text = Quillfen({"info", path_});
    ASSERT_EQ(text.exit_code, 0) << text.err;
    // A year of 2024 ending in June runs from 2023-07-01 to 2024-06-30. The zero headers and seven
    // groups come from the new file as created.
    EXPECT_EQ(
        text.out,
        "Company:          Acme Pty Ltd\n"
        "Financial year:   2024 (2023-07-01 to 2024-06-30)\n"
        "Country:          Australia\n"
        "Type of business: SBE Business Taxpayer\n"
        "Tax rules:        small business entity rules, post-2001 rules, software development "
        "pool, long life pool closed\n"
        "Assets:           1\n"
        "Headers:          0\n"
        "Asset groups:     7\n"
        "Cards:            1\n");

    const Json summary = Parse(Quillfen({"info", path_, "--json"}));
    EXPECT_EQ(summary, Json({{"Company", "Acme Pty Ltd"},
                             {"FinancialYear", 2024},
                             {"FinYearStart", "2023-07-01"},
                             {"FinYearEnd", "2024-06-30"},
                             {"Country", "Australia"},
                             {"TypeOfBusiness", "SBE Business Taxpayer"},
                             {"TaxRules",
                              "small business entity rules, post-2001 rules, software "
                              "development pool, long life pool closed"},
                             {"Assets", 1},
                             {"Headers", 0},
                             {"Groups", 7},
                             {"Cards", 1}}));

    // new prints the same summary; the Australian rule sets are not for other countries.
    const Json kiwi =
        Parse(Quillfen({"new", folder_.File("KIWI.DAT"), "--company", "Kiwi Ltd", "--year", "2024",
                        "--end-month", "3", "--country", "New Zealand", "--json"}));
    // A year of 2024 ending in month 3 starts on the first of the following month one year
    // earlier: 2023-04-01.
    EXPECT_EQ(kiwi["FinYearStart"], "2023-04-01");
    EXPECT_EQ(kiwi["Country"], "New Zealand");
    EXPECT_EQ(kiwi["TaxRules"], "Australian rules do not apply");
    EXPECT_EQ(kiwi["Assets"], 0);

    // --all adds a state section of derived values and a system section of the stored settings.
    const Json all = Parse(Quillfen({"info", path_, "--all", "--json"}));
    EXPECT_EQ(all["state"]["FinYearStart"], "2023-07-01");
    EXPECT_EQ(all["system"]["System_Company_Name"], "Acme Pty Ltd");
    const CommandResult all_text = Quillfen({"info", path_, "--all"});
    ASSERT_EQ(all_text.exit_code, 0) << all_text.err;
    // In the text form each setting is indented two spaces under its section.
    EXPECT_NE(all_text.out.find("  System_Company_Name:"), std::string::npos);
    EXPECT_NE(all_text.out.find("  FinYearStart:"), std::string::npos);
    // Dates in one format: no dd/mm/yyyy beside the ISO dates.
    EXPECT_EQ(all_text.out.find("/20"), std::string::npos) << all_text.out;
}

}  // namespace
}  // namespace quillfen

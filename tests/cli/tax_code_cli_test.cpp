// quillfen tax-code add|set|delete end to end: codes written as the screen writes
// them, and refusals that exit 2 (3 for a No) leaving every byte of the file alone.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/database.h"
#include "support/company_fixture.h"
#include "support/file_bytes.h"
#include "support/new_file_cli_test.h"
#include "support/run_command.h"

namespace quillfen {
namespace {

using test::CommandResult;
using Json = nlohmann::ordered_json;

using test::Quillfen;

// Drives the quillfen tax-code commands against the file at path_ that NewFileCliTest provides, as
// separate processes. Command puts the file path into the argument list, Run adds --json and
// parses the reply, and Query reads tables back through the query command. The first test adds a
// GST, an LCT and a consolidated code, renames one, and then deletes them in the order their links
// allow. The second test seeds an asset and a transaction that use codes, takes the file's bytes
// once, and checks that each refusal leaves those bytes identical, prints nothing on stdout and
// exits 2, or 3 for a No.
class TaxCodeCliTest : public test::NewFileCliTest {
  protected:
    // Puts the path third, after the command and subcommand: {"tax-code", "delete", "GSM"} becomes
    // {"tax-code", "delete", path_, "GSM"}. Callers must pass at least those two words.
    CommandResult Command(std::vector<std::string> args) {
        args.insert(args.begin() + 2, path_);
        return Quillfen(args);
    }
    // --json goes after every other option. On a non-zero exit the failure is recorded and a null
    // Json is returned instead of parsing the error text, so the test's later lookups fail as
    // mismatches.
    Json Run(std::vector<std::string> args) {
        args.push_back("--json");
        const CommandResult r = Command(args);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        return r.exit_code == 0 ? Json::parse(r.out) : Json();
    }
    // The path is placed by hand here, so this goes straight to Quillfen rather than through
    // Command.
    Json Query(const std::string& sql) {
        const CommandResult r = Quillfen({"query", path_, sql, "--json"});
        EXPECT_EQ(r.exit_code, 0) << r.err;
        return r.exit_code == 0 ? Json::parse(r.out) : Json();
    }
};

TEST_F(TaxCodeCliTest, AddsChangesAndDeletesCodes) {
    // The code is typed in lowercase and comes back exactly as typed. Account 20 is given by
    // number and comes back with its name.
    const Json gst = Run({"tax-code", "add", "--code", "gsi", "--description", "GST on imports",
                          "--type", "GST", "--rate", "12.5", "--account", "20"});
    EXPECT_EQ(gst["Tax_Code"], "gsi");
    EXPECT_EQ(gst["Tax_Rate"], 12.5);
    EXPECT_EQ(gst["Account_Name"], "GST Paid");

    // The fuel-efficient threshold "91387.50" is parsed as a number and compared as 91387.5.
    const Json lct = Run({"tax-code", "add", "--code", "LC2", "--description", "LCT 2025", "--type",
                          "Luxury Car Tax", "--rate", "33", "--account", "20", "--threshold",
                          "80567", "--threshold-fuel-efficient", "91387.50"});
    EXPECT_EQ(lct["Tax_LCT_Threshold_E"], 91387.5);

    // The rate and account given to a consolidated code are not kept: it has neither.
    const Json car = Run({"tax-code", "add", "--code", "CR2", "--description", "Car 2025", "--type",
                          "consolidated", "--gst-code", "GSI", "--lct-code", "lc2", "--rate", "40",
                          "--account", "20"});
    // "GSI" and "lc2" resolve to the codes stored as "gsi" and "LC2", so linked codes are matched
    // without regard to case.
    EXPECT_EQ(car["Tax_Linked_GST"], gst["Tax_Seq"]);
    EXPECT_EQ(car["Tax_Linked_LCT"], lct["Tax_Seq"]);
    EXPECT_EQ(car["Tax_Rate"], 0.0);
    EXPECT_EQ(car["Tax_Linked_Acc_Seq"], 0);

    // set finds the code by its old name "gsi". Tax_Seq is unchanged, so this is a rename and not
    // a new row. The rate 10.004 comes back as 10.0, and the description, which was not given,
    // keeps its value.
    const Json renamed = Run({"tax-code", "set", "gsi", "--code", "GSM", "--rate", "10.004"});
    EXPECT_EQ(renamed["Tax_Seq"], gst["Tax_Seq"]);
    EXPECT_EQ(renamed["Tax_Code"], "GSM");
    EXPECT_EQ(renamed["Tax_Rate"], 10.0) << "kept to two decimals";
    EXPECT_EQ(renamed["Tax_Description"], "GST on imports");

    // The consolidated code holds its linked codes until it goes.
    EXPECT_EQ(Command({"tax-code", "delete", "GSM", "--yes"}).exit_code, 2);
    EXPECT_EQ(Run({"tax-code", "delete", "CR2", "--yes"})["deleted"], "CR2");
    EXPECT_EQ(Run({"tax-code", "delete", "GSM", "--yes"})["deleted"], "GSM");
    // Without --json the reply is one line of text on stdout.
    const CommandResult plain = Command({"tax-code", "delete", "LC2", "--yes"});
    EXPECT_EQ(plain.exit_code, 0) << plain.err;
    EXPECT_EQ(plain.out, "Deleted tax code LC2\n");
    // With all three added codes gone, the table holds the 5 codes the new file had.
    EXPECT_EQ(Query("SELECT COUNT(*) AS n FROM tblTax")[0]["n"], 5);
}

// Every case must fail before anything is written; any write would show in the byte comparison.
TEST_F(TaxCodeCliTest, RefusalsExitTwoWithTheMessageAndChangeNoByte) {
    // FRE is used by an asset, N-T named by a transaction, GST and LCT linked from CAR.
    {
        // A second, non-exclusive connection writes the rows straight into the tables, bypassing
        // the CLI checks. Its scope closes it before any command runs.
        sql::Database db;
        sql::OpenOptions options;
        options.exclusive = false;
        db.Open(path_, options);
        db.ExecuteScript(
            "INSERT INTO tblAsset (Asset_Asset_Type, Asset_ID, Asset_Tax_Seq) "
            "SELECT 128, '1', Tax_Seq FROM tblTax WHERE Tax_Code = 'FRE';"
            "INSERT INTO tblTransaction (Transaction_Tax_Code) VALUES ('N-T');");
    }
    // The first open after a write by another connection may tidy the file; refusals
    // are measured from there.
    ASSERT_EQ(Command({"tax-code", "delete", "XYZ"}).exit_code, 2);
    // This snapshot is taken after the tidying open, so every case below is measured against the
    // same bytes.
    const std::string before = test::FileBytes(path_);

    // Only the --no case overrides exit_code; a declined question exits 3.
    struct Case {
        std::vector<std::string> args;  // FILE goes after the first two
        std::string err;
        int exit_code = 2;
    };
    // These options are appended after the code and rate options, so a case built with gst_with is
    // complete apart from what it tests.
    const std::vector<std::string> gst = {"--description", "Imports", "--type", "GST"};
    const auto add = [&](std::vector<std::string> args) {
        std::vector<std::string> all = {"tax-code", "add"};
        all.insert(all.end(), args.begin(), args.end());
        return all;
    };
    const auto gst_with = [&](std::vector<std::string> code_and_more) {
        std::vector<std::string> all = add(code_and_more);
        all.insert(all.end(), gst.begin(), gst.end());
        return all;
    };
    // "Gst" clashes with the existing GST code without regard to case. "GSTX" has four characters.
    // Passing LCT as --gst-code, or GST as --lct-code, is refused because the linked code has the
    // wrong type. A missing code is named in the message.
    const Case cases[] = {
        {add({"--code", " ", "--description", "X"}), "Tax Code cannot be left blank.\n"},
        {add({"--code", "Gst"}), "This Tax Code already exists.\n"},
        {add({"--code", "GSTX"}), "Tax_Code cannot be longer than 3 characters.\n"},
        {add({"--code", "GSI", "--type", "GST"}), "Tax Description cannot be left blank.\n"},
        {add({"--code", "GSI", "--description", "X"}), "Tax Type cannot be left blank.\n"},
        {add({"--code", "GSI", "--description", "X", "--type", "VAT"}),
         "Unknown tax type: VAT. Use GST, LCT or Consolidated (or 0, 1, 2, or the full name).\n"},
        {gst_with({"--code", "GSI", "--rate", "9999.996", "--account", "20"}),
         "Tax Rate set too high.\n"},
        {gst_with({"--code", "GSI", "--rate", "-100", "--account", "20"}),
         "Tax Rate set too low.\n"},
        {gst_with({"--code", "GSI", "--rate", "ten", "--account", "20"}),
         "Give the rate as a number: ten\n"},
        {gst_with({"--code", "GSI", "--rate", "10", "--account", "99999"}),
         "Please select linked account.\n"},
        {add({"--code", "CR2", "--description", "Car", "--type", "Consolidated", "--lct-code",
              "LCT"}),
         "Please select linked GST Tax Code.\n"},
        {add({"--code", "CR2", "--description", "Car", "--type", "Consolidated", "--gst-code",
              "LCT", "--lct-code", "LCT"}),
         "Please select linked GST Tax Code.\n"},
        {add({"--code", "CR2", "--description", "Car", "--type", "Consolidated", "--gst-code",
              "GST", "--lct-code", "GST"}),
         "Please select linked LCT Tax Code.\n"},
        {add({"--code", "CR2", "--description", "Car", "--type", "Consolidated", "--gst-code",
              "XYZ"}),
         "There is no tax code XYZ.\n"},
        {{"tax-code", "add", "--code", "LC2", "--description", "LCT", "--type", "LCT", "--rate",
          "33", "--account", "20", "--threshold", "lots"},
         "Give the threshold as an amount: lots\n"},
        {{"tax-code", "set", "FRE", "--code", "GST"}, "This Tax Code already exists.\n"},
        {{"tax-code", "set", "XYZ", "--rate", "5"}, "There is no tax code XYZ.\n"},
        {{"tax-code", "delete", "FRE", "--yes"}, "This Tax Code is in use.\n"},
        {{"tax-code", "delete", "N-T", "--yes"}, "This Tax Code is in use.\n"},
        {{"tax-code", "delete", "GST", "--yes"}, "This Tax Code is in use.\n"},
        {{"tax-code", "delete", "LCT", "--yes"}, "This Tax Code is in use.\n"},
        {{"tax-code", "delete", "CAR", "--no"}, "Do you want to delete Tax Code CAR? No\n", 3},
    };
    // Every case is compared with the one snapshot, so a case that wrote would also fail every
    // case after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const CommandResult r = Command(c.args);
        EXPECT_EQ(r.exit_code, c.exit_code);
        EXPECT_EQ(r.err, c.err);
        // Refusals go only to stderr.
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(test::FileBytes(path_) == before) << "the file changed";
    }
}

}  // namespace
}  // namespace quillfen

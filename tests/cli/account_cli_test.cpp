// The quillfen account command end to end: adding, changing, making a default,
// deleting, and the refusals that leave every byte of the file as it was.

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

// Runs the account subcommands against the file at path_, which the base fixture provides.
class AccountCliTest : public test::NewFileCliTest {
  protected:
    // Builds "account <subcommand> <path> <rest> --json" with path_ placed after the subcommand.
    // For example, {"list"} becomes {"account", "list", path_, "--json"}.
    CommandResult Account(std::vector<std::string> args) {
        args.insert(args.begin(), "account");
        args.insert(args.begin() + 2, path_);
        args.push_back("--json");
        return Quillfen(args);
    }
    // A failed command is reported and yields a null Json instead of parsing its output. The
    // lookups that follow then see no row rather than throwing.
    Json Ok(const std::vector<std::string>& args) {
        const CommandResult r = Account(args);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        return r.exit_code == 0 ? Json::parse(r.out) : Json();
    }
    // Scans the listed accounts for an exact Account_Number; null means no account has that
    // number.
    Json Find(const std::string& number) {
        for (const Json& row : Ok({"list"})) {
            if (row["Account_Number"] == number) return row;
        }
        return Json();
    }
};

TEST_F(AccountCliTest, AddsChangesAndMakesDefaultsThroughTheCommand) {
    // A "CR" balance is stored as a negative, so 100 CR reads back as -100. Type Loan comes back
    // as code 6, in the Liability class.
    const Json loan = Ok({"add", "--type", "Loan", "--number", "2-2300", "--name",
                          "Equipment Loan", "--book-balance", "100 CR", "--tax-balance", "2500.45"});
    EXPECT_EQ(loan["Account_Type"], 6);
    EXPECT_EQ(loan["Account_Class_Name"], "Liability");
    EXPECT_EQ(loan["Account_Balance_Book"], "-100");
    EXPECT_EQ(loan["Account_Balance_Tax"], "2500.45");
    EXPECT_EQ(loan["Account_Default"], false);

    const int64_t seq = loan["Account_Seq"].get<int64_t>();
    const Json renamed = Ok({"set", "--seq", std::to_string(seq), "--name", "Vehicle Loan"});
    EXPECT_EQ(renamed["Account_Name"], "Vehicle Loan");
    EXPECT_EQ(renamed["Account_Number"], "2-2300");

    // After the loan is made the default, 2-2100 is not the default, as the next two checks show.
    Ok({"default", "--seq", std::to_string(seq)});
    EXPECT_EQ(Find("2-2300")["Account_Default"], true);
    EXPECT_EQ(Find("2-2100")["Account_Default"], false);

    // The number xxxx is accepted twice here, while a second 1-1100 is refused below, so this
    // number escapes the duplicate check.
    Ok({"add", "--type", "1", "--number", "xxxx", "--name", "Unnumbered one"});
    Ok({"add", "--type", "1", "--number", "xxxx", "--name", "Unnumbered two"});

    const Json bank = Ok({"add", "--type", "Bank", "--number", "1-1200", "--name", "Savings"});
    // Called directly rather than through Account, so no --json is added; --yes gives the
    // confirmation.
    const CommandResult deleted =
        Quillfen({"account", "delete", path_, "--seq",
                  std::to_string(bank["Account_Seq"].get<int64_t>()), "--yes"});
    EXPECT_EQ(deleted.exit_code, 0) << deleted.err;
    EXPECT_TRUE(Find("1-1200").is_null());
}

// Every case runs against the one file and is compared with the bytes taken before the first case.
// A refusal that wrote anything would therefore fail its own case and every later one.
TEST_F(AccountCliTest, RefusalsExitTwoWithTheMessageAndChangeNoByte) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // A number of one space counts as blank. Seq 2 is refused as the default account, and 999 is a
    // key no account has.
    const Case cases[] = {
        {{"add", "--type", "Bank", "--number", "1-1100", "--name", "Dup"},
         "This Account Number already exists."},
        {{"add", "--type", "Bank", "--number", " ", "--name", "Blank"},
         "Please enter Account Number"},
        {{"add", "--type", "Bank", "--number", "1-1300", "--name", ""}, "Please enter Account Name"},
        {{"delete", "--seq", "2", "--yes"}, "Cannot delete default account"},
        {{"add", "--type", "Cash Box", "--number", "1-1300", "--name", "Box"},
         "Unknown account type: Cash Box"},
        {{"set", "--seq", "999", "--name", "Nothing"}, "There is no account with the key 999."},
    };
    const std::string before = test::FileBytes(path_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const CommandResult r = Account(c.args);
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(test::FileBytes(path_), before);
    }
}

}  // namespace
}  // namespace quillfen

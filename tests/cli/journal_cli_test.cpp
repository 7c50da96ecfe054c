// quillfen journal add: a manual journal posted in maintenance mode to accounts named
// by number; every refusal exits 2 and leaves the file byte for byte as it was.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/new_file_cli_test.h"

namespace quillfen {
namespace {

using test::CommandResult;
using test::Quillfen;

// Fixture for `journal add`; `path_` comes from the `NewFileCliTest` base and is the company file
// every case runs against.
class JournalCliTest : public test::NewFileCliTest {
  protected:
    // Puts `journal add` and the company file ahead of the caller's options, so each case lists
    // only its own flags.
    std::vector<std::string> Add(std::vector<std::string> more) {
        std::vector<std::string> args = {"journal", "add", path_};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
};

// The book amount is given with `cr`, and the tax amount with no side. The expected lines show the
// tax side posted as a debit to 1-1100. The numbers "1250.50" and "1250.5" both end up as 1250.5.
TEST_F(JournalCliTest, PostsBothSidesToTheAccountAndItsBalancingAccount) {
    const CommandResult r =
        Quillfen(Add({"--maintenance", "--account", "1-1100", "--balancing-account", "3-1100",
                      "--book", "1250.50", "cr", "--tax", "1250.5", "--json"}));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto got = nlohmann::ordered_json::parse(r.out);
    EXPECT_EQ(got["Transaction_Description"], "General Ledger Journal");
    EXPECT_EQ(got["Transaction_Date"], "2023-07-01");
    const auto line = [](int side, const char* account, double debit, double credit) {
        return nlohmann::ordered_json{{"Journal_Book_Tax", side}, {"Account", account},
                                      {"Journal_DR", debit},      {"Journal_CR", credit}};
    };
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    // Only these four fields of each output line are kept, with `Account_Number` renamed to
    // `Account`, so any other field in the output is left out of the comparison.
    for (const auto& l : got["lines"]) {
        lines.push_back({{"Journal_Book_Tax", l["Journal_Book_Tax"]},
                         {"Account", l["Account_Number"]},
                         {"Journal_DR", l["Journal_DR"]},
                         {"Journal_CR", l["Journal_CR"]}});
    }
    // The book lines (side 0) come before the tax lines (side 1). Within each side the account
    // comes before its balancing account, and each side's debits equal its credits.
    EXPECT_EQ(lines, nlohmann::ordered_json({line(0, "1-1100", 0, 1250.5),
                                             line(0, "3-1100", 1250.5, 0),
                                             line(1, "1-1100", 1250.5, 0),
                                             line(1, "3-1100", 0, 1250.5)}));
}

TEST_F(JournalCliTest, RefusalsAndNothingToPostLeaveTheFileAsItWas) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exit_code;
        std::string err;
    };
    // Every refusal exits 2 with its own message. The "both values 0" case exits 0 yet adds
    // nothing, so the byte check below covers it as well.
    const Case cases[] = {
        {"outside maintenance mode",
         {"--account", "1-1100", "--book", "10"},
         2,
         "Manual journals are added only in maintenance mode: run the command with "
         "--maintenance.\n"},
        {"an unknown account",
         {"--maintenance", "--account", "9-9999", "--book", "10"},
         2,
         "There is no account numbered 9-9999.\n"},
        {"an unknown balancing account",
         {"--maintenance", "--account", "1-1100", "--balancing-account", "9-9999", "--tax", "10"},
         2,
         "There is no account numbered 9-9999.\n"},
        {"a side that is neither dr nor cr",
         {"--maintenance", "--account", "1-1100", "--book", "10", "credit"},
         2,
         "The side of --book is dr or cr: credit\n"},
        {"a signed amount",
         {"--maintenance", "--account", "1-1100", "--tax", "-10", "cr"},
         2,
         "Give --tax as an amount without a sign and dr or cr, e.g. --tax 100 cr: -10\n"},
        {"both values 0",
         {"--maintenance", "--account", "1-1100", "--book", "0", "cr"},
         0,
         "The book and tax values are both 0: no journal was added.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bytes are taken afresh before each case, so a change made by one case cannot hide
        // behind the snapshot of another.
        const std::string before = test::FileBytes(path_);
        const CommandResult r = Quillfen(Add(c.args));
        EXPECT_EQ(r.exit_code, c.exit_code);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(test::FileBytes(path_), before);
    }
}

}  // namespace
}  // namespace quillfen

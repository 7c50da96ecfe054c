// quillfen transaction types and transaction add end to end: the transactions an asset
// allows; sales, write-offs, revaluations, freezes, tax adjustments and moves to another
// group entered as on the transaction screen, with their journal lines to the cent; the
// preview; refusals that exit 2 leaving every byte of the file alone.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/database.h"
#include "support/file_bytes.h"
#include "support/new_file_cli_test.h"
#include "support/run_command.h"

namespace quillfen {
namespace {

using test::CommandResult;
using test::Quillfen;
using Json = nlohmann::ordered_json;

// Runs quillfen transaction types and transaction add against the file at path_, with a $1,000
// desk bought on 1 August 2023 as asset 1 from SetUp. Add builds the argument list and Run parses
// the --json reply, which holds "transactions" rows and "journals" lines. Lines turns journal
// lines into short strings so that whole postings can be compared with expected lists to the cent.
// The tests cover which types an asset allows, posting each kind of transaction with its columns
// and journals, a preview that writes nothing, refusals, and a posting that fails part way. The
// refusal and preview tests compare the file's bytes before and after.
class TransactionEntryCliTest : public test::NewFileCliTest {
  protected:
    // Every test begins with asset 1. Tests that add more assets number them 2 upward in the order
    // they are added.
    void SetUp() override {
        NewFileCliTest::SetUp();
        AddAsset("Desk", "2023-08-01", "1000");
    }
    // Group names are given by name; the default is the group the desk belongs to. A failed add
    // stops the test, since later steps depend on the asset's number.
    void AddAsset(const std::string& name, const std::string& purchased, const std::string& cost,
                  const std::string& group = "Office Equipment") {
        const CommandResult r = Quillfen(
            {"asset", "add", path_, "--group", group, "--set", "Asset_Description=" + name, "--set",
             "Asset_Date_Purchased=" + purchased, "--set", "Asset_Cost_Displayed=" + cost});
        ASSERT_EQ(r.exit_code, 0) << r.err;
    }
    // A non-zero exit records a failure and returns a null Json instead of parsing the error text.
    Json Run(std::vector<std::string> args) {
        args.push_back("--json");
        const CommandResult r = Quillfen(args);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        return r.exit_code == 0 ? Json::parse(r.out) : Json();
    }
    // Puts "transaction add" and the path first, so callers pass only the options.
    Json Add(std::vector<std::string> args) {
        args.insert(args.begin(), {"transaction", "add", path_});
        return Run(args);
    }
};

// "B3 1-1100 1100.00/0.00": side, order, account number, debit / credit.
std::vector<std::string> Lines(const Json& journals) {
    // Journal_Book_Tax 0 prints as B and anything else as T. Heading lines have an empty account
    // number, which leaves two spaces, as in "B0  0.00/0.00". Amounts print with two decimals, so
    // 201.0899 would read 201.09.
    std::vector<std::string> lines;
    for (const Json& line : journals) {
        lines.push_back(fmt::format("{}{} {} {:.2f}/{:.2f}", line["Journal_Book_Tax"] == 0 ? 'B' : 'T',
                                    line["Journal_Order"].get<int>(),
                                    line["Account_Number"].get<std::string>(),
                                    line["Journal_DR"].get<double>(),
                                    line["Journal_CR"].get<double>()));
    }
    return lines;
}

// A sale of a $1,000 desk bought on 1 August 2023 (Diminishing Value at 40 %, no GST on
// the purchase) on 31 January 2024 for $1,000 plus $100 GST: 184 of the year's 366 days
// of depreciation, $201.09, leave $798.91, so a gain of $201.09 on both sides.
const std::vector<std::string> kSaleLines = {
    "B0  0.00/0.00",          "B1 1-2200 0.00/201.09",  "B2 6-1100 201.09/0.00",
    "B3 1-1100 1100.00/0.00", "B4 1-2100 0.00/1000.00", "B5 1-2200 201.09/0.00",
    "B6 1-3100 0.00/100.00",  "B7 8-1100 0.00/201.09",  "T0  0.00/0.00",
    "T1 1-2200 0.00/201.09",  "T2 6-1100 201.09/0.00",  "T4 1-1100 1100.00/0.00",
    "T5 1-2100 0.00/1000.00", "T6 1-2200 201.09/0.00",  "T7 8-1100 0.00/201.09",
    "T12 1-3100 0.00/100.00",
};

// The codes are compared in the order the command lists them, not sorted. Passing --date within
// the year must give the same list as no date.
TEST_F(TransactionEntryCliTest, TypesListsWhatTheAssetAllows) {
    const Json types = Run({"transaction", "types", path_, "--asset", "1"});
    std::vector<int> codes;
    for (const Json& type : types) codes.push_back(type["Transaction_Type"]);
    EXPECT_EQ(codes, (std::vector<int>{3, 4, 6, 7, 26, 20, 24, 41}));
    EXPECT_EQ(types[0]["Name"], "Voluntary Disposal of Asset");

    const CommandResult text = Quillfen({"transaction", "types", path_, "--asset", "1"});
    EXPECT_EQ(text.exit_code, 0);
    EXPECT_NE(text.out.find("Freeze Asset Depreciation"), std::string::npos);
    EXPECT_EQ(Run({"transaction", "types", path_, "--asset", "1", "--date", "2024-06-30"}), types);
}

// 2024-07-01 is refused while 2024-06-30 is accepted above, so the current year ends 30 June 2024.
// 2023-07-31 is the day before the purchase. 31/02/2024 has the right shape but no such day.
TEST_F(TransactionEntryCliTest, TypesRefusalsExit2AndChangeNothing) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"--asset", "9"}, "There is no asset with the ID 9.\n"},
        {{"--asset", "1", "--date", "2024-07-01"},
         "The date must be within the current Financial Year.\n"},
        {{"--asset", "1", "--date", "2023-07-31"},
         "The transaction date cannot be earlier than the Acquisition date.\n"},
        {{"--asset", "1", "--date", "31/02/2024"},
         "Give the date as YYYY-MM-DD or dd/mm/yyyy: 31/02/2024\n"},
    };
    // One snapshot serves all cases, so a case that wrote would also fail every later comparison.
    const std::string before = test::FileBytes(path_);
    for (const Case& c : cases) {
        std::vector<std::string> args = {"transaction", "types", path_};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CommandResult r = Quillfen(args);
        EXPECT_EQ(r.exit_code, 2) << r.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(test::FileBytes(path_), before);
    }
}

// $1,100 with GST included and $1,000 with GST excluded must both store a sale of 1000 and tax of
// 100. A second desk is needed because the first is sold on the first pass.
TEST_F(TransactionEntryCliTest, SalesWithGstInclusiveOrExclusivePostTheSameJournals) {
    struct Case {
        const char* asset;
        const char* amount;
        const char* inclusive;
    };
    AddAsset("Desk 2", "2023-08-01", "1000");
    const Case cases[] = {{"1", "1100", "--inclusive"}, {"2", "1000", "--exclusive"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inclusive);
        const Json posted = Add({"--asset", c.asset, "--type", "Voluntary Disposal of Asset", "--date",
                                 "2024-01-31", "--amount", c.amount, "--tax-code", "GST",
                                 c.inclusive});
        ASSERT_EQ(posted["transactions"].size(), 1u);
        const Json& row = posted["transactions"][0];
        EXPECT_EQ(row["Transaction_Type"], 3);
        EXPECT_EQ(row["Transaction_Description"], "Voluntary Disposal of Asset");
        EXPECT_EQ(row["Transaction_Tax_Code"], "GST");
        // The flag is stored as a boolean that follows which of the two options was passed.
        EXPECT_EQ(row["Transaction_Tax_Inclusive"], c.inclusive == std::string("--inclusive"));
        EXPECT_EQ(row["Transaction_Sale_Amount"], 1000.0);
        EXPECT_EQ(row["Transaction_Tax_Amount"], 100.0);
        EXPECT_EQ(row["Transaction_Book_YTD"], 201.09);
        EXPECT_EQ(row["Transaction_Book_WDV"], 798.91);
        EXPECT_EQ(row["Transaction_Book_Gain_Loss"], 201.09);
        EXPECT_EQ(row["Transaction_Tax_WDV"], 798.91);
        EXPECT_EQ(row["Transaction_Tax_Gain_Loss"], 201.09);
        EXPECT_EQ(row["Transaction_Tax_Assessable_Gain"], 201.09);
        EXPECT_EQ(Lines(posted["journals"]), kSaleLines);
        // Sold: nothing more can be done with it.
        const CommandResult again = Quillfen({"transaction", "types", path_, "--asset", c.asset});
        EXPECT_EQ(again.exit_code, 2);
        EXPECT_EQ(again.err, "This asset has been sold.\n");
    }
}

TEST_F(TransactionEntryCliTest, WriteOffRevalueFreezeAdjustAndMoveAnAsset) {
    // row holds only the columns worth checking for each case; other columns are not compared.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> lines;
        std::map<std::string, Json> row;  // columns of the (parent) transaction row
    };
    // Assets 1 to 6: $1,000 desks bought on 1 August 2023.
    for (int n = 2; n <= 6; ++n) AddAsset("Desk " + std::to_string(n), "2023-08-01", "1000");
    // The write-off loses the whole written-down value: 0 − 798.91 = −798.91. The revaluation to
    // 900 credits 900 − 798.91 = 101.09. The freeze on 31 December covers 153 days: 1000 × 40 % ×
    // 153 / 366 = 167.21, leaving 832.79. The unfreeze on asset 4 depends on the freeze before it
    // and posts only headings. The adjustment gives no date and takes the purchase date. The group
    // move posts two sets of lines, each with its own headings.
    const Case cases[] = {
        {"write-off, retained",
         {"--asset", "2", "--type", "Write Off Asset", "--date", "2024-01-31", "--retain"},
         {"B0  0.00/0.00", "B1 1-2200 0.00/201.09", "B2 6-1100 201.09/0.00",
          "B3 1-2100 0.00/1000.00", "B4 1-2200 201.09/0.00", "B5 9-1100 798.91/0.00",
          "T0  0.00/0.00", "T1 1-2200 0.00/201.09", "T2 6-1100 201.09/0.00",
          "T4 1-2100 0.00/1000.00", "T5 1-2200 201.09/0.00", "T6 9-1100 798.91/0.00"},
         {{"Transaction_Type", 6},
          {"Transaction_Retain", true},
          {"Transaction_Book_Gain_Loss", -798.91},
          {"Transaction_Tax_Gain_Loss", -798.91},
          {"Transaction_Tax_Assessable_Gain", -798.91}}},
        {"revaluation above the written-down value: book only",
         {"--asset", "3", "--type", "7", "--date", "2024-01-31", "--amount", "900", "--note",
          "Valuer's report"},
         {"B0  0.00/0.00", "B1 1-2200 0.00/201.09", "B2 6-1100 201.09/0.00",
          "B3 3-1300 0.00/101.09", "B4 1-2200 101.09/0.00"},
         {{"Transaction_Type", 7},
          {"Transaction_Description", "Valuer's report"},
          {"Transaction_Revalue", 900.0}}},
        {"freeze at the end of December",
         {"--asset", "4", "--type", "Freeze Asset Depreciation", "--date", "2023-12-31"},
         {"B0  0.00/0.00", "B1 1-2200 0.00/167.21", "B2 6-1100 167.21/0.00", "T0  0.00/0.00",
          "T1 1-2200 0.00/167.21", "T2 6-1100 167.21/0.00"},
         {{"Transaction_Type", 26}, {"Transaction_Tax_WDV", 832.79}}},
        {"unfreeze: nothing depreciated while frozen",
         {"--asset", "4", "--type", "Un-Freeze Asset Depreciation", "--date", "2024-03-31"},
         {"B0  0.00/0.00", "T0  0.00/0.00"},
         {{"Transaction_Type", 27}, {"Transaction_Tax_WDV", 832.79}}},
        {"tax adjustment on its fixed date",
         {"--asset", "5", "--type", "Adjustment Transaction", "--amount", "250"},
         {"B0  0.00/0.00", "T0  0.00/0.00", "T1 3-1300 0.00/250.00", "T2 1-2200 250.00/0.00"},
         {{"Transaction_Type", 24},
          {"Transaction_Date", "2023-08-01"},
          {"Transaction_Tax_Adjustment", 250.0}}},
        {"move to another group: removal and move",
         {"--asset", "6", "--type", "Change Asset Group", "--date", "2024-01-31", "--to-group",
          "Plant and Equipment"},
         {"B0  0.00/0.00", "B1 1-2200 0.00/201.09", "B2 6-1100 201.09/0.00",
          "B3 1-2100 0.00/1000.00", "B7 1-2200 201.09/0.00", "T0  0.00/0.00",
          "T1 1-2200 0.00/201.09", "T2 6-1100 201.09/0.00", "T4 1-2100 0.00/1000.00",
          "T8 1-2200 201.09/0.00", "B0  0.00/0.00", "B5 1-2100 1000.00/0.00",
          "B8 1-2200 0.00/201.09", "T0  0.00/0.00", "T6 1-2100 1000.00/0.00",
          "T9 1-2200 0.00/201.09"},
         {{"Transaction_Type", 41},
          {"Transaction_From_Group_Seq", 1},
          {"Transaction_To_Group_Seq", 5},
          {"Transaction_Tax_WDV", 798.91}}},
    };
    // Cases run in order on one file, which is why the unfreeze can follow the freeze on asset 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json posted = Add(c.args);
        ASSERT_FALSE(posted.is_null());
        EXPECT_EQ(Lines(posted["journals"]), c.lines);
        // Only the first transaction row is checked; for the group move that is the parent.
        for (const auto& [column, value] : c.row) {
            EXPECT_EQ(posted["transactions"][0][column], value) << column;
        }
    }

    // Rows come in Asset_Seq order, so index 1 is the second desk (written off) and index 5 is the
    // sixth (moved).
    const Json asset = [&] {
        const Json rows = Run({"query", path_,
                               "SELECT Asset_Seq, Asset_Written_Off, Asset_Retain, "
                               "Asset_Last_Revalue, Asset_Adjustment_YTD, Asset_Group_Seq "
                               "FROM tblAsset ORDER BY Asset_Seq"});
        return rows;
    }();
    EXPECT_EQ(asset[1]["Asset_Written_Off"], true);
    EXPECT_EQ(asset[1]["Asset_Retain"], true);
    EXPECT_EQ(asset[2]["Asset_Last_Revalue"], 900.0);
    EXPECT_EQ(asset[4]["Asset_Adjustment_YTD"], 250.0);
    EXPECT_EQ(asset[5]["Asset_Group_Seq"], 5);

    // The group change is three rows on one date: the parent and the two halves under it.
    const Json rows = Run({"query", path_,
                           "SELECT Transaction_Type, Transaction_Date, Transaction_Parent_Seq = "
                           "(SELECT MAX(Transaction_Seq) FROM tblTransaction WHERE "
                           "Transaction_Type = 41) AS Child FROM tblTransaction "
                           "WHERE Transaction_Asset_Seq = 6 AND Transaction_Type <> 1 "
                           "ORDER BY Transaction_Seq"});
    // Type 1, the acquisition, is left out. Child compares each row's parent with the latest type
    // 41 row: 0 for the parent, 1 for the two rows under it.
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // The parent (41) is written first, then the two halves, 30 and 31, in that order.
        EXPECT_EQ(rows[i]["Transaction_Type"], (std::vector<int>{41, 30, 31})[i]);
        EXPECT_EQ(rows[i]["Transaction_Date"], "2024-01-31");
        EXPECT_EQ(rows[i]["Child"], i == 0 ? 0 : 1);
    }
    // An asset moved once is not offered another move.
    const CommandResult again =
        Quillfen({"transaction", "add", path_, "--asset", "6", "--type", "41", "--date",
                  "2024-02-01", "--to-group", "Office Equipment"});
    // The refusal repeats the type exactly as typed, here "41".
    EXPECT_EQ(again.exit_code, 2);
    EXPECT_EQ(again.err, "This asset does not allow the transaction \"41\".\n");
}

// A preview must return journals while the file keeps every byte.
TEST_F(TransactionEntryCliTest, PreviewShowsTheJournalsAndWritesNothing) {
    const std::string before = test::FileBytes(path_);
    const Json preview = Add({"--asset", "1", "--type", "3", "--date", "2024-01-31", "--amount",
                              "1100", "--tax-code", "GST", "--inclusive", "--preview"});
    EXPECT_EQ(test::FileBytes(path_), before);
    EXPECT_EQ(preview["preview"], true);
    // The preview has no heading lines; otherwise it is what posting writes.
    std::vector<std::string> posted_without_headings;
    for (const std::string& line : kSaleLines) {
        // This keeps lines unless they are "B0" or "T0" headings. In "T12 1-3100", the space is at
        // index 3, so it is kept. In "B1 ...", the second character is not '0', so it is kept too.
        if (line.find(' ') != 2 || line[1] != '0') posted_without_headings.push_back(line);
    }
    EXPECT_EQ(Lines(preview["journals"]), posted_without_headings);

    const Json group_preview = Add({"--asset", "1", "--type", "41", "--date", "2024-01-31",
                                    "--to-group", "Plant and Equipment", "--preview"});
    EXPECT_EQ(test::FileBytes(path_), before);
    // The posted move has 16 lines, 4 of them headings, so the preview has 12.
    EXPECT_EQ(group_preview["journals"].size(), 12u);
}

// Each case fails on the first check it reaches. The type 20 case for −1000 gives no date, yet it
// gets the value message, so that check comes before the date check. −1000 on a $1,000 asset would
// leave the value at 0. CAR exists but is not a GST code.
TEST_F(TransactionEntryCliTest, ScreenRefusalsExit2AndChangeNothing) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"--asset", "9", "--type", "3"}, "There is no asset with the ID 9.\n"},
        {{"--asset", "1", "--type", "Sale"}, "This asset does not allow the transaction \"Sale\".\n"},
        {{"--asset", "1", "--type", "3"}, "Please enter the Transaction Date.\n"},
        {{"--asset", "1", "--type", "3", "--date", "2024-01-31"},
         "Transaction amount must have a value.\n"},
        {{"--asset", "1", "--type", "3", "--date", "2024-07-01", "--amount", "5"},
         "Transaction Date cannot be outside current financial year.\n"},
        {{"--asset", "1", "--type", "3", "--date", "2024-01-31", "--amount", "-5"},
         "Transaction amount cannot have negative value.\n"},
        {{"--asset", "1", "--type", "3", "--date", "2024-01-31", "--amount", "5", "--tax-code",
          "CAR"},
         "There is no GST tax code CAR.\n"},
        {{"--asset", "1", "--type", "20", "--amount", "-1000"},
         "The adjusment amount entered would leave the asset value at or less than 0, please "
         "correct the adjustment amount.\nTo dispose of the assets value, use a disposal or "
         "write-off transaction.\n"},
        {{"--asset", "1", "--type", "20", "--date", "2024-01-31", "--amount", "5"},
         "The date of this transaction is fixed at 01/08/2023.\n"},
        {{"--asset", "1", "--type", "41", "--date", "2024-01-31"}, "Select Asset Group.\n"},
        {{"--asset", "1", "--type", "3", "--date", "2024-01-31", "--amount", "abc"},
         "Give the amount as a number: abc\n"},
    };
    const std::string before = test::FileBytes(path_);
    for (const Case& c : cases) {
        std::vector<std::string> args = {"transaction", "add", path_};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(::testing::PrintToString(args));
        const CommandResult r = Quillfen(args);
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(test::FileBytes(path_), before);
    }
}

// The trigger aborts the first insert into tblHistory. So the posting fails after some of its
// writes, and the file must still match byte for byte.
TEST_F(TransactionEntryCliTest, AFailureWhilePostingLeavesTheFileAsItWas) {
    {
        sql::Database db;
        sql::OpenOptions options;
        options.exclusive = false;
        db.Open(path_, options);
        db.Execute(
            "CREATE TRIGGER fail_history BEFORE INSERT ON tblHistory "
            "BEGIN SELECT RAISE(ABORT, 'history refused'); END");
    }
    const std::string before = test::FileBytes(path_);
    const CommandResult r =
        Quillfen({"transaction", "add", path_, "--asset", "1", "--type", "3", "--date",
                  "2024-01-31", "--amount", "1100", "--tax-code", "GST", "--inclusive"});
    EXPECT_EQ(r.exit_code, 2);
    // rfind with a start of 0 checks only that stderr begins with this text; the database's own
    // message may follow.
    EXPECT_EQ(r.err.rfind("There was an error saving this transaction\nTransaction was not "
                          "registered.",
                          0),
              0u)
        << r.err;
    EXPECT_EQ(test::FileBytes(path_), before);
}

}  // namespace
}  // namespace quillfen

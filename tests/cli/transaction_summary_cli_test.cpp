// quillfen transaction summary end to end: the list by kind, asset and dates with each
// transaction's value, one transaction's summary with its figures to the cent, and the
// refusals, none of which changes a byte of the file.

#include <gtest/gtest.h>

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

// Each test gets a fresh company file from NewFileCliTest with two assets and two transactions
// already in it, so every listing below also holds an acquisition row for each asset, dated on its
// purchase date and valued at its cost.
class TransactionSummaryCliTest : public test::NewFileCliTest {
  protected:
    // The base SetUp runs first because it provides path_, which every command below names.
    void SetUp() override {
        NewFileCliTest::SetUp();
        // The desk is added first and the chair second, and the expected rows show them as IDs 1
        // and 2; the --asset arguments below rely on that.
        AddAsset("Desk", "2023-08-01", "1000");
        AddAsset("Chair", "2023-09-01", "500");
        // The desk sold for $1,000 plus $100 GST; the chair revalued.
        Run({"transaction", "add", path_, "--asset", "1", "--type", "3", "--date", "2024-01-31",
             "--amount", "1100", "--tax-code", "GST", "--inclusive"});
        // Type 7 with no tax code makes the chair's revaluation carry no tax, which the summary
        // test later checks through tax_journals and tax_note.
        Run({"transaction", "add", path_, "--asset", "2", "--type", "7", "--date", "2024-02-15",
             "--amount", "450.25"});
    }
    // An ASSERT failure here returns only from this helper, so SetUp carries on and the test then
    // fails at its own checks.
    void AddAsset(const std::string& name, const std::string& purchased, const std::string& cost) {
        const CommandResult r = Quillfen(
            {"asset", "add", path_, "--group", "Office Equipment", "--set",
             "Asset_Description=" + name, "--set", "Asset_Date_Purchased=" + purchased, "--set",
             "Asset_Cost_Displayed=" + cost});
        ASSERT_EQ(r.exit_code, 0) << r.err;
    }
    // Appends --json itself. A nonzero exit records a failure but lets the test go on, and the
    // null Json returned makes any loop over it run zero times.
    Json Run(std::vector<std::string> args) {
        args.push_back("--json");
        const CommandResult r = Quillfen(args);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        return r.exit_code == 0 ? Json::parse(r.out) : Json();
    }
    // "date ID type value" of each listed row.
    std::vector<std::string> Listed(std::vector<std::string> filters) {
        // The command words are put in front, so callers pass only their filters, and an empty
        // filter list asks for every transaction.
        filters.insert(filters.begin(), {"transaction", "summary", path_});
        std::vector<std::string> out;
        for (const Json& row : Run(filters)) {
            char value[32];
            // Two decimals make 1100 read "1100.00" and 450.25 read "450.25", so rows compare as
            // text rather than as doubles.
            std::snprintf(value, sizeof value, "%.2f", row["TransactionValue"].get<double>());
            out.push_back(row["Date"].get<std::string>() + " " + row["ID"].get<std::string>() + " " +
                          row["TransactionType"].get<std::string>() + " " + value);
        }
        return out;
    }
    // Finds a transaction's Transaction_Seq, which --transaction needs and which is not the asset
    // ID, by matching the type caption in the full list. Only 3 maps to the disposal caption and
    // any other type maps to the revaluation one; 0 comes back when nothing matches.
    int64_t SeqOfType(int type) {
        for (const Json& row : Run({"transaction", "summary", path_})) {
            if (row["TransactionType"] == (type == 3 ? "Voluntary Disposal of Asset" : "Revalue Asset")) {
                return row["Transaction_Seq"].get<int64_t>();
            }
        }
        return 0;
    }
};

// The seven cases run against the same four rows, and each compares the whole list, so a stray or
// missing row fails the case.
TEST_F(TransactionSummaryCliTest, ListsByKindAssetAndDates) {
    const std::string desk = "2023-08-01 1 Asset Acquisition 1000.00";
    const std::string chair = "2023-09-01 2 Asset Acquisition 500.00";
    const std::string sale = "2024-01-31 1 Voluntary Disposal of Asset 1100.00";
    const std::string revalue = "2024-02-15 2 Revalue Asset 450.25";
    struct Case {
        std::vector<std::string> filters;
        std::vector<std::string> rows;
    };
    // Rows come in date order. A padded ID such as 0000000002 finds asset 2. --date-from is
    // inclusive, so the sale on 2024-01-31 is kept, and --to takes 15/02/2024 as well as the ISO
    // form. --to 2024-01-30 stops one day before the sale and leaves only the two acquisitions. A
    // kind with no transactions gives an empty list, not an error.
    const std::vector<Case> cases = {
        {{}, {desk, chair, sale, revalue}},
        {{"--transactions", "Asset Disposals"}, {sale}},
        {{"--transactions", "Asset Revaluations", "--asset-id", "0000000002"}, {revalue}},
        {{"--asset-id", "2"}, {chair, revalue}},
        {{"--date-from", "2024-01-31", "--to", "15/02/2024"}, {sale, revalue}},
        {{"--to", "2024-01-30"}, {desk, chair}},
        {{"--transactions", "Asset Write-Offs"}, {}},
    };
    // The trace names the filters, so a failing case says which one it is.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.filters));
        EXPECT_EQ(Listed(c.filters), c.rows);
    }
    // Without --json the same filter prints a table, which is checked only for its value column
    // heading and the type caption.
    const CommandResult text = Quillfen({"transaction", "summary", path_, "--transactions",
                                         "Asset Disposals"});
    ASSERT_EQ(text.exit_code, 0) << text.err;
    EXPECT_NE(text.out.find("Transaction Value"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Voluntary Disposal of Asset"), std::string::npos) << text.out;
}

TEST_F(TransactionSummaryCliTest, ShowsOneTransactionsSummaryToTheCent) {
    // The sale was entered at $1,100 including GST, so TotalInclusive keeps 1100 while the shown
    // amount is the ex-tax $1,000.
    const Json s = Run({"transaction", "summary", path_, "--transaction",
                        std::to_string(SeqOfType(3))});
    EXPECT_EQ(s["fields"]["ID"], "1");
    EXPECT_EQ(s["fields"]["TransactionType"], "Voluntary Disposal of Asset");
    EXPECT_EQ(s["fields"]["TaxInclusive"], "Tax Inclusive");
    EXPECT_DOUBLE_EQ(s["fields"]["TotalInclusive"].get<double>(), 1100.0);
    EXPECT_EQ(s["shown"]["amount_caption"], "Sale Amount:");
    EXPECT_DOUBLE_EQ(s["shown"]["amount"].get<double>(), 1000.0);
    EXPECT_EQ(s["shown"]["tax_panel"], true);
    // 184 of the year's 366 days at 40 % leave $798.91: a gain of $201.09 on both sides.
    std::vector<std::string> book;
    for (const Json& f : s["shown"]["book"]) {
        char value[32];
        std::snprintf(value, sizeof value, "%.2f", f["value"].get<double>());
        book.push_back(f["caption"].get<std::string>() + " " + value);
    }
    EXPECT_EQ(book, (std::vector<std::string>{"Written Down Value: 798.91", "Sale Amount: 1000.00",
                                              "Gain / Loss: 201.09"}));
    // The stored tax is 1100 less 1100 / 1.1, that is 100, the GST part of the inclusive amount.
    EXPECT_DOUBLE_EQ(s["columns"]["Transaction_Tax_Amount"].get<double>(), 100.0);

    // The revaluation had no tax code, so its summary offers no tax journals and gives a note
    // instead.
    const Json revalue = Run({"transaction", "summary", path_, "--transaction",
                              std::to_string(SeqOfType(7))});
    EXPECT_EQ(revalue["shown"]["amount_caption"], "New Asset Value:");
    EXPECT_EQ(revalue["shown"]["tax_journals"], false);
    EXPECT_EQ(revalue["shown"]["tax_note"], "No tax transaction is created for asset revaluation");

    const CommandResult text = Quillfen({"transaction", "summary", path_, "--transaction",
                                         std::to_string(SeqOfType(3))});
    ASSERT_EQ(text.exit_code, 0) << text.err;
    EXPECT_NE(text.out.find("Sale Amount: 1000"), std::string::npos) << text.out;
    // The newline after Tax Inclusive shows that the caption ends its line in the text output.
    EXPECT_NE(text.out.find("Tax Inclusive\n"), std::string::npos) << text.out;
}

// The file's bytes must come through every refusal unchanged, including the refusal of a balancing
// charge that the summary cannot show.
TEST_F(TransactionSummaryCliTest, RefusalsExit2AndLeaveTheFileAlone) {
    {
        // A balancing charge, as the year end would leave one.
        sql::Database db;
        sql::OpenOptions options;
        options.exclusive = false;
        db.Open(path_, options);
        // Type 9 with only a date and no amount. Seq 900 is fixed so the first case can ask for
        // it, and the summary refuses it with "No details to display."
        db.Execute("INSERT INTO tblTransaction (Transaction_Seq, Transaction_Asset_Seq, "
                   "Transaction_Type, Transaction_Date) VALUES (900, 2, 9, ?)",
                   Date::FromYMD(2024, 3, 1));
    }
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // Each refusal exits with code 2 and prints exactly its message on standard error. Transaction
    // 999 and asset 9 do not exist, 30 February is not a date, and "soon" is not one either.
    const std::vector<Case> cases = {
        {{"--transaction", "900"}, "No details to display.\n"},
        {{"--transaction", "999"}, "There is no transaction with the number 999.\n"},
        {{"--asset-id", "9"}, "There is no asset with the ID 9.\n"},
        {{"--date-from", "2024-02-30"},
         "The date given with --date-from is not a valid date: 2024-02-30\n"},
        {{"--to", "soon"}, "The date given with --to is not a valid date: soon\n"},
    };
    // The bytes are taken after the balancing charge is written, so each case is checked against
    // the file as the refusals see it.
    const std::string before = test::FileBytes(path_);
    for (const Case& c : cases) {
        std::vector<std::string> args = {"transaction", "summary", path_};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(::testing::PrintToString(args));
        const CommandResult r = Quillfen(args);
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(test::FileBytes(path_), before);
    }
    // An unknown kind, or a summary with list filters, is a bad argument.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--transactions", "Sales"},
          std::vector<std::string>{"--transaction", "1", "--asset-id", "1"}}) {
        // Only the exit code is checked for these two.
        std::vector<std::string> full = {"transaction", "summary", path_};
        full.insert(full.end(), args.begin(), args.end());
        EXPECT_EQ(Quillfen(full).exit_code, 2) << ::testing::PrintToString(args);
    }
    // A last comparison covers the two bad-argument runs, which the loop above does not check
    // against the bytes.
    EXPECT_EQ(test::FileBytes(path_), before);
}

}  // namespace
}  // namespace quillfen

// quillfen transaction list|delete and journals on a file with a posted disposal: the
// list, the journal list's headings and lines, the question, the refusals (exit 2, the
// file unchanged) and the deletion.

#include <nlohmann/json.hpp>

#include "support/file_bytes.h"
#include "support/new_file_cli_test.h"
#include "support/recording_prompter.h"
#include "transactions/transaction.h"
#include "transactions/transaction_types.h"

namespace quillfen::test {
namespace {

// Checks transaction list, transaction delete and journals on a file where the asset with ID 7 (a
// $1,000 desk bought on 1 August 2023 with tax code GST) is added in SetUp. Sell posts its sale
// directly through the library's CompanyFile and TTransaction, not through the CLI, and closes the
// file before any command runs. The tests read the sale back, decline and then accept its
// deletion, check refusals against the file's bytes, and make a trigger fail each posting part
// way.
class PostedTransactionCliTest : public NewFileCliTest {
  protected:
    void SetUp() override {
        NewFileCliTest::SetUp();
        ASSERT_EQ(Quillfen({"asset", "add", path_, "--group", "Office Equipment", "--tax-code",
                            "GST", "--set", "Asset_ID=7", "--set", "Asset_Description=Desk",
                            "--set", "Asset_Date_Purchased=2023-08-01", "--set",
                            "Asset_Cost_Displayed=1000"})
                      .exit_code,
                  0);
    }

    // Sells asset 7 on 31 January 2024 for $1,100 including $100 GST.
    int64_t Sell() {
        // The prompter is passed to CompanyFile, which needs one. The transaction is filled in
        // field by field as the entry screen would fill it.
        RecordingPrompter prompter;
        CompanyFile file(prompter);
        EXPECT_TRUE(file.OpenFile(path_));
        TTransaction t(file);
        const int64_t asset = file.LookupInteger("SELECT Asset_Seq FROM tblAsset WHERE Asset_ID = '7'");
        // The asset and its default and group accounts must be loaded before the amounts, since
        // saving posts to those accounts.
        EXPECT_TRUE(t.fAsset.LoadFromFileForTransaction(asset, true));
        t.Slots().LoadDefaultAccounts(file.Db());
        t.Slots().LoadGroupAccounts(file.Db(), t.fAsset.fAsset_Group_Seq);
        t.fTransactionType = kTranVoluntaryDisposal;
        t.fTransactionDate = Date::FromYMD(2024, 1, 31);
        // Depreciation up to the sale date is worked out first, because the gain lines below read
        // the written-down values it sets.
        t.fAsset.CalcBookYTD(t.fTransactionDate);
        t.fAsset.CalcTaxYTD(t.fTransactionDate);
        t.fTransactionAmount = Money::FromDollars(1000);
        t.fTransactionTaxAmount = Money::FromDollars(100);
        t.fAdjustedSaleAmount = t.fTransactionAmount;
        // 1000 less the written-down value; with the 201.09 of depreciation shown elsewhere, 1000
        // − 798.91 = 201.09.
        t.fBookGainLoss = t.fTransactionAmount - t.fAsset.fAsset_Book_WDV;
        t.fTaxGainLoss = t.fTransactionAmount - t.fAsset.fAsset_Tax_WDV;
        t.fAssessableGain = t.fTaxGainLoss;
        EXPECT_TRUE(t.fnSaveToFile());
        // The file is closed before any CLI process opens it.
        file.Close();
        return t.fTransaction_Seq;
    }
};

// The list, the journals and then deletion of the latest transaction, in that order.
TEST_F(PostedTransactionCliTest, ListJournalsAndDeleteTheLatestTransaction) {
    const int64_t seq = Sell();

    const CommandResult list = Quillfen({"transaction", "list", path_, "--asset", "7", "--json"});
    ASSERT_EQ(list.exit_code, 0) << list.err;
    // The asset's acquisition, then the sale.
    const auto rows = nlohmann::json::parse(list.out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["Transaction_Type"], 1);
    EXPECT_EQ(rows[1]["Transaction_Seq"], seq);
    // The ID "7" is shown padded to ten digits.
    EXPECT_EQ(rows[1]["Asset_ID"], "0000000007");
    EXPECT_EQ(rows[1]["Transaction_Type"], 3);
    EXPECT_EQ(rows[1]["Transaction_Description"], "Voluntary Disposal of Asset");
    EXPECT_EQ(rows[1]["Transaction_Date"], "2024-01-31");

    const CommandResult journals =
        Quillfen({"journals", path_, "--asset", "7", "--side", "tax", "--json"});
    ASSERT_EQ(journals.exit_code, 0) << journals.err;
    // The sale's heading and lines.
    nlohmann::json lines = nlohmann::json::array();
    for (const auto& line : nlohmann::json::parse(journals.out)) {
        if (line["Transaction_Seq"] == seq) lines.push_back(line);
    }
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0]["heading"], true);
    EXPECT_EQ(lines[0]["Asset_ID"], "0000000007");
    EXPECT_EQ(lines[0]["Transaction_Description"], "Voluntary Disposal of Asset");
    EXPECT_EQ(lines[0]["Transaction_Date"], "2024-01-31");
    double debits = 0;
    double credits = 0;
    bool bank = false;
    // Index 0 is the heading; every later line must be a tax-side line, and the lines must
    // balance.
    for (size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["heading"], false);
        EXPECT_EQ(lines[i]["Journal_Book_Tax"], 1);
        debits += lines[i]["Journal_DR"].get<double>();
        credits += lines[i]["Journal_CR"].get<double>();
        if (lines[i]["Account_Number"] == "1-1100") {
            bank = true;
            EXPECT_EQ(lines[i]["Journal_DR"].get<double>(), 1100.0);
            EXPECT_EQ(lines[i]["Journal_Date"], "2024-01-31");  // starts a group
        }
    }
    EXPECT_TRUE(bank);
    EXPECT_NEAR(debits, credits, 1e-9);
    EXPECT_EQ(Quillfen({"journals", path_, "--side", "book", "--json"}).exit_code, 0);

    const std::string before = FileBytes(path_);
    // The declined question exits 3 and writes nothing.
    const CommandResult declined = Quillfen({"transaction", "delete", path_, "--asset", "7", "--no"});
    EXPECT_EQ(declined.exit_code, 3);
    EXPECT_EQ(FileBytes(path_), before);

    const CommandResult deleted =
        Quillfen({"transaction", "delete", path_, "--asset", "7", "--yes", "--json"});
    ASSERT_EQ(deleted.exit_code, 0) << deleted.err;
    EXPECT_EQ(nlohmann::json::parse(deleted.out)["deleted"], seq);
    // The plain-text list no longer shows the sale, and no journal line refers to its sequence
    // number.
    EXPECT_EQ(Quillfen({"transaction", "list", path_}).out.find("Voluntary"), std::string::npos);
    for (const auto& line : nlohmann::json::parse(Quillfen({"journals", path_, "--json"}).out)) {
        EXPECT_NE(line["Transaction_Seq"], seq);
    }
}

// A plain acquisition row dated after the sale makes it the latest transaction, so delete reaches
// it and refuses.
TEST_F(PostedTransactionCliTest, RefusalsExitTwoAndLeaveTheFileAsItWas) {
    Sell();
    // An older transaction of the year that cannot be undone: an acquisition after the sale.
    {
        RecordingPrompter prompter;
        CompanyFile file(prompter);
        ASSERT_TRUE(file.OpenFile(path_));
        file.Db().Execute(
            "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, "
            "Transaction_Date) SELECT Asset_Seq, 1, ? FROM tblAsset WHERE Asset_ID = '7'",
            Date::FromYMD(2024, 2, 1));
        file.Close();
    }
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"transaction", "delete", path_, "--asset", "7", "--yes"},
         "Cannot delete Asset Aquisitions."},
        {{"transaction", "delete", path_, "--asset", "8", "--yes"},
         "There is no asset with the ID 8."},
        {{"transaction", "list", path_, "--asset", "8"}, "There is no asset with the ID 8."},
        {{"journals", path_, "--asset", "8"}, "There is no asset with the ID 8."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        // A fresh snapshot for each case, since each command runs on the file as the previous case
        // left it.
        const std::string before = FileBytes(path_);
        const CommandResult result = Quillfen(c.args);
        EXPECT_EQ(result.exit_code, 2);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(FileBytes(path_), before);
    }
}

}  // namespace
}  // namespace quillfen::test

namespace quillfen::test {
namespace {

// The trigger aborts every insert into tblHistory. No sale has been posted here, so each entry is
// tried on the same unsold asset.
TEST_F(PostedTransactionCliTest, APostingThatFailsPartWayExitsTwoAndLeavesTheFileAsItWas) {
    {
        RecordingPrompter prompter;
        CompanyFile file(prompter);
        ASSERT_TRUE(file.OpenFile(path_));
        file.Db().ExecuteScript(
            "CREATE TRIGGER trgRefuseHistory BEFORE INSERT ON tblHistory "
            "BEGIN SELECT RAISE(ABORT, 'history is closed'); END");
        file.Close();
    }
    const std::vector<std::vector<std::string>> entries = {
        {"--type", "Voluntary Disposal of Asset", "--date", "2024-01-31", "--amount", "1100",
         "--tax-code", "GST", "--inclusive"},
        {"--type", "Write Off Asset", "--date", "2024-01-31"},
        {"--type", "Change Asset Group", "--date", "2024-01-31", "--to-group", "Motor Vehicles"},
    };
    for (const auto& entry : entries) {
        // entry[1] is the type, which names the case.
        SCOPED_TRACE(entry[1]);
        const std::string before = FileBytes(path_);
        std::vector<std::string> args = {"transaction", "add", path_, "--asset", "7"};
        args.insert(args.end(), entry.begin(), entry.end());
        const CommandResult result = Quillfen(args);
        EXPECT_EQ(result.exit_code, 2) << result.out;
        EXPECT_NE(result.err.find("Transaction was not registered."), std::string::npos)
            << result.err;
        EXPECT_EQ(FileBytes(path_), before);
    }
}

}  // namespace
}  // namespace quillfen::test

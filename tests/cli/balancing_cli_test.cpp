// quillfen balancing list|allocate|settle and the offset of "transaction add": a
// disposal posted with its allocation, the charge it leaves pending, settling it, the
// read-only allocation, and refusals that leave the file as it was.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "data/company_file.h"
#include "support/file_bytes.h"
#include "support/new_file_cli_test.h"
#include "support/recording_prompter.h"

namespace quillfen::test {
namespace {

class BalancingCliTest : public NewFileCliTest {
  protected:
    // Every test starts with three Office Equipment assets with IDs 7, 8 and 9. Asset 7 is the one
    // disposed of, and 8 and 9 receive its offset.
    void SetUp() override {
        NewFileCliTest::SetUp();
        AddAsset("7", "Press", "2023-07-10", "12000");
        AddAsset("8", "Lathe", "2023-09-01", "3000");
        AddAsset("9", "Drill", "2023-10-01", "2000");
    }

    // Adds one asset through the command line, setting its ID, description, purchase date and
    // cost. The cost also limits how much of a balancing charge the asset can take, as the refusal
    // of 3000.01 for the lathe costing 3000 shows.
    void AddAsset(const std::string& id, const std::string& name, const std::string& purchased,
                  const std::string& cost) {
        const CommandResult r = Quillfen(
            {"asset", "add", path_, "--group", "Office Equipment", "--tax-code", "GST", "--set",
             "Asset_ID=" + id, "--set", "Asset_Description=" + name, "--set",
             "Asset_Date_Purchased=" + purchased, "--set", "Asset_Cost_Displayed=" + cost});
        ASSERT_EQ(r.exit_code, 0) << r.err;
    }

    // Asset 7 sold on 31 January 2024 for $20,000 with 2,500 offset against asset 8 and
    // 1,500 against asset 9; its assessable gain.
    double DisposeWithOffset() {
        // The allocations 8=2500 and 9=1500 are posted together with the disposal in a single
        // command.
        const CommandResult r =
            Quillfen({"transaction", "add", path_, "--asset", "7", "--type", "4", "--date",
                      "2024-01-31", "--amount", "20000", "--allocate", "8=2500", "--allocate",
                      "9=1500", "--json"});
        EXPECT_EQ(r.exit_code, 0) << r.err;
        // On failure the output is not JSON, so the method returns before parsing. The caller then
        // goes on with a gain of 0 and its own checks fail.
        if (r.exit_code != 0) return 0;
        const auto doc = nlohmann::json::parse(r.out);
        // This year's relief is the sum of the allocations: 2500 + 1500 = 4000.
        EXPECT_EQ(doc["transactions"][0]["Transaction_Tax_This_Year_Relief"], 4000);
        return doc["transactions"][0]["Transaction_Tax_Assessable_Gain"].get<double>();
    }

    nlohmann::json List() {
        // Returns only the charges array of the listing, so an empty result means nothing is
        // pending.
        const CommandResult r = Quillfen({"balancing", "list", path_, "--json"});
        EXPECT_EQ(r.exit_code, 0) << r.err;
        return nlohmann::json::parse(r.out)["charges"];
    }
};

TEST_F(BalancingCliTest, ADisposalsOffsetIsPendingUntilSettled) {
    const double gain = DisposeWithOffset();
    // The gain must exceed the 4000 already offset, or no charge would be left pending.
    ASSERT_GT(gain, 4000);
    nlohmann::json charges = List();
    ASSERT_EQ(charges.size(), 1u);
    // The asset ID is shown padded with zeros to ten digits: "7" becomes "0000000007".
    EXPECT_EQ(charges[0]["Asset_ID"], "0000000007");
    EXPECT_EQ(charges[0]["Date_Sold"], "2024-01-31");
    EXPECT_EQ(charges[0]["Due_Date"], "2025-06-30");
    // What stays pending is the gain less the 4000 offset this year; a gain of 10000, for
    // instance, would leave 6000.
    EXPECT_DOUBLE_EQ(charges[0]["Balancing_Charge"].get<double>(), gain - 4000);

    // Settled with nothing offset: the whole pending amount is taxed now.
    const CommandResult settled =
        Quillfen({"balancing", "settle", path_, "--asset", "7", "--offset", "0", "--json"});
    ASSERT_EQ(settled.exit_code, 0) << settled.err;
    const auto doc = nlohmann::json::parse(settled.out);
    EXPECT_DOUBLE_EQ(doc["Assessable_Gain_After_Offset"].get<double>(), gain - 4000);
    EXPECT_EQ(doc["Transactions"].size(), 1u);
    // Nothing is carried on, so the charge is gone from the listing that follows.
    EXPECT_EQ(doc["Still_Pending"], 0);
    EXPECT_TRUE(List().empty());
}

TEST_F(BalancingCliTest, SettlingOffsetsPartAndKeepsNextYearsPartPending) {
    const double gain = DisposeWithOffset();
    // This is the amount still pending after the disposal's own offset.
    const double pending = gain - 4000;
    AddAsset("10", "Saw", "2023-11-01", "1000");
    // 1,000 to the saw (its cost, proposed), 500 left for next year, the rest taxed now.
    const std::string offset = std::to_string(1500);
    const CommandResult settled = Quillfen({"balancing", "settle", path_, "--asset", "7",
                                            "--offset", offset, "--allocate", "10", "--json"});
    ASSERT_EQ(settled.exit_code, 0) << settled.err;
    const auto doc = nlohmann::json::parse(settled.out);
    // The first row is the saw, whose proposed value is capped by its cost.
    EXPECT_EQ(doc["Rows"][0]["Charge_Value"], 1000);
    EXPECT_EQ(doc["Amount_To_Offset_Next_Year"], 500);
    // The whole 1500 comes off the gain taxed now, including the 500 carried forward.
    EXPECT_DOUBLE_EQ(doc["Assessable_Gain_After_Offset"].get<double>(), pending - 1500);
    // Two transactions come back here, against one when settling with no offset.
    EXPECT_EQ(doc["Transactions"].size(), 2u);
    EXPECT_EQ(doc["Still_Pending"], 500);
    const nlohmann::json charges = List();
    ASSERT_EQ(charges.size(), 1u);
    // The carried 500 is what the listing now shows as pending for asset 7.
    EXPECT_EQ(charges[0]["Balancing_Charge"], 500);
}

TEST_F(BalancingCliTest, RefusalsExitTwoAndLeaveTheFileAsItWas) {
    // Posting first leaves a pending charge for asset 7 and marks asset 8 as already used. The saw
    // is added afterwards so it is free to receive an allocation.
    DisposeWithOffset();
    AddAsset("10", "Saw", "2023-11-01", "1000");
    struct Case {
        std::vector<std::string> args;  // after the file
        // Holds text the error must contain, matched as a substring since the full message may
        // carry more.
        const char* told;
    };
    const Case cases[] = {
        {{"balancing", "settle", "--asset", "8"},
         "There is no pending balancing charge for asset 8."},
        {{"balancing", "settle", "--asset", "7", "--due", "2026-06-30"},
         "There is no pending balancing charge for asset 7 due on 30/06/2026."},
        {{"balancing", "settle", "--asset", "7", "--allocate", "7"},
         "Cannot allocate asset balancing charge to itself."},
        {{"balancing", "settle", "--asset", "7", "--allocate", "NOSUCH"},
         "There is no asset with the ID NOSUCH."},
        {{"balancing", "settle", "--asset", "7", "--offset", "999999"},
         "Value of the offset cannot be greater than Assessible Gain"},
        {{"balancing", "settle", "--asset", "7", "--allocate", "8=abc"},
         "Give each allocation as ASSET_ID or ASSET_ID=AMOUNT: 8=abc"},
        // Asset 8 received an offset from this involuntary disposal already.
        {{"balancing", "settle", "--asset", "7", "--allocate", "8"},
         "This Asset is already used for balancing charge."},
        {{"balancing", "allocate", "--asset", "7", "--amount", "100", "--date", "2024-01-31",
          "--allocate", "10", "--allocate", "10"},
         "This Asset is already selected."},
        // Over a year after the saw's purchase: the question, unanswered, refuses it.
        {{"balancing", "allocate", "--asset", "7", "--amount", "100", "--date", "2024-11-02",
          "--allocate", "10"},
         "outside the scope of the rule applicable.  Do you still want to continue?\n(no answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told);
        const std::string before = FileBytes(path_);
        // Rebuilds the argument list with the file path after the two command words, which is
        // where the command expects it.
        std::vector<std::string> args = {c.args[0], c.args[1], path_};
        args.insert(args.end(), c.args.begin() + 2, c.args.end());
        const CommandResult r = Quillfen(args);
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
        // The file bytes are compared after each case, so a refusal that wrote part of its change
        // would fail here.
        EXPECT_EQ(FileBytes(path_), before);
    }
}

TEST_F(BalancingCliTest, ADisposalWhoseAllocationIsRefusedIsNotPosted) {
    // The snapshot is taken before the command, so the whole disposal, not just its allocation,
    // must be missing afterwards.
    const std::string before = FileBytes(path_);
    const CommandResult r =
        Quillfen({"transaction", "add", path_, "--asset", "7", "--type", "4", "--date",
                  "2024-01-31", "--amount", "20000", "--allocate", "8=3000.01"});
    // 3000.01 is one cent more than the lathe's cost of 3000, the most it may take, so the
    // disposal is refused whole.
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("Allocated Balancing Charge to asset: Lathe cannot be greater than "
                         "Allowed Charge."),
              std::string::npos)
        << r.err;
    EXPECT_EQ(FileBytes(path_), before);
}

TEST_F(BalancingCliTest, AllocateShowsTheWindowsAllocationAndWritesNothing) {
    // Two larger assets let the 8000 charge be split between them. Their costs total 40000, the
    // Total_Allowed_Charge the output must show.
    AddAsset("20", "Kiln", "2023-08-01", "30000");
    AddAsset("21", "Mixer", "2023-08-01", "10000");
    struct Case {
        const char* name;
        bool large;
        std::vector<std::string> allocate;
        std::vector<double> charges;
        double next_year;
    };
    // Worked with an 8000 charge. In the proposed case, asset 21 takes its typed 5000 and asset 20
    // is proposed its cost capped at the 3000 left. In the typed case, 5000 + 2000 = 7000 leaves
    // 1000 for next year. In the large case, 8000 split in the ratio 30000 to 10000 gives 6000 and
    // 2000.
    const Case cases[] = {
        // A value left out is proposed: the asset's cost, capped at what is left.
        {"small business: proposed", false, {"21=5000", "20"}, {5000, 3000}, 0},
        {"small business: typed", false, {"20=5000", "21=2000"}, {5000, 2000}, 1000},
        // A large business splits by cost.
        {"large business", true, {"20", "21"}, {6000, 2000}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            RecordingPrompter prompter;
            CompanyFile file(prompter);
            ASSERT_TRUE(file.OpenFile(path_));
            file.Db().Execute("UPDATE tblSystem SET System_Business_Size = ?", c.large ? 1 : 0);
            file.Close();
        }
        // The snapshot is taken after the size change, so only writes by allocate would show as a
        // difference.
        const std::string before = FileBytes(path_);
        std::vector<std::string> args = {"balancing", "allocate", path_, "--asset", "7",
                                         "--amount", "8000", "--date", "2024-01-31", "--json"};
        for (const std::string& a : c.allocate) {
            args.push_back("--allocate");
            args.push_back(a);
        }
        const CommandResult r = Quillfen(args);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const auto doc = nlohmann::json::parse(r.out);
        // Rows follow the order of the --allocate options, so in the first case the first row is
        // asset 21.
        ASSERT_EQ(doc["Rows"].size(), 2u);
        EXPECT_EQ(doc["Rows"][0]["Charge_Value"], c.charges[0]);
        EXPECT_EQ(doc["Rows"][1]["Charge_Value"], c.charges[1]);
        EXPECT_EQ(doc["Amount_To_Offset_Next_Year"], c.next_year);
        EXPECT_EQ(doc["Total_Allowed_Charge"], 40000);
        // allocate only shows the allocation and leaves the file unchanged.
        EXPECT_EQ(FileBytes(path_), before);
    }
}

}  // namespace
}  // namespace quillfen::test

// quillfen asset add / set / show / list / delete, end to end: a motor vehicle whose
// cost is capped by the car limit is added, shown, changed and deleted.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "support/new_file_cli_test.h"
#include "support/run_command.h"

namespace quillfen {
namespace {

using test::CommandResult;
using test::Quillfen;

// Checks that the command succeeded, then parses its stdout as ordered JSON. Output that is not
// JSON makes parse throw, which fails the test.
nlohmann::ordered_json Json(const CommandResult& r) {
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return nlohmann::ordered_json::parse(r.out);
}

// Each test works on the new file at path_ from the base fixture.
class AssetCliTest : public test::NewFileCliTest {
  protected:
    // A car of 2023-24 for $88,000 including GST and luxury car tax.
    std::vector<std::string> AddCar() {
        // The purchase date is read day first, so 02/10/2023 is stored as 2023-10-02.
        return {"asset",
                "add",
                path_,
                "--group",
                "Motor Vehicles",
                "--tax-code",
                "CAR",
                "--set",
                "Asset_Description=Sedan",
                "--set",
                "Asset_Date_Purchased=02/10/2023",
                "--set",
                "Asset_Cost_Displayed=88000",
                "--set",
                "Asset_Tax_Inclusive=yes"};
    }
    // Counts assets through the query command instead of opening the file.
    int64_t AssetCount() {
        return Json(
            Quillfen({"query", path_, "SELECT COUNT(*) AS n FROM tblAsset", "--json"}))[0]["n"];
    }
};

TEST_F(AssetCliTest, MotorVehicleCappedByTheCarLimit) {
    // The luxury car question needs an answer.
    const std::string question =
        "The cost exceeds Consolidated Luxury Car threshhold\nand LCG Tax may apply.\nDo you want "
        "to accept CAR as tax code instead?";
    // With neither --yes nor --no, the question goes to stderr, the command exits 2 and no asset
    // is saved.
    const CommandResult unanswered = Quillfen(AddCar());
    EXPECT_EQ(unanswered.exit_code, 2);
    EXPECT_EQ(unanswered.err, question + "\n(no answer given: use --yes or --no)\n");
    EXPECT_EQ(AssetCount(), 0);

    std::vector<std::string> add = AddCar();
    add.push_back("--yes");
    // --yes answers the question, and the answer is echoed after it on stderr.
    const CommandResult added = Quillfen(add);
    ASSERT_EQ(added.exit_code, 0) << added.err;
    // The ID is the key padded to ten digits.
    EXPECT_EQ(added.out, "Saved asset 0000000001 (key 1)\n");
    EXPECT_EQ(added.err, question + " Yes\n");

    const nlohmann::ordered_json shown = Json(Quillfen({"asset", "show", path_, "1", "--json"}));
    const auto& asset = shown["asset"];
    const auto& derived = shown["derived"];
    EXPECT_EQ(asset["Asset_Date_Acquired"], "2023-10-02");
    EXPECT_EQ(asset["Asset_Group_Seq"], 4);
    EXPECT_EQ(asset["Asset_Tax_Inclusive"], true);
    EXPECT_EQ(asset["Asset_Cost_Displayed"], 88000);
    // (69,954.55 x 33 % + 88,000) / 1.43 without the taxes; capped at the 2023-24 car limit.
    EXPECT_EQ(asset["Asset_Cost"], 77681.82);
    EXPECT_EQ(asset["Asset_Cost_Limit"], 68108);
    // These are the taxes taken out: 88,000 - 77,681.82 = 10,318.18, which is the GST of 7,768.18
    // plus the LCT of 2,550.
    EXPECT_EQ(asset["Asset_Tax_Value"], 10318.18);
    EXPECT_EQ(asset["Asset_Book_Depreciation_Method"], 0);
    EXPECT_EQ(asset["Asset_Tax_Depreciation_Life"], 8);
    // Diminishing value over a life of 8 gives 25, twice the 12.5 that prime cost gives for the
    // same life in the next test.
    EXPECT_EQ(asset["Asset_Tax_Depreciation_Rate"], 25);
    EXPECT_EQ(derived["Formatted_Asset_ID"], "0000000001");
    EXPECT_EQ(derived["AssetTypeText"], "Detail Asset");
    EXPECT_EQ(derived["Group_Name"], "Motor Vehicles");
    EXPECT_EQ(derived["Tax_Code"], "CAR");
    EXPECT_EQ(derived["Tax_Method_Name"], "Diminishing Value");
    EXPECT_EQ(derived["Car_Limit"], 68108);
    EXPECT_EQ(derived["GST"], 7768.18);
    EXPECT_EQ(derived["LCT"], 2550);
    // The GST in the car limit: 68,108 - 61,916.36.
    EXPECT_EQ(derived["GSTRebate"], 6191.64);
    // The GST the cap leaves unclaimed: 7,768.18 - 6,191.64 = 1,576.54.
    EXPECT_EQ(derived["UnclaimableGST"], 1576.54);
    EXPECT_EQ(derived["Asset_Cost_Inclusive"], 88000);
    // The lesser of Asset_Cost, 77,681.82, and the 68,108 limit.
    EXPECT_EQ(derived["Cost_Or_Cost_Limit"], 68108);
    // Acquired on 2023-10-02, which falls in the financial year numbered 2024.
    EXPECT_EQ(derived["YearAcquired"], 2024);
    EXPECT_EQ(derived["IsFrozen"], false);
    ASSERT_EQ(derived["Tax_Lives"].size(), 1u);
    // Eight years from the acquisition date.
    EXPECT_EQ(derived["Tax_Lives"][0]["Life_To"], "2031-10-02");

    // Private use of 25 %: three quarters of the GST, still under the cap.
    const CommandResult changed =
        Quillfen({"asset", "set", path_, "1", "--set", "Asset_Private_Use=25", "--set",
                  "Asset_Serial_No=VIN-1", "--yes"});
    ASSERT_EQ(changed.exit_code, 0) << changed.err;
    // The show command also accepts the padded ID.
    const nlohmann::ordered_json after =
        Json(Quillfen({"asset", "show", path_, "0000000001", "--json"}));
    EXPECT_EQ(after["asset"]["Asset_Serial_No"], "VIN-1");
    EXPECT_EQ(after["asset"]["Asset_Private_Use"], 25);
    // 7,768.18 x 0.75 = 5,826.14, which is below the 6,191.64 cap. That leaves 7,768.18 - 5,826.14
    // = 1,942.04 unclaimable.
    EXPECT_EQ(after["derived"]["GSTRebate"], 5826.14);
    EXPECT_EQ(after["derived"]["UnclaimableGST"], 1942.04);
    // Private use does not change the stored car limit.
    EXPECT_EQ(after["asset"]["Asset_Cost_Limit"], 68108);

    // Without --json, show prints one field to a line.
    const CommandResult text = Quillfen({"asset", "show", path_, "1"});
    // The field column is as wide as the longest name, Asset_Reconcile_Direction_CustomList_1.
    const std::string rebate = "\nGSTRebate" + std::string(38 + 2 - 9, ' ') + "5826.14\n";
    EXPECT_NE(text.out.find(rebate), std::string::npos) << text.out;

    const CommandResult listed = Quillfen({"asset", "list", path_});
    // Each column is as wide as its heading or its longest value, with two spaces between columns.
    // Cost is the tax-exclusive Asset_Cost, and Header is blank for a detail asset.
    EXPECT_EQ(
        listed.out,
        "ID          Kind          Description  Header  Group           Cost      Acquired\n"
        "----------  ------------  -----------  ------  --------------  --------  ----------\n"
        "0000000001  Detail Asset  Sedan                Motor Vehicles  77681.82  2023-10-02\n");

    // Without --yes the delete is refused with exit 2, and the asset stays.
    const CommandResult unconfirmed = Quillfen({"asset", "delete", path_, "1"});
    EXPECT_EQ(unconfirmed.exit_code, 2);
    EXPECT_EQ(AssetCount(), 1);
    const CommandResult deleted = Quillfen({"asset", "delete", path_, "1", "--yes"});
    ASSERT_EQ(deleted.exit_code, 0) << deleted.err;
    EXPECT_EQ(deleted.out, "Deleted asset 0000000001\n");
    EXPECT_EQ(AssetCount(), 0);
    // With no assets left, the JSON list is an empty array.
    EXPECT_EQ(Json(Quillfen({"asset", "list", path_, "--json"})).size(), 0u);
}

TEST_F(AssetCliTest, CodesByNameAndDerivedRates) {
    const CommandResult added =
        Quillfen({"asset", "add", path_, "--group", "Office Equipment", "--set",
                  "Asset_Description=Copier", "--set", "Asset_Date_Purchased=2023-08-01", "--set",
                  "Asset_Cost_Displayed=5000", "--set", "Asset_Tax_Depreciation_Method=Prime Cost",
                  "--set", "Asset_Book_Depreciation_Calculated=Full Month", "--set",
                  "Asset_Tax_Depreciation_Life=8", "--json"});
    // With --json, add prints the saved asset.
    const nlohmann::ordered_json saved = Json(added);
    EXPECT_EQ(saved["Asset_ID"], "0000000001");
    const nlohmann::ordered_json shown = Json(Quillfen({"asset", "show", path_, "1", "--json"}));
    // Method and calculation names are stored as their codes: Prime Cost as 1 and Full Month as 3.
    EXPECT_EQ(shown["asset"]["Asset_Tax_Depreciation_Method"], 1);
    EXPECT_EQ(shown["asset"]["Asset_Tax_Depreciation_Rate"], 12.5);  // 100 / 8 years
    EXPECT_EQ(shown["asset"]["Asset_Book_Depreciation_Calculated"], 3);
    EXPECT_EQ(shown["derived"]["Tax_Code"], "N-T");  // the default code
    EXPECT_EQ(shown["asset"]["Asset_Cost"], 5000);
}

TEST_F(AssetCliTest, RefusalsChangeNothing) {
    // A desk is added first, so asset 1 exists for the set and delete cases.
    ASSERT_EQ(Quillfen({"asset", "add", path_, "--group", "Office Equipment", "--set",
                        "Asset_Description=Desk", "--set", "Asset_Date_Purchased=2023-08-01",
                        "--set", "Asset_Cost_Displayed=900"})
                  .exit_code,
              0);
    // Only the file size is compared after the refusals, measured once the desk is saved.
    const auto size = std::filesystem::file_size(path_);
    auto add = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = {"asset", "add", path_};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    };
    struct Case {
        std::vector<std::string> args;
        std::string err;
        int exit_code = 2;  // 3: a question answered No
    };
    // A bad value, an unknown column, a computed column or over-long text is refused even where
    // the group and name are missing as well. These checks therefore come before the
    // required-field ones.
    const std::vector<Case> cases = {
        {add({"--group", "Office Equipment", "--set", "Asset_Date_Purchased=2023-08-01"}),
         "Please enter the Asset Name.\n"},
        {add({"--set", "Asset_Description=Desk"}), "Please select Asset Group.\n"},
        {add({"--group", "Office Equipment", "--set", "Asset_Description=Desk", "--set",
              "Asset_Cost_Displayed=-1", "--set", "Asset_Date_Purchased=2023-08-01"}),
         "Invalid Acquisition Cost.\n"},
        {add({"--group", "Office Equipment", "--set", "Asset_Description=Desk", "--set",
              "Asset_Date_Purchased=2023-08-01", "--set", "Asset_Tax_Rate_Type=RATE", "--set",
              "Asset_Tax_Depreciation_Rate=101", "--set", "Asset_Cost_Displayed=5000"}),
         "Depreciation Rate cannot be more than 100%.\n"},
        {add({"--group", "Boats"}), "There is no asset group named Boats.\n"},
        {add({"--set", "Asset_Colour=Red"}), "There is no asset column Asset_Colour.\n"},
        {add({"--set", "Asset_Cost_Displayed=lots"}),
         "Asset_Cost_Displayed: not an amount: lots\n"},
        {add({"--set", "Asset_Date_Purchased=31/02/2024"}),
         "Asset_Date_Purchased: not a date: 31/02/2024\n"},
        {add({"--set", "Asset_Cost=5"}),
         "Asset_Cost is worked out from Asset_Cost_Displayed and cannot be set.\n"},
        {add({"--set", "Asset_Description=" + std::string(76, 'x')}),
         "Asset_Description cannot be longer than 75 characters.\n"},
        {add({"--location", "Nowhere"}), "There is no Location card named Nowhere.\n"},
        {{"asset", "set", path_, "1", "--set", "Asset_Group_Seq=2"},
         "The asset group of a saved asset is changed by a Change Asset Group transaction.\n"},
        {{"asset", "show", path_, "77"}, "There is no asset with the ID 77.\n"},
        {{"asset", "delete", path_, "1", "--no"},
         "Are you sure you want to delete this asset? No\n", 3},
    };
    // Stderr must equal the message exactly and stdout must be empty. The --no case exits 3 rather
    // than 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        const CommandResult r = Quillfen(c.args);
        EXPECT_EQ(r.exit_code, c.exit_code);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    // Only the desk remains.
    EXPECT_EQ(AssetCount(), 1);
    EXPECT_EQ(std::filesystem::file_size(path_), size);
}

}  // namespace
}  // namespace quillfen

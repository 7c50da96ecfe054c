// quillfen transaction types end to end: the transactions an asset allows, and
// refusals that exit 2 leaving every byte of the file alone.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/new_file_cli_test.h"
#include "support/run_command.h"

namespace quillfen {
namespace {

using test::CommandResult;
using test::Quillfen;
using Json = nlohmann::ordered_json;

class TransactionCliTest : public test::NewFileCliTest {
  protected:
    void SetUp() override {
        NewFileCliTest::SetUp();
        AddAsset("Desk", "2023-08-01", "1000");
    }
    void AddAsset(const std::string& name, const std::string& purchased, const std::string& cost,
                  const std::string& group = "Office Equipment") {
        const CommandResult r = Quillfen(
            {"asset", "add", path_, "--group", group, "--set", "Asset_Description=" + name, "--set",
             "Asset_Date_Purchased=" + purchased, "--set", "Asset_Cost_Displayed=" + cost});
        ASSERT_EQ(r.exit_code, 0) << r.err;
    }
    Json Run(std::vector<std::string> args) {
        args.push_back("--json");
        const CommandResult r = Quillfen(args);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        return r.exit_code == 0 ? Json::parse(r.out) : Json();
    }
};

TEST_F(TransactionCliTest, TypesListsWhatTheAssetAllows) {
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

TEST_F(TransactionCliTest, TypesRefusalsExit2AndChangeNothing) {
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

}  // namespace
}  // namespace quillfen

// quillfen new with the low-value pool history: the pool years from the first year of
// pooling, and the options refused where the question is not asked.

#include <filesystem>

#include <nlohmann/json.hpp>

#include "support/new_file_cli_test.h"

namespace quillfen::test {
namespace {

// Checks that the command succeeded and parses its stdout. `EXPECT_EQ` is used because `ASSERT_`
// macros need a void function.
nlohmann::json Json(const CommandResult& r) {
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return nlohmann::json::parse(r.out);
}

// Pooling starts in 2023, the year before the file's first year, so the pool shows two years. For
// 2023: 1000 × 37.5 % = 375. For 2024: 625 × 37.5 % = 234.375, shown as 234.38, which leaves
// 390.62.
TEST(NewFileCli, PoolOpeningBalanceFromTheYearBefore) {
    TempFolder folder;
    const std::string path = folder.File("POOL.DAT");
    const CommandResult made =
        Quillfen({"new", path, "--company", "Pool Pty Ltd", "--year", "2024", "--end-month", "6",
                  "--pooling", "--pool-start-year", "2023", "--pool-opening-balance", "1000"});
    ASSERT_EQ(made.exit_code, 0) << made.err;
    const auto pool = Json(Quillfen({"pool", "show", path, "--pool", "low-value", "--json"}));
    ASSERT_EQ(pool["Years"].size(), 2u) << pool.dump();
    EXPECT_EQ(pool["Years"][0]["YearRange"], "2023");
    EXPECT_EQ(pool["Years"][0]["OpeningBalance"], 1000.0);
    EXPECT_EQ(pool["Years"][0]["Depreciation"], 375.0);
    EXPECT_EQ(pool["Years"][1]["OpeningBalance"], 625.0);
    EXPECT_EQ(pool["Years"][1]["Depreciation"], 234.38);
    EXPECT_EQ(pool["Years"][1]["ClosingBalance"], 390.62);
    // The first pooling year is kept in the file's system settings.
    EXPECT_EQ(Json(Quillfen({"info", path, "--all", "--json"}))["system"]["System_Pooling_Start_Year"], 2023);
}

TEST(NewFileCli, PoolOptionsThatCannotApplyAreRefused) {
    struct Case {
        std::vector<std::string> extra;
        const char* message;
    };
    // Each option is refused because it cannot apply: an opening balance without `--pooling`,
    // pooling together with `--sbe`, a start year after the file's year 2024, a negative opening
    // balance, and an amount that is not a number.
    const std::vector<Case> cases = {
        {{"--pool-opening-balance", "1000"}, "need --pooling"},
        {{"--pooling", "--sbe"}, "Low-value pooling is chosen here only"},
        {{"--pooling", "--pool-start-year", "2025"},
         "The first year of Low-Value Pooling must be from 2010 to 2024."},
        {{"--pooling", "--pool-opening-balance", "-5"},
         "The Low-Value Pool Opening Balance cannot be negative."},
        {{"--pooling", "--pool-opening-balance", "lots"}, "Not an amount: lots"},
    };
    for (const Case& c : cases) {
        // Each case gets its own folder, so the existence check below can only see a file the
        // refused command itself created.
        TempFolder folder;
        const std::string path = folder.File("POOL.DAT");
        std::vector<std::string> args = {"new", path, "--company", "Pool Pty Ltd", "--year", "2024",
                                         "--end-month", "6"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const CommandResult r = Quillfen(args);
        EXPECT_EQ(r.exit_code, 2) << c.message;
        // Only part of each message is matched, so the rest of the error text is free to differ.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // A refused `new` must leave no file behind.
        EXPECT_FALSE(std::filesystem::exists(path)) << c.message;
    }
}

}  // namespace
}  // namespace quillfen::test

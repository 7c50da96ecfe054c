// quillfen asset depreciation, end to end: assets added through the command line and
// their year's depreciation read to any date, in text and JSON; the file is not changed.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/company_fixture.h"
#include "support/run_command.h"

namespace quillfen {
namespace {

using test::CommandResult;
using test::TempFolder;

CommandResult Quillfen(const std::vector<std::string>& args) {
    return test::RunCommand(QUILLFEN_CLI, args);
}

nlohmann::ordered_json Json(const CommandResult& r) {
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return nlohmann::ordered_json::parse(r.out);
}

class DepreciationCliTest : public ::testing::Test {
  protected:
    void NewFile(const std::string& year) {
        path_ = folder_.File("ACME.DAT");
        const CommandResult r = Quillfen(
            {"new", path_, "--company", "Acme Pty Ltd", "--year", year, "--end-month", "6"});
        ASSERT_EQ(r.exit_code, 0) << r.err;
    }
    void Add(const std::string& group, const std::string& description, const std::string& date,
             const std::string& cost, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"asset",
                                         "add",
                                         path_,
                                         "--group",
                                         group,
                                         "--set",
                                         "Asset_Description=" + description,
                                         "--set",
                                         "Asset_Date_Purchased=" + date,
                                         "--set",
                                         "Asset_Cost_Displayed=" + cost,
                                         "--yes"};
        args.insert(args.end(), extra.begin(), extra.end());
        const CommandResult r = Quillfen(args);
        ASSERT_EQ(r.exit_code, 0) << r.err;
    }
    nlohmann::ordered_json Depreciation(const std::string& id, const std::string& to = "") {
        std::vector<std::string> args = {"asset", "depreciation", path_, id, "--json"};
        if (!to.empty()) args.insert(args.end(), {"--to", to});
        return Json(Quillfen(args));
    }
    TempFolder folder_;
    std::string path_;
};

TEST_F(DepreciationCliTest, TheYearOfADeskToAnyDate) {
    NewFile("2024");
    // Office Equipment: Diminishing Value over 5 years, Daily.
    Add("Office Equipment", "Desk", "2023-07-01", "10000");

    const CommandResult text = Quillfen({"asset", "depreciation", path_, "1"});
    ASSERT_EQ(text.exit_code, 0) << text.err;
    EXPECT_EQ(text.out,
              "Asset 0000000001 Desk: depreciation to 2024-06-30 (financial year 2023-07-01 to "
              "2024-06-30)\n"
              "\n"
              "Book periods\n"
              "From        To          Months  Opening   Depreciation  Accelerated\n"
              "----------  ----------  ------  --------  ------------  -----------\n"
              "2023-07-01  2024-06-30  0       10000.00  4000.00       no\n"
              "\n"
              "Tax periods\n"
              "From        To          Months  Opening   Depreciation  Accelerated\n"
              "----------  ----------  ------  --------  ------------  -----------\n"
              "2023-07-01  2024-06-30  0       10000.00  4000.00       no\n"
              "\n"
              "Figure                                        Value\n"
              "--------------------------------------------  -------\n"
              "Book depreciation before this year            0.00\n"
              "Book opening written-down value               0.00\n"
              "Book depreciation this year to date           4000.00\n"
              "Book written-down value                       6000.00\n"
              "Tax depreciation before this year             0.00\n"
              "Tax depreciation claimable before this year   0.00\n"
              "Tax opening written-down value                0.00\n"
              "Tax opening notional written-down value       0.00\n"
              "Tax depreciation this year to date            4000.00\n"
              "Tax depreciation claimable this year to date  4000.00\n"
              "Notional tax depreciation this year to date   4000.00\n"
              "Tax written-down value                        6000.00\n"
              "Tax notional written-down value               6000.00\n");

    // To 31 December: 184 of the 366 days.
    const nlohmann::ordered_json december = Depreciation("1", "31/12/2023");
    EXPECT_EQ(december["Asset_Book_YTD"], 2010.93);
    EXPECT_EQ(december["Asset_Book_WDV"], 7989.07);
    EXPECT_EQ(december["Asset_Tax_YTD"], 2010.93);
    EXPECT_EQ(december["Asset_Tax_WDV"], 7989.07);
    ASSERT_EQ(december["book_periods"].size(), 1u);
    EXPECT_EQ(december["book_periods"][0], nlohmann::ordered_json({{"from", "2023-07-01"},
                                                                   {"to", "2024-06-30"},
                                                                   {"months", 0.0},
                                                                   {"opening", 10000},
                                                                   {"depreciation", 4000},
                                                                   {"accelerated", false}}));
    // The first day of the year counts nothing yet.
    EXPECT_EQ(Depreciation("1", "2023-07-01")["Asset_Book_YTD"], 0);
}

TEST_F(DepreciationCliTest, AnAssetFromAnEarlierYearAndACarOverTheLimit) {
    NewFile("2024");
    // Entered without its opening figures: they are worked out as the asset screen does.
    // In the book 40 % of 10,000 and of 6,000 before this year; for tax the copier was
    // written off at purchase (the method chosen for a cost under the 2021 threshold).
    Add("Office Equipment", "Copier", "2021-07-01", "10000");
    const nlohmann::ordered_json copier = Depreciation("1");
    EXPECT_EQ(copier["Asset_Book_Prior_Depn"], 6400);
    EXPECT_EQ(copier["Asset_Book_OWDV"], 3600);
    EXPECT_EQ(copier["Asset_Book_YTD"], 1440);
    EXPECT_EQ(copier["Asset_Book_WDV"], 2160);
    EXPECT_EQ(copier["Asset_Tax_Prior_Depn"], 10000);
    EXPECT_EQ(copier["Asset_Tax_Prior_Claimable"], 10000);
    EXPECT_EQ(copier["Asset_Tax_OWDV"], 0);
    EXPECT_EQ(copier["Asset_Tax_OWDV_Notional"], 0);
    EXPECT_EQ(copier["Asset_Tax_YTD"], 0);
    EXPECT_EQ(copier["tax_periods"].size(), 0u);

    // A car of 2023-24 for $88,000 including GST and LCT, used 25 % privately: cost
    // 77,681.82, car limit 68,108; 25 % a year for the 273 days from 2 October.
    Add("Motor Vehicles", "Sedan", "02/10/2023", "88000",
        {"--tax-code", "CAR", "--set", "Asset_Tax_Inclusive=yes", "--set", "Asset_Private_Use=25"});
    const nlohmann::ordered_json car = Depreciation("2");
    EXPECT_EQ(car["Asset_Book_YTD"], 14485.75);
    EXPECT_EQ(car["Asset_Tax_YTD"], 14485.75);
    EXPECT_EQ(car["Asset_Tax_YTD_Notional"], 12700.47);
    EXPECT_EQ(car["Asset_Tax_YTD_Claimable"], 9525.35);
    EXPECT_EQ(car["Asset_Tax_WDV"], 63196.07);
    EXPECT_EQ(car["Asset_Tax_WDV_Notional"], 55407.53);
    EXPECT_EQ(car["tax_periods"][0]["opening"], 77681.82);

    // It computes from the opening values the asset was stored with, and writes nothing.
    const nlohmann::ordered_json stored = Json(Quillfen(
        {"query", path_, "SELECT Asset_Book_OWDV, Asset_Tax_YTD FROM tblAsset ORDER BY Asset_Seq",
         "--json"}));
    EXPECT_EQ(stored[0]["Asset_Book_OWDV"], 3600);
    EXPECT_EQ(stored[1]["Asset_Tax_YTD"], 0);
}

TEST_F(DepreciationCliTest, AcceleratedDepreciation) {
    NewFile("2021");
    Add("Office Equipment", "Server", "2020-10-01", "1000.01",
        {"--set", "Asset_Tax_Depreciation_Method=Diminishing Value", "--set",
         "Asset_Use_Accelerated_Depreciation=yes"});
    const nlohmann::ordered_json server = Depreciation("1");
    const auto& tax = server["tax_periods"];
    ASSERT_EQ(tax.size(), 2u);
    EXPECT_EQ(tax[0]["from"], "2020-10-01");
    EXPECT_EQ(tax[0]["to"], "2020-10-01");
    EXPECT_EQ(tax[0]["depreciation"], 500.01);
    EXPECT_EQ(tax[0]["accelerated"], true);
    EXPECT_EQ(tax[1]["opening"], 500);
    EXPECT_EQ(tax[1]["depreciation"], 149.59);
    EXPECT_EQ(server["Asset_Tax_YTD"], 649.6);
    EXPECT_EQ(server["Asset_Book_YTD"], 299.18);
    // From its in-service date the accelerated part counts.
    EXPECT_EQ(Depreciation("1", "2020-10-01")["Asset_Tax_YTD"], 500.01);
}

TEST_F(DepreciationCliTest, Refusals) {
    NewFile("2024");
    Add("Office Equipment", "Desk", "2023-07-01", "10000");
    ASSERT_EQ(Quillfen({"asset", "add", path_, "--set", "Asset_Asset_Type=Header", "--set",
                        "Asset_ID=H1", "--set", "Asset_Description=Office"})
                  .exit_code,
              0);
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    for (const Case& c : std::vector<Case>{
             {{"asset", "depreciation", path_, "7"}, "There is no asset with the ID 7.\n"},
             {{"asset", "depreciation", path_, "H1"},
              "The asset H1 is a header and has no depreciation.\n"},
             {{"asset", "depreciation", path_, "1", "--to", "31/02/2024"},
              "The date given with --to is not a valid date: 31/02/2024\n"},
             {{"asset", "depreciation", path_, "1", "--to", "2024-07-01"},
              "The date must fall in the financial year from 01/07/2023 to 30/06/2024.\n"},
         }) {
        const CommandResult r = Quillfen(c.args);
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
}  // namespace quillfen

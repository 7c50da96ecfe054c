// quillfen report and quillfen worksheet, end to end: the definitions listed, a report's
// statement with its filters, its rows, its PDF, and the refusals that leave the file alone.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/new_file_cli_test.h"
#include "support/run_command.h"

namespace quillfen {
namespace {

using test::CommandResult;
using test::FileBytes;
using test::Quillfen;

nlohmann::json Json(const CommandResult& r) {
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return nlohmann::json::parse(r.out);
}

// Acme's year to 30 June 2024 with three assets bought on its first day: two in Office
// Equipment (IDs 1 and 2), one in Computer Equipment (ID 3).
class ReportCliTest : public test::NewFileCliTest {
  protected:
    void SetUp() override {
        NewFileCliTest::SetUp();
        if (HasFatalFailure()) return;
        Add("Office Equipment", "Desk", "10000");
        Add("Office Equipment", "Chair", "500");
        Add("Computer Equipment", "Laptop", "2400");
    }
    void Add(const std::string& group, const std::string& description, const std::string& cost) {
        const CommandResult r =
            Quillfen({"asset", "add", path_, "--group", group, "--set",
                      "Asset_Description=" + description, "--set",
                      "Asset_Date_Purchased=2023-07-01", "--set", "Asset_Cost_Displayed=" + cost,
                      "--yes"});
        ASSERT_EQ(r.exit_code, 0) << r.err;
    }
    int64_t GroupSeq(const std::string& name) {
        const nlohmann::json rows = Json(Quillfen(
            {"query", path_, "SELECT Group_Seq FROM tblGroup WHERE Group_Name = '" + name + "'",
             "--json"}));
        return rows.at(0).at("Group_Seq").get<int64_t>();
    }
};

TEST_F(ReportCliTest, ListsTheDefinitionsByTitleWithoutWriting) {
    const std::string before = FileBytes(path_);
    const nlohmann::json list = Json(Quillfen({"report", "list", path_, "--json"}));
    ASSERT_GT(list.size(), 20u);
    std::vector<std::string> titles;
    for (const auto& r : list) titles.push_back(r["Title"]);
    EXPECT_TRUE(std::is_sorted(titles.begin(), titles.end()));

    const auto asset_list = std::find_if(list.begin(), list.end(),
                                         [](const auto& r) { return r["Title"] == "Asset List"; });
    ASSERT_NE(asset_list, list.end());
    EXPECT_EQ((*asset_list)["Type"], "Asset");
    EXPECT_EQ((*asset_list)["Shown"], true);
    const auto asks = (*asset_list)["Asks"];
    EXPECT_NE(std::find(asks.begin(), asks.end(), "SelectedAsset"), asks.end());
    EXPECT_NE(std::find(asks.begin(), asks.end(), "SelectedGroup"), asks.end());
    // The 2024 year is past the regime test: every report is shown.
    for (const auto& r : list) EXPECT_EQ(r["Shown"], true) << r["Title"];

    const CommandResult table = Quillfen({"report", "list", path_});
    EXPECT_EQ(table.exit_code, 0) << table.err;
    EXPECT_NE(table.out.find("Asset List"), std::string::npos);
    EXPECT_EQ(FileBytes(path_), before);
}

// The lines the filter adds for an asset range and a group, as the statement runs them.
TEST_F(ReportCliTest, SqlShowsTheFilteredStatement) {
    const std::string office = std::to_string(GroupSeq("Office Equipment"));
    struct Case {
        std::vector<std::string> filters;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {{"--asset-from", "00001", "--asset-to", "2", "--group", "Office Equipment"},
         {"AND (tblAsset.Asset_ID_Numeric >= 1)", "AND (tblAsset.Asset_ID_Numeric <= 2)",
          "AND ((tblAsset.Asset_Group_Seq = " + office + ")"}},
        // A text range is compared as text; To left out is taken as From.
        {{"--asset-from", "A-1"}, {"AND (tblAsset.Asset_ID >= 'A-1')", "AND (tblAsset.Asset_ID <= 'A-1')"}},
        // Ordered by cost: ordinary assets only, highest first.
        {{"--order", "cost"},
         {"AND (tblAsset.Asset_Asset_Type = 128)", "ORDER BY tblAsset.Asset_Cost DESC"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"report", "sql", path_, "Asset List"};
        args.insert(args.end(), c.filters.begin(), c.filters.end());
        const CommandResult r = Quillfen(args);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        for (const std::string& line : c.lines) {
            EXPECT_NE(r.out.find(line), std::string::npos) << line << "\nin:\n" << r.out;
        }
        EXPECT_EQ(r.out.find('@'), std::string::npos) << "a placeholder left in:\n" << r.out;
    }
}

TEST_F(ReportCliTest, DataGivesTheFilteredRows) {
    const nlohmann::json all = Json(Quillfen({"report", "data", path_, "Asset List", "--json"}));
    const nlohmann::json office = Json(
        Quillfen({"report", "data", path_, "Asset List", "--group", "Office Equipment", "--json"}));
    EXPECT_EQ(all.size(), 3u);
    ASSERT_EQ(office.size(), 2u);
    // Money in dollars: the desk's cost is 10,000.00 among the row's values.
    bool desk_cost = false;
    for (const auto& [name, value] : office.at(0).items()) {
        if (value.is_number() && value.get<double>() == 10000.00) desk_cost = true;
    }
    EXPECT_TRUE(desk_cost) << office.at(0).dump();

    // A range that holds no asset prints no rows, and that is not a refusal.
    const nlohmann::json none =
        Json(Quillfen({"report", "data", path_, "Asset List", "--asset-from", "90", "--json"}));
    EXPECT_TRUE(none.empty());
}

TEST_F(ReportCliTest, PdfIsWrittenWithTheReportsText) {
    const std::string pdf = folder_.File("assets.pdf");
    const CommandResult r = Quillfen({"report", "pdf", path_, "Asset List", "--out", pdf});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");  // no notes from Qt about the missing display
    const std::string text_file = folder_.File("assets.txt");
    const test::CommandResult text =
        test::RunCommand("/usr/bin/pdftotext", {"-layout", pdf, text_file});
    ASSERT_EQ(text.exit_code, 0) << text.err;
    const std::string words = FileBytes(text_file);
    for (const char* expected :
         {"Acme Pty Ltd", "Asset List", "Desk", "Chair", "Laptop", "12,900.00", "Page 1 of 1"}) {
        EXPECT_NE(words.find(expected), std::string::npos) << expected << "\nin:\n" << words;
    }

    // Nothing to print: refused, and no file.
    const std::string empty = folder_.File("empty.pdf");
    const CommandResult none = Quillfen(
        {"report", "pdf", path_, "Asset List", "--asset-from", "90", "--out", empty});
    EXPECT_EQ(none.exit_code, 2);
    EXPECT_EQ(none.err, "Nothing to print\n");
    EXPECT_FALSE(std::filesystem::exists(empty));
}

TEST_F(ReportCliTest, RefusalsLeaveTheFileAlone) {
    const std::string before = FileBytes(path_);
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"report", "data", path_, "No Such Report"}, "Report not found.\n"},
        {{"report", "sql", path_, "Asset List", "--book-tax", "tax"},
         "The report \"Asset List\" does not ask what --book-tax answers.\n"},
        {{"report", "data", path_, "Asset List", "--group", "Boats"},
         "There is no asset group named Boats.\n"},
        {{"report", "data", path_, "Asset List", "--order", "colour"},
         "The value given with --order must be id, name, cost, book-owdv or tax-oav: colour\n"},
    };
    for (const Case& c : cases) {
        const CommandResult r = Quillfen(c.args);
        EXPECT_EQ(r.exit_code, 2) << c.message;
        EXPECT_EQ(r.err, c.message);
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    EXPECT_EQ(FileBytes(path_), before);
}

TEST_F(ReportCliTest, AMissingDefinitionsFileIsADamagedInstallation) {
    // A share folder without the definitions file.
    test::TempFolder share;
    const char* previous = std::getenv("QUILLFEN_SHARE_DIR");
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    setenv("QUILLFEN_SHARE_DIR", share.Path().c_str(), 1);
    const CommandResult r = Quillfen({"report", "list", path_});
    if (saved) {
        setenv("QUILLFEN_SHARE_DIR", saved->c_str(), 1);
    } else {
        unsetenv("QUILLFEN_SHARE_DIR");
    }
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, "Installation damaged. Error 4005. Contact Support.\n");
}

TEST_F(ReportCliTest, WorksheetGivesTheScheduleFigures) {
    const nlohmann::json w = Json(Quillfen({"worksheet", path_, "--json"}));
    EXPECT_EQ(w["Year"], 2024);
    // Bought this year: under 1,000 (the chair) and 1,000 or more (desk and laptop).
    EXPECT_DOUBLE_EQ(w["A"].get<double>(), 500.00);
    EXPECT_DOUBLE_EQ(w["B"].get<double>(), 12400.00);
    // A whole year of diminishing value: 40 % of 10,500 and 50 % of 2,400.
    EXPECT_DOUBLE_EQ(w["J"].get<double>(), 5400.00);
    EXPECT_DOUBLE_EQ(w["K"].get<double>(), 7500.00);
    EXPECT_EQ(w["D"], "NO");
    EXPECT_EQ(w["R"], "NO");
    EXPECT_FALSE(w.contains("O"));
}

}  // namespace
}  // namespace quillfen

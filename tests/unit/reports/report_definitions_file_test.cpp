// The definitions file: built from report folders, refused when a source is wrong, and
// loaded read-only into the sorted list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "data/database.h"
#include "reports/report_definition.h"
#include "reports/report_definitions_file.h"
#include "support/company_fixture.h"

namespace quillfen::reports {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Creates the parent folders first, so a file can go into a report folder that does not exist yet.
// Binary mode keeps each "\n" as written, so the file holds exactly the given text.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Reads the whole file byte for byte, so a test can compare the definitions file before and after
// a failed build.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A minimal layout with one column. The first test expects Statements to give this text back
// unchanged.
constexpr const char* kLayout = R"({"columns": [{"field": "Asset_ID"}]})";

// A report folder with the three files every report needs.
void WriteReport(const fs::path& folder, const std::string& settings,
                 const std::string& sql = "SELECT Asset_ID\nFROM tblAsset\nWHERE 1 = 1") {
    // Writes the three files a report folder needs. A folder that lacks report.sql or layout.json
    // is refused, as the refusal cases show.
    WriteFile(folder / "report.json", settings);
    // Writes the statement with a trailing newline. The first test expects the stored statement
    // without it, so the build drops that newline; excel_N.sql and subreport_N.sql files are
    // treated the same way.
    WriteFile(folder / "report.sql", sql + "\n");
    WriteFile(folder / "layout.json", kLayout);
}

// Gives each test its own TempFolder. Sources go in its "reports" subfolder and the built
// Reports.000 sits beside it, and the scratch-file test relies on those two being the folder's
// only entries.
class DefinitionsFileTest : public ::testing::Test {
protected:
    fs::path Sources() const { return fs::path(folder_.Path()) / "reports"; }
    std::string Output() const { return folder_.File("Reports.000"); }

    TempFolder folder_;
};

TEST_F(DefinitionsFileTest, BuildsTheFileAndLoadsItSortedByTitle) {
    // Folder order differs from title order, and lower case sorts after upper case.
    WriteReport(Sources() / "a_folder",
                R"({"title": "asset notes", "type": "Asset", "asks": ["SCanned", "BookTax"]})");
    // Sets every optional key once, so the checks on zeta show that each key reaches its own
    // field.
    WriteReport(Sources() / "b_folder",
                R"({"title": "Zeta", "type": "Tax", "header": "Zeta Heading", "description": "Z.",
                    "large_business": true, "special_case": 4, "report_levels": 2,
                    "asks": ["ReportLevel"]})");
    WriteReport(Sources() / "c_folder", R"({"title": "Asset List", "type": "Asset"})");
    // excel_1.sql and excel_2.sql fill the first two Excel slots, and their presence is what makes
    // flgExcel true for this report.
    WriteFile(Sources() / "b_folder" / "excel_1.sql", "SELECT 1 AS One\n");
    WriteFile(Sources() / "b_folder" / "excel_2.sql", "SELECT 2 AS Two\n");
    // subreport_2.sql with no subreport_1.sql is accepted, although an Excel file after a gap is
    // refused; the subreport slot for the missing file stays empty.
    WriteFile(Sources() / "b_folder" / "subreport_2.sql", "SELECT 3 AS Three\n");
    // A dot-named editor file is passed over, whereas an unknown file such as "subreport1.sql" is
    // refused.
    WriteFile(Sources() / "a_folder" / ".report.sql.swp", "editor scratch");

    // ReadReportSources throws ReportSourceError on a wrong source, so reaching WriteReportsFile
    // means all three folders were accepted.
    WriteReportsFile(ReadReportSources(Sources().string()), Output());

    ReportDefinitions definitions;
    std::string error;
    // Load returns false and sets error when it refuses the file, so error is printed if this
    // fails.
    ASSERT_TRUE(definitions.Load(Output(), error)) << error;
    // The list is ordered by title, byte by byte: "A" (0x41) comes before "Z" (0x5A), which comes
    // before "a" (0x61). So "asset notes" comes last, although its folder comes first.
    ASSERT_EQ(definitions.List().size(), 3u);
    EXPECT_EQ(definitions.List()[0].sTitle, "Asset List");
    EXPECT_EQ(definitions.List()[1].sTitle, "Zeta");
    EXPECT_EQ(definitions.List()[2].sTitle, "asset notes");

    // FindReport gives the report's index in List, which is 1 for Zeta, or -1 when no title
    // matches. The match is case sensitive, as "zeta" shows.
    EXPECT_EQ(definitions.FindReport("Zeta"), 1);
    EXPECT_EQ(definitions.FindReport("zeta"), -1);
    EXPECT_EQ(definitions.Find("Nothing"), nullptr);

    const AReportList& zeta = *definitions.Find("Zeta");
    EXPECT_EQ(zeta.sType, "Tax");
    EXPECT_EQ(zeta.sHeader, "Zeta Heading");
    EXPECT_EQ(zeta.sDescription, "Z.");
    EXPECT_TRUE(zeta.flgLargeBusiness);
    // flgExcel is not a key in report.json. It comes from the excel_N.sql files in the folder.
    EXPECT_TRUE(zeta.flgExcel);
    EXPECT_EQ(zeta.DATASpecialCase, 4);
    EXPECT_EQ(zeta.DATAReportLevels, 2);
    EXPECT_TRUE(zeta.Asks(Ask::ReportLevel));
    EXPECT_FALSE(zeta.Asks(Ask::BookTax));

    const AReportList& notes = *definitions.Find("asset notes");
    EXPECT_FALSE(notes.flgExcel);
    EXPECT_FALSE(notes.flgLargeBusiness);
    EXPECT_TRUE(notes.Asks(Ask::SCanned));
    EXPECT_TRUE(notes.Asks(Ask::BookTax));
    // Exactly two entries are true, so the asks named in report.json are the only questions set.
    EXPECT_EQ(std::count(std::begin(notes.asks), std::end(notes.asks), true), 2);

    const std::optional<ReportStatements> statements = definitions.Statements("Zeta");
    ASSERT_TRUE(statements);
    EXPECT_EQ(statements->report, "SELECT Asset_ID\nFROM tblAsset\nWHERE 1 = 1");
    // The five Excel slots are present even though only two are filled, and the others hold empty
    // strings. excel_N.sql fills slot N-1, and subreport_N.sql does the same for the sub-reports.
    ASSERT_EQ(statements->excel.size(), 5u);
    EXPECT_EQ(statements->excel[0], "SELECT 1 AS One");
    EXPECT_EQ(statements->excel[1], "SELECT 2 AS Two");
    EXPECT_EQ(statements->excel[2], "");
    EXPECT_EQ(statements->subreport[0], "");
    EXPECT_EQ(statements->subreport[1], "SELECT 3 AS Three");
    EXPECT_EQ(statements->layout, kLayout);
    // Statements also needs the exact title and gives an empty optional when there is none.
    EXPECT_FALSE(definitions.Statements("zeta"));

    // The columns are the ones other programs read, by name: a question's flag sits in its
    // own column (ASKScanned's column is spelt differently from its name).
    sql::Database db;
    sql::OpenOptions options;
    options.read_only = true;
    // Opened read-only, so reading the columns cannot change the file under test.
    db.Open(Output(), options);
    // Each question is an integer column of its own. The two asked flags sum to 2, so each of them
    // is stored as 1.
    EXPECT_EQ(db.LookupInteger("SELECT Report_ASKScanned + Report_ASKBookTax FROM tblReport "
                               "WHERE Report_Title = 'asset notes'"),
              2);
    auto st = db.PrepareOnce("SELECT * FROM tblReport");
    // The table has 42 columns, and their names and order must match ReportTableColumns position
    // by position.
    ASSERT_EQ(st.ColumnCount(), 42);
    const std::vector<std::string> columns = ReportTableColumns();
    for (int i = 0; i < st.ColumnCount(); ++i) EXPECT_EQ(st.ColumnName(i), columns[i]);
    // Spot-checks positions that other programs depend on, including the differently spelt
    // Report_ASKScanned.
    EXPECT_EQ(columns[5], "Report_SQL_Report");
    EXPECT_EQ(columns[14], "Report_ASKBookTax");
    EXPECT_EQ(columns[38], "Report_ASKScanned");
    EXPECT_EQ(columns[39], "Report_ASKAsAtDate");
    EXPECT_EQ(columns[41], "Report_DATAReportLevels");
}

// Each case builds a sources folder with a single report folder named bad_report. The build must
// throw, and the message must name that folder and the expected problem.
TEST_F(DefinitionsFileTest, RefusesAWrongSourceNamingItsFolderAndFile) {
    struct Case {
        const char* name;
        const char* settings;
        std::map<std::string, std::string> files;  // written after the three usual ones; "" removes
        const char* message;                        // part of the refusal
    };
    const Case cases[] = {
        {"unknown key", R"({"title": "T", "type": "Asset", "titel": "x"})", {},
         "report.json: unknown key \"titel\""},
        {"unknown ask", R"({"title": "T", "type": "Asset", "asks": ["SelectedAssets"]})", {},
         "report.json: unknown ask \"SelectedAssets\""},
        {"unknown type", R"({"title": "T", "type": "Assets"})", {},
         "report.json: unknown type \"Assets\""},
        {"no title", R"({"type": "Asset"})", {}, "report.json: no \"title\""},
        {"not JSON", R"({"title": "T",)", {}, "report.json: not a JSON object"},
        {"special case out of range", R"({"title": "T", "type": "Tax", "special_case": 13})", {},
         "report.json: \"special_case\" must be"},
        {"missing statement", R"({"title": "T", "type": "Asset"})", {{"report.sql", ""}},
         "report.sql: missing"},
        {"missing layout", R"({"title": "T", "type": "Asset"})", {{"layout.json", ""}},
         "layout.json: missing"},
        {"layout not JSON", R"({"title": "T", "type": "Asset"})", {{"layout.json", "{\"columns\": ["}},
         "layout.json: The layout is not valid JSON"},
        {"layout the parser refuses", R"({"title": "T", "type": "Asset"})",
         {{"layout.json", R"({"columns": [{"field": "A", "format": "currency"}]})"}},
         "layout.json: columns[0].format: unknown format \"currency\""},
        {"misspelt file", R"({"title": "T", "type": "Asset"})", {{"subreport1.sql", "SELECT 1"}},
         "subreport1.sql: unknown file"},
        {"excel after a gap", R"({"title": "T", "type": "Asset"})", {{"excel_2.sql", "SELECT 1"}},
         "excel_2.sql: comes after a missing excel_1.sql"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's files, so each case sees only its own folder.
        fs::remove_all(Sources());
        const fs::path folder = Sources() / "bad_report";
        WriteReport(folder, c.settings);
        for (const auto& [file, text] : c.files) {
            // An empty text deletes one of the three usual files rather than writing an empty one.
            if (text.empty()) fs::remove(folder / file);
            else WriteFile(folder / file, text);
        }
        try {
            ReadReportSources(Sources().string());
            // Reached only if no exception was thrown, which means the wrong source was accepted.
            ADD_FAILURE() << "accepted";
        } catch (const ReportSourceError& e) {
            const std::string message = e.what();
            // The folder name is followed by "/", so the message reads folder/file: problem.
            EXPECT_NE(message.find("bad_report/"), std::string::npos) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
}

// Two folders with the same title are refused even though their types differ. The message names
// the second folder's report.json and the folder that already holds the title.
TEST_F(DefinitionsFileTest, RefusesTwoReportsWithOneTitle) {
    WriteReport(Sources() / "first", R"({"title": "Asset List", "type": "Asset"})");
    WriteReport(Sources() / "second", R"({"title": "Asset List", "type": "Card File"})");
    try {
        ReadReportSources(Sources().string());
        ADD_FAILURE() << "accepted";
    } catch (const ReportSourceError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("second/report.json"), std::string::npos) << message;
        EXPECT_NE(message.find("first"), std::string::npos) << message;
    }
}

// A build that fails part way must leave the previous Reports.000 byte-identical and leave nothing
// else in the folder.
TEST_F(DefinitionsFileTest, AFailedBuildLeavesTheOldFileAndNoScratchFiles) {
    WriteReport(Sources() / "one", R"({"title": "One", "type": "Asset"})");
    WriteReportsFile(ReadReportSources(Sources().string()), Output());
    const std::string before = ReadFile(Output());

    // Sources that reached the writer unchecked: the table's key refuses the second row.
    std::vector<ReportSource> sources = ReadReportSources(Sources().string());
    // A copied source gets past ReadReportSources' own duplicate-title check, so the failure has
    // to come from the table's key while writing.
    sources.push_back(sources.front());
    EXPECT_ANY_THROW(WriteReportsFile(sources, Output()));

    EXPECT_EQ(ReadFile(Output()), before);
    int files = 0;
    // Counts every entry in the temp folder. A scratch file left behind by the failed write would
    // raise the count to 3.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_.Path())) ++files;
    EXPECT_EQ(files, 2);  // the sources folder and Reports.000
}

// Four files that are not usable definitions files must all give the same fixed message, and
// Loaded must stay false.
TEST_F(DefinitionsFileTest, AMissingOrForeignFileIsADamagedInstallation) {
    WriteFile(folder_.File("text.000"), "not a database at all, just some text for the header.");
    {
        // A database of somebody else's, and one of ours without the table.
        sql::Database db;
        sql::OpenOptions options;
        options.create = true;
        db.Open(folder_.File("foreign.000"), options);
        // This file has a tblReport with a row in it but never sets the application id.
        db.ExecuteScript("CREATE TABLE tblReport (Report_Title TEXT); INSERT INTO tblReport VALUES ('A')");
        sql::Database empty;
        empty.Open(folder_.File("empty.000"), options);
        // This file carries the definitions file's application id but has no tblReport.
        empty.ExecuteScript("PRAGMA application_id = " + std::to_string(kReportsFileApplicationId) +
                            "; CREATE TABLE other (x)");
    }
    for (const char* name : {"missing.000", "text.000", "foreign.000", "empty.000"}) {
        SCOPED_TRACE(name);
        ReportDefinitions definitions;
        std::string error;
        EXPECT_FALSE(definitions.Load(folder_.File(name), error));
        EXPECT_EQ(error, "Installation damaged. Error 4005. Contact Support.");
        EXPECT_FALSE(definitions.Loaded());
    }
    EXPECT_FALSE(fs::exists(folder_.File("missing.000"))) << "opening must not create the file";
}

TEST(ReportDefinitionTest, TheFilterButtonShowsForItsTwentyQuestions) {
    // Every question but the orderings of the asset lists, the depreciation methods and the
    // three parts of the card identifiers panel.
    const Ask without_button[] = {Ask::AssetListSelectedAssetOrderBy,
                                  Ask::AssetListSelectedAssetsSort, Ask::DepnMethod,
                                  Ask::CardIdentifiersCardType,
                                  Ask::CardIdentifiersCardIdentifiers,
                                  Ask::CardIdentifiersCardPostCode};
    // A default AReportList asks no question, so it shows no filter button.
    AReportList none;
    EXPECT_FALSE(none.AsksAnyFilter());
    for (int i = 0; i < kAskCount; ++i) {
        const Ask ask = static_cast<Ask>(i);
        SCOPED_TRACE(std::string(AskName(ask)));
        AReportList report;
        // asks is indexed by the Ask value, so this sets the single question being tested.
        report.asks[i] = true;
        const bool expected =
            std::find(std::begin(without_button), std::end(without_button), ask) == std::end(without_button);
        EXPECT_EQ(report.AsksAnyFilter(), expected);
        // Every question's name maps back to the same question.
        EXPECT_EQ(AskFromName(AskName(ask)), ask);
    }
    EXPECT_EQ(AskName(Ask::AsAtDate), "AsAtDate");
    EXPECT_EQ(AskColumn(Ask::SCanned), "Report_ASKScanned");
    EXPECT_EQ(AskColumn(Ask::CardTypeIdentifiers), "Report_ASKCardTypeIdentifiers");
    // Name lookup is case sensitive: the question is named "SCanned", so "Scanned" finds nothing.
    EXPECT_FALSE(AskFromName("Scanned"));
}

// The regime starts in June 2002, so 2002/5 is before it and 2002/6 is inside it. In these cases a
// report is shown when it is a large-business report or the date falls inside the regime, which is
// why large reports show even in 2001.
TEST(ReportDefinitionTest, LargeBusinessReportsShowFromMidTwoThousandAndTwo) {
    struct Case {
        bool large;
        int year;
        int month;
        bool regime;
        bool shown;
    };
    const Case cases[] = {
        {false, 2001, 12, false, false}, {false, 2002, 5, false, false},
        {false, 2002, 6, true, true},    {false, 2003, 1, true, true},
        {true, 2001, 6, false, true},    {true, 2002, 5, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.large << " " << c.year << "/" << c.month);
        EXPECT_EQ(ReportRegimeTest(c.year, c.month), c.regime);
        EXPECT_EQ(ShowsLargeBusinessReports(c.large, c.year, c.month), c.shown);
    }
}

TEST(ReportDefinitionTest, TheShippedFileIsFoundInTheShareFolderAndLoads) {
    // The test run sets this variable to the build's share folder, and ReportsFilePath joins it
    // with "Reports.000".
    const char* share = std::getenv("QUILLFEN_SHARE_DIR");
    ASSERT_NE(share, nullptr) << "the tests run with the build's share folder";
    EXPECT_EQ(ReportsFilePath(), (fs::path(share) / "Reports.000").string());
    std::string error;
    const ReportDefinitions* definitions = SharedReportDefinitions(error);
    ASSERT_NE(definitions, nullptr) << error;
    // A second call returns the same pointer, so the file is loaded once and kept.
    EXPECT_EQ(SharedReportDefinitions(error), definitions) << "loaded once";
    EXPECT_NE(definitions->FindReport("Asset List"), -1);
}

// Titles that other screens look up by name, each with the type the shipped file must give it.
TEST(ReportDefinitionTest, EveryTitleOtherScreensPrintIsShipped) {
    struct Case {
        const char* title;
        const char* type;
    };
    const Case cases[] = {
        {"Asset History", "Asset"},
        {"Asset Group", "Asset"},
        {"Asset List", "Asset"},
        {"Asset List by Asset Group", "Asset"},
        {"Asset List by Card", "Asset"},
        {"Card File Listing", "Card File"},
        {"Service Due", "Maintenance"},
        {"Warranty Due", "Maintenance"},
        {"Insurance Due", "Maintenance"},
        {"Policy List", "Maintenance"},
        {"Asset Service Log", "Maintenance"},
        {"Session Report", "Maintenance"},
        {"Account List", "Journal"},
        {"Asset Transaction Journals", "Journal"},
        {"Tax Codes List", "Journal"},
        {"Transaction Detailed List", "Journal"},
        {"Transaction List", "Journal"},
        {"Low-Value Pool Statement", "Pools"},
        {"Low-Value Pool Summary", "Pools"},
    };
    std::string error;
    const ReportDefinitions* definitions = SharedReportDefinitions(error);
    ASSERT_NE(definitions, nullptr) << error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const AReportList* report = definitions->Find(c.title);
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->sType, c.type);
    }
    // Extracted to Excel from the transaction list.
    EXPECT_TRUE(definitions->Find("Transaction Detailed List")->flgExcel);
    // Printed from the insurance to-do list.
    EXPECT_NE(definitions->Find("Insurance Renewal Valuation"), nullptr);
}

}  // namespace
}  // namespace quillfen::reports

// Every definition of the shipped definitions file, checked the way a report is run: its
// statements split into sections, its placeholders are ones the program fills, its layout
// reads, and it fills on a fresh company file and on the sample company with every field
// its layout names among the columns it gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "data/company_file.h"
#include "model/sample_company.h"
#include "reports/apply_report_filter.h"
#include "reports/report_data.h"
#include "reports/report_definition.h"
#include "reports/report_filter.h"
#include "reports/report_layout.h"
#include "reports/report_placeholders.h"
#include "support/company_fixture.h"
#include "support/recording_prompter.h"

namespace quillfen::reports {
namespace {

// Inside the sample company's financial year (July 2025 to June 2026).
const Date kToday = Date::FromYMD(2025, 9, 3);

// When the shared file fails to load, this records a test failure and returns an empty static set,
// so callers loop over nothing instead of dereferencing null.
const ReportDefinitions& Shipped() {
    std::string error;
    const ReportDefinitions* definitions = SharedReportDefinitions(error);
    if (definitions == nullptr) {
        ADD_FAILURE() << error;
        static const ReportDefinitions none;
        return none;
    }
    return *definitions;
}

// The "@Name@" placeholders a text holds ("@@@@" separators are not placeholders).
std::set<std::string> PlaceholdersIn(const std::string& text) {
    // A placeholder must begin with a letter or underscore after its first "@". For example, "a
    // @Start@ b @@@@" yields only "@Start@", with both signs included.
    static const std::regex placeholder("@[A-Za-z_][A-Za-z0-9_]*@");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
         it != std::sregex_iterator(); ++it) {
        found.insert(it->str());
    }
    return found;
}

// The fields a layout reads from the master rows and from each sub-report's rows.
struct LayoutFields {
    std::set<std::string> master;
    // sub[0] and sub[1] hold the fields of sub-reports 1 and 2.
    std::set<std::string> sub[2];
};

// Collects every field the layout names for the master rows, taken from headings, columns, groups
// and their captions, style conditions, the distinct-count field and section lines, so a fill can
// check that each one is a column.
LayoutFields FieldsOf(const ReportLayout& layout) {
    LayoutFields fields;
    for (const std::string& field : layout.heading_fields) fields.master.insert(field);
    for (const LayoutColumn& column : layout.columns) fields.master.insert(column.field);
    for (const LayoutGroup& group : layout.groups) {
        fields.master.insert(group.field);
        if (!group.caption_field.empty()) fields.master.insert(group.caption_field);
    }
    for (const LayoutStyle& style : layout.styles) fields.master.insert(style.when.field);
    if (!layout.count_distinct_field.empty()) fields.master.insert(layout.count_distinct_field);
    for (const LayoutSection& section : layout.sections) {
        for (const LayoutLine& line : section.lines) {
            if (!line.field.empty()) fields.master.insert(line.field);
        }
    }
    for (const LayoutSubreport& sub : layout.subreports) {
        // A sub-report's index starts at 1, so index 1 fills sub[0].
        for (const LayoutColumn& column : sub.columns) fields.sub[sub.index - 1].insert(column.field);
    }
    return fields;
}

void ExpectColumns(const std::set<std::string>& fields, const ReportTable& table,
                   const std::string& where) {
    for (const std::string& field : fields) {
        // The message names where the field was expected and which field is missing, so one
        // failure shows the whole gap.
        EXPECT_NE(table.ColumnIndex(field), -1) << where << " has no column " << field;
    }
}

TEST(ReportDefinitionsTest, EveryStatementSplitsAndNamesOnlyPlaceholdersTheProgramFills) {
    test::TempFolder folder;
    test::RecordingPrompter prompter;
    CompanyFile file(prompter);
    test::CreateCompanyFile(folder, file);
    // The system texts are read once from a freshly created company file and used for every
    // report's general placeholders.
    const SystemTexts system = ReadSystemTexts(file);

    const ReportDefinitions& definitions = Shipped();
    ASSERT_FALSE(definitions.List().empty());
    for (const AReportList& report : definitions.List()) {
        SCOPED_TRACE(report.sTitle);
        const std::optional<ReportStatements> statements = definitions.Statements(report.sTitle);
        ASSERT_TRUE(statements);

        std::string error;
        const std::optional<ReportLayout> layout = ParseReportLayout(statements->layout, error);
        EXPECT_TRUE(layout) << error;

        ReportFilter filter;
        // The filter is reset to its defaults as of kToday for each report, so one report's values
        // never carry over to the next.
        ResetReportFilter(filter, file.State(), kToday);
        const PlaceholderValues general = GeneralPlaceholders(report, filter, file.State(), system);

        std::vector<std::string> texts = {statements->report};
        ReportSqlSections sections;
        // sections is reused for every split. Only whether each statement splits is checked here.
        EXPECT_TRUE(SplitReportSql(statements->report, sections)) << "report statement";
        for (const std::string& excel : statements->excel) {
            // Empty Excel slots are skipped. Empty sub-report texts are kept, but they hold no
            // placeholders to check.
            if (excel.empty()) continue;
            texts.push_back(excel);
            EXPECT_TRUE(SplitReportSql(excel, sections)) << excel;
        }
        for (const std::string& sub : statements->subreport) texts.push_back(sub);
        // A report counts as an Excel report exactly when its first Excel slot holds a statement.
        EXPECT_EQ(report.flgExcel, !statements->excel.front().empty());

        // A special case adds placeholders of its own; the fill test shows they are filled.
        if (report.DATASpecialCase != 0) continue;
        for (const std::string& text : texts) {
            for (const std::string& name : PlaceholdersIn(text)) {
                // @UserCode@ is allowed even though it is not among the general placeholders.
                EXPECT_TRUE(general.contains(name) || name == "@UserCode@")
                    << name << " is not a placeholder the program fills";
            }
        }
    }
}

// Runs every report on an open file and checks what each gives.
void FillEveryReport(CompanyFile& file, const std::string& which) {
    const ReportDefinitions& definitions = Shipped();
    for (const AReportList& report : definitions.List()) {
        SCOPED_TRACE(which + ": " + report.sTitle);
        ReportFilter filter;
        ResetReportFilter(filter, file.State(), kToday);
        ReportOptions options;
        options.today = kToday;
        const FillResult result = FillReportData(file, definitions, report.sTitle, filter, options);
        // A report with no rows is acceptable, as long as its message starts with "Nothing to".
        // Any other failure stops this report.
        ASSERT_TRUE(result.ok || result.no_rows) << result.message;
        if (result.no_rows) {
            EXPECT_TRUE(result.message.starts_with("Nothing to")) << result.message;
        }
        const ReportData& data = result.data;
        // After a fill, no "@Name@" may remain in the master statement or in any sub-report
        // statement.
        EXPECT_EQ(PlaceholdersIn(data.sql), std::set<std::string>()) << data.sql;
        for (const std::string& sub : data.subreport_sql) {
            EXPECT_EQ(PlaceholdersIn(sub), std::set<std::string>()) << sub;
        }
        const LayoutFields fields = FieldsOf(data.layout);
        ExpectColumns(fields.master, data.master, "the report statement");
        // Sub-report columns are checked only when the report produced rows.
        if (result.ok) {
            for (int s = 0; s < 2; ++s) {
                ExpectColumns(fields.sub[s], data.sub[s], "sub-report " + std::to_string(s + 1));
            }
        }
        if (!report.flgExcel) continue;

        // The extraction reads the Excel statement's rows, with their own captions.
        ResetReportFilter(filter, file.State(), kToday);
        options.mode = ReportMode::Excel;
        const FillResult excel = FillReportData(file, definitions, report.sTitle, filter, options);
        EXPECT_TRUE(excel.ok || excel.no_rows) << "Excel: " << excel.message;
        EXPECT_EQ(PlaceholdersIn(excel.data.sql), std::set<std::string>()) << excel.data.sql;
    }
}

TEST(ReportDefinitionsTest, EveryReportFillsOnAFreshCompanyFile) {
    test::TempFolder folder;
    test::RecordingPrompter prompter;
    CompanyFile file(prompter);
    test::CreateCompanyFile(folder, file);
    FillEveryReport(file, "fresh file");
}

TEST(ReportDefinitionsTest, EveryReportFillsOnTheSampleCompany) {
    test::TempFolder folder;
    // Runs the fill on both sample companies, the small-business one and the other one.
    for (const bool sbe : {true, false}) {
        const std::string path = folder.File(sbe ? "SBE.DAT" : "OTHER.DAT");
        const NewCompanyFileResult created = CreateSampleCompany(path, sbe, kToday);
        ASSERT_TRUE(created.ok) << created.message;
        test::RecordingPrompter prompter;
        CompanyFile file(prompter);
        ASSERT_TRUE(file.OpenFile(path));
        FillEveryReport(file, sbe ? "sample company (small business)" : "sample company");
    }
}

}  // namespace
}  // namespace quillfen::reports

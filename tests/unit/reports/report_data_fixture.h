#pragma once
// A register for the year 1 July 2023 - 30 June 2024 with report definitions of the
// test's own, written to a definitions file the way the build writes the shipped one.

#include <initializer_list>
#include <string>
#include <vector>

#include "reports/report_data.h"
#include "reports/report_definitions_file.h"
#include "unit/model/run_fixture.h"

namespace quillfen::test {

inline constexpr const char* kOneColumnLayout = R"({"columns": [{"field": "Asset_Seq"}]})";

class ReportDataTest : public RunFileTest {
  public:
    // A definition of the "Journal" tab.
    reports::ReportSource& Define(const std::string& title, const std::string& sql,
                                  const std::string& layout = kOneColumnLayout,
                                  int special_case = 0,
                                  std::initializer_list<reports::Ask> asks = {}) {
        reports::ReportSource source;
        source.folder = title;
        source.list.sTitle = title;
        source.list.sType = "Journal";
        source.list.DATASpecialCase = special_case;
        source.list.DATAReportLevels = 1;
        for (reports::Ask ask : asks) source.list.asks[static_cast<int>(ask)] = true;
        source.statements.report = sql;
        source.statements.layout = layout;
        sources_.push_back(source);
        return sources_.back();
    }

    // The definitions written so far, as the program loads them.
    const reports::ReportDefinitions& Definitions() {
        const std::string path = folder_.File("Reports.000");
        // The file has a column for each Excel statement, empty or not.
        for (reports::ReportSource& source : sources_) {
            source.statements.excel.resize(reports::kMaxExcelStatements);
        }
        reports::WriteReportsFile(sources_, path);
        std::string error;
        EXPECT_TRUE(definitions_.Load(path, error)) << error;
        return definitions_;
    }

    reports::FillResult Fill(const std::string& title,
                             reports::ReportMode mode = reports::ReportMode::Preview) {
        options_.mode = mode;
        return reports::FillReportData(file_, Definitions(), title, filter_, options_);
    }

    int64_t TemporaryHistoryLines() {
        return Count("SELECT COUNT(*) FROM tblHistory WHERE History_Temp <> 0");
    }
    bool TableExists(const std::string& name) {
        return Count("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?", name) > 0;
    }

    std::vector<reports::ReportSource> sources_;
    reports::ReportDefinitions definitions_;
    reports::ReportFilter filter_;
    reports::ReportOptions options_;
};

// A value of a report row, for comparisons.
inline const sql::Value& Cell(const reports::ReportTable& table, size_t row, const std::string& column) {
    const int index = table.ColumnIndex(column);
    EXPECT_GE(index, 0) << column;
    return table.rows.at(row).at(static_cast<size_t>(index < 0 ? 0 : index));
}

}  // namespace quillfen::test

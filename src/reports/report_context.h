#pragma once
// Everything one report run works with: the open file, the definition, the filter
// answers and the program's report preferences.

#include <string>
#include <string_view>

#include "common/date.h"
#include "reports/report_definition.h"
#include "reports/report_filter.h"

namespace quillfen {
class CompanyFile;
}

namespace quillfen::reports {

// 1 print, 2 preview on screen, 3 extract to Excel.
enum class ReportMode { Print = 1, Preview = 2, Excel = 3 };

struct ReportOptions {
    ReportMode mode = ReportMode::Preview;
    // "Depreciation Reports Line Details for Tax": 0 total, 1 claimable component.
    int depreciation_on_reports_option = 1;
    // Show the tax file number on the depreciation schedule.
    bool tax_on_schedule = false;
    // Today's date (the CLI's --today), for headings that print it.
    Date today;
    // The program was started with "NODEPCALC": the runs to a date a report starts do
    // nothing, as every other run to a date.
    bool no_depreciation_calculation = false;
    // Stop after the statement is built and the preparations have run: the data query
    // itself is not run (`quillfen report sql`). What the preparations wrote is kept, as
    // after any run, so the statement can be run afterwards.
    bool statement_only = false;
};

// Refusals of a person whose password withholds the right.
inline constexpr std::string_view kNoReportRight = "Your password does not allow reports to be run.";
inline constexpr std::string_view kNoExportRight = "Your password does not allow data to be exported.";

// What a failed report run says: the title, a line break and the error.
inline std::string ReportDataError(std::string_view title, std::string_view error) {
    return "Error retrieving data for report: " + std::string(title) + "\n" + std::string(error);
}

struct ReportContext {
    CompanyFile& file;
    const AReportList& report;
    ReportFilter& filter;
    const ReportOptions& options;
};

}  // namespace quillfen::reports

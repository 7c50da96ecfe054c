#pragma once
// Running a report's statements: the data the layout receives.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/sql_value.h"
#include "reports/report_context.h"
#include "reports/report_layout.h"

namespace quillfen::reports {

// Rows of one statement. A value is converted by its column's declared type (Money for
// CURRENCY, Date for DATETIME, bool for YESNO); a computed column takes the format the
// layout gives it (a money expression reads as Money), else its stored value.
struct ReportTable {
    std::vector<std::string> columns;
    std::vector<std::vector<sql::Value>> rows;
    // For a sub-report: the master row each row belongs to (rows are in master order).
    std::vector<int> master_row;

    int ColumnIndex(std::string_view name) const;  // -1 when absent
};

struct ReportData {
    std::string title;
    std::string heading;       // Report_Header, or the title when it has none
    std::string company_name;  // System_Company_Name
    Date printed;              // today
    ReportLayout layout;
    std::string sql;           // the statement run, after filters and placeholders
    std::string subreport_sql[2];
    ReportTable master;
    ReportTable sub[2];        // empty when the definition has no such sub-report
};

struct FillResult {
    bool ok = false;
    // When not ok: "Report not found: " + title; "Error retrieving data for report: " +
    // title + "\n" + the error; or, with no rows, "Nothing to print", "Nothing to display"
    // or "Nothing to extract" by mode.
    std::string message;
    // The report ran but found nothing (the file is left unchanged); data.master.columns
    // still names the columns.
    bool no_rows = false;
    ReportData data;
};

// Fills a report: temporary history cleared, the statement chosen by mode, filtered and
// expanded, the depreciation preparations and the special case run once, the data read
// with its sub-reports (each run for every master row, its :Name parameters bound from
// the master row's columns of that name). The work on the file is one transaction,
// committed once the data is read and rolled back on any failure. Needs the report
// rights (CanReport; CanExport in Excel mode).
FillResult FillReportData(CompanyFile& file, const ReportDefinitions& definitions,
                          std::string_view title, ReportFilter& filter,
                          const ReportOptions& options);

}  // namespace quillfen::reports

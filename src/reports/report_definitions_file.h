#pragma once
// Building the definitions file "Reports.000" from its readable sources: one folder per
// report holding report.json (the settings), report.sql, excel_N.sql, subreport_N.sql and
// layout.json (see resources/reports/README.md). The build runs this; the file is never
// edited by hand.

#include <stdexcept>
#include <string>
#include <vector>

#include "reports/report_definition.h"

namespace quillfen::reports {

// One report as its folder gives it.
struct ReportSource {
    std::string folder;  // the folder it was read from, for messages
    AReportList list;    // title, description, type, header, flags, asks, special case, levels
    ReportStatements statements;
};

// A source that cannot become a definition; the message names the folder and the file.
class ReportSourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads and checks one report folder: an unknown key, ask name or tab type, a missing
// report.sql or layout.json, a layout the layout parser refuses, an Excel statement after
// a missing one or an unknown file are refused.
ReportSource ReadReportSource(const std::string& folder);

// Every folder under `source_dir`, in name order; two reports with one title are refused.
std::vector<ReportSource> ReadReportSources(const std::string& source_dir);

// Writes the definitions file at `path`: built beside it under a unique name and renamed
// over it only when complete, so a failure leaves `path` as it was.
void WriteReportsFile(const std::vector<ReportSource>& sources, const std::string& path);

// The columns of tblReport, in their order.
std::vector<std::string> ReportTableColumns();

}  // namespace quillfen::reports

#pragma once
// Reading a report statement's rows into a ReportTable: each value converted by its
// column's declared type, or for a computed column by the format the layout gives it,
// and a sub-report statement run once for every master row with its :Name parameters
// bound from that row.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "data/database.h"
#include "reports/report_data.h"
#include "reports/report_layout.h"

namespace quillfen::reports {

// A value read as a raw number or text, given the form its layout format asks for: money
// from ten-thousandths, a date from its day number, yes/no from 0/1. A value already typed
// by its column is left as it is.
sql::Value ConvertByFormat(sql::Value value, std::optional<FieldFormat> format);

// The format a layout gives a field of the master rows (sub_report 0) or of sub-report 1 or 2
// (its own columns first, then the rest of the layout).
std::optional<FieldFormat> ReportFieldFormat(const ReportLayout& layout, int sub_report,
                                             std::string_view field);

// Called every so many rows with the rows read so far; false stops the read.
using ReadProgress = std::function<bool(int64_t rows)>;

// Reads every row of `statement` into `table` (its columns set first). Throws
// sql::SqlError; a stop asked by `progress` throws ReportReadCancelled.
void ReadReportTable(sql::Statement& statement, const ReportLayout& layout, ReportTable& table,
                     const ReadProgress& progress = {});

// Runs `statement` for every row of `master`, binding each named parameter (":Asset_Seq")
// from the master column of that name, and appends its rows to `table` with the master
// row they belong to. Throws sql::SqlError, or std::runtime_error when a parameter names
// no master column.
void ReadSubreportTable(sql::Statement& statement, const ReportTable& master,
                        const ReportLayout& layout, int sub_report, ReportTable& table,
                        const ReadProgress& progress = {});

struct ReportReadCancelled : std::runtime_error {
    ReportReadCancelled() : std::runtime_error("Cancelled.") {}
};

}  // namespace quillfen::reports

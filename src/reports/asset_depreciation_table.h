#pragma once
// The asset depreciation reports (special case 10): their statement fills the work table
// tmpAssetDepreciationReport from the year-to-date figures the depreciation preparation
// has just written, and the report then reads that table in a fixed order.

#include <string>
#include <string_view>

#include "reports/report_context.h"

namespace quillfen::reports {

inline constexpr std::string_view kAssetDepreciationTable = "tmpAssetDepreciationReport";

// Records the line-detail preference, drops the work table and builds it again from
// `expanded_sql` (a SELECT, made into the table's contents, or statements that create and
// fill it, run in turn); for a report of a period, corrects its opening values, prior
// depreciation, disposals and depreciation. Throws sql::SqlError.
void BuildAssetDepreciationTable(ReportContext& context, std::string_view expanded_sql);

// The statement that reads the work table in the report's order.
std::string AssetDepreciationDataSql(const AReportList& report, const ReportFilter& filter);

}  // namespace quillfen::reports

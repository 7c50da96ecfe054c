#pragma once
// A report statement completed by the filter answers: the definition's statement split
// into its sections by each line's first word, the filter conditions added to its WHERE
// section, the orderings to its ORDER BY section, and the depreciation the report needs
// before its data is read. Lines after a "UNION ALL" pass through unchanged.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/date.h"
#include "reports/report_context.h"

namespace quillfen::reports {

struct ReportSqlSections {
    std::vector<std::string> select, from, where, group, order, tail;
};

// False when the first line does not begin with SELECT.
bool SplitReportSql(std::string_view sql, ReportSqlSections& sections);
// The sections in the order select, from, where, group, order, tail, one line each.
std::string JoinReportSql(const ReportSqlSections& sections);

// Depreciation a report needs before its data is read.
struct DepreciationPreparation {
    enum class Kind {
        DepreciatedTo,      // the selected assets to `to`, book and/or tax
        InsuranceRenewal,   // the insured assets to their policy's expiry
        DepreciatedPeriod,  // the selected assets for the period from..to
        MonthTo,            // account debits and credits to `to` (tblAccount)
        Months,             // the depreciation journal of from..to (tblDepnJournal)
    };
    Kind kind = Kind::DepreciatedTo;
    // The statement choosing the assets (its first column read as Asset_Seq is not
    // assumed: the runner reads the column named Asset_Seq). Placeholders still in it.
    std::string selection_sql;
    Date from;
    Date to;
    bool book = false;
    bool tax = false;
};

struct FilteredReportSql {
    bool ok = false;
    std::string error;  // the statement's first line is not a SELECT
    std::string sql;
    std::vector<DepreciationPreparation> preparations;
};

// The statement text with the report's conditions and orderings (pure: reads the file's
// state only for the financial year's dates). Sets filter.GroupChangeCondition and
// filter.Offset, and DateFrom/DateTo for the Months and DepreciatedPeriod questions.
FilteredReportSql ApplyReportFilter(const AReportList& report, ReportFilter& filter,
                                    const CompanyFileState& state, std::string_view sql);

// Runs the preparations in order (selections expanded with the report's placeholders).
// False with the error text when one fails; the caller rolls back.
bool RunDepreciationPreparations(ReportContext& context,
                                 const std::vector<DepreciationPreparation>& preparations,
                                 std::string& error);

}  // namespace quillfen::reports

#pragma once
// Small pieces the report engine's tests share: a definition asking given questions
// and the state of a file for the year 1 July 2023 - 30 June 2024.

#include <initializer_list>
#include <string>

#include "data/company_file_state.h"
#include "reports/report_definition.h"

namespace quillfen::reports::test {

inline AReportList Report(std::string title, std::initializer_list<Ask> asks = {}, int levels = 0) {
    AReportList report;
    report.sTitle = std::move(title);
    report.sHeader = report.sTitle;
    for (Ask ask : asks) report.asks[static_cast<int>(ask)] = true;
    report.DATAReportLevels = levels;
    return report;
}

// A July-June year ending in 2024 (its first day is day number 45108).
inline CompanyFileState YearToJune2024() {
    CompanyFileState state;
    state.CurrentYear = 2024;
    state.EndMonth = 6;
    state.FirstMonth = 7;
    state.FinYearStart = Date::FromYMD(2023, 7, 1);
    state.FinYearEnd = Date::FromYMD(2024, 6, 30);
    return state;
}

inline Date D(int y, int m, int d) {
    return Date::FromYMD(y, m, d);
}

}  // namespace quillfen::reports::test

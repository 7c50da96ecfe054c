#pragma once
// The tax return's worksheets and pool statements: figures worked out in code for the
// depreciating-assets schedule, the depreciating assets worksheet (tblWS1), the pool
// statements and the capital allowances schedule (tmpCapitalAllocances). All work on the
// open financial year, whatever dates the filter holds.

#include <string>

#include "common/money.h"
#include "reports/special_cases.h"

namespace quillfen::reports {

// The schedule's figures A..T after the tax depreciation to the year's end.
struct WorksheetFigures {
    int year = 0;  // the four-digit year of the financial year's end
    Money A, B, C;
    bool D = false;  // some asset has a self-assessed life
    Money E, F, G, H, I, J, K, L, M, N, P, Q;
    bool R = false;  // some asset's life was recalculated
    Money S, T;
};

// Depreciates every asset for tax to the year's end (temporary history) and works out the
// figures. False with the error when a statement fails.
bool ComputeWorksheetFigures(ReportContext& context, WorksheetFigures& figures, std::string& error);

// The figures of the open year on their own, as the schedule report works them out: the
// report right checked, earlier temporary history cleared, and the work kept in one
// transaction only when the figures were worked out. False with the message to show.
bool WorksheetFiguresOfOpenYear(CompanyFile& file, const ReportOptions& options,
                                WorksheetFigures& figures, std::string& message);

SpecialCaseResult PrepareDepreciatingAssetsSchedule(ReportContext& context);  // 1
SpecialCaseResult PrepareDepreciatingAssetsWorksheet(ReportContext& context); // 2
SpecialCaseResult PrepareLowValuePoolStatement(ReportContext& context);       // 3
SpecialCaseResult PrepareGeneralPoolStatement(ReportContext& context);        // 4 and 8
SpecialCaseResult PrepareLongLifePoolStatement(ReportContext& context);       // 5
SpecialCaseResult PrepareCapitalAllowancesSchedule(ReportContext& context);   // 12

}  // namespace quillfen::reports

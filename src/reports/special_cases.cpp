/*
 * Sends a report's special-case number to the routine that prepares its data before the report
 * runs. Numbers 4 and 8 share the general pool statement.
 */
#include "reports/special_cases.h"

#include "reports/tax_worksheet.h"

namespace quillfen::reports {

SpecialCaseResult RunSpecialCase(ReportContext& context) {
    switch (context.report.DATASpecialCase) {
        case 1: return PrepareDepreciatingAssetsSchedule(context);
        case 2: return PrepareDepreciatingAssetsWorksheet(context);
        case 3: return PrepareLowValuePoolStatement(context);
        case 4:
        case 8: return PrepareGeneralPoolStatement(context);
        case 5: return PrepareLongLifePoolStatement(context);
        case 6: return PrepareLowValuePoolOpening(context);
        case 7: return PrepareInsuredAssets(context);
        case 9: return PrepareRetainedEarnings(context);
        case 11: return PrepareFrozenAssets(context);
        case 12: return PrepareCapitalAllowancesSchedule(context);
        // Any unlisted number gets a default SpecialCaseResult, the same value
        // PrepareRetainedEarnings starts from.
        default: return {};  // 0 and 10 (done while the data is filled)
    }
}

}  // namespace quillfen::reports

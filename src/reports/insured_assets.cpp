#include "data/company_file.h"
#include "model/runs/depreciation_run.h"
#include "reports/special_cases.h"

namespace quillfen::reports {

namespace {

// A range left open at either end reaches back to 1900 or on to 2100.
Date LowerBound(Date date) { return date.IsEntered() ? date : Date::FromYMD(1900, 1, 1); }
Date UpperBound(Date date) { return date.IsEntered() ? date : Date::FromYMD(2100, 1, 1); }

}  // namespace

SpecialCaseResult PrepareInsuredAssets(ReportContext& context) {
    SpecialCaseResult result;
    const RunResult run = InsuranceDepreciationRun(context.file, LowerBound(context.filter.DateFrom),
                                                   UpperBound(context.filter.DateTo));
    if (!run.ok) {
        result.ok = false;
        result.error = run.cancelled ? "Cancelled." : run.message;
    }
    return result;
}

}  // namespace quillfen::reports

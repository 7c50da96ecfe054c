#pragma once
// The data preparations done in code for the reports that are not one plain statement
// (the definition's DATASpecialCase). Each works out figures with its own statements,
// fills its work tables and gives the placeholders it writes.

#include <string>

#include "reports/report_context.h"
#include "reports/report_placeholders.h"

namespace quillfen::reports {

struct SpecialCaseResult {
    bool ok = true;
    std::string error;  // a statement that failed, with its error
    PlaceholderValues placeholders;
};

// Runs the preparation of context.report.DATASpecialCase (0 and 10: nothing here).
SpecialCaseResult RunSpecialCase(ReportContext& context);

// The preparations of the other special cases, each in a file of its own.
SpecialCaseResult PrepareInsuredAssets(ReportContext& context);            // 7
SpecialCaseResult PrepareRetainedEarnings(ReportContext& context);         // 9
SpecialCaseResult PrepareFrozenAssets(ReportContext& context);             // 11
SpecialCaseResult PrepareLowValuePoolOpening(ReportContext& context);      // 6

}  // namespace quillfen::reports

#include "data/company_file.h"
#include "model/runs/depreciation_run.h"
#include "reports/special_cases.h"

namespace quillfen::reports {

namespace {

// Detail assets frozen at the date: their latest freeze (26) or un-freeze (27) up to it is
// a freeze, or they were frozen at the opening and have had neither since.
constexpr const char* kFrozenAssets =
    "SELECT a.Asset_Seq FROM tblAsset a WHERE a.Asset_Asset_Type = 128 AND ("
    "(SELECT t.Transaction_Type FROM tblTransaction t WHERE t.Transaction_Type IN (26, 27) "
    "AND t.Transaction_Asset_Seq = a.Asset_Seq AND t.Transaction_Date <= ?1 "
    "ORDER BY t.Transaction_Date DESC, t.Transaction_Seq DESC LIMIT 1) = 26 "
    "OR (a.Asset_Open_Is_Frozen <> 0 AND NOT EXISTS (SELECT 1 FROM tblTransaction t "
    "WHERE t.Transaction_Type IN (26, 27) AND t.Transaction_Asset_Seq = a.Asset_Seq "
    "AND t.Transaction_Date <= ?1))) "
    "ORDER BY a.Asset_Seq";

std::string RunError(const RunResult& run) { return run.cancelled ? "Cancelled." : run.message; }

}  // namespace

SpecialCaseResult PrepareFrozenAssets(ReportContext& context) {
    SpecialCaseResult result;
    const Date as_at =
        context.filter.DateTo.IsEntered() ? context.filter.DateTo : context.file.State().FinYearEnd;
    std::vector<int64_t> keys;
    try {
        auto rows = context.file.Db().Prepare(kFrozenAssets, as_at);
        while (rows.Step()) keys.push_back(rows.Int(0));
    } catch (const sql::SqlError& e) {
        return {false, e.what(), {}};
    }
    // Nothing frozen: nothing to depreciate (an empty key list is not "every asset").
    if (keys.empty()) return result;

    const AssetSelection selection = AssetSelection::Of(keys);
    RunSettings settings;
    settings.no_depreciation_calculation = context.options.no_depreciation_calculation;
    RunResult run = BookDepreciationRun(context.file, selection, as_at, settings);
    if (run.ok) run = TaxDepreciationRun(context.file, selection, as_at, settings);
    if (!run.ok) {
        result.ok = false;
        result.error = RunError(run);
    }
    return result;
}

}  // namespace quillfen::reports

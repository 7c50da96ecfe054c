#pragma once
// Depreciation runs: each selected asset's depreciation worked out and written into
// its year-to-date columns of tblAsset, with the temporary "Depreciation to" and
// "Full Depreciation at Purchase" history lines of the runs to a date.
//
// Each run is one unit of work on the file: a failing statement or history line, or
// the person cancelling in the progress window, leaves the file as it was. Called
// inside a caller's transaction, a run is a savepoint of it.

#include <cstdint>
#include <string>

#include "common/date.h"
#include "common/startup_options.h"
#include "common/money.h"
#include "model/runs/asset_selection.h"

namespace quillfen {

class CompanyFile;

struct RunResult {
    bool ok = false;
    bool cancelled = false;
    std::string message;  // why the run failed; empty when it was cancelled
    int64_t assets = 0;   // assets depreciated
    // Sums of the figures written (book: YTD total, YTD, WDV; tax: YTD total,
    // claimable, notional, WDV).
    Money ytd_total;
    Money ytd;
    Money ytd_claimable;
    Money ytd_notional;
    Money wdv;
};

struct RunSettings {
    // The program was started with "NODEPCALC": the runs to a date do nothing.
    bool no_depreciation_calculation = false;
    // Each asset is depreciated to its insurance policy's expiry date instead of the
    // run's date; assets without a policy are left out.
    bool use_policy_expiry = false;
};

// The settings of the runs to a date in a program started with these switches.
inline RunSettings RunSettingsFor(const StartupOptions& options) {
    RunSettings settings;
    settings.no_depreciation_calculation = options.no_dep_calc;
    return settings;
}

// Removes every temporary history line, as is done before a new run to a date.
// Throws sql::SqlError.
void ClearTemporaryHistory(CompanyFile& file);

// To a date of the open financial year: book or tax year-to-date figures.
RunResult BookDepreciationRun(CompanyFile& file, const AssetSelection& selection, Date date,
                              const RunSettings& settings = {});
RunResult TaxDepreciationRun(CompanyFile& file, const AssetSelection& selection, Date date,
                             const RunSettings& settings = {});

// The depreciation of a date range and the written-down values at its end; no history.
RunResult BookDepreciationPeriodRun(CompanyFile& file, const AssetSelection& selection,
                                    Date date_from, Date date_to);
RunResult TaxDepreciationPeriodRun(CompanyFile& file, const AssetSelection& selection,
                                   Date date_from, Date date_to);

// The book written-down value of each insured asset at its own policy's expiry, for
// the policies expiring in the range.
RunResult InsuranceDepreciationRun(CompanyFile& file, Date date_from, Date date_to);

}  // namespace quillfen

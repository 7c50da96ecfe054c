// The depreciating-assets schedule: its figures A..T, and the placeholders its report
// reads them through.

#include <algorithm>

#include "data/company_file.h"
#include "model/pools/pool_ledger.h"
#include "model/runs/depreciation_run.h"
#include "reports/report_text.h"
#include "reports/tax_worksheet.h"
#include "reports/worksheet_selections.h"

namespace quillfen::reports {
namespace {

using namespace worksheet;

// Cost plus the year's second element of cost, summed over the selected rows. kLimitAndSec uses
// the asset's cost limit in place of its cost, and only the group-type-2 figures (C and F) use it.
const std::string kCostAndSec = "SUM(tblAsset.Asset_Cost + tblAsset.Asset_SEC_YTD)";
const std::string kLimitAndSec = "SUM(tblAsset.Asset_Cost_Limit + tblAsset.Asset_SEC_YTD)";

// Every figure is its own statement, bound to the year through SumForYear or CountForYear, so an
// empty selection gives a zero figure. The sums read the year-to-date tax columns, so the tax run
// must already have reached the year's end; ComputeWorksheetFigures does that before calling here.
void ComputeFigures(CompanyFile& file, const WorksheetYear& year, WorksheetFigures& f) {
    sql::Database& db = file.Db();
    const std::string self_assessed = SelfAssessedLife();
    const std::string with_groups = " FROM " + std::string(kAssetAndGroup) + " WHERE ";
    const std::string with_transactions =
        " FROM " + std::string(kTransactionAssetAndGroup) + " WHERE ";
    const std::string assets = " FROM tblAsset WHERE ";
    const auto sum = [&](const std::string& sql) { return SumForYear(db, sql, year); };

    f.year = year.year;
    f.A = sum("SELECT " + kCostAndSec + with_groups + CheapAssetsAcquired());
    f.B = sum("SELECT " + kCostAndSec + with_groups + DearAssetsAcquired(false));
    f.C = sum("SELECT " + kLimitAndSec + with_groups + VehiclesAcquired());

    // D is counted first, and E and F are summed only when it is true; otherwise they stay zero.
    f.D = CountForYear(db, "SELECT COUNT(*)" + with_groups + self_assessed, year) > 0;
    f.E = f.D ? sum("SELECT " + kCostAndSec + with_groups + self_assessed +
                    " AND tblGroup.Group_Type <> 2")
              : Money();
    f.F = f.D ? sum("SELECT " + kLimitAndSec + with_groups + self_assessed +
                    " AND tblGroup.Group_Type = 2")
              : Money();

    // G is each assessable gain less the relief claimed for this year and next year.
    f.G =
        sum("SELECT SUM(tblTransaction.Transaction_Tax_Assessable_Gain - "
            "tblTransaction.Transaction_Tax_This_Year_Relief - "
            "tblTransaction.Transaction_Tax_Next_Year_Relief)" +
            with_transactions + AssessableGains());
    // A loss on sale counts as a deduction.
    f.H = sum("SELECT SUM(tblTransaction.Transaction_Tax_WDV)" + with_transactions +
              WriteOffsThisYear()) -
          sum("SELECT SUM(tblTransaction.Transaction_Tax_Assessable_Gain)" + with_transactions +
              LossesOnSaleThisYear());

    f.I = sum("SELECT SUM(Asset_Tax_YTD_Claimable_Total)" + assets + PrimeCostHeld());
    f.J = sum("SELECT SUM(Asset_Tax_YTD_Claimable_Total)" + assets + DiminishingValueHeld());
    f.K = sum("SELECT SUM(Asset_Tax_WDV_Notional)" + assets + WorksheetAssetsStillHeld());

    // A year with no low-value pool row gives zeros, so L, P and Q are then 0.
    const PoolYearFigures pool = ReadPoolYear(db, kLowValuePool, year.current_year);
    f.L = pool.opening;
    f.M = sum("SELECT SUM(Asset_Cost)" + assets + PooledWhenAcquired());
    f.N = sum("SELECT SUM(Asset_Tax_OWDV)" + assets + PooledFromEarlierYears());
    // The closing balance is clamped at zero: opening 100, pooled 50, sales 300 and no
    // depreciation give -150, which is reported as 0.
    f.P = std::max(pool.Closing(), Money());
    f.Q = pool.sales;

    // LifeRecalculated is grouped, so it is wrapped as a subquery to count its assets. S and T are
    // built only when at least one such asset exists: vehicles go to T and all others to S.
    f.R = CountForYear(db, "SELECT COUNT(*) FROM (" + LifeRecalculated() + ")", year) > 0;
    if (f.R) {
        for (const RecalculatedLifeAsset& asset : RecalculatedLifeAssets(db, year)) {
            (asset.vehicle ? f.T : f.S) += asset.value;
        }
    }
}

// Dollar text as an SQL literal, ready to be substituted for a placeholder.
std::string QuotedDollars(Money value) {
    return QuotedSql(DollarText(value));
}

}  // namespace

// The tax run and every reading share one transaction, so the sums see the values the run wrote.
// If the run fails or a statement throws, the function returns before Commit is called.
bool ComputeWorksheetFigures(ReportContext& context, WorksheetFigures& figures,
                             std::string& error) {
    CompanyFile& file = context.file;
    const WorksheetYear year = YearOf(file);
    try {
        sql::Transaction work(file.Db());
        if (!DepreciateAllForTax(context, year.end, error)) return false;
        // The figures are reset first so that no value the caller passed in survives into the
        // result.
        figures = WorksheetFigures();
        ComputeFigures(file, year, figures);
        work.Commit();
        return true;
    } catch (const std::exception& e) {  // a failing statement, or a sum too large to hold
        error = e.what();
        return false;
    }
}

// Builds a bare special-case-1 definition and a freshly reset filter, so that only the file and
// the options shape the result.
bool WorksheetFiguresOfOpenYear(CompanyFile& file, const ReportOptions& options,
                                WorksheetFigures& figures, std::string& message) {
    if (!file.State().Rights.CanReport) {
        message = kNoReportRight;
        return false;
    }
    // The schedule's own figures: no definition or filter answers are read.
    AReportList schedule;
    schedule.sTitle = "Depreciation Schedule";
    schedule.DATASpecialCase = 1;
    ReportFilter filter;
    ResetReportFilter(filter, file.State(), options.today);
    ReportContext context{file, schedule, filter, options};

    std::string error;
    // Clearing the history happens inside the same transaction as the run, so a failure rolls the
    // clearing back along with the run.
    sql::Transaction transaction(file.Db());
    ClearTemporaryHistory(file);
    if (!ComputeWorksheetFigures(context, figures, error)) {
        transaction.Rollback();
        message = ReportDataError(schedule.sTitle, error);
        return false;
    }
    transaction.Commit();
    return true;
}

SpecialCaseResult PrepareDepreciatingAssetsSchedule(ReportContext& context) {
    SpecialCaseResult result;
    WorksheetFigures f;
    if (!ComputeWorksheetFigures(context, f, result.error)) {
        result.ok = false;
        return result;
    }
    // On failure the result carries only the error, with no placeholders.
    PlaceholderValues& p = result.placeholders;
    AddHeadingPlaceholders(context.file, context, f.year, p);
    p["@A@"] = QuotedDollars(f.A);
    p["@B@"] = QuotedDollars(f.B);
    p["@C@"] = QuotedDollars(f.C);
    p["@D@"] = QuotedSql(YesNoText(f.D));
    // When D is false, E and F are written as "0". When R is false, S and T are written as blanks.
    // O has no figure and is always blank.
    p["@E@"] = f.D ? QuotedDollars(f.E) : QuotedSql("0");
    p["@F@"] = f.D ? QuotedDollars(f.F) : QuotedSql("0");
    p["@G@"] = QuotedDollars(f.G);
    p["@H@"] = QuotedDollars(f.H);
    p["@I@"] = QuotedDollars(f.I);
    p["@J@"] = QuotedDollars(f.J);
    p["@K@"] = QuotedDollars(f.K);
    p["@L@"] = QuotedDollars(f.L);
    p["@M@"] = QuotedDollars(f.M);
    p["@N@"] = QuotedDollars(f.N);
    p["@O@"] = QuotedSql(" ");
    p["@P@"] = QuotedDollars(f.P);
    p["@Q@"] = QuotedDollars(f.Q);
    p["@R@"] = QuotedSql(YesNoText(f.R));
    p["@S@"] = f.R ? QuotedDollars(f.S) : QuotedSql(" ");
    p["@T@"] = f.R ? QuotedDollars(f.T) : QuotedSql(" ");
    return result;
}

}  // namespace quillfen::reports

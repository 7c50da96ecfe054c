/*
 * Builds the SQL conditions that the tax worksheets share, plus the helpers that bind the open
 * year into them and read single values from the file. Each condition is a plain string wrapped by
 * And; callers append it after WHERE over kAssetAndGroup, kTransactionAssetAndGroup or tblAsset
 * alone. YearOf builds a WorksheetYear from the file's state. PrepareForYear binds that year's
 * start, end and, only when the statement has a third parameter, the threshold. SumForYear,
 * CountForYear and RecalculatedLifeAssets all run their statements through PrepareForYear.
 */
#include "reports/worksheet_selections.h"

#include <sqlite3.h>

#include "common/limits.h"
#include "data/company_file.h"
#include "model/pools/pool_ledger.h"
#include "model/runs/depreciation_run.h"
#include "reports/report_text.h"

namespace quillfen::reports::worksheet {

// Names only tblAsset columns, so it can be used over either join or over tblAsset alone.
std::string WorksheetAsset() {
    return "(tblAsset.Asset_Pooled = 0 AND " + std::string(kHeldAtYearEnd) +
           " AND tblAsset.Asset_Asset_Type = 128"
           " AND NOT (tblAsset.Asset_Tax_Depreciation_Method = 3"
           " AND tblAsset.Asset_Date_Acquired < ?1)"
           " AND tblAsset.Asset_Tax_Depreciation_Method <> 2)";
}

// This is the only condition here that reads ?3, so statements built from it are the only ones
// that get the threshold bound.
std::string SelfAssessedLife() {
    return "(" + std::string(kAcquiredThisYear) +
           " AND ((tblAsset.Asset_Tax_Depreciation_Method IN (0, 1)"
           " AND tblAsset.Asset_Tax_Depreciation_Life <> tblGroup.Group_Tax_Life)"
           " OR (tblAsset.Asset_Tax_Depreciation_Method = 3 AND tblAsset.Asset_Cost >= ?3)))";
}

namespace {
// The outer parentheses keep a condition that contains OR, such as SelfAssessedLife, from mixing
// with the text placed around it.
std::string And(std::string_view a, std::string_view b) {
    return "(" + std::string(a) + " AND " + std::string(b) + ")";
}
// The comparison is made against the raw stored money value. An asset costing exactly $1,000 falls
// under kThousandOrMore, so A and B split each year's non-vehicle acquisitions with no gap and no
// overlap.
const std::string kUnderThousand = "tblAsset.Asset_Cost < " + std::string(kThousandDollars);
const std::string kThousandOrMore = "tblAsset.Asset_Cost >= " + std::string(kThousandDollars);
}  // namespace

std::string CheapAssetsAcquired() {
    return And(kAcquiredThisYear, "tblGroup.Group_Type <> 2 AND " + kUnderThousand +
                                      " AND tblAsset.Asset_Tax_Depreciation_Method IN (0, 1, 3)");
}

// The flag only adds method 4 to the accepted list; ComputeFigures passes false.
std::string DearAssetsAcquired(bool with_low_value_pool) {
    return And(
        kAcquiredThisYear,
        "tblGroup.Group_Type <> 2 AND " + kThousandOrMore +
            (with_low_value_pool ? " AND tblAsset.Asset_Tax_Depreciation_Method IN (0, 1, 4, 7, 3)"
                                 : " AND tblAsset.Asset_Tax_Depreciation_Method IN (0, 1, 7, 3)"));
}

std::string VehiclesAcquired() {
    return And(kAcquiredThisYear,
               "tblGroup.Group_Type = 2 AND tblAsset.Asset_Tax_Depreciation_Method IN (0, 1, 3)");
}

// Only positive gains on unpooled assets count, and no date is checked on the transaction itself.
std::string AssessableGains() {
    return And("tblTransaction.Transaction_Tax_Assessable_Gain > 0 AND tblAsset.Asset_Pooled = 0",
               kHeldAtYearEnd);
}

std::string WriteOffsThisYear() {
    // Only the write-off itself: the asset's other transactions (a revaluation, a change
    // of private use) record a written-down value of their own.
    return And(WorksheetAsset(),
               "tblAsset.Asset_Written_Off = 1 AND tblAsset.Asset_Date_Sold >= ?1"
               " AND tblTransaction.Transaction_Type = 6");
}

std::string LossesOnSaleThisYear() {
    return And(WorksheetAsset(),
               "tblTransaction.Transaction_Tax_Assessable_Gain < 0"
               " AND tblAsset.Asset_Sold = 1 AND tblAsset.Asset_Date_Sold >= ?1");
}

std::string PrimeCostHeld() {
    return And(kHeldAtYearEnd,
               "tblAsset.Asset_Tax_Depreciation_Method = 1 AND tblAsset.Asset_Pooled = 0");
}

std::string DiminishingValueHeld() {
    return And(kHeldAtYearEnd,
               "tblAsset.Asset_Tax_Depreciation_Method IN (0, 3) AND tblAsset.Asset_Pooled = 0");
}

std::string WorksheetAssetsStillHeld() {
    return And(WorksheetAsset(), "tblAsset.Asset_Sold = 0 AND tblAsset.Asset_Written_Off = 0");
}

std::string PooledWhenAcquired() {
    return And(kAcquiredThisYear,
               "tblAsset.Asset_Pool_Type = -1 AND tblAsset.Asset_Date_Pooled >= ?1");
}

std::string PooledFromEarlierYears() {
    return And(kHeldAtYearEnd,
               "tblAsset.Asset_Date_Acquired < ?1 AND tblAsset.Asset_Pool_Type = -1"
               " AND tblAsset.Asset_Date_Pooled >= ?1");
}

std::string LifeRecalculated() {
    // The sold-before-the-year branch needs a sold date that was entered: an empty date
    // (-700000) lies before every year and would count every asset's book and tax
    // lives as a recalculation.
    return "SELECT a.Asset_Seq, a.Asset_Group_Seq, COUNT(l.Life_Seq)"
           " FROM tblLife l INNER JOIN tblAsset a ON l.Life_Asset_Seq = a.Asset_Seq"
           " WHERE ((a.Asset_Sold = 0 AND a.Asset_Written_Off = 0 AND l.Life_Book_Tax = 1)"
           " OR (a.Asset_Date_Sold > -700000 AND a.Asset_Date_Sold < ?1))"
           " AND a.Asset_In_Service = 1 AND a.Asset_Date_Acquired <= ?2"
           " GROUP BY a.Asset_Seq, a.Asset_Group_Seq HAVING COUNT(l.Life_Seq) > 1 ORDER BY "
           "a.Asset_Seq";
}

// Column 0 of LifeRecalculated is the asset key and column 1 its group key. An asset whose row is
// not found is skipped, and the list keeps the statement's Asset_Seq order. A vehicle (group type
// 2) is valued from its notional written-down value, any other asset from its plain one.
std::vector<RecalculatedLifeAsset> RecalculatedLifeAssets(sql::Database& db,
                                                          const WorksheetYear& year) {
    std::vector<RecalculatedLifeAsset> assets;
    auto st = PrepareForYear(db, LifeRecalculated(), year);
    while (st.Step()) {
        RecalculatedLifeAsset asset;
        asset.vehicle =
            db.LookupInteger("SELECT Group_Type FROM tblGroup WHERE Group_Seq = ?", st.Int(1)) == 2;
        auto value = db.Prepare(
            "SELECT " + std::string(kDisplayId) + ", tblAsset.Asset_Description, " +
                (asset.vehicle ? "Asset_Tax_OWDV_Notional" : "Asset_Tax_OWDV") +
                " + Asset_SEC_YTD + Asset_Adjustment_YTD FROM tblAsset WHERE Asset_Seq = ?",
            st.Int(0));
        if (!value.Step()) continue;
        asset.display_id = value.Text(0);
        asset.description = value.Text(1);
        asset.value = value.GetMoney(2);
        assets.push_back(std::move(asset));
    }
    return assets;
}

// The threshold is looked up for the year's first day, the country index and the STS flag.
WorksheetYear YearOf(CompanyFile& file) {
    const CompanyFileState& state = file.State();
    WorksheetYear year;
    year.start = state.FinYearStart;
    year.end = state.FinYearEnd;
    year.year = state.FinYearEnd.Year();
    year.current_year = state.CurrentYear;
    year.threshold = FullDepreciationLimit(state.FinYearStart, state.CountryIndex, state.STS);
    return year;
}

sql::Statement PrepareForYear(sql::Database& db, std::string_view sql, const WorksheetYear& year) {
    sql::Statement st = db.Prepare(sql);
    st.Bind(1, year.start);
    st.Bind(2, year.end);
    // sqlite3_bind_parameter_count returns the highest parameter index used, so a statement
    // reading ?3 reports 3. SQLite treats binding an index a statement lacks as a range error,
    // which is why ?3 is bound only when present.
    if (sqlite3_bind_parameter_count(st.handle()) >= 3) st.Bind(3, year.threshold);
    return st;
}

Money SumForYear(sql::Database& db, std::string_view sql, const WorksheetYear& year) {
    sql::Statement st = PrepareForYear(db, sql, year);
    return st.Step() ? st.GetMoney(0) : Money();
}

int64_t CountForYear(sql::Database& db, std::string_view sql, const WorksheetYear& year) {
    sql::Statement st = PrepareForYear(db, sql, year);
    return st.Step() ? st.Int(0) : 0;
}

// Any type other than general or long-life reads tblPooling. ORDER BY rowid LIMIT 1 means that
// when a year has more than one row, the earliest inserted row is used. With no row, found stays
// false and every amount stays zero.
PoolYearFigures ReadPoolYear(sql::Database& db, int pool_type, int fin_year) {
    const char* prefix = pool_type == kGeneralPool    ? "GeneralPooling"
                         : pool_type == kLongLifePool ? "LongLifePooling"
                                                      : "Pooling";
    const std::string p = std::string(prefix) + "_";
    auto st = db.Prepare("SELECT " + p + "Open_Balance, " + p + "Assets_Pooled, " + p +
                             "Adjustments, " + p + "Depreciation, " + p + "Sales FROM tbl" +
                             prefix + " WHERE " + p + "Fin_Year = ? ORDER BY rowid LIMIT 1",
                         fin_year);
    PoolYearFigures row;
    if (st.Step()) {
        row = {true,           st.GetMoney(0), st.GetMoney(1),
               st.GetMoney(2), st.GetMoney(3), st.GetMoney(4)};
    }
    return row;
}

// @Heading@ joins the definition's header to the year, for example "… 2024". @TFN@ is an empty
// quoted string unless the options ask for tax details on the schedule.
void AddHeadingPlaceholders(CompanyFile& file, const ReportContext& context, int year,
                            PlaceholderValues& placeholders) {
    sql::Database& db = file.Db();
    const std::string year_text = std::to_string(year);
    placeholders["@Heading@"] = QuotedSql(context.report.sHeader + " " + year_text);
    placeholders["@FinYear@"] = QuotedSql(year_text);
    placeholders["@ABN@"] = QuotedSql(db.LookupString("SELECT System_ABN FROM tblSystem"));
    placeholders["@TFN@"] = QuotedSql(context.options.tax_on_schedule
                                          ? db.LookupString("SELECT System_TFN FROM tblSystem")
                                          : std::string());
}

// Runs over every asset, passing through the option that skips the calculation. A cancelled run
// reports a fixed message in place of the run's own.
bool DepreciateAllForTax(ReportContext& context, Date year_end, std::string& error) {
    RunSettings settings;
    settings.no_depreciation_calculation = context.options.no_depreciation_calculation;
    const RunResult run = TaxDepreciationRun(context.file, AssetSelection::All(), year_end, settings);
    if (run.ok) return true;
    error = run.cancelled ? "The tax depreciation was cancelled." : run.message;
    return false;
}

std::string YesNoText(bool yes) {
    return yes ? "YES" : "NO";
}

}  // namespace quillfen::reports::worksheet

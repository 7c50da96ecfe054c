// The pool statements: the opening balances and the small-balance test their reports
// read, from each pool's row of the year.

#include "common/display_format.h"
#include "common/limits.h"
#include "data/company_file.h"
#include "model/pools/pool_ledger.h"
#include "reports/report_text.h"
#include "reports/tax_worksheet.h"
#include "reports/worksheet_selections.h"

namespace quillfen::reports {
namespace {

using namespace worksheet;

// Whether the pool's balance stays (1) or is small enough to be written off whole (0):
// the setting is on, the balance before depreciation is below the threshold and some
// balance is left after it.
std::string PoolCompare(const PoolYearFigures& row, Money threshold, bool write_off_setting) {
    const bool written_off =
        write_off_setting && row.BeforeDepreciation() < threshold && row.Closing() > Money();
    return written_off ? "0" : "1";
}

template <typename Prepare>
SpecialCaseResult Guarded(Prepare&& prepare) {
    SpecialCaseResult result;
    try {
        prepare(result.placeholders);
    } catch (const std::exception& e) {
        result.ok = false;
        result.error = e.what();
    }
    return result;
}

}  // namespace

SpecialCaseResult PrepareLowValuePoolStatement(ReportContext& context) {
    return Guarded([&](PlaceholderValues& p) {
        const PoolYearFigures row =
            ReadPoolYear(context.file.Db(), kLowValuePool, context.file.State().CurrentYear);
        p["@L@"] = FormatMoney(row.opening, kPlainTwoDecimalsPattern);
    });
}

SpecialCaseResult PrepareLowValuePoolOpening(ReportContext& context) {
    return Guarded([&](PlaceholderValues& p) {
        const int year = context.filter.PoolYear != 0 ? context.filter.PoolYear
                                                      : context.file.State().CurrentYear;
        const PoolYearFigures row = ReadPoolYear(context.file.Db(), kLowValuePool, year);
        p["@DATAPoolOpeningBalance@"] = SqlMoney(row.opening);
    });
}

SpecialCaseResult PrepareGeneralPoolStatement(ReportContext& context) {
    return Guarded([&](PlaceholderValues& p) {
        CompanyFile& file = context.file;
        const CompanyFileState& state = file.State();
        const PoolYearFigures row = ReadPoolYear(file.Db(), kGeneralPool, state.CurrentYear);
        const bool full = file.Db().LookupBoolean("SELECT System_GeneralPool_Full FROM tblSystem");
        p["@DATAPoolOpeningBalance@"] = SqlMoney(row.opening);
        p["@DATAFinYearEndDate@"] = QuotedSql(DisplayDate(state.FinYearEnd));
        p["@DATADepreciation_Limit@"] =
            FormatMoney(FullDepreciationLimit(state.FinYearStart, state.CountryIndex, state.STS),
                        kPlainTwoDecimalsPattern);
        p["@DATAPoolCompare@"] = PoolCompare(
            row, FullDepreciationLimit(state.FinYearEnd, state.CountryIndex, state.STS), full);
    });
}

SpecialCaseResult PrepareLongLifePoolStatement(ReportContext& context) {
    return Guarded([&](PlaceholderValues& p) {
        CompanyFile& file = context.file;
        // The open year's row: an older year's balance would describe another year.
        const PoolYearFigures row =
            ReadPoolYear(file.Db(), kLongLifePool, file.State().CurrentYear);
        const bool full = file.Db().LookupBoolean("SELECT System_LongLifePool_Full FROM tblSystem");
        p["@DATAPoolOpeningBalance@"] = SqlMoney(row.opening);
        p["@DATAPoolCompare@"] = PoolCompare(row, Money::FromDollars(1000), full);
    });
}

}  // namespace quillfen::reports

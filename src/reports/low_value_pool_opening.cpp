/*
 * Puts the opening balance of the filter's pool year into @DATAPoolOpeningBalance@, read from the
 * lowest-rowid tblPooling row for that year. A database error instead sets ok to false and passes
 * on the error's message.
 */
#include "data/company_file.h"
#include "reports/report_text.h"
#include "reports/special_cases.h"

namespace quillfen::reports {

SpecialCaseResult PrepareLowValuePoolOpening(ReportContext& context) {
    SpecialCaseResult result;
    try {
        const Money opening = context.file.Db().LookupCurrency(
            "SELECT Pooling_Open_Balance FROM tblPooling WHERE Pooling_Fin_Year = ? "
            "ORDER BY rowid LIMIT 1",
            context.filter.PoolYear);
        result.placeholders["@DATAPoolOpeningBalance@"] = SqlMoney(opening);
    } catch (const sql::SqlError& e) {
        result.ok = false;
        result.error = e.what();
    }
    return result;
}

}  // namespace quillfen::reports

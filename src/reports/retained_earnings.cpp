#include "data/company_file.h"
#include "reports/special_cases.h"

namespace quillfen::reports {

namespace {

// Every account's closing balance, book or tax by the bound selector, counted as a debit
// when positive and as a credit when negative.
constexpr const char* kRetainedSums =
    "SELECT "
    "SUM(iif(?1 = 0, "
    "iif(Account_Balance_Book + Account_DR_Book - Account_CR_Book > 0, "
    "Account_Balance_Book + Account_DR_Book - Account_CR_Book, 0), "
    "iif(Account_Balance_Tax + Account_DR_Tax - Account_CR_Tax > 0, "
    "Account_Balance_Tax + Account_DR_Tax - Account_CR_Tax, 0))) AS Retained_DR, "
    "SUM(iif(?1 = 0, "
    "iif(Account_Balance_Book + Account_DR_Book - Account_CR_Book < 0, "
    "0 - (Account_Balance_Book + Account_DR_Book - Account_CR_Book), 0), "
    "iif(Account_Balance_Tax + Account_DR_Tax - Account_CR_Tax < 0, "
    "0 - (Account_Balance_Tax + Account_DR_Tax - Account_CR_Tax), 0))) AS Retained_CR "
    "FROM tblAccount";

}  // namespace

SpecialCaseResult PrepareRetainedEarnings(ReportContext& context) {
    SpecialCaseResult result;
    try {
        sql::Database& db = context.file.Db();
        Money debits;
        Money credits;
        {
            auto sums = db.Prepare(kRetainedSums, context.filter.BookTax);
            if (sums.Step()) {
                debits = sums.GetMoney(0);
                credits = sums.GetMoney(1);
            }
        }
        const Money difference = debits > credits ? debits - credits : credits - debits;
        // The balancing figure sits on the side that makes debits and credits equal.
        if (debits > credits) {
            db.Execute("UPDATE tblSystem SET System_Retained_DR = 0, System_Retained_CR = ?",
                       difference);
        } else {
            db.Execute("UPDATE tblSystem SET System_Retained_DR = ?, System_Retained_CR = 0",
                       difference);
        }
    } catch (const std::exception& e) {
        result.ok = false;
        result.error = e.what();
    }
    return result;
}

}  // namespace quillfen::reports

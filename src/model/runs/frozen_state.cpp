/*
 * Answers freeze questions straight from tblTransaction, one query per call, using only the
 * asset's freeze and unfreeze rows. Without such rows it falls back to the state the asset opened
 * the year in.
 */
#include "model/runs/frozen_state.h"

#include <cmath>

#include "data/company_file.h"
#include "model/depreciation/depreciation_engine.h"

namespace quillfen {
namespace {

int DaysBetweenInclusive(Date from, Date to) {
    // The serial difference, rounded, plus one. From 1 to 3 July gives 3, a single day gives 1,
    // and a start one day after the end gives 0.
    return static_cast<int>(std::lround(to.DateOnly().Serial() - from.DateOnly().Serial())) + 1;
}

}  // namespace

bool IsFrozenAt(CompanyFile& file, int64_t asset_seq, bool frozen_at_start, Date date) {
    auto latest = file.Db().Prepare(
        "SELECT Transaction_Type FROM tblTransaction WHERE Transaction_Date <= ? AND "
        "Transaction_Type IN (?, ?) AND Transaction_Asset_Seq = ? "
        "ORDER BY Transaction_Date DESC, Transaction_Seq DESC LIMIT 1",
        date, kTransactionFreeze, kTransactionUnfreeze, asset_seq);
    // Ties on the date go to the higher transaction key.
    if (!latest.Step()) return frozen_at_start;
    return latest.Int(0) == kTransactionFreeze;
}

int DaysFrozen(CompanyFile& file, int64_t asset_seq, bool frozen_at_start, Date date) {
    const Date year_start = file.State().FinYearStart.DateOnly();
    const Date end = date.DateOnly();
    auto changes = file.Db().Prepare(
        "SELECT Transaction_Date, Transaction_Type FROM tblTransaction "
        "WHERE Transaction_Type IN (?, ?) AND Transaction_Asset_Seq = ? "
        "AND Transaction_Date >= ? AND Transaction_Date <= ? "
        "ORDER BY Transaction_Date, Transaction_Seq",
        kTransactionFreeze, kTransactionUnfreeze, asset_seq, year_start, date);
    // The freeze day is not counted, the unfreeze day is. Frozen at the start of a year beginning
    // 1 July and unfrozen on 10 July gives 10 days; frozen again on 20 July and asked at 31 July
    // adds 21 to 31 July, 11 days, for 21 in all.
    bool frozen = frozen_at_start;
    Date frozen_since = year_start;
    int days = 0;
    while (changes.Step()) {
        const Date on = changes.GetDate(0).DateOnly();
        // The type sets the state: a second freeze in a row starts nothing new, and an
        // unfreeze of an asset that is not frozen ends nothing.
        const bool freezes = changes.Int(1) == kTransactionFreeze;
        if (frozen && !freezes) {
            days += DaysBetweenInclusive(frozen_since, on);
        } else if (!frozen && freezes) {
            frozen_since = on.AddDays(1);
        }
        frozen = freezes;
    }
    // A freeze on the end date itself starts counting the day after and adds nothing. A freeze and
    // an unfreeze on the same day add 0.
    if (frozen && !(frozen_since > end)) days += DaysBetweenInclusive(frozen_since, end);
    return days;
}

}  // namespace quillfen

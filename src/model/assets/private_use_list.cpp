/*
 * Keeps an asset's private-use percentages. Rows dated before the current financial year form the
 * history in fItems, oldest first, and a row from the year on is held apart in fNewPrivateUse as
 * the year's pending change. UpdatePrivateUse fills that entry's change and adjustment: from the
 * tax value for Diminishing Value and Prime Cost, from the cost or pooled amount for pooled
 * methods. SaveToFile rewrites the asset's rows from the history plus the pending entry, the
 * latter only when it differs from the current percentage.
 */
#include "model/assets/private_use_list.h"

#include <cmath>

#include "common/display_format.h"
#include "common/fin_year.h"
#include "data/company_file.h"
#include "model/depreciation/currency_round.h"
#include "model/depreciation/depreciation_settings.h"

namespace quillfen {
namespace {

// A power whose exponent is 0 or less counts as 1.
long double Power(long double base, int exponent) {
    // Power(0.7, 0) and Power(0.7, -1) both give 1.
    return exponent <= 0 ? 1.0L : std::pow(base, static_cast<long double>(exponent));
}

// Pool years after which a change of private use no longer adjusts the pool.
constexpr int kGeneralPoolAdjustingYears = 3;
constexpr int kLongLifePoolAdjustingYears = 20;
// A change of this many percentage points or fewer leaves a pooled asset alone.
constexpr double kPoolChangeThreshold = 10.0;

}  // namespace

void TPrivateUseList::Clear() {
    *this = TPrivateUseList{};
}

void TPrivateUseList::LoadFromFile(CompanyFile& file, int64_t asset_seq, Date fin_year_start) {
    fItems.clear();
    fNewPrivateUse.Clear();
    fIsDirty = false;
    fPrivateUse_Asset_Seq = asset_seq;
    auto st = file.Db().Prepare(
        "SELECT PrivateUse_From, PrivateUse_Private_Use, PrivateUse_Change, PrivateUse_Adjustment "
        "FROM tblPrivateUse WHERE PrivateUse_Asset_Seq = ? ORDER BY PrivateUse_From, "
        "PrivateUse_Seq",
        asset_seq);
    while (st.Step()) {
        TPrivateUse entry;
        entry.fPrivateUse_From = st.GetDate(0);
        entry.fPrivateUse_Private_Use = ThroughCurrency(st.Real(1));
        entry.fPrivateUse_Change = ThroughCurrency(st.Real(2));
        entry.fPrivateUse_Adjustment = st.GetMoney(3);
        // Rows from the year start on never enter fItems, so GetCurrentRate gives the last
        // percentage before this year.
        if (entry.fPrivateUse_From < fin_year_start) {
            fItems.push_back(entry);
        } else {
            fNewPrivateUse = entry;  // a later row of the year replaces an earlier one
        }
    }
}

double TPrivateUseList::GetCurrentRate() const {
    return fItems.empty() ? 0.0 : fItems.back().fPrivateUse_Private_Use;
}

Date TPrivateUseList::GetCurrentDateFrom() const {
    return fItems.empty() ? fDateAcquired : fItems.back().fPrivateUse_From;
}

double TPrivateUseList::GetCurrentChange() const {
    return fItems.empty() ? 0.0 : fItems.back().fPrivateUse_Change;
}

Money TPrivateUseList::GetCurrentAdjustment() const {
    return fItems.empty() ? Money() : fItems.back().fPrivateUse_Adjustment;
}

double TPrivateUseList::GetPreviousRate() const {
    if (fItems.empty()) return 0.0;
    if (fItems.size() == 1) return fItems.front().fPrivateUse_Private_Use;
    return fItems[fItems.size() - 2].fPrivateUse_Private_Use;
}

int TPrivateUseList::PoolYearsBefore(Date date) const {
    if (!fDatePooled.IsEntered() || !date.IsEntered()) return 0;
    int years = 0;
    while (DateAdd("y", years, fDatePooled) < date) ++years;
    return years;
}

double TPrivateUseList::GetChangeRate(Date fin_year_start) const {
    if (fItems.empty() || !(fItems.front().fPrivateUse_From < fin_year_start)) return 0.0;
    double rate = fItems.front().fPrivateUse_Private_Use;
    for (size_t i = 1; i < fItems.size(); ++i) {
        const TPrivateUse& entry = fItems[i];
        // An entry is adopted only when it is more than 10 points from the last adopted rate (not
        // the previous entry) and is dated after pooling. So 20, 25, 40 gives 40, while 20, 25, 28
        // stays 20.
        if (entry.fPrivateUse_From < fin_year_start &&
            std::fabs(entry.fPrivateUse_Private_Use - rate) > kPoolChangeThreshold &&
            PoolYearsBefore(entry.fPrivateUse_From) > 0) {
            rate = entry.fPrivateUse_Private_Use;
        }
    }
    return rate;
}

double TPrivateUseList::GetPoolRate(CompanyFile& file) const {
    Money rate;
    if (fPoolType == kPoolLongLife) {
        rate = file.LookupCurrency("SELECT System_LongLifePool_Rate_2 FROM tblSystem");
    } else if (fPoolType == kPoolGeneral) {
        rate = file.LookupCurrency("SELECT System_GeneralPool_Rate_2 FROM tblSystem");
    } else {
        return 0.0;
    }
    // The stored percentage as a fraction: 30 gives 0.30.
    return static_cast<double>(rate.ToLongDouble() / 100.0L);
}

Money TPrivateUseList::GetPrivateUseAdjustment(CompanyFile& file) const {
    const Date year_start = file.State().FinYearStart;
    const long double percent = fNewPrivateUse.fPrivateUse_Private_Use;
    const int method = fTaxDepreciationMethod;
    const int pool_years = PoolYearsBefore(year_start);
    // Past 3 pool years for the general pool, or 20 for the long-life pool, nothing is adjusted;
    // at exactly 3 the calculation still goes on.
    if ((method == kMethodPooledGeneral && pool_years > kGeneralPoolAdjustingYears) ||
        (method == kMethodPooledLongLife && pool_years > kLongLifePoolAdjustingYears)) {
        return Money();
    }
    if (method == kMethodDiminishingValue || method == kMethodPrimeCost) {
        // Measured from the last percentage before this year: 20 % to 30 % on a tax value of 1,000
        // gives 100.
        return Money::FromDouble((percent - GetCurrentRate()) * fTaxValue.ToLongDouble() / 100.0L);
    }
    if (method != kMethodPooledGeneral && method != kMethodPooledLongLife) return Money();

    const long double change_rate = GetChangeRate(year_start);
    // Measured from GetChangeRate, not the current rate. With history 20, 25, a new 31 adjusts,
    // though it is only 6 points from 25.
    if (std::fabs(percent - change_rate) <= kPoolChangeThreshold) return Money();
    // No pooling date, or a pool not yet a year old, gives none.
    if (pool_years <= 0) return Money();
    const long double r = GetPoolRate(file);
    const long double share = (percent - change_rate) / 100.0L;
    // Worked: r 0.3, first pool year, and a rise of 20 points on a cost of 1,000 gives 0.2 *
    // -(1,000 * 0.85 * 1) = -170.
    if (fSTS) {
        return Money::FromDouble(
            share * (-fCost.ToLongDouble() * (1.0L - r / 2.0L) * Power(1.0L - r, pool_years - 1)));
    }
    // More private use takes value out of the pool: a rise gives a negative adjustment
    // here as in the small-business branch above, and posting adds it to the pool.
    const Money pooled = file.LookupCurrency(
        "SELECT Asset_Amount_Pooled FROM tblAsset WHERE Asset_Seq = ?", fPrivateUse_Asset_Seq);
    // Worked: r 0.3, two pool years, 1,000 pooled and a fall of 20 points gives -(-0.2) * (0.49 *
    // 1,000) = 98.
    return Money::FromDouble(-share * (Power(1.0L - r, pool_years) * pooled.ToLongDouble()));
}

void TPrivateUseList::UpdatePrivateUse(CompanyFile& file) {
    // The caller sets the new percentage first; the change is measured from the last percentage
    // before this year.
    fNewPrivateUse.fPrivateUse_Change = fNewPrivateUse.fPrivateUse_Private_Use - GetCurrentRate();
    fNewPrivateUse.fPrivateUse_Adjustment = GetPrivateUseAdjustment(file);
    fNewPrivateUse.fIsDirty = true;
    fIsDirty = true;
}

double TPrivateUseList::PrivateUseInYear(Date date, int first_month) const {
    const FinYear year = FinYearOf(date, first_month);
    for (auto entry = fItems.rbegin(); entry != fItems.rend(); ++entry) {
        // Walks back to the newest entry in force on the year's first day. Only history is read,
        // never the pending entry.
        if (entry->fPrivateUse_From <= year.start) return entry->fPrivateUse_Private_Use;
    }
    // An asset put in service during the year has no entry on its first day; the
    // percentage it started with is the one of that year, not none.
    if (!fItems.empty() && fItems.front().fPrivateUse_From <= year.end) {
        return fItems.front().fPrivateUse_Private_Use;
    }
    return 0.0;
}

double TPrivateUseList::AveragePrivateUse(int years, double current, Date fin_year_start,
                                          int first_month) const {
    // The current percentage always counts once, and it stands alone when there is no pooling
    // date. Worked: current 30 with two earlier years of 20 and 10 gives 60 / 3 = 20. If the pool
    // began last year, the loop stops after one year, giving 25.
    double sum = current;
    int count = 1;
    if (fDatePooled.IsEntered()) {
        const Date first = FinYearOf(fDatePooled, first_month).start;
        Date year = fin_year_start;
        for (int i = 0; i < years; ++i) {
            year = DateAdd("y", -1, year);
            if (year < first) break;
            sum += PrivateUseInYear(year, first_month);
            ++count;
        }
    }
    return sum / count;
}

PrivateUseGridRow PrivateUseGridRowOf(const TPrivateUse& entry) {
    return {FormatNumber(entry.fPrivateUse_Private_Use, "#0.00%"),
            FormatDisplayDate(entry.fPrivateUse_From),
            FormatNumber(entry.fPrivateUse_Change, "#0.00%"),
            FormatMoney(entry.fPrivateUse_Adjustment, "$#,0.00")};
}

std::vector<PrivateUseGridRow> TPrivateUseList::DisplayToGrid() const {
    std::vector<PrivateUseGridRow> rows;
    // Only the history is listed; this year's pending entry is not a row.
    for (const TPrivateUse& entry : fItems) rows.push_back(PrivateUseGridRowOf(entry));
    return rows;
}

void TPrivateUseList::SaveToFile(sql::Database& db, int64_t asset_seq) {
    if (!fIsDirty) return;
    static constexpr std::string_view kInsert =
        "INSERT INTO tblPrivateUse (PrivateUse_Asset_Seq, PrivateUse_From, PrivateUse_Private_Use, "
        "PrivateUse_Change, PrivateUse_Adjustment) VALUES (?, ?, ?, ?, ?)";
    // All of the asset's rows are deleted, and the history is written again before the pending
    // entry.
    db.Execute("DELETE FROM tblPrivateUse WHERE PrivateUse_Asset_Seq = ?", asset_seq);
    for (const TPrivateUse& entry : fItems) {
        db.Execute(kInsert, asset_seq, entry.fPrivateUse_From,
                   ThroughCurrency(entry.fPrivateUse_Private_Use),
                   ThroughCurrency(entry.fPrivateUse_Change), entry.fPrivateUse_Adjustment);
    }
    // An entry that was never given a date holds no percentage of its own: storing
    // it would write a change to 0 % from no date.
    const TPrivateUse& current = fNewPrivateUse;
    // A pending entry equal to the current percentage after currency rounding is not written, so a
    // change back to it leaves no row.
    if (current.IsSet() &&
        ThroughCurrency(current.fPrivateUse_Private_Use) != ThroughCurrency(GetCurrentRate())) {
        db.Execute(kInsert, asset_seq, current.fPrivateUse_From,
                   ThroughCurrency(current.fPrivateUse_Private_Use),
                   ThroughCurrency(current.fPrivateUse_Change), current.fPrivateUse_Adjustment);
    }
    fPrivateUse_Asset_Seq = asset_seq;
    fIsDirty = false;
}

}  // namespace quillfen

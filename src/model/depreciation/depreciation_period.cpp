/*
 * Holds the money helpers and the figures each depreciation period derives from its stored values.
 * Notional figures scale the period's depreciation or rates by its cost-limit-to-cost ratio.
 * Claimable figures then take the business share, 100 minus the private use percent. Unclaimable
 * is what is left of the depreciation. AddPeriod fills a period from its arguments and derives its
 * month counter and whether it is prorated.
 */
#include "model/depreciation/depreciation_period.h"

#include <cmath>

namespace quillfen {

// Multiplies the raw scaled amount in long double and rounds only once at the end, so a ratio
// applied to an amount loses no precision midway.
Money MulDiv(Money amount, long double numerator, long double denominator) {
    return Money::FromRawRounded(static_cast<long double>(amount.Raw()) * numerator /
                                 denominator);
}

Money MoneyOfDollars(long double dollars) {
    return Money::FromRawRounded(dollars * static_cast<long double>(Money::kScale));
}

namespace {

// A private use of 25 gives a business share of 75.
long double BusinessShare(Money private_use) {
    return 100.0L - private_use.ToLongDouble();
}

}  // namespace

int TDepreciationForPeriod::GetDays() const {
    // Both ends count, so a period from a day to the same day has 1 day.
    return DaysBetween(fDate_From, fDate_To) + 1;
}

Money TDepreciationForPeriod::GetNotionalDepreciation() const {
    return RoundToCents(MulDiv(fDepreciation, fCostLimitToCost, 1));
}

Money TDepreciationForPeriod::GetClaimableDepreciation() const {
    // Rounds in two steps. Depreciation of 1000 with a ratio of 0.6 gives a notional 600.00, and
    // at 25 percent private use a claimable 450.00.
    return RoundToCents(
        MulDiv(GetNotionalDepreciation(), BusinessShare(fPrivateUsePercentage), 100));
}

Money TDepreciationForPeriod::GetUnClaimableDepreciation() const {
    // The remainder holds both the part above the cost limit and the private share: 1000 minus 450
    // leaves 550.
    return fDepreciation - GetClaimableDepreciation();
}

double TDepreciationForPeriod::GetNotionalDaily() const {
    // Daily and monthly figures stay unrounded doubles.
    return static_cast<double>(static_cast<long double>(fDaily) * fCostLimitToCost);
}

double TDepreciationForPeriod::GetNotionalMonthly() const {
    return static_cast<double>(static_cast<long double>(fMonthly) * fCostLimitToCost);
}

double TDepreciationForPeriod::GetClaimableDaily() const {
    return static_cast<double>(static_cast<long double>(GetNotionalDaily()) *
                               BusinessShare(fPrivateUsePercentage) / 100.0L);
}

double TDepreciationForPeriod::GetClaimableMonthly() const {
    return static_cast<double>(static_cast<long double>(GetNotionalMonthly()) *
                               BusinessShare(fPrivateUsePercentage) / 100.0L);
}

void TDepreciationForPeriodList::AddPeriod(int aTransaction_Type, int64_t aGroup_Seq,
                                           Date aDate_From, Date aDate_To, double aMonths,
                                           Money aOpeningValue, Money aOpeningNotional,
                                           Money aRevalue, Money aDepreciation, double aDaily,
                                           double aMonthly, double aCostLimitToCost,
                                           Money aPrivateUsePercentage, double aRemainingLife,
                                           bool aIsAccelerated) {
    TDepreciationForPeriod p;
    p.fTransaction_Type = aTransaction_Type;
    p.fGroup_Seq = aGroup_Seq;
    p.fDate_From = aDate_From;
    p.fDate_To = aDate_To;
    p.fMonths = aMonths;
    p.fOpeningValue = aOpeningValue;
    p.fOpeningNotional = aOpeningNotional;
    p.fRevalue = aRevalue;
    p.fDepreciation = aDepreciation;
    p.fDaily = aDaily;
    p.fMonthly = aMonthly;
    p.fCostLimitToCost = aCostLimitToCost;
    p.fPrivateUsePercentage = aPrivateUsePercentage;
    p.fRemainingLife = aRemainingLife;
    p.fIsAccelerated = aIsAccelerated;
    p.fMonthCounter = MonthIndex(aDate_From) - 1;
    // A period is prorated only when it has positive remaining life and no acceleration.
    p.fProRated = aRemainingLife > 0 && !aIsAccelerated;
    fItems.push_back(p);
}

}  // namespace quillfen

/*
 * Computes an asset's book or tax depreciation for the open financial year and for the years
 * before it. PeriodBuilder splits the year into periods at freezes, unfreezes, group changes and
 * (book side only) revaluations, storing each period's opening value, group and daily or monthly
 * rate. Accumulate walks those periods to any date and gives the year-to-date totals, the part in
 * the current group and the written-down value; the YearToDate and range functions copy these into
 * TDepreciationYTD. CalcPriorDepreciation rolls the method year by year from the in-service date
 * to give opening values. Periods must be built before any year-to-date figure is read from them.
 */
#include "model/depreciation/depreciation_engine.h"

#include <algorithm>
#include <limits>

#include "common/fin_year.h"
#include "common/tax_regime.h"
#include "model/depreciation/bonus_eligibility.h"
#include "model/depreciation/depreciation_settings.h"

namespace quillfen {
namespace {

// Records cleared before a date is entered hold 0; the not-entered marker means the same.
bool IsSet(Date date) {
    return date.IsEntered() && date.Serial() != 0;
}

Date Day(Date date) {
    return date.DateOnly();
}

bool IsMonthly(int convention) {
    return convention == kConventionEndMonth || convention == kConventionMidMonth ||
           convention == kConventionFullMonth;
}

// How much of the in-service month a monthly convention counts: End Month none (the
// counting starts with the next month), Mid Month half, Full Month all of it.
double InServiceMonthShare(int convention) {
    switch (convention) {
        case kConventionMidMonth:
            return 0.5;
        case kConventionFullMonth:
            return 1.0;
        default:
            return 0.0;
    }
}

// The month counter of an asset placed in service on `in_service`.
double CounterAtInService(int convention, Date in_service) {
    // Example for Mid Month, in service in March: the counter is March's index less 0.5, so a
    // period ending in June counts 3.5 months. End Month counts 3 and Full Month 4.
    return MonthIndex(in_service) - InServiceMonthShare(convention);
}

// A product or quotient in dollars, to the nearest ten-thousandth, then to cents.
Money ToCents(long double dollars) {
    return RoundToCents(MoneyOfDollars(dollars));
}

long double Dollars(Money amount) {
    return amount.ToLongDouble();
}

// Within one day: revaluation, freeze, unfreeze, group change.
int TypeOrder(int type) {
    // Serves as the second sort key in ApplyTransactions. Any other type sorts last, and the
    // transaction seq breaks any ties left.
    switch (type) {
        case kTransactionRevaluation:
            return 0;
        case kTransactionFreeze:
            return 1;
        case kTransactionUnfreeze:
            return 2;
        default:
            return 3;
    }
}

// Country and sts come from the open year; every other field is the asset's, passed in by the
// caller.
BonusEligibilityInput EligibilityOf(const EngineYear& year, bool in_service, bool capital_works,
                                    int tax_method, Date in_service_date) {
    BonusEligibilityInput input;
    input.country_index = year.country_index;
    input.sts = year.sts;
    input.in_service = in_service;
    input.capital_works = capital_works;
    input.tax_method = tax_method;
    input.in_service_date = in_service_date;
    return input;
}

Date LastDayOfMonth(Date date) {
    return Date::FromYMD(date.Year(), date.Month(), DaysInMonth(date.Year(), date.Month()));
}

// Builds one side's periods for the open year.
class PeriodBuilder {
  public:
    // Only the tax side carries the cost-limit ratio and the private-use percentage. The book side
    // uses 1.0 and nothing, and its notional figures stay 0.
    PeriodBuilder(const EngineAsset& asset, const EngineYear& year, bool tax,
                  TDepreciationForPeriodList& periods)
        : asset_(asset),
          year_(year),
          tax_(tax),
          side_(tax ? asset.tax : asset.book),
          periods_(periods),
          fys_(Day(year.fin_year_start)),
          fye_(Day(year.fin_year_end)),
          acquired_(Day(asset.date_acquired)),
          rate_rule_(UsesRateRule(asset, year)),
          ratio_(tax ? CostLimitToCost(asset) : 1.0),
          private_use_(tax ? MoneyOfDollars(asset.private_use) : Money()) {}

    // Clears the list, then writes the open year's periods in date order: any one-day bonus
    // period, one period closed at each applied transaction, and a last period to the year end or
    // the sale date.
    void Build(std::span<const EngineTransaction> transactions, Money balancing_sum) {
        periods_.Clear();
        start_ = acquired_ >= fys_ ? acquired_ : fys_;
        // The group is found at the later of the in-service date and the year start, undoing
        // changes made after it. start_ is then reset, and its real value is chosen further down.
        group_ = GroupAtDate(asset_.group_seq, transactions, start_);
        days_in_year_ = FinYearOf(fys_, year_.first_month).days;
        start_ = fys_;
        Date end = fye_;
        base_ = Money();

        // Bought before the open year means the side's opening written-down value, otherwise the
        // cost. A tax notional value is the cost limit for a new asset, unless cost and limit are
        // equal.
        const bool bought_earlier = fys_ > Day(asset_.date_purchased);
        value_ = (bought_earlier ? (tax_ ? asset_.tax_owdv : asset_.book_owdv) : asset_.cost) +
                 asset_.sec_ytd;
        if (tax_) {
            value_ += asset_.adjustment_ytd;
            notional_ = asset_.cost == asset_.cost_limit
                            ? value_
                            : (bought_earlier ? asset_.tax_owdv_notional : asset_.cost_limit);
        }

        const bool sold = IsSet(asset_.date_sold);
        const Date date_sold = Day(asset_.date_sold);
        // Sold before the year means no periods at all, so every year-to-date figure comes out 0.
        if (sold && date_sold < fys_) return;

        // Full Depreciation writes off everything in the in-service year. Nothing is left when
        // that was an earlier year, and a single period holds it when it is this year.
        if (side_.method == kMethodFullDepreciation && asset_.in_service) {
            if (acquired_ < fys_) return;
            // Placed in service in a later year: nothing to write off this year.
            if (acquired_ <= fye_) {
                AddFullDepreciation();
                return;
            }
        }

        if (sold && date_sold < end) end = date_sold;

        // Only an asset in service whose in-service date is before the end gets a base. Otherwise
        // base_ stays 0 and the single period below carries no depreciation. Methods other than
        // Diminishing Value and Prime Cost also keep base_ at 0, but their periods are still split
        // at transactions.
        if (asset_.in_service && IsSet(asset_.date_acquired) && end > acquired_) {
            frozen_ = asset_.open_is_frozen;
            const bool depreciating =
                side_.method == kMethodDiminishingValue || side_.method == kMethodPrimeCost;
            if (depreciating) {
                SetBase(balancing_sum);
                if (acquired_ < fys_) {
                    start_ = fys_;
                    // One month before the year's first month, so a period ending in the first
                    // month counts 1 month and one ending in the third month counts 3.
                    counter_ = MonthIndex(fys_) - 1;
                } else {
                    start_ = acquired_;
                    counter_ = CounterAtInService(side_.convention, acquired_);
                    if (tax_) AddBonusPeriods();
                }
            }
            ApplyTransactions(transactions, end);
        } else {
            base_ = Money();
        }

        // A transaction on the last day has closed it already: the last period is empty
        // rather than counting that day again.
        const bool empty = end < start_;
        if (empty) start_ = end;
        AddPeriod(Step(start_, end, kTransactionDepreciation, empty));
    }

  private:
    // On the tax side, the opening value is rebuilt from the in-service date and includes the
    // pending balancing sum, replacing the value Build took from the purchase date. The book side
    // keeps Build's value and only sets the base. Under the rate rule, Prime Cost applies its rate
    // to the cost itself.
    void SetBase(Money balancing_sum) {
        numerator_ =
            side_.method == kMethodDiminishingValue ? DVNumerator(asset_.date_acquired) : 100;
        const bool in_service_earlier = fys_ > acquired_;
        if (tax_) {
            value_ = (in_service_earlier ? asset_.tax_owdv : asset_.cost) + asset_.sec_ytd +
                     asset_.adjustment_ytd + balancing_sum;
            notional_ = asset_.cost == asset_.cost_limit
                            ? value_
                            : (in_service_earlier ? asset_.tax_owdv_notional : asset_.cost_limit);
            base_ = value_;
        } else {
            base_ = (in_service_earlier ? asset_.book_owdv : asset_.cost) + asset_.sec_ytd;
        }
        if (side_.method == kMethodPrimeCost && rate_rule_) base_ = asset_.cost;
    }

    // Accelerated depreciation or the energy incentive bonus: a one-day period on the
    // in-service date that takes its share of the base at once.
    void AddBonusPeriods() {
        if (base_ <= Money()) return;
        if (AcceleratedDepreciationApplies(asset_, year_) && asset_.use_accelerated) {
            // Example on a base of 1000: accelerated depreciation's one-off takes 500 and 500
            // stays as the base, with any odd cent going to the one-off. The energy bonus on 1000
            // takes 200 and leaves 800. The two date windows do not overlap, so at most one of
            // them runs.
            const Money half = RoundToCents(MulDiv(base_, 1, 2));
            AddOneOff(base_ - half);
            base_ = half;
        }
        if (EnergyIncentiveBonusApplies(asset_, year_) && asset_.use_energy_bonus) {
            const Money bonus = RoundToCents(MulDiv(base_, 20, 100));
            AddOneOff(bonus);
            base_ = RoundToCents(base_ - bonus);
        }
    }

    void AddOneOff(Money amount) {
        TDepreciationForPeriod p = NewPeriod(kTransactionDepreciation, start_, start_);
        // fIsAccelerated makes Accumulate count the whole amount, even on the in-service date
        // where ordinary periods count nothing. TakeOff lowers the value that later periods open
        // with.
        p.fIsAccelerated = true;
        p.fRemainingLife = 1;
        p.fDepreciation = amount;
        p.fDaily = p.fMonthly = amount.ToDouble();
        AddPeriod(p);
        TakeOff(amount);
    }

    void AddFullDepreciation() {
        // On the tax side the opening value is value_ as Build set it, so the write-off is the
        // cost capped by that value. The book side always writes off the full cost.
        TDepreciationForPeriod p = NewPeriod(kTransactionDepreciation, acquired_, acquired_);
        p.fMonths = 1;
        p.fRemainingLife = 1;
        if (!tax_) p.fOpeningValue = asset_.cost;
        // Never more than the value it starts from.
        p.fDepreciation = std::min(asset_.cost, p.fOpeningValue);
        p.fDaily = p.fMonthly = p.fDepreciation.ToDouble();
        AddPeriod(p);
    }

    // Keeps the non-maintenance transactions dated from start_ to end that change the calculation,
    // with revaluations on the book side only. In order, it closes the running period at each one,
    // applies it and moves start_ past it.
    void ApplyTransactions(std::span<const EngineTransaction> transactions, Date end) {
        std::vector<const EngineTransaction*> year;
        for (const EngineTransaction& t : transactions) {
            const Date day = Day(t.date);
            if (t.maintenance || day < start_ || day > end) continue;
            const bool read = t.type == kTransactionFreeze || t.type == kTransactionUnfreeze ||
                              t.type == kTransactionGroupChange ||
                              (!tax_ && t.type == kTransactionRevaluation);
            if (read) year.push_back(&t);
        }
        std::stable_sort(year.begin(), year.end(), [](const auto* a, const auto* b) {
            if (Day(a->date) != Day(b->date)) return Day(a->date) < Day(b->date);
            if (TypeOrder(a->type) != TypeOrder(b->type))
                return TypeOrder(a->type) < TypeOrder(b->type);
            return a->seq < b->seq;
        });

        for (const EngineTransaction* t : year) {
            const Date day = Day(t->date);
            // A transaction on the year's first day has nothing before it to close; it only
            // changes the state that the first period opens with.
            if (day == fys_) {
                Apply(*t);
                continue;
            }
            // start_ is past the day when an earlier transaction that day already moved it.
            // Example, daily: a freeze and a group change on 10 March give a period ending 10
            // March, then an empty period from 11 March to 10 March.
            const TDepreciationForPeriod closed = Step(start_, day, t->type, start_ > day);
            AddPeriod(closed);
            Money taken = closed.fDepreciation;
            Date next = day.AddDays(1);
            if (IsMonthly(side_.convention)) {
                // The next period counts its months from the month after the transaction.
                counter_ = MonthIndex(day);
                // Under a monthly convention, a group change ends the old group's depreciation at
                // the transaction. The amount is taken off first, so the filler period for the
                // rest of the month, built without Step, opens at the reduced value. The new
                // group's first period begins the next month.
                if (t->type == kTransactionGroupChange) {
                    TakeOff(taken);
                    taken = Money();
                    // The rest of the month stays with the old group.
                    const Date month_end = LastDayOfMonth(day);
                    if (month_end > day) {
                        TDepreciationForPeriod rest = NewPeriod(t->type, next, month_end);
                        rest.fRemainingLife = closed.fRemainingLife;
                        AddPeriod(rest);
                        next = month_end.AddDays(1);
                    }
                }
            }
            Apply(*t);
            // A revaluation has already set value_ to its new figure, so the depreciation closed
            // before it is not subtracted again.
            if (t->type != kTransactionRevaluation) TakeOff(taken);
            // max stops start_ moving back when a monthly group change earlier in the month has
            // already moved it into the next month.
            start_ = std::max(start_, next);
        }
    }

    void Apply(const EngineTransaction& t) {
        switch (t.type) {
            case kTransactionRevaluation:
                base_ = value_ = t.revalue;
                break;
            case kTransactionFreeze:
                frozen_ = true;
                break;
            case kTransactionUnfreeze:
                frozen_ = false;
                break;
            case kTransactionGroupChange:
                group_ = t.to_group_seq;
                break;
            default:
                break;
        }
    }

    void TakeOff(Money amount) {
        value_ -= amount;
        // The notional value falls by the cost-limit share of the amount. With a ratio of 0.75,
        // taking off 1000 lowers it by 750.
        if (tax_) notional_ -= RoundToCents(MulDiv(amount, ratio_, 1));
    }

    // Snapshots the builder's state, so a period opens with the value, notional and group in force
    // when it begins. The month counter is kept only for monthly conventions.
    TDepreciationForPeriod NewPeriod(int type, Date from, Date to) const {
        TDepreciationForPeriod p;
        p.fTransaction_Type = type;
        p.fDate_From = from;
        p.fDate_To = to;
        p.fGroup_Seq = group_;
        p.fCostLimitToCost = ratio_;
        p.fPrivateUsePercentage = private_use_;
        p.fOpeningValue = value_;
        p.fOpeningNotional = tax_ ? notional_ : Money();
        p.fMonthCounter = IsMonthly(side_.convention) ? counter_ : 0;
        return p;
    }

    // The depreciation of the period from .. to.
    TDepreciationForPeriod Step(Date from, Date to, int type, bool empty) const {
        TDepreciationForPeriod p = NewPeriod(type, from, to);
        // Nothing is counted at the start of the year itself (the year-to-date agrees).
        if (frozen_ || base_ <= Money() || empty || to == fys_) return p;

        const long double base = Dollars(base_);
        const long double rate = side_.rate;
        const long double life = side_.life;
        const bool diminishing = side_.method == kMethodDiminishingValue;
        const bool prime_cost = side_.method == kMethodPrimeCost;
        long double amount = 0;  // a day's or a month's depreciation
        long double count = 0;   // days or months
        long double per_year = 0;

        // Daily counts the period's days inclusive against the financial year's days. Monthly
        // counts the months since the counter against 12, which can include a half month under Mid
        // Month. Any other convention yields no depreciation.
        if (side_.convention == kConventionDaily) {
            count = DaysBetween(from, to) + 1;
            per_year = days_in_year_;
        } else if (IsMonthly(side_.convention)) {
            count = MonthIndex(to) - counter_;
            p.fMonths = static_cast<double>(count);
            per_year = 12;
        } else {
            return p;
        }

        // Example, daily Diminishing Value with base 10000, numerator 100 and life 5 in a 365-day
        // year: one day is 10000 × 100 / 100 / 5 / 365 = 5.4795, and 30 days give 164.38. Under
        // the rate rule, a monthly base of 12000 at 10 gives 100 a month.
        if (rate_rule_ && (diminishing || prime_cost)) {
            if (rate <= 0) return p;
            amount = base * rate / 100 / per_year;
        } else if (diminishing) {
            if (life <= 0) return p;
            amount = base * numerator_ / 100 / life / per_year;
        } else if (prime_cost) {
            // Prime Cost spreads the base over the life left at the period's start, so a year
            // takes base / remaining life.
            const double remaining = RemainingLife(side_.convention, asset_.date_acquired, from,
                                                   side_.life, year_.first_month);
            p.fRemainingLife = remaining;
            if (remaining <= 0) {
                // Past its life: what is left is written off at once.
                p.fDepreciation = std::max(value_, Money());
                p.fDaily = p.fMonthly = p.fDepreciation.ToDouble();
                return p;
            }
            amount = base / remaining / per_year;
        } else {
            return p;
        }

        // The charge is worked from the rate after narrowing it to the double stored in the
        // period. Accumulate recomputes partial periods from that same double, so counting a whole
        // period reaches the same cents.
        const double stored = static_cast<double>(amount);
        if (side_.convention == kConventionDaily) {
            p.fDaily = stored;
        } else {
            p.fMonthly = stored;
        }
        p.fProRated = true;
        Money depreciation = ToCents(count * static_cast<long double>(stored));
        // Capped at the value left and kept from going below 0.
        if (depreciation > value_) depreciation = value_;
        if (depreciation < Money()) depreciation = Money();
        p.fDepreciation = depreciation;
        return p;
    }

    void AddPeriod(const TDepreciationForPeriod& p) { periods_.Add(p); }

    const EngineAsset& asset_;
    const EngineYear& year_;
    const bool tax_;
    const EngineSide side_;
    TDepreciationForPeriodList& periods_;
    const Date fys_;
    const Date fye_;
    const Date acquired_;
    const bool rate_rule_;
    const double ratio_;
    const Money private_use_;

    // First day of the period still open; moves past each applied transaction.
    Date start_;
    int64_t group_ = 0;
    int days_in_year_ = 365;
    Money base_;
    Money value_;
    Money notional_;
    // Month index the next monthly period counts from; fractional in the in-service month under
    // Mid Month.
    double counter_ = 0;
    bool frozen_ = false;
    // DVNumerator of the in-service date under Diminishing Value, and 100 otherwise.
    int numerator_ = 100;
};

// One step of the year-to-date: the part of a period counted by the date.
struct Part {
    Money total;
    Money notional;
    Money claimable;
};

// year sums every counted period, group only the latest run of periods sharing a group, and last
// the latest counted period. wdv and wdv_notional are the values left at the date.
struct Totals {
    Part year;
    Part group;
    Part last;
    Money wdv;
    Money wdv_notional;
};

// Walks the periods in list order, skipping those that begin after the date, and counts each one
// up to the date. The written-down values come from the last period counted.
Totals Accumulate(const TDepreciationForPeriodList& periods, Date date, const EngineAsset& asset,
                  const EngineYear& year, bool tax) {
    const EngineSide& side = tax ? asset.tax : asset.book;
    const Date fys = Day(year.fin_year_start);
    const Date in_service = Day(asset.date_acquired);
    const Date to = Day(date);
    Totals totals;
    // Before any period has begun the value is the first one's opening value.
    if (!periods.IsEmpty()) {
        totals.wdv = periods[0].fOpeningValue;
        totals.wdv_notional = periods[0].fOpeningNotional;
    }
    int64_t last_group = -1;
    for (const TDepreciationForPeriod& p : periods) {
        const Date from = Day(p.fDate_From);
        const Date until = Day(p.fDate_To);
        // The value at the date: periods that begin later do not count.
        if (from > to) continue;
        Money value = p.fOpeningValue;
        Money notional_value = p.fOpeningNotional;
        if (until < fys) continue;

        Part x;
        const bool full_depreciation =
            side.method == kMethodFullDepreciation && from == in_service && !p.fIsAccelerated;
        if (full_depreciation || p.fIsAccelerated) {
            x = {p.fDepreciation, p.GetNotionalDepreciation(), p.GetClaimableDepreciation()};
        } else if (to == fys || until == fys || (from == in_service && to == in_service)) {
            x = {};
        } else if (p.fProRated) {
            // A period the date falls inside is counted only up to the date, from its stored rate.
            // A daily period from 1 to 31 March, read at 10 March, counts 10 days.
            const Date counted_to = std::min(until, to);
            long double count = 0;
            double amount = 0, notional = 0, claimable = 0;
            if (side.convention == kConventionDaily) {
                count = DaysBetween(from, counted_to) + 1;
                amount = p.fDaily;
                notional = p.GetNotionalDaily();
                claimable = p.GetClaimableDaily();
            } else {
                count = MonthIndex(counted_to) - p.fMonthCounter;
                amount = p.fMonthly;
                notional = p.GetNotionalMonthly();
                claimable = p.GetClaimableMonthly();
            }
            x = {ToCents(count * static_cast<long double>(amount)),
                 ToCents(count * static_cast<long double>(notional)),
                 ToCents(count * static_cast<long double>(claimable))};
        } else {
            // Periods without a pro-rated rate, such as Prime Cost written off past its life,
            // count their stored depreciation whole.
            x = {p.fDepreciation, p.GetNotionalDepreciation(), p.GetClaimableDepreciation()};
        }
        if (x.total > value) {
            // Written down to nothing: what is left of the notional value goes too, but no
            // part is more than the value the period started from, nor below nothing (a
            // notional value can end a cent either side of the value by rounding).
            x.total = value;
            x.notional = std::max(Money(), std::min(notional_value, value));
            // Example: a notional value of 500 with 20 private use leaves 400 claimable.
            x.claimable = RoundToCents(
                MulDiv(x.notional, 100.0L - p.fPrivateUsePercentage.ToLongDouble(), 100));
        }
        totals.wdv = value - x.total;
        totals.wdv_notional = notional_value - x.notional;

        totals.year.total += x.total;
        totals.year.notional += x.notional;
        totals.year.claimable += x.claimable;
        // A change of group starts a new run. The group figures restart with that period, so they
        // cover only depreciation since the asset last changed group.
        if (p.fGroup_Seq == last_group && last_group >= 0) {
            totals.group.total += x.total;
            totals.group.notional += x.notional;
            totals.group.claimable += x.claimable;
        } else {
            totals.group = x;
        }
        totals.last = x;
        last_group = p.fGroup_Seq;
    }
    // From the sale date on, nothing is left, whatever the periods hold.
    if (IsSet(asset.date_sold) && to >= Day(asset.date_sold)) {
        totals.wdv = Money();
        totals.wdv_notional = Money();
    }
    return totals;
}

double D(Money amount) {
    return amount.ToDouble();
}

// a - b for figures kept in dollars, exact to the ten-thousandth.
double Less(double a, double b) {
    // Example: 0.3 - 0.1 as doubles is not exactly 0.2, but through money it is.
    return (MoneyOfDollars(a) - MoneyOfDollars(b)).ToDouble();
}

}  // namespace

EngineYear EngineYearOf(const CompanyFileState& state) {
    EngineYear year;
    year.fin_year_start = state.FinYearStart;
    year.fin_year_end = state.FinYearEnd;
    year.first_month = state.FirstMonth;
    year.country_index = state.CountryIndex;
    year.sts = state.STS;
    year.rate_before_99 = state.RateBefore99;
    return year;
}

// Example: a cost limit of 60000 on a cost of 80000 gives 0.75. With either figure at 0 or below,
// the ratio is 1 and the notional follows the value.
double CostLimitToCost(const EngineAsset& asset) {
    if (asset.cost_limit > Money() && asset.cost > Money()) {
        return static_cast<double>(Dollars(asset.cost_limit) / Dollars(asset.cost));
    }
    return 1.0;
}

bool UsesRateRule(const EngineAsset& asset, const EngineYear& year) {
    RateRuleInput input;
    input.country_index = year.country_index;
    input.rate_before_99 = year.rate_before_99;
    input.in_service = asset.date_acquired;
    return UsesRateRule(input);
}

bool AcceleratedDepreciationApplies(const EngineAsset& asset, const EngineYear& year) {
    // Eligibility is always judged on the tax method and the in-service date, since only tax
    // periods take bonuses.
    return AcceleratedDepreciationApplies(EligibilityOf(year, asset.in_service, asset.capital_works,
                                                        asset.tax.method, asset.date_acquired));
}

bool EnergyIncentiveBonusApplies(const EngineAsset& asset, const EngineYear& year) {
    return EnergyIncentiveBonusApplies(EligibilityOf(year, asset.in_service, asset.capital_works,
                                                     asset.tax.method, asset.date_acquired));
}

// Undoes group changes dated after the date: among them, the from-group of the lowest seq is the
// group the asset was in then. Example: current group 7, with later changes seq 10 (3 to 5) and
// seq 12 (5 to 7), gives 3. A change on the date itself counts as made. With no later change, the
// current group comes back.
int64_t GroupAtDate(int64_t current_group, std::span<const EngineTransaction> transactions,
                    Date date) {
    int64_t group = current_group;
    int64_t first_seq = std::numeric_limits<int64_t>::max();
    for (const EngineTransaction& t : transactions) {
        if (t.type != kTransactionGroupChange || Day(t.date) <= Day(date)) continue;
        if (t.seq < first_seq) {
            first_seq = t.seq;
            group = t.from_group_seq;
        }
    }
    return group;
}

// The life left at the start of the financial year that holds the date: the life less the years
// used in earlier financial years. An unset in-service date leaves the whole life.
double RemainingLife(int convention, Date in_service, Date date, double life, int first_month) {
    if (!IsSet(in_service)) return life;
    const Date year_start = FinYearOf(date, first_month).start;
    const Date acquisition_year = FinYearOf(in_service, first_month).start;
    long double used = 0;
    if (convention == kConventionDaily) {
        Date counted = Day(in_service);
        Date counted_year = acquisition_year;
        // Example: in service with 100 days left of a 365-day year and a life of 5. Two years on,
        // the in-service year counts 100/365 and the next year 1, leaving 5 - 0.274 - 1 = 3.726.
        while (year_start > counted_year) {
            const FinYear fy = FinYearOf(counted, first_month);
            used += static_cast<long double>(DaysBetween(counted, fy.end) + 1) / fy.days;
            counted_year = DateAdd("y", 1, counted_year);
            counted = counted_year;
        }
    } else if (IsMonthly(convention) && year_start > acquisition_year) {
        // Example: Mid Month, in service in January, open year starting in July. Half of January
        // plus February to June is 5.5 months, so 5.5 / 12 of a year is used.
        used = (MonthIndex(year_start) - CounterAtInService(convention, in_service) - 1) / 12.0L;
    }
    return static_cast<double>(life - used);
}

// Book periods never carry a balancing sum; tax periods add theirs to the opening value through
// SetBase.
void BuildBookPeriods(const EngineAsset& asset, const EngineYear& year,
                      std::span<const EngineTransaction> transactions,
                      TDepreciationForPeriodList& periods) {
    PeriodBuilder(asset, year, false, periods).Build(transactions, Money());
}

void BuildTaxPeriods(const EngineAsset& asset, const EngineYear& year,
                     std::span<const EngineTransaction> transactions, Money balancing_sum,
                     TDepreciationForPeriodList& periods) {
    PeriodBuilder(asset, year, true, periods).Build(transactions, balancing_sum);
}

// BookYTD covers the asset's current run in one group, and BookYTDOtherGroups the rest of the
// year.
TDepreciationYTD YearToDateBook(const TDepreciationForPeriodList& periods, Date to,
                                const EngineAsset& asset, const EngineYear& year) {
    const Totals t = Accumulate(periods, to, asset, year, false);
    TDepreciationYTD ytd;
    ytd.BookYTD = D(t.group.total);
    ytd.BookYTDTotal = D(t.year.total);
    ytd.BookYTDOtherGroups = D(t.year.total - t.group.total);
    ytd.BookFromLastTransaction = D(t.last.total);
    ytd.BookWDV = D(t.wdv);
    return ytd;
}

TDepreciationYTD YearToDateTax(const TDepreciationForPeriodList& periods, Date to,
                               const EngineAsset& asset, const EngineYear& year) {
    const Totals t = Accumulate(periods, to, asset, year, true);
    TDepreciationYTD ytd;
    ytd.TaxYTDTotal = D(t.year.total);
    ytd.TaxYTDNotionalTotal = D(t.year.notional);
    ytd.TaxYTDClaimableTotal = D(t.year.claimable);
    ytd.TaxYTD = D(t.group.total);
    ytd.TaxYTDNotional = D(t.group.notional);
    ytd.TaxYTDClaimable = D(t.group.claimable);
    ytd.TaxYTDOtherGroups = D(t.year.total - t.group.total);
    ytd.TaxYTDNotionalOtherGroups = D(t.year.notional - t.group.notional);
    ytd.TaxYTDClaimableOtherGroups = D(t.year.claimable - t.group.claimable);
    ytd.TaxFromLastTransactionTotal = D(t.last.total);
    ytd.TaxFromLastTransactionNotional = D(t.last.notional);
    ytd.TaxFromLastTransactionClaimable = D(t.last.claimable);
    ytd.TaxWDV = D(t.wdv);
    ytd.TaxWDVNotional = D(t.wdv_notional);
    return ytd;
}

TDepreciationYTD BookDepreciationForRange(const TDepreciationForPeriodList& periods, Date from,
                                          Date to, const EngineAsset& asset,
                                          const EngineYear& year) {
    // The range is the year-to-date at to less the year-to-date on the day before from. Only the
    // group and year totals are differenced; the other fields stay as at to.
    TDepreciationYTD range = YearToDateBook(periods, to, asset, year);
    const TDepreciationYTD before = YearToDateBook(periods, Day(from).AddDays(-1), asset, year);
    range.BookYTD = Less(range.BookYTD, before.BookYTD);
    range.BookYTDTotal = Less(range.BookYTDTotal, before.BookYTDTotal);
    return range;
}

TDepreciationYTD TaxDepreciationForRange(const TDepreciationForPeriodList& periods, Date from,
                                         Date to, bool same_day_is_zero, const EngineAsset& asset,
                                         const EngineYear& year) {
    TDepreciationYTD range = YearToDateTax(periods, to, asset, year);
    const bool same_day = Day(from) == Day(to);
    // With same_day_is_zero, a one-day range subtracts the year-to-date at that same day, giving
    // 0.
    const Date before_date = same_day && same_day_is_zero ? Day(from) : Day(from).AddDays(-1);
    const TDepreciationYTD before = YearToDateTax(periods, before_date, asset, year);
    range.TaxYTDTotal = Less(range.TaxYTDTotal, before.TaxYTDTotal);
    range.TaxYTDNotionalTotal = Less(range.TaxYTDNotionalTotal, before.TaxYTDNotionalTotal);
    range.TaxYTDClaimableTotal = Less(range.TaxYTDClaimableTotal, before.TaxYTDClaimableTotal);
    range.TaxYTD = Less(range.TaxYTD, before.TaxYTD);
    range.TaxYTDNotional = Less(range.TaxYTDNotional, before.TaxYTDNotional);
    range.TaxYTDClaimable = Less(range.TaxYTDClaimable, before.TaxYTDClaimable);
    return range;
}

// book_tax 0 is the book side, which takes its cost as its cost limit, so its ratio is 1.
PriorDepreciationInput PriorInputOf(const EngineAsset& asset, int book_tax) {
    const EngineSide& side = book_tax == 0 ? asset.book : asset.tax;
    PriorDepreciationInput input;
    input.method = side.method;
    input.convention = side.convention;
    input.book_tax = book_tax;
    input.in_service_date = asset.date_acquired;
    input.rate = side.rate;
    input.life = side.life;
    input.cost = asset.cost;
    input.cost_limit = book_tax == 0 ? asset.cost : asset.cost_limit;
    input.in_service = asset.in_service;
    input.private_use = asset.private_use;
    input.capital_works = asset.capital_works;
    input.use_accelerated = asset.use_accelerated;
    input.use_energy_bonus = asset.use_energy_bonus;
    return input;
}

// Rolls the method through each financial year from the in-service year up to the one before the
// open year, recording each year's depreciation, notional share and claimable part. Nothing is
// recorded unless the asset has a cost, is in service and went into service before the open year.
PriorDepreciation CalcPriorDepreciation(const PriorDepreciationInput& in, const EngineYear& year) {
    PriorDepreciation result;
    const Date fys = Day(year.fin_year_start);
    const Date in_service = Day(in.in_service_date);
    if (!(in.cost > Money() && in.in_service && IsSet(in.in_service_date) && in_service < fys)) {
        return result;
    }
    const bool diminishing = in.method == kMethodDiminishingValue;
    const bool prime_cost = in.method == kMethodPrimeCost;
    if (!diminishing && !prime_cost && in.method != kMethodFullDepreciation) return result;

    // The same rule as the current year's, so that entering an asset part-way through
    // its life gives what rolling it year by year would have given.
    RateRuleInput rule;
    rule.country_index = year.country_index;
    rule.rate_before_99 = year.rate_before_99;
    rule.in_service = in_service;
    const bool rate_rule = UsesRateRule(rule);
    const long double ratio =
        in.cost_limit > Money() ? Dollars(in.cost_limit) / Dollars(in.cost) : 1.0L;
    const long double business_share = 100.0L - in.private_use;
    const auto add_year = [&](Date year_end, Money depreciation, Money notional) {
        result.years.push_back(
            {year_end, depreciation, notional, MulDiv(notional, business_share, 100)});
        result.total += depreciation;
    };

    // Full Depreciation, or a life of 0 or less without the rate rule, takes the whole cost in one
    // entry dated on the in-service day.
    if (in.method == kMethodFullDepreciation || (!rate_rule && in.life <= 0)) {
        add_year(in_service, in.cost, MulDiv(in.cost, ratio, 1));
        return result;
    }
    if (rate_rule && in.rate <= 0) return result;

    Money base = in.cost;
    Money extra;  // taken in the first year on top of its depreciation
    const long double numerator = diminishing ? DVNumerator(in_service) : 100;
    // Tax side only: the bonus comes off the base up front and is added to the first year. On a
    // cost of 1000, accelerated depreciation leaves a base of 500 and adds 500 to the first year.
    if (in.book_tax == 1) {
        const BonusEligibilityInput eligibility =
            EligibilityOf(year, in.in_service, in.capital_works, in.method, in.in_service_date);
        if (AcceleratedDepreciationApplies(eligibility) && in.use_accelerated) {
            base = RoundToCents(MulDiv(in.cost, 1, 2));
            extra = in.cost - base;
        }
        if (EnergyIncentiveBonusApplies(eligibility) && in.use_energy_bonus) {
            base = RoundToCents(MulDiv(in.cost, 80, 100));
            extra = in.cost - base;
        }
    }

    FinYear fy = FinYearOf(in_service, year.first_month);
    bool first = true;
    while (fy.start < fys) {
        const long double days = fy.days;
        const long double p = Dollars(base);
        const long double rate = in.rate;
        const long double life = in.life;
        long double x = 0;
        // The first year counts from the in-service day to its year end; later years count all
        // their days.
        if (in.convention == kConventionDaily) {
            const long double n = first ? DaysBetween(in_service, fy.end) + 1 : fy.days;
            x = rate_rule ? rate * p / 100 * n / days : n * p / days * numerator / life / 100;
        } else if (IsMonthly(in.convention)) {
            // The first year counts from the in-service counter to the year end, so Mid Month from
            // March to a June year end gives 3.5. Later years count 12.
            const long double m =
                first ? MonthIndex(fy.end) - CounterAtInService(in.convention, in_service) : 12;
            x = rate_rule ? m * (rate * p / 100) / 12 : p * m / 12 * numerator / life / 100;
        }
        Money depreciation = ToCents(x);
        // A charge larger than the base takes the base and leaves it at 0. Diminishing Value
        // lowers its base every year, while Prime Cost keeps its base and is capped at the cost in
        // total.
        if (depreciation > base) {
            depreciation = base;
            base = Money();
        } else if (!prime_cost) {
            base -= depreciation;
        }
        // Prime Cost keeps its base, so a short life could take more than the cost.
        if (prime_cost && result.total + depreciation > in.cost) {
            depreciation = in.cost - result.total;
        }
        // The bonus is added after the caps, so the first year can exceed the reduced base.
        if (first) depreciation += extra;
        add_year(fy.end, depreciation, RoundToCents(MulDiv(depreciation, ratio, 1)));
        fy = FinYearOf(fy.end.AddDays(1), year.first_month);
        first = false;
    }
    return result;
}

// An asset bought in or after the open year has no opening figures, and one not yet in service
// opens at cost.
BookOpening CalcBookOpening(const EngineAsset& asset, const EngineYear& year) {
    BookOpening opening;
    if (!(Day(year.fin_year_start) > Day(asset.date_purchased))) return opening;
    if (asset.in_service) {
        PriorDepreciation prior = CalcPriorDepreciation(PriorInputOf(asset, 0), year);
        opening.prior = prior.total;
        opening.owdv = asset.cost - opening.prior;
        opening.years = std::move(prior.years);
    } else {
        opening.owdv = asset.cost;
    }
    return opening;
}

// The notional opening is the cost limit less the summed notional prior depreciation; an asset not
// yet in service opens at cost and at cost limit.
TaxOpening CalcTaxOpening(const EngineAsset& asset, const EngineYear& year) {
    TaxOpening opening;
    if (!(Day(year.fin_year_start) > Day(asset.date_purchased))) return opening;
    if (!asset.in_service) {
        opening.owdv = asset.cost;
        opening.owdv_notional = asset.cost_limit;
        return opening;
    }
    PriorDepreciation prior = CalcPriorDepreciation(PriorInputOf(asset, 1), year);
    Money notional, claimable;
    for (const PriorYear& y : prior.years) {
        notional += y.notional;
        claimable += y.claimable;
    }
    opening.prior = RoundToCents(prior.total);
    opening.prior_claimable = RoundToCents(claimable);
    opening.owdv_notional = asset.cost_limit - RoundToCents(notional);
    opening.owdv = asset.cost - opening.prior;
    // Full Depreciation opens at 0 on both values, whatever prior years were recorded.
    if (asset.tax.method == kMethodFullDepreciation) {
        opening.owdv = Money();
        opening.owdv_notional = Money();
    }
    opening.years = std::move(prior.years);
    return opening;
}

}  // namespace quillfen

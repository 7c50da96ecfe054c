/*
 * Looks up date-dependent dollar limits in fixed tables. FromDay rows give their value from each
 * row's starting day onward, and ThroughJune rows give theirs for dates up to 30 June of their
 * year. Each table has a separate value for dates before or after all its rows. Both lookups need
 * the rows in ascending date order.
 */
#include "common/limits.h"

#include <cstdint>
#include <span>

#include "common/countries.h"

namespace quillfen {
namespace {

// A value that holds from a given day onwards (until the next row's day).
struct FromDay {
    int year, month, day;
    int64_t dollars;
};

// A value that holds for dates up to and including 30 June of `year`.
struct ThroughJune {
    int year;
    int64_t dollars;
};

constexpr int64_t kNoLimit = 999'999'999;

// The 20,000 threshold is for dates after 12 May 2015, so it starts on the 13th.
constexpr FromDay kSmallBusinessWriteOff[] = {
    {2012, 7, 1, 6'500},  {2014, 1, 1, 1'000},    {2015, 5, 13, 20'000},   {2019, 1, 29, 25'000},
    {2019, 4, 3, 30'000}, {2020, 3, 12, 150'000}, {2020, 10, 6, kNoLimit}, {2023, 7, 1, 20'000},
};
constexpr int64_t kSmallBusinessWriteOffBefore = 1'000;

constexpr FromDay kOtherWriteOff[] = {
    {2020, 3, 12, 150'000},
    {2020, 10, 6, kNoLimit},
    {2023, 7, 1, 300},
};
constexpr int64_t kOtherWriteOffBefore = 300;

constexpr int64_t kForeignWriteOff = 500;

constexpr ThroughJune kCarLimits[] = {
    {1985, 0},      {1986, 26'660}, {1987, 29'646}, {1988, 34'775}, {1989, 39'331}, {1990, 42'910},
    {1991, 45'056}, {1992, 45'462}, {1993, 47'280}, {1994, 48'415}, {1995, 51'271}, {1996, 52'912},
    {2002, 55'134}, {2007, 57'009}, {2008, 57'123}, {2010, 57'180}, {2016, 57'466}, {2020, 57'581},
    {2021, 59'136}, {2022, 60'733}, {2023, 64'741}, {2024, 68'108},
};
constexpr int64_t kCarLimitLater = 69'764;

constexpr ThroughJune kLctFuelEfficient[] = {
    {2009, 0},      {2010, 75'000}, {2016, 75'375}, {2020, 75'526},
    {2021, 77'565}, {2022, 79'659}, {2023, 84'916}, {2024, 89'332},
};
constexpr int64_t kLctFuelEfficientLater = 91'387;

// Up to 30 June 2010 the threshold for other cars is the car limit.
constexpr int kLctOtherFollowsCarLimitThrough = 2010;
constexpr ThroughJune kLctOther[] = {
    {2012, 57'466}, {2013, 59'133}, {2014, 60'316}, {2015, 61'884}, {2016, 63'184},
    {2017, 64'132}, {2018, 65'094}, {2019, 66'331}, {2020, 67'525}, {2021, 68'740},
    {2022, 69'152}, {2023, 71'849}, {2024, 76'950},
};
constexpr int64_t kLctOtherLater = 80'567;

int DayOf(int year, int month, int day) {
    return Date::FromYMD(year, month, day).DayNumber();
}

// Keeps the last row whose start day is not after the date. For example, 15 Feb 2019 in the
// small-business table passes 29 Jan 2019 and stops at 3 Apr 2019, giving 25,000. A date before
// the first row gives before_first.
Money LookUp(std::span<const FromDay> table, int64_t before_first, Date date) {
    const int day = date.DayNumber();
    int64_t dollars = before_first;
    for (const FromDay& row : table) {
        if (day < DayOf(row.year, row.month, row.day)) break;
        dollars = row.dollars;
    }
    return Money::FromDollars(dollars);
}

// Returns the first row whose 30 June is on or after the date. For example, 15 Jan 2000 in the car
// table skips the 1996 row and takes the 2002 row, 55,134. A date past the last row gives later.
Money LookUp(std::span<const ThroughJune> table, int64_t later, Date date) {
    const int day = date.DayNumber();
    for (const ThroughJune& row : table) {
        if (day <= DayOf(row.year, 6, 30)) return Money::FromDollars(row.dollars);
    }
    return Money::FromDollars(later);
}

}  // namespace

Money FullDepreciationLimit(Date acquired, int country_index, bool sts) {
    // Outside Australia the acquisition date and sts play no part.
    if (country_index != kCountryAustralia) return Money::FromDollars(kForeignWriteOff);
    if (sts) return LookUp(kSmallBusinessWriteOff, kSmallBusinessWriteOffBefore, acquired);
    return LookUp(kOtherWriteOff, kOtherWriteOffBefore, acquired);
}

Money CarLimit(Date acquired) {
    return LookUp(kCarLimits, kCarLimitLater, acquired);
}

Money LCTThreshold(bool fuel_efficient, Date acquired) {
    if (fuel_efficient) return LookUp(kLctFuelEfficient, kLctFuelEfficientLater, acquired);
    // From 1 July 2010 the other-car table applies; a date before its first row, such as 1 March
    // 2011, gets that row's value of 57,466.
    if (acquired.DayNumber() <= DayOf(kLctOtherFollowsCarLimitThrough, 6, 30)) {
        return CarLimit(acquired);
    }
    return LookUp(kLctOther, kLctOtherLater, acquired);
}

int LongLifePoolLife(Date acquired) {
    // Dates before 1 July 2012 give 25 years; the change is at the start of that day.
    return acquired.DayNumber() < DayOf(2012, 7, 1) ? 25 : 999;
}

bool InGSTEra(Date acquired) {
    return acquired.DayNumber() >= DayOf(2000, 7, 1);
}

}  // namespace quillfen

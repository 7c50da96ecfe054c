/*
 * Checks the limits that depend on a date: the immediate write-off threshold by country and
 * small-business flag, the car limit, the luxury car tax thresholds, the long-life pool life and
 * the start of the GST era. Each schedule is written as a list of changes. The helpers expand it
 * into probes one day before, on and one day after each change, so every boundary is tested on
 * both sides. Extra probes cover dates before the first change, dates long after the last,
 * not-entered dates and times of day near midnight.
 */
#include "common/limits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/countries.h"

namespace quillfen {
namespace {

Date D(int y, int m, int d) {
    return Date::FromYMD(y, m, d);
}

// A probe: the date to look up and the whole-dollar amount the limit function must return for it.
struct DatedValue {
    Date date;
    int64_t dollars;
};

// A change that takes effect on `from`: the day before keeps `before`, the day itself
// and the day after have `after`.
struct Change {
    Date from;
    int64_t before;
    int64_t after;
};

// Expands each change into three probes. The order of the changes does not matter, because each
// probe carries its own expected value.
std::vector<DatedValue> AroundChanges(const std::vector<Change>& changes) {
    std::vector<DatedValue> probes;
    for (const Change& c : changes) {
        probes.push_back({c.from.AddDays(-1), c.before});
        probes.push_back({c.from, c.after});
        probes.push_back({c.from.AddDays(1), c.after});
    }
    return probes;
}

// Values that hold "up to and including 30 June of the year shown", each until the
// next, and `later` after the last: probes 30 June, 1 July and 2 July of each year.
struct ThroughJune {
    int year;
    int64_t dollars;
};

// Turns each row into a change on the first of July of its year, where the value moves to the next
// row's amount, or to later for the last row. For example, the car-limit row for year 2023 with
// 64,741 becomes a change from 64,741 to the next row's 68,108.
std::vector<DatedValue> AroundJuneBounds(const std::vector<ThroughJune>& rows, int64_t later) {
    std::vector<Change> changes;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The i + 1 < size check keeps the loop from reading past the last row, which takes later
        // instead.
        const int64_t next = i + 1 < rows.size() ? rows[i + 1].dollars : later;
        changes.push_back({D(rows[i].year, 7, 1), rows[i].dollars, next});
    }
    std::vector<DatedValue> probes = AroundChanges(changes);
    // A date well inside the first row's period and one long after the last row.
    probes.push_back({D(rows.front().year - 1, 7, 2), rows.front().dollars});
    probes.push_back({D(rows.back().year + 10, 1, 1), later});
    return probes;
}

// Each row holds up to the end of June of its year, so a gap between listed years takes the later
// row's amount. For example, any date between the 1996 and 2002 rows gets 55,134.
const std::vector<ThroughJune> kCarLimitRows = {
    {1985, 0},      {1986, 26'660}, {1987, 29'646}, {1988, 34'775}, {1989, 39'331}, {1990, 42'910},
    {1991, 45'056}, {1992, 45'462}, {1993, 47'280}, {1994, 48'415}, {1995, 51'271}, {1996, 52'912},
    {2002, 55'134}, {2007, 57'009}, {2008, 57'123}, {2010, 57'180}, {2016, 57'466}, {2020, 57'581},
    {2021, 59'136}, {2022, 60'733}, {2023, 64'741}, {2024, 68'108},
};

TEST(LimitsTest, SmallBusinessWriteOffThreshold) {
    std::vector<DatedValue> probes = AroundChanges({
        {D(2012, 7, 1), 1'000, 6'500},
        {D(2014, 1, 1), 6'500, 1'000},
        {D(2015, 5, 13), 1'000, 20'000},  // "after 12 May 2015"
        {D(2019, 1, 29), 20'000, 25'000},
        {D(2019, 4, 3), 25'000, 30'000},
        {D(2020, 3, 12), 30'000, 150'000},
        {D(2020, 10, 6), 150'000, 999'999'999},
        {D(2023, 7, 1), 999'999'999, 20'000},
    });
    probes.push_back({D(1990, 1, 1), 1'000});
    // A not-entered date is expected to get the earliest small-business amount, 1,000.
    probes.push_back({Date::NotEntered(), 1'000});
    // A time late on the day before a change still gets the old value, so the lookup goes by day
    // and not by instant.
    probes.push_back({Date::FromYMDHMS(2020, 3, 11, 23, 59, 0), 30'000});
    probes.push_back({D(2030, 1, 1), 20'000});
    for (const DatedValue& p : probes) {
        EXPECT_EQ(FullDepreciationLimit(p.date, kCountryAustralia, true),
                  Money::FromDollars(p.dollars))
            << p.date.ToIso();
    }
}

TEST(LimitsTest, OtherBusinessWriteOffThreshold) {
    std::vector<DatedValue> probes = AroundChanges({
        {D(2020, 3, 12), 300, 150'000},
        {D(2020, 10, 6), 150'000, 999'999'999},
        {D(2023, 7, 1), 999'999'999, 300},
    });
    probes.push_back({D(2000, 1, 1), 300});
    probes.push_back({D(2015, 5, 13), 300});  // a small-business change only
    probes.push_back({D(2030, 1, 1), 300});
    for (const DatedValue& p : probes) {
        EXPECT_EQ(FullDepreciationLimit(p.date, kCountryAustralia, false),
                  Money::FromDollars(p.dollars))
            << p.date.ToIso();
    }
}

TEST(LimitsTest, WriteOffThresholdOutsideAustraliaIs500) {
    // Each of these countries gets 500 for both flag values and for every listed date, including
    // dates where the Australian amounts change.
    for (int country : {kCountryNewZealand, kCountryOther, 1}) {
        for (bool sts : {false, true}) {
            for (Date date : {D(2000, 1, 1), D(2020, 10, 6), D(2023, 7, 1)}) {
                EXPECT_EQ(FullDepreciationLimit(date, country, sts), Money::FromDollars(500))
                    << country << " " << sts << " " << date.ToIso();
            }
        }
    }
}

TEST(LimitsTest, CarLimit) {
    // 69,764 applies from the first of July after the last row onwards.
    std::vector<DatedValue> probes = AroundJuneBounds(kCarLimitRows, 69'764);
    // A date long before the first row still falls within that row and gives 0.
    probes.push_back({D(1970, 1, 1), 0});
    probes.push_back({Date::FromYMDHMS(2024, 6, 30, 18, 0, 0), 68'108});
    for (const DatedValue& p : probes) {
        EXPECT_EQ(CarLimit(p.date), Money::FromDollars(p.dollars)) << p.date.ToIso();
    }
}

TEST(LimitsTest, LuxuryCarTaxThresholdForFuelEfficientCars) {
    // There is no row between 2010 and 2016, so the years after the 2010 change take the 2016
    // row's 75,375.
    const std::vector<DatedValue> probes = AroundJuneBounds({{2009, 0},
                                                             {2010, 75'000},
                                                             {2016, 75'375},
                                                             {2020, 75'526},
                                                             {2021, 77'565},
                                                             {2022, 79'659},
                                                             {2023, 84'916},
                                                             {2024, 89'332}},
                                                            91'387);
    for (const DatedValue& p : probes) {
        EXPECT_EQ(LCTThreshold(true, p.date), Money::FromDollars(p.dollars)) << p.date.ToIso();
    }
}

TEST(LimitsTest, LuxuryCarTaxThresholdForOtherCars) {
    // Up to 30 June 2010 the threshold is the car limit.
    std::vector<ThroughJune> rows;
    // The car-limit rows up to 2010 are reused and the listed rows follow them. There is no 2011
    // row, so the year after the 2010 change takes the 2012 row's 57,466, which the probe below
    // checks again.
    for (const ThroughJune& row : kCarLimitRows) {
        if (row.year <= 2010) rows.push_back(row);
    }
    for (const ThroughJune& row : std::vector<ThroughJune>{{2012, 57'466},
                                                           {2013, 59'133},
                                                           {2014, 60'316},
                                                           {2015, 61'884},
                                                           {2016, 63'184},
                                                           {2017, 64'132},
                                                           {2018, 65'094},
                                                           {2019, 66'331},
                                                           {2020, 67'525},
                                                           {2021, 68'740},
                                                           {2022, 69'152},
                                                           {2023, 71'849},
                                                           {2024, 76'950}}) {
        rows.push_back(row);
    }
    std::vector<DatedValue> probes = AroundJuneBounds(rows, 80'567);
    probes.push_back({D(2011, 7, 1), 57'466});
    // This date lies between the 1996 and 2002 car-limit rows and so takes 55,134.
    probes.push_back({D(2000, 1, 1), 55'134});
    for (const DatedValue& p : probes) {
        EXPECT_EQ(LCTThreshold(false, p.date), Money::FromDollars(p.dollars)) << p.date.ToIso();
    }
}

TEST(LimitsTest, LongLifePoolLifeAndGSTEra) {
    EXPECT_EQ(LongLifePoolLife(D(2012, 6, 30)), 25);
    // The life switches from 25 to 999 at the change, and a time late on the day before still
    // gives 25.
    EXPECT_EQ(LongLifePoolLife(D(2012, 7, 1)), 999);
    EXPECT_EQ(LongLifePoolLife(D(2012, 7, 2)), 999);
    EXPECT_EQ(LongLifePoolLife(D(1995, 1, 1)), 25);
    EXPECT_EQ(LongLifePoolLife(Date::FromYMDHMS(2012, 6, 30, 23, 0, 0)), 25);

    EXPECT_FALSE(InGSTEra(D(2000, 6, 30)));
    EXPECT_TRUE(InGSTEra(D(2000, 7, 1)));
    EXPECT_TRUE(InGSTEra(D(2000, 7, 2)));
    EXPECT_TRUE(InGSTEra(Date::FromYMDHMS(2000, 7, 1, 0, 0, 1)));
    EXPECT_FALSE(InGSTEra(Date::FromYMDHMS(2000, 6, 30, 23, 59, 59)));
    // A not-entered date counts as outside the GST era.
    EXPECT_FALSE(InGSTEra(Date::NotEntered()));
}

}  // namespace
}  // namespace quillfen

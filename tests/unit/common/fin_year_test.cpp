/*
 * Checks the financial-year helpers. FinYearStartOf and FinYearEndOf take the calendar year a
 * financial year ends in, plus the month after its end month. FirstMonthOf turns an end month into
 * that following month. FinYearOf places a date inside the year that begins in a given first
 * month. The last test ties these together: for every end month, FinYearOf must find the same
 * bounds that the year-based functions give.
 */
#include "common/fin_year.h"

#include <gtest/gtest.h>

namespace quillfen {
namespace {

Date D(int y, int m, int d) {
    return Date::FromYMD(y, m, d);
}

TEST(FinYearTest, StartAndEndOfTheYearEndingInAYear) {
    struct Case {
        int year;
        int month;  // end month + 1
        Date start;
        Date end;
    };
    // A month of 13 means a December year end, so the year starts in January of the same year. Any
    // smaller month starts the year in the previous calendar year. The end falls on the last day
    // of the month before, including a leap day when there is one.
    const Case cases[] = {
        {2024, 13, D(2024, 1, 1), D(2024, 12, 31)},  // December year end
        {2024, 7, D(2023, 7, 1), D(2024, 6, 30)},    // June year end
        {2021, 4, D(2020, 4, 1), D(2021, 3, 31)},
        {2024, 3, D(2023, 3, 1), D(2024, 2, 29)},  // ends on a leap day
        {2025, 3, D(2024, 3, 1), D(2025, 2, 28)},
        {2000, 2, D(1999, 2, 1), D(2000, 1, 31)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FinYearStartOf(c.year, c.month).ToIso(), c.start.ToIso())
            << c.year << "/" << c.month;
        EXPECT_EQ(FinYearEndOf(c.year, c.month).ToIso(), c.end.ToIso()) << c.year << "/" << c.month;
    }
}

TEST(FinYearTest, FirstMonthFollowsTheEndMonth) {
    // The first month wraps from 12 to 1, so FirstMonthOf(12) and the 13 passed above describe the
    // same year end.
    EXPECT_EQ(FirstMonthOf(12), 1);
    EXPECT_EQ(FirstMonthOf(6), 7);
    EXPECT_EQ(FirstMonthOf(1), 2);
    EXPECT_EQ(FirstMonthOf(11), 12);
}

TEST(FinYearTest, FinYearOfADate) {
    struct Case {
        Date date;
        int first_month;
        Date start;
        Date end;
        int days;
    };
    // days counts the year inclusively, so a year that spans a leap day has 366. For example,
    // first month 7 ending in 2024 covers February 29 and gives 366.
    const Case cases[] = {
        {D(2024, 3, 15), 7, D(2023, 7, 1), D(2024, 6, 30), 366},
        {D(2024, 6, 30), 7, D(2023, 7, 1), D(2024, 6, 30), 366},
        {D(2024, 7, 1), 7, D(2024, 7, 1), D(2025, 6, 30), 365},
        {D(2023, 7, 1), 7, D(2023, 7, 1), D(2024, 6, 30), 366},
        {D(2023, 6, 30), 7, D(2022, 7, 1), D(2023, 6, 30), 365},
        {D(2024, 1, 1), 1, D(2024, 1, 1), D(2024, 12, 31), 366},
        {D(2024, 12, 31), 1, D(2024, 1, 1), D(2024, 12, 31), 366},
        {D(2023, 1, 1), 1, D(2023, 1, 1), D(2023, 12, 31), 365},
        {D(2024, 2, 29), 3, D(2023, 3, 1), D(2024, 2, 29), 366},
        {D(2024, 3, 1), 3, D(2024, 3, 1), D(2025, 2, 28), 365},
        {D(2000, 1, 31), 2, D(1999, 2, 1), D(2000, 1, 31), 365},
        {D(2000, 2, 1), 2, D(2000, 2, 1), D(2001, 1, 31), 366},
        // The time of day does not move a date into the next year.
        {Date::FromYMDHMS(2024, 6, 30, 23, 59, 59), 7, D(2023, 7, 1), D(2024, 6, 30), 366},
    };
    for (const Case& c : cases) {
        const FinYear fy = FinYearOf(c.date, c.first_month);
        EXPECT_EQ(fy.start.ToIso(), c.start.ToIso()) << c.date.ToIso() << " from " << c.first_month;
        EXPECT_EQ(fy.end.ToIso(), c.end.ToIso()) << c.date.ToIso() << " from " << c.first_month;
        EXPECT_EQ(fy.days, c.days) << c.date.ToIso() << " from " << c.first_month;
        // The returned start carries no time of day, even when the probe had one.
        EXPECT_FALSE(fy.start.HasTime());
    }
}

TEST(FinYearTest, FinYearOfAgreesWithTheFileYearForEveryEndMonth) {
    for (int year : {2023, 2024}) {
        for (int end_month = 1; end_month <= 12; ++end_month) {
            const Date start = FinYearStartOf(year, end_month + 1);
            const Date end = FinYearEndOf(year, end_month + 1);
            EXPECT_EQ(end.Year(), year);
            EXPECT_EQ(end.Month(), end_month);
            // Probing at the start, at the end and 100 days in covers both boundaries and one
            // inside date. 100 days from any start stays within a year of at least 365 days.
            for (Date probe : {start, end, start.AddDays(100)}) {
                const FinYear fy = FinYearOf(probe, FirstMonthOf(end_month));
                EXPECT_EQ(fy.start, start) << year << " ending in " << end_month;
                EXPECT_EQ(fy.end, end) << year << " ending in " << end_month;
            }
        }
    }
}

}  // namespace
}  // namespace quillfen

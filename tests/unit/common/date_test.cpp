/*
 * Checks Date: its day numbers, the forms it parses and writes, its calendar helpers, and
 * DateAdd's month clamping. It also checks that an unknown DateAdd unit falls back to the current
 * date. The last fixture fixes the date returned by Today and clears it in TearDown, so later
 * tests read the real clock again.
 */
#include "common/date.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/clock.h"

namespace quillfen {
namespace {

Date D(int y, int m, int d) {
    return Date::FromYMD(y, m, d);
}

TEST(DateTest, DayNumbersCountFromThe30thOfDecember1899) {
    EXPECT_EQ(D(1899, 12, 30).Serial(), 0.0);
    // The 31st of December is day 1, so the 1st of January 1900 is day 2.
    EXPECT_EQ(D(1900, 1, 1).Serial(), 2.0);
    EXPECT_EQ(D(2024, 1, 1).Serial(), 45'292.0);
    EXPECT_FALSE(Date().IsEntered());
    // A default Date is not entered and reports -700000 as its serial. Day 0 counts as entered, so
    // a serial of zero does not mean not entered.
    EXPECT_EQ(Date().Serial(), -700'000.0);
    EXPECT_FALSE(Date::NotEntered().IsEntered());
    EXPECT_TRUE(D(1899, 12, 30).IsEntered());
}

TEST(DateTest, ParseTakesIsoAndDisplayFormsAndRefusesDaysThatDoNotExist) {
    struct Case {
        const char* text;
        std::optional<std::string> iso_time;  // nullopt: refused
    };
    // The ISO form needs a two-digit month and day, while the display form takes one or two digits
    // for both. Two-digit years, dashes in the display form, hour 24 and trailing text are
    // refused.
    const Case cases[] = {
        {"2024-02-29", "2024-02-29T00:00:00"},
        {"29/02/2024", "2024-02-29T00:00:00"},
        {"1/7/2023", "2023-07-01T00:00:00"},
        {"2024-03-15T13:45:30", "2024-03-15T13:45:30"},
        {"2024-03-15 08:05:09", "2024-03-15T08:05:09"},
        {"2023-02-29", std::nullopt},
        {"29/02/2023", std::nullopt},
        {"31/04/2024", std::nullopt},
        {"00/01/2024", std::nullopt},
        {"2024-13-01", std::nullopt},
        {"2024-00-10", std::nullopt},
        {"2024-1-01", std::nullopt},
        {"15/03/24", std::nullopt},
        {"15-03-2024", std::nullopt},
        {"", std::nullopt},
        {"2024-03-15T24:00:00", std::nullopt},
        {"2024-03-15x", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Date> parsed = Date::Parse(c.text);
        if (!c.iso_time) {
            EXPECT_FALSE(parsed.has_value()) << c.text;
        } else {
            ASSERT_TRUE(parsed.has_value()) << c.text;
            // A parsed date without a time shows T00:00:00.
            EXPECT_EQ(parsed->ToIsoTime(), *c.iso_time) << c.text;
        }
    }
}

TEST(DateTest, TextForms) {
    const Date with_time = Date::FromYMDHMS(2024, 3, 5, 9, 7, 3);
    EXPECT_EQ(with_time.ToIso(), "2024-03-05");
    EXPECT_EQ(with_time.ToDisplay(), "05/03/2024");
    EXPECT_EQ(with_time.ToIsoTime(), "2024-03-05T09:07:03");
    EXPECT_TRUE(with_time.HasTime());
    EXPECT_EQ(with_time.DateOnly(), D(2024, 3, 5));
    EXPECT_FALSE(with_time.DateOnly().HasTime());
    EXPECT_EQ(D(1999, 12, 31).ToDisplay(), "31/12/1999");
    EXPECT_EQ(D(2024, 3, 5).Year(), 2024);
    EXPECT_EQ(D(2024, 3, 5).Month(), 3);
    EXPECT_EQ(D(2024, 3, 5).Day(), 5);
}

TEST(DateTest, CalendarHelpers) {
    // 1900 is a century year not divisible by 400, so it is not a leap year; 2000 is.
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_FALSE(IsLeapYear(2023));
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DaysInMonth(2023, 12), 31);
    // The index is year times 12 plus month: 2024 * 12 + 3 = 24291. The day does not count, so
    // July 2023 to July 2024 is 12.
    EXPECT_EQ(MonthIndex(D(2024, 3, 15)), 2024 * 12 + 3);
    EXPECT_EQ(MonthIndex(D(2024, 7, 1)) - MonthIndex(D(2023, 7, 31)), 12);
    // The span contains 29 February 2024, so 1 July 2023 to 1 July 2024 is 366 days, and one day
    // less is 365. The result is negative when the dates are reversed.
    EXPECT_EQ(DaysBetween(D(2023, 7, 1), D(2024, 6, 30)), 365);
    EXPECT_EQ(DaysBetween(D(2024, 6, 30), D(2023, 7, 1)), -365);
}

TEST(DateTest, DateAddStepsBackToTheLastDayOfAShorterMonth) {
    struct Case {
        const char* unit;
        int n;
        Date from;
        Date expected;
    };
    // When the target month is shorter, the day clamps to its last day. For example, 30 November
    // 2023 plus 3 months lands on 29 February 2024. A year step from 29 February keeps the 29th
    // only when it lands in a leap year. A negative count moves backwards across years: 15 January
    // 2024 minus 13 months is 15 December 2022.
    const Case cases[] = {
        {"m", 1, D(2023, 1, 31), D(2023, 2, 28)},    {"m", 1, D(2024, 1, 31), D(2024, 2, 29)},
        {"m", 1, D(1900, 1, 31), D(1900, 2, 28)},    {"m", 1, D(2000, 1, 31), D(2000, 2, 29)},
        {"y", 1, D(2024, 2, 29), D(2025, 2, 28)},    {"y", 4, D(2024, 2, 29), D(2028, 2, 29)},
        {"y", -1, D(2024, 2, 29), D(2023, 2, 28)},   {"m", -1, D(2024, 3, 31), D(2024, 2, 29)},
        {"m", -13, D(2024, 1, 15), D(2022, 12, 15)}, {"m", 12, D(2023, 7, 1), D(2024, 7, 1)},
        {"m", 0, D(2024, 5, 31), D(2024, 5, 31)},    {"m", 3, D(2023, 11, 30), D(2024, 2, 29)},
        {"d", 1, D(2023, 12, 31), D(2024, 1, 1)},    {"d", -1, D(2024, 3, 1), D(2024, 2, 29)},
        {"d", 366, D(2024, 1, 1), D(2025, 1, 1)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateAdd(c.unit, c.n, c.from).ToIso(), c.expected.ToIso())
            << c.unit << " " << c.n << " from " << c.from.ToIso();
    }
    // The time of day travels with the date.
    const Date morning = Date::FromYMDHMS(2024, 1, 31, 9, 30, 0);
    EXPECT_EQ(DateAdd("m", 1, morning).ToIsoTime(), "2024-02-29T09:30:00");
    EXPECT_EQ(DateAdd("d", 2, morning).ToIsoTime(), "2024-02-02T09:30:00");
}

class DateAddUnknownUnitTest : public ::testing::Test {
  protected:
    // Clears the fixed date so later tests see the real current date.
    void TearDown() override { SetFixedToday(std::nullopt); }
};

TEST_F(DateAddUnknownUnitTest, GivesTheCurrentDate) {
    SetFixedToday(D(2021, 6, 5));
    for (const char* unit : {"q", "w", "", "days"}) {
        // Whatever the count and starting date, an unknown unit gives the fixed current date. Only
        // the date part is compared.
        EXPECT_EQ(DateAdd(unit, 3, D(2000, 1, 1)).DateOnly(), D(2021, 6, 5)) << unit;
    }
    EXPECT_EQ(Today(), D(2021, 6, 5));
}

}  // namespace
}  // namespace quillfen

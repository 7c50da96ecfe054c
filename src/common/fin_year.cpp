/*
 * Derives financial-year bounds from a first-of-month start, adding one year and stepping back a
 * day.
 */
#include "common/fin_year.h"

namespace quillfen {
namespace {

// The day before the same date one year on.
Date YearEndFrom(Date start) {
    return DateAdd("y", 1, start).AddDays(-1);
}

}  // namespace

FinYear FinYearOf(Date date, int first_month) {
    const Date day = date.DateOnly();
    Date start = Date::FromYMD(day.Year(), first_month, 1);
    // With first month 7, 15 March 2024 is before 1 July 2024, so the year runs from 1 July 2023
    // to 30 June 2024.
    if (day < start) start = Date::FromYMD(day.Year() - 1, first_month, 1);
    const Date end = YearEndFrom(start);
    // Both ends count, giving 366 when the year holds 29 February.
    return FinYear{start, end, DaysBetween(start, end) + 1};
}

Date FinYearStartOf(int year, int month) {
    if (month == 13) return Date::FromYMD(year, 1, 1);
    return Date::FromYMD(year - 1, month, 1);
}

Date FinYearEndOf(int year, int month) {
    return YearEndFrom(FinYearStartOf(year, month));
}

int FirstMonthOf(int end_month) {
    return end_month == 12 ? 1 : end_month + 1;
}

}  // namespace quillfen

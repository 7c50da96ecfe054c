#pragma once
// Financial years. A company file's year is named by the calendar year in which it
// ends and by its end month; its first month is the month after that.

#include "common/date.h"

namespace quillfen {

struct FinYear {
    Date start;
    Date end;
    int days = 0;  // 365 or 366
};

// The financial year that contains `date` for a year starting in `first_month` (1..12).
FinYear FinYearOf(Date date, int first_month);

// First and last day of the financial year that ends in `year`. `month` is the month
// after the end month (1..13): callers pass the end month + 1, and 13 stands for a
// year that ends in December and so starts on 1 January of `year`.
Date FinYearStartOf(int year, int month);
Date FinYearEndOf(int year, int month);

// First month of the financial year that ends in `end_month` (1..12).
int FirstMonthOf(int end_month);

}  // namespace quillfen

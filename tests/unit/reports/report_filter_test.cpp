/*
 * Tests the filter's month arithmetic, its reset to the open year's defaults and
 * ApplyFilterAnswers, which copies into a ReportFilter the answers of the panels a report asks
 * for. Most cases use test::YearToJune2024 and call ResetReportFilter first, so that fields the
 * report does not ask about hold known values. On a refusal, the returned message is non-empty and
 * the filter is left as it was reset.
 */
#include "reports/report_filter.h"

#include <gtest/gtest.h>

#include "unit/reports/report_fixture.h"

namespace quillfen::reports {
namespace {

using test::D;
using test::Report;

// A month from the year's first month onward falls in the calendar year the financial year starts
// in, and an earlier month falls in the next one: in July-June, 7 maps to July 2023 and 3 to March
// 2024.
TEST(ReportFilter, PlacesAMonthInTheFinancialYear) {
    const CompanyFileState july_june = test::YearToJune2024();
    // This state sets only the year's two bounds, and months 1 and 12 both land in 2024.
    CompanyFileState calendar;
    calendar.FinYearStart = D(2024, 1, 1);
    calendar.FinYearEnd = D(2024, 12, 31);
    struct Case {
        const CompanyFileState& state;
        int month;
        Date start, end;
    } cases[] = {
        {july_june, 7, D(2023, 7, 1), D(2023, 7, 31)},
        {july_june, 12, D(2023, 12, 1), D(2023, 12, 31)},
        // Before the year's first month: the next calendar year.
        {july_june, 3, D(2024, 3, 1), D(2024, 3, 31)},
        {july_june, 2, D(2024, 2, 1), D(2024, 2, 29)},
        {july_june, 6, D(2024, 6, 1), D(2024, 6, 30)},
        {calendar, 1, D(2024, 1, 1), D(2024, 1, 31)},
        {calendar, 12, D(2024, 12, 1), D(2024, 12, 31)},
    };
    for (const Case& c : cases) {
        // Streaming the month into the failure message names the failing row; February 2024
        // expects the 29th because 2024 is a leap year.
        EXPECT_EQ(MonthStartInYear(c.month, c.state), c.start) << c.month;
        EXPECT_EQ(MonthEndInYear(c.month, c.state), c.end) << c.month;
    }
}

// DepreciatedTo is the end of today's month when today lies inside the year, otherwise the end of
// the nearest month of the year: 15 March 2024 gives 31 March 2024, 14 December 2026 gives 30 June
// 2024 and 1 January 2020 gives 31 July 2023.
TEST(ReportFilter, ResetsToTheDefaultsOfTheOpenYearButKeepsTheLevel) {
    const CompanyFileState state = test::YearToJune2024();
    struct Case {
        Date today;
        Date depreciated_to;
        int month;
    } cases[] = {
        {D(2024, 3, 15), D(2024, 3, 31), 3},
        {D(2023, 7, 1), D(2023, 7, 31), 7},
        // A file of an earlier or a later year: the nearest end of the year's months.
        {D(2026, 12, 14), D(2024, 6, 30), 12},
        {D(2020, 1, 1), D(2023, 7, 31), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.ToIso());
        ReportFilter filter;
        filter.ReportLevel = 3;
        filter.BookTax = 1;
        filter.SelectedGroupSeq = 8;
        filter.SelectedGroupName = "Cars";
        filter.AssetIDFrom = "5";
        filter.Offset = " - ";
        filter.SelectedLocationName = "Shed";
        // Each field is first moved away from its default so the reset's effect on it shows; only
        // ReportLevel keeps its value of 3.
        ResetReportFilter(filter, state, c.today);
        EXPECT_EQ(filter.ReportLevel, 3);
        EXPECT_EQ(filter.BookTax, 0);
        EXPECT_EQ(filter.SelectedGroupSeq, 0);
        EXPECT_EQ(filter.SelectedGroupName, "");
        EXPECT_EQ(filter.AssetIDFrom, "");
        EXPECT_EQ(filter.Offset, "");
        EXPECT_EQ(filter.SelectedLocationName, "All Locations");
        EXPECT_EQ(filter.TransactionsCaption, "All Transactions");
        EXPECT_EQ(filter.DepreciatedTo, c.depreciated_to);
        EXPECT_EQ(filter.MonthTo, c.depreciated_to);
        EXPECT_EQ(filter.DateTo, c.depreciated_to);
        EXPECT_EQ(filter.PeriodFrom, D(c.depreciated_to.Year(), c.depreciated_to.Month(), 1));
        EXPECT_EQ(filter.DateFrom, D(2023, 7, 1));
        // The months follow today's month even when the dates are pulled back into the year, as
        // the last two rows show: 12 and 1 stand beside the June and July ends.
        EXPECT_EQ(filter.FromMonth, c.month);
        EXPECT_EQ(filter.ToMonth, c.month);
        EXPECT_EQ(filter.PoolYear, 2024);
        EXPECT_EQ(filter.CardType, 1);
    }
}

TEST(ReportFilter, CopiesTheAnswersOfThePanelsTheReportShows) {
    const CompanyFileState state = test::YearToJune2024();
    ReportFilter filter;
    // After the reset to 15 March 2024, MonthTo starts at 31 March 2024, which lets the test see
    // the panels that are not asked stay unchanged.
    ResetReportFilter(filter, state, D(2024, 3, 15));

    FilterAnswers a;
    a.AssetIDFrom = "00012";
    a.AssetIDTo = "00A1";
    a.TransactionsChoice = 10;
    a.JournalsChoice = 2;
    a.MonthPicked = 2;
    a.CardSeq = 6;
    a.CardName = "Shed";
    a.BookTax = 1;
    EXPECT_EQ(
        ApplyFilterAnswers(filter,
                           Report("R", {Ask::SelectedAsset, Ask::Transactions, Ask::DepreciatedTo,
                                        Ask::SelectedLocation, Ask::SelectedCard}),
                           a, state),
        "");
    // An all-digit asset id loses its leading zeros, so "00012" becomes "12", while "00A1", which
    // contains a letter, is kept as typed.
    EXPECT_EQ(filter.AssetIDFrom, "12");
    EXPECT_EQ(filter.AssetIDTo, "00A1");
    EXPECT_EQ(filter.TransactionsChoice, 10);
    EXPECT_EQ(filter.TransactionsCaption, "Depreciation Freezing / Un-Freezing");
    // MonthPicked 2 goes to DepreciatedTo because that panel is asked; February comes before the
    // year's first month of July, so it falls in 2024 and ends on the 29th.
    EXPECT_EQ(filter.DepreciatedTo, D(2024, 2, 29));
    EXPECT_EQ(filter.MonthTo, D(2024, 3, 31));  // not asked
    EXPECT_EQ(filter.DateFrom, D(2023, 7, 1));
    // The card panel stands for the location when the report asks one.
    EXPECT_EQ(filter.SelectedLocationSeq, 6);
    EXPECT_EQ(filter.SelectedLocationName, "Shed");
    EXPECT_EQ(filter.SelectedCardSeq, 0);
    // Panels the report does not show keep their values.
    EXPECT_EQ(filter.JournalsChoice, 0);
    EXPECT_EQ(filter.BookTax, 0);

    FilterAnswers all;
    all.AllAssets = true;
    all.AllCards = true;
    all.MonthPicked = 9;
    ASSERT_EQ(ApplyFilterAnswers(
                  filter, Report("R", {Ask::SelectedAsset, Ask::SelectedLocation, Ask::MonthTo}),
                  all, state),
              "");
    EXPECT_EQ(filter.AssetIDFrom, "");
    EXPECT_EQ(filter.AssetIDTo, "");
    EXPECT_EQ(filter.SelectedLocationSeq, 0);
    EXPECT_EQ(filter.SelectedLocationName, "All Locations");
    // Month 9 under MonthTo is September 2023, because 9 is not earlier than the year's first
    // month of 7.
    EXPECT_EQ(filter.MonthTo, D(2023, 9, 30));

    // A period: its months, the first day of the first and the last day of the last.
    FilterAnswers period;
    // November to April is a valid period: months compare in the year's order, so 11 comes before
    // 4 even though the number is larger.
    period.FromMonth = 11;
    period.ToMonth = 4;
    ASSERT_EQ(ApplyFilterAnswers(filter, Report("R", {Ask::DepreciatedPeriod}), period, state), "");
    EXPECT_EQ(filter.FromMonth, 11);
    EXPECT_EQ(filter.ToMonth, 4);
    EXPECT_EQ(filter.PeriodFrom, D(2023, 11, 1));
    EXPECT_EQ(filter.DepreciatedTo, D(2024, 4, 30));
    EXPECT_EQ(filter.DateFrom, D(2023, 11, 1));
    EXPECT_EQ(filter.DateTo, D(2024, 4, 30));

    // A date range given only in part keeps the other date; as-at sets the end.
    FilterAnswers range;
    // Only DateTo is answered, marked as not entered; DateFrom is left unanswered and keeps 1
    // November 2023 from the period step.
    range.DateTo = Date::NotEntered();
    ASSERT_EQ(
        ApplyFilterAnswers(filter, Report("R", {Ask::DateRange, Ask::DepreciatedTo}), range, state),
        "");
    EXPECT_EQ(filter.DateFrom, D(2023, 11, 1));
    EXPECT_FALSE(filter.DateTo.IsEntered());
    FilterAnswers as_at;
    as_at.AsAtDate = D(2024, 1, 15);
    ASSERT_EQ(ApplyFilterAnswers(filter, Report("R", {Ask::AsAtDate}), as_at, state), "");
    EXPECT_EQ(filter.DateTo, D(2024, 1, 15));
}

// Each row breaks one rule against a report with two levels. A refusal returns the message and
// leaves the filter as it was reset, including the asset id "7" given alongside the bad answer, so
// every answer is checked before any is copied.
TEST(ReportFilter, RefusesAnswersOutOfRangeAndChangesNothing) {
    const CompanyFileState state = test::YearToJune2024();
    const AReportList report =
        Report("R",
               {Ask::BookTax, Ask::Transactions, Ask::ReportLevel, Ask::Months, Ask::DateRange,
                Ask::CardType, Ask::SelectedAsset},
               2);
    struct Case {
        void (*set)(FilterAnswers&);
        const char* message;
    } cases[] = {
        {[](FilterAnswers& a) { a.BookTax = 2; }, "Report on must be a number from 0 to 1."},
        {[](FilterAnswers& a) { a.TransactionsChoice = 11; },
         "Transactions must be a number from 0 to 10."},
        {[](FilterAnswers& a) { a.ReportLevel = 3; }, "Report Level must be a number from 1 to 2."},
        {[](FilterAnswers& a) { a.ReportLevel = 0; }, "Report Level must be a number from 1 to 2."},
        {[](FilterAnswers& a) { a.CardType = 5; }, "Card Type must be a number from 1 to 4."},
        {[](FilterAnswers& a) { a.MonthPicked = 13; }, "The month must be a number from 1 to 12."},
        {[](FilterAnswers& a) {
             // In this year February 2024 comes after August 2023, so 2 to 8 runs backwards even
             // though 2 is the smaller number.
             a.FromMonth = 2;
             a.ToMonth = 8;
         },
         "The first month of the period comes after its last month."},
        {[](FilterAnswers& a) {
             a.DateFrom = D(2024, 2, 1);
             a.DateTo = D(2024, 1, 31);
         },
         "Date From is after Date To."},
    };
    for (const Case& c : cases) {
        ReportFilter filter;
        ResetReportFilter(filter, state, D(2024, 3, 15));
        FilterAnswers a;
        a.AssetIDFrom = "7";
        c.set(a);
        EXPECT_EQ(ApplyFilterAnswers(filter, report, a, state), c.message);
        EXPECT_EQ(filter.AssetIDFrom, "");
        EXPECT_EQ(filter.BookTax, 0);
        EXPECT_EQ(filter.DateTo, D(2024, 3, 31));
    }
}

}  // namespace
}  // namespace quillfen::reports

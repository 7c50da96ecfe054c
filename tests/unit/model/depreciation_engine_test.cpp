// The periods of a year and the year's figures: the worked examples, then one table of
// assets over methods, conventions, earlier years, transactions, car limits, bonuses and
// year ends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/countries.h"
#include "unit/model/depreciation_fixture.h"

namespace quillfen {
namespace {

using namespace engine_test;

// Short aliases for the fixture's method and convention codes, used in every AssetOf call below.
constexpr int DV = kMethodDiminishingValue;
constexpr int PC = kMethodPrimeCost;
constexpr int DAILY = kConventionDaily;
constexpr int END = kConventionEndMonth;
constexpr int MID = kConventionMidMonth;
constexpr int FULL = kConventionFullMonth;

// The figures of the year at its last day.
struct YearCase {
    // Label shown by SCOPED_TRACE when a row fails.
    std::string what;
    EngineYear year;
    EngineAsset asset;
    std::vector<EngineTransaction> transactions;
    // Passed only to the tax side. A negative sum lowers the tax base, as the -2,000 row shows.
    Money balancing_sum;
    // Expected sum of the book periods, and also BookYTDTotal at the year end.
    Money book_total;
    Money book_group;  // since the last change of group
    Money book_wdv;
    Money tax_total;
    // Notional depreciation less private use. It differs from tax_total only in the car row.
    Money tax_claimable;
    Money tax_wdv;
    // Written-down value against the cost limit. It equals tax_wdv whenever the limit equals cost.
    Money tax_wdv_notional;
};

// A case whose book and tax figures are the same (no car limit, no private use).
YearCase Same(std::string what, EngineYear year, EngineAsset asset, const char* depreciation,
              const char* wdv) {
    // Sets every book and tax figure from one depreciation and one WDV string. Transactions and
    // balancing_sum stay empty. Rows whose sides differ overwrite single fields after the call.
    YearCase c;
    c.what = std::move(what);
    c.year = year;
    c.asset = asset;
    c.book_total = c.book_group = c.tax_total = c.tax_claimable = M(depreciation);
    c.book_wdv = c.tax_wdv = c.tax_wdv_notional = M(wdv);
    return c;
}

// Returns a copy with its opening book and tax values worked out for `year`. The case then starts
// the year from those values rather than from cost.
EngineAsset Earlier(EngineAsset asset, const EngineYear& year) {
    FillOpening(asset, year);
    return asset;
}

// Each row is a whole-year run. The sums below use 366 days for the year to June 2024, and a
// Diminishing Value rate of 200 / life, so life 5 gives 40 %.
std::vector<YearCase> YearCases() {
    const EngineYear y2024 = Year2024();
    const Money ten_thousand = M("10000");
    const Date first_day = Ymd(2023, 7, 1);
    // 260 days remain from here to 30 June 2024: 17 in October and 243 after.
    const Date mid_october = Ymd(2023, 10, 15);
    std::vector<YearCase> cases;

    // Each method under each convention, placed in service this year.
    cases.push_back(Same("Diminishing Value, Daily, from the first day", y2024,
                         AssetOf(DV, DAILY, 5, ten_thousand, first_day), "4000.00", "6000.00"));
    // 10,000 x 40 % x 260 / 366 = 2,841.53.
    cases.push_back(Same("Diminishing Value, Daily", y2024,
                         AssetOf(DV, DAILY, 5, ten_thousand, mid_october), "2841.53", "7158.47"));
    // November to June are 8 whole months: 4,000 x 8 / 12 = 2,666.67.
    cases.push_back(Same("Diminishing Value, End Month: 8 months", y2024,
                         AssetOf(DV, END, 5, ten_thousand, mid_october), "2666.67", "7333.33"));
    // Half of October is added to the 8 months: 4,000 x 8.5 / 12.
    cases.push_back(Same("Diminishing Value, Mid Month: 8.5 months", y2024,
                         AssetOf(DV, MID, 5, ten_thousand, mid_october), "2833.33", "7166.67"));
    // October counts whole: 4,000 x 9 / 12.
    cases.push_back(Same("Diminishing Value, Full Month: 9 months", y2024,
                         AssetOf(DV, FULL, 5, ten_thousand, mid_october), "3000.00", "7000.00"));
    // Life 4 gives 2,500 a year on cost: 2,500 x 260 / 366 = 1,775.96.
    cases.push_back(Same("Prime Cost, Daily", y2024,
                         AssetOf(PC, DAILY, 4, ten_thousand, mid_october), "1775.96", "8224.04"));
    // 2,500 x 8 / 12; the next two rows use 8.5 and 9 months.
    cases.push_back(Same("Prime Cost, End Month", y2024,
                         AssetOf(PC, END, 4, ten_thousand, mid_october), "1666.67", "8333.33"));
    cases.push_back(Same("Prime Cost, Mid Month", y2024,
                         AssetOf(PC, MID, 4, ten_thousand, mid_october), "1770.83", "8229.17"));
    cases.push_back(Same("Prime Cost, Full Month", y2024,
                         AssetOf(PC, FULL, 4, ten_thousand, mid_october), "1875.00", "8125.00"));
    // No depreciation, and the value stays at cost. The convention of -1 and the life of 0 are
    // placeholders.
    cases.push_back(Same("Non Depreciable", y2024,
                         AssetOf(kMethodNonDepreciable, -1, 0, ten_thousand, mid_october), "0",
                         "10000"));
    {
        // The book side still takes 4,000. The tax side expects nothing and leaves the whole cost
        // as WDV.
        YearCase c = Same("pooled on the tax side: the pool depreciates it", y2024,
                          AssetOf(DV, DAILY, 5, ten_thousand, first_day), "4000.00", "6000.00");
        c.asset.tax.method = kMethodPooledGeneral;
        c.tax_total = c.tax_claimable = Money();
        c.tax_wdv = c.tax_wdv_notional = ten_thousand;
        cases.push_back(c);
    }

    // Entered part-way through its life: the opening value carries the earlier years.
    cases.push_back(Same("Diminishing Value from 2021: opening value 3,600", y2024,
                         Earlier(AssetOf(DV, DAILY, 5, ten_thousand, Ymd(2021, 7, 1)), y2024),
                         "1440.00", "2160.00"));
    // Two years of 2,500 are gone before July 2023, leaving 5,000 over the 2 years that remain.
    cases.push_back(Same("Prime Cost from 2021: 2 years left of 5,000", y2024,
                         Earlier(AssetOf(PC, DAILY, 4, ten_thousand, Ymd(2021, 7, 1)), y2024),
                         "2500.00", "2500.00"));
    // The year to June 2023 took 8 months at 40 % (12,000 x 0.4 x 8/12 = 3,200). This year opens
    // at 8,800 and takes 3,520 in full. The freeze and group-change rows reuse this asset.
    const EngineAsset dv_2022 = Earlier(AssetOf(DV, END, 5, M("12000"), Ymd(2022, 10, 15)), y2024);
    cases.push_back(Same("Diminishing Value, End Month, from October 2022", y2024, dv_2022,
                         "3520.00", "5280.00"));
    // 8 months of 2,400 a year (1,600) leave 10,400 over 4.3333 years, which comes back to 2,400.
    cases.push_back(Same("Prime Cost, End Month, 4.3333 years left of 10,400", y2024,
                         Earlier(AssetOf(PC, END, 5, M("12000"), Ymd(2022, 10, 15)), y2024),
                         "2400.00", "8000.00"));
    {
        // The opening values are set by hand rather than through Earlier. The four-year life ran
        // out at 30 June 2023, so the whole 1,000 goes this year.
        EngineAsset past = AssetOf(PC, DAILY, 4, ten_thousand, Ymd(2019, 7, 1));
        past.book_owdv = past.tax_owdv = past.tax_owdv_notional = M("1000");
        cases.push_back(Same("Prime Cost past its life: the opening value at once", y2024, past,
                             "1000.00", "0"));
    }

    // Transactions of the year.
    {
        // 184 days from 1 July to 31 December: 4,000 x 184 / 366 = 2,010.93. The WDV is 0 once the
        // asset is sold.
        EngineAsset sold = AssetOf(DV, DAILY, 5, ten_thousand, first_day);
        sold.date_sold = Ymd(2023, 12, 31);
        cases.push_back(Same("sold on 31 December", y2024, sold, "2010.93", "0"));
        // The sale falls on the year's first day, so no day of this year is depreciated.
        EngineAsset sold_first_day =
            Earlier(AssetOf(DV, DAILY, 5, ten_thousand, Ymd(2022, 7, 1)), y2024);
        sold_first_day.date_sold = first_day;
        cases.push_back(Same("sold on the first day of the year", y2024, sold_first_day, "0", "0"));
    }
    {
        // 184 days before the freeze and 91 after it. Both use 4,000 / 366 a day, from the year's
        // opening value and not the lower value left in December: 2,010.93 + 994.54 = 3,005.47.
        YearCase c = Same("frozen 31 December to 31 March", y2024,
                          AssetOf(DV, DAILY, 5, ten_thousand, first_day), "3005.47", "6994.53");
        c.transactions = {Transaction(1, kTransactionFreeze, Ymd(2023, 12, 31)),
                          Transaction(2, kTransactionUnfreeze, Ymd(2024, 3, 31))};
        cases.push_back(c);
    }
    {
        // 6 months to December and 3 from April: no frozen month, none counted twice.
        YearCase c =
            Same("End Month, frozen 15 December to 10 March", y2024, dv_2022, "2640.00", "6160.00");
        // 3,520 / 12 = 293.33 a month, over 9 unfrozen months, gives 2,640.
        c.transactions = {Transaction(1, kTransactionFreeze, Ymd(2023, 12, 15)),
                          Transaction(2, kTransactionUnfreeze, Ymd(2024, 3, 10))};
        cases.push_back(c);
    }
    {
        // A freeze on the first day stops the whole year and leaves cost as the WDV.
        YearCase c = Same("frozen on the first day of the year", y2024,
                          AssetOf(DV, DAILY, 5, ten_thousand, first_day), "0", "10000");
        c.transactions = {Transaction(1, kTransactionFreeze, first_day)};
        cases.push_back(c);
    }
    {
        // The whole year still counts its last day, even though a period after the freeze follows
        // it.
        YearCase c = Same("frozen on the last day: that day counts once", y2024,
                          AssetOf(DV, DAILY, 5, ten_thousand, first_day), "4000.00", "6000.00");
        c.transactions = {Transaction(1, kTransactionFreeze, Ymd(2024, 6, 30))};
        cases.push_back(c);
    }
    {
        // 2,010.93 is taken before the revaluation, then 12,000 x 40 % x 182 / 366 = 2,386.89 on
        // the new value. The tax side ignores the revaluation.
        YearCase c = Same("revalued to 12,000 on 31 December (book only)", y2024,
                          AssetOf(DV, DAILY, 5, ten_thousand, first_day), "4397.82", "9613.11");
        c.transactions = {Revaluation(1, Ymd(2023, 12, 31), M("12000"))};
        c.tax_total = c.tax_claimable = M("4000.00");
        c.tax_wdv = c.tax_wdv_notional = M("6000.00");
        cases.push_back(c);
    }
    {
        YearCase c = Same("moved to group 2 on 31 December", y2024,
                          AssetOf(DV, DAILY, 5, ten_thousand, first_day), "4000.00", "6000.00");
        c.asset.group_seq = 2;
        c.transactions = {GroupChange(1, Ymd(2023, 12, 31), 1, 2)};
        // Only the 182 days from 1 January belong to group 2: 4,000 x 182 / 366.
        c.book_group = M("1989.07");
        cases.push_back(c);
    }
    {
        YearCase c =
            Same("End Month, moved to group 2 on 15 January", y2024, dv_2022, "3520.00", "5280.00");
        c.asset.group_seq = 2;
        c.transactions = {GroupChange(1, Ymd(2024, 1, 15), 1, 2)};
        // Group 2 gets February to June: 5 x 293.33. January stays with group 1.
        c.book_group = M("1466.67");
        cases.push_back(c);
    }

    // Car limit and private use.
    {
        // Life 8 gives 25 %, so book and tax totals take 20,000 on full cost. Notional
        // depreciation uses the limit (68,108 x 25 % = 17,027). Of that, 75 % is claimable, and
        // 51,081 is left.
        EngineAsset car = AssetOf(DV, DAILY, 8, M("80000"), first_day);
        car.cost_limit = M("68108");
        car.private_use = 25;
        YearCase c =
            Same("car over the limit with 25 % private use", y2024, car, "20000.00", "60000.00");
        c.tax_claimable = M("12770.25");
        c.tax_wdv_notional = M("51081.00");
        cases.push_back(c);
    }

    // Accelerated depreciation and the energy incentive bonus (tax only).
    {
        // A cost ending in one cent makes the half (500.005) round. The year to June 2021 is the
        // year this asset goes into service.
        EngineAsset accelerated = AssetOf(DV, DAILY, 5, M("1000.01"), Ymd(2020, 10, 1));
        accelerated.use_accelerated = true;
        YearCase c =
            Same("accelerated depreciation", YearEnding(2021), accelerated, "299.18", "700.83");
        // 500.01 at once, plus 500 x 40 % x 273 / 365 = 149.59. The book side has only its daily
        // 299.18.
        c.tax_total = c.tax_claimable = M("649.60");
        c.tax_wdv = c.tax_wdv_notional = M("350.41");
        cases.push_back(c);
    }
    {
        // Book: 4,000 x 274 / 366 = 2,994.54. Tax: a fifth (2,000) at once, then 8,000 x 40 % x
        // 274 / 366 = 2,395.63.
        EngineAsset bonus = AssetOf(DV, DAILY, 5, ten_thousand, Ymd(2023, 10, 1));
        bonus.use_energy_bonus = true;
        YearCase c = Same("energy incentive bonus", y2024, bonus, "2994.54", "7005.46");
        c.tax_total = c.tax_claimable = M("4395.63");
        c.tax_wdv = c.tax_wdv_notional = M("5604.37");
        cases.push_back(c);
    }

    // Full Depn at Purchase.
    cases.push_back(Same("Full Depn at Purchase this year", y2024,
                         AssetOf(kMethodFullDepreciation, -1, 0, M("800"), Ymd(2023, 9, 1)),
                         "800.00", "0"));
    // The whole cost went in its first year, so nothing is left for this one.
    cases.push_back(
        Same("Full Depn at Purchase in an earlier year", y2024,
             Earlier(AssetOf(kMethodFullDepreciation, -1, 0, M("800"), Ymd(2022, 9, 1)), y2024),
             "0", "0"));

    // Leap and non-leap years, years that do not end in June.
    cases.push_back(Same("half of a 365-day year", YearEnding(2023),
                         AssetOf(DV, DAILY, 5, ten_thousand, Ymd(2023, 1, 1)), "1983.56",
                         "8016.44"));
    // 182 days in a 366-day year give 1,989.07. The row before has 181 of 365 days, giving
    // 1,983.56.
    cases.push_back(Same("half of a 366-day year", y2024,
                         AssetOf(DV, DAILY, 5, ten_thousand, Ymd(2024, 1, 1)), "1989.07",
                         "8010.93"));
    // The year to December 2024 has 366 days, 275 of them from 1 April: 4,000 x 275 / 366 =
    // 3,005.46.
    cases.push_back(Same("year to December, Daily", YearEnding(2024, 12),
                         AssetOf(DV, DAILY, 5, ten_thousand, Ymd(2024, 4, 1)), "3005.46",
                         "6994.54"));
    // End Month from 1 April counts May to December, 8 months, so the month of service is left out
    // even from its first day.
    cases.push_back(Same("year to December, End Month", YearEnding(2024, 12),
                         AssetOf(DV, END, 5, ten_thousand, Ymd(2024, 4, 1)), "2666.67", "7333.33"));
    cases.push_back(Same("year to March, Daily", YearEnding(2024, 3),
                         AssetOf(DV, DAILY, 5, ten_thousand, Ymd(2023, 4, 1)), "4000.00",
                         "6000.00"));
    // The year to March 2023 took November to March (5 months, 1,000), leaving 11,000. This year
    // takes a full 2,400 and leaves 8,600.
    cases.push_back(
        Same("year to March, Prime Cost from October 2022", YearEnding(2024, 3),
             Earlier(AssetOf(PC, END, 5, M("12000"), Ymd(2022, 10, 15)), YearEnding(2024, 3)),
             "2400.00", "8600.00"));

    // The entered rate outside Australia.
    {
        // Outside Australia the entered rate is used, so life is 0 and the rate is set on both
        // sides directly.
        EngineYear other = y2024;
        other.country_index = kCountryOther;
        EngineAsset dv = AssetOf(DV, DAILY, 0, ten_thousand, first_day);
        dv.book.rate = dv.tax.rate = 30;
        cases.push_back(Same("rate of 30 % outside Australia", other, dv, "3000.00", "7000.00"));
        // 20 % of cost a year. Two earlier years take 4,000, leaving 6,000. This year takes 2,000
        // and leaves 4,000.
        EngineAsset pc = AssetOf(PC, DAILY, 0, ten_thousand, Ymd(2021, 7, 1));
        pc.book.rate = pc.tax.rate = 20;
        cases.push_back(Same("Prime Cost at 20 % of cost outside Australia", other,
                             Earlier(pc, other), "2000.00", "4000.00"));
    }

    // A balancing adjustment carried into the tax base.
    {
        // The book side is unchanged. The tax base is 10,000 - 2,000 = 8,000; at 40 % that gives
        // 3,200 and leaves 4,800.
        YearCase c = Same("balancing sum of -2,000", y2024,
                          AssetOf(DV, DAILY, 5, ten_thousand, first_day), "4000.00", "6000.00");
        c.balancing_sum = M("-2000");
        c.tax_total = c.tax_claimable = M("3200.00");
        c.tax_wdv = c.tax_wdv_notional = M("4800.00");
        cases.push_back(c);
    }
    return cases;
}

// For every row, each side's period sum must match its year-to-date total at the last day. The
// book group figure and BookYTDOtherGroups must together make up that total.
TEST(DepreciationEngineTest, FiguresOfTheYear) {
    for (const YearCase& c : YearCases()) {
        SCOPED_TRACE(c.what);
        const Date end = c.year.fin_year_end;
        const TDepreciationForPeriodList book = Book(c.asset, c.year, c.transactions);
        const TDepreciationYTD b = YearToDateBook(book, end, c.asset, c.year);
        EXPECT_EQ(Sum(book), c.book_total);
        EXPECT_EQ(Figure(b.BookYTDTotal), c.book_total);
        EXPECT_EQ(Figure(b.BookYTD), c.book_group);
        EXPECT_EQ(Figure(b.BookYTDOtherGroups), c.book_total - c.book_group);
        EXPECT_EQ(Figure(b.BookWDV), c.book_wdv);

        const TDepreciationForPeriodList tax =
            Tax(c.asset, c.year, c.transactions, c.balancing_sum);
        const TDepreciationYTD t = YearToDateTax(tax, end, c.asset, c.year);
        EXPECT_EQ(Sum(tax), c.tax_total);
        EXPECT_EQ(Figure(t.TaxYTDTotal), c.tax_total);
        EXPECT_EQ(Figure(t.TaxYTDClaimableTotal), c.tax_claimable);
        EXPECT_EQ(Figure(t.TaxWDV), c.tax_wdv);
        EXPECT_EQ(Figure(t.TaxWDVNotional), c.tax_wdv_notional);
    }
}

// The periods themselves: dates, months, groups and opening values.
struct PeriodRow {
    Date from;
    Date to;
    // Months counted under a monthly convention. Every Daily row expects 0.
    double months;
    int64_t group;
    const char* opening;
    const char* depreciation;
};

// Compares the list period by period. The count is asserted first, so the loop never reads past
// either list.
void ExpectPeriods(const TDepreciationForPeriodList& periods, const std::vector<PeriodRow>& rows) {
    ASSERT_EQ(periods.Count(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("period " + std::to_string(i + 1));
        const TDepreciationForPeriod& p = periods[i];
        EXPECT_EQ(p.fDate_From, rows[i].from);
        EXPECT_EQ(p.fDate_To, rows[i].to);
        EXPECT_EQ(p.fMonths, rows[i].months);
        EXPECT_EQ(p.fGroup_Seq, rows[i].group);
        EXPECT_EQ(p.fOpeningValue, M(rows[i].opening));
        EXPECT_EQ(p.fDepreciation, M(rows[i].depreciation));
    }
}

TEST(DepreciationEngineTest, WorkedExamplesOfPeriods) {
    const EngineYear year = Year2024();
    const Money cost = M("10000");

    // 10,000 x 200 / 100 / 5 / 366 a day over the 366 days to 30 June 2024.
    const EngineAsset whole_year = AssetOf(DV, DAILY, 5, cost, Ymd(2023, 7, 1));
    // One period over the whole year, with a daily rate worked out on 366 days.
    const TDepreciationForPeriodList daily = Book(whole_year, year);
    ExpectPeriods(daily, {{Ymd(2023, 7, 1), Ymd(2024, 6, 30), 0, 1, "10000", "4000.00"}});
    EXPECT_DOUBLE_EQ(daily[0].fDaily, 10000.0 * 200 / 100 / 5 / 366);
    EXPECT_EQ(daily[0].fTransaction_Type, kTransactionDepreciation);

    // From 15 October: End Month counts November to June.
    ExpectPeriods(Book(AssetOf(DV, END, 5, cost, Ymd(2023, 10, 15)), year),
                  {{Ymd(2023, 10, 15), Ymd(2024, 6, 30), 8, 1, "10000", "2666.67"}});
    ExpectPeriods(Book(AssetOf(DV, MID, 5, cost, Ymd(2023, 10, 15)), year),
                  {{Ymd(2023, 10, 15), Ymd(2024, 6, 30), 8.5, 1, "10000", "2833.33"}});
    ExpectPeriods(Book(AssetOf(DV, FULL, 5, cost, Ymd(2023, 10, 15)), year),
                  {{Ymd(2023, 10, 15), Ymd(2024, 6, 30), 9, 1, "10000", "3000.00"}});

    // Prime Cost from 1 July 2021, life 4: 2 years left of an opening value of 5,000.
    const EngineAsset prime = Earlier(AssetOf(PC, DAILY, 4, cost, Ymd(2021, 7, 1)), year);
    EXPECT_EQ(prime.book_owdv, M("5000"));
    const TDepreciationForPeriodList pc = Book(prime, year);
    ExpectPeriods(pc, {{Ymd(2023, 7, 1), Ymd(2024, 6, 30), 0, 1, "5000", "2500.00"}});
    // Of the life of 4, two years remain at the start of the year.
    EXPECT_EQ(pc[0].fRemainingLife, 2);
}

TEST(DepreciationEngineTest, PeriodsAroundTransactions) {
    const EngineYear year = Year2024();
    const EngineAsset asset = AssetOf(DV, DAILY, 5, M("10000"), Ymd(2023, 7, 1));

    // A freeze and an unfreeze: three periods, the middle one nothing.
    const TDepreciationForPeriodList frozen =
        Book(asset, year,
             {Transaction(2, kTransactionUnfreeze, Ymd(2024, 3, 31)),
              Transaction(1, kTransactionFreeze, Ymd(2023, 12, 31))});
    // Periods come out in date order even though the unfreeze is listed first. Each period carries
    // the type of the transaction that ends it; the last one ends at the year end as plain
    // depreciation. After the unfreeze, 91 days at 4,000 / 366 give 994.54.
    ExpectPeriods(frozen, {{Ymd(2023, 7, 1), Ymd(2023, 12, 31), 0, 1, "10000", "2010.93"},
                           {Ymd(2024, 1, 1), Ymd(2024, 3, 31), 0, 1, "7989.07", "0"},
                           {Ymd(2024, 4, 1), Ymd(2024, 6, 30), 0, 1, "7989.07", "994.54"}});
    EXPECT_EQ(frozen[0].fTransaction_Type, kTransactionFreeze);
    EXPECT_EQ(frozen[1].fTransaction_Type, kTransactionUnfreeze);
    EXPECT_EQ(frozen[2].fTransaction_Type, kTransactionDepreciation);

    // A transaction on the first day makes no period of its own.
    ExpectPeriods(Book(asset, year, {GroupChange(1, Ymd(2023, 7, 1), 1, 3)}),
                  {{Ymd(2023, 7, 1), Ymd(2024, 6, 30), 0, 3, "10000", "4000.00"}});
    // A freeze on the first day gives one whole-year period with nothing taken.
    ExpectPeriods(Book(asset, year, {Transaction(1, kTransactionFreeze, Ymd(2023, 7, 1))}),
                  {{Ymd(2023, 7, 1), Ymd(2024, 6, 30), 0, 1, "10000", "0"}});

    // Two transactions on one day: revaluation first, then the freeze; the second
    // period is empty.
    EngineTransaction revalued = Revaluation(2, Ymd(2023, 12, 31), M("12000"));
    // On one day the revaluation goes before the freeze, even though the freeze has the lower seq.
    const TDepreciationForPeriodList same_day =
        Book(asset, year, {Transaction(1, kTransactionFreeze, Ymd(2023, 12, 31)), revalued});
    ASSERT_EQ(same_day.Count(), 3u);
    EXPECT_EQ(same_day[0].fTransaction_Type, kTransactionRevaluation);
    EXPECT_EQ(same_day[1].fTransaction_Type, kTransactionFreeze);
    EXPECT_EQ(same_day[1].fDepreciation, Money());
    // The revalued 12,000 opens the last period. Being frozen, that period takes nothing.
    EXPECT_EQ(same_day[2].fOpeningValue, M("12000"));
    EXPECT_EQ(same_day[2].fDepreciation, Money());

    // Sold: the last period ends on the date sold.
    EngineAsset sold = asset;
    sold.date_sold = Ymd(2023, 12, 31);
    // Sold in December, the single period ends on the date sold.
    ExpectPeriods(Book(sold, year),
                  {{Ymd(2023, 7, 1), Ymd(2023, 12, 31), 0, 1, "10000", "2010.93"}});

    // A transaction on the last day: the closing period is empty.
    const TDepreciationForPeriodList last_day =
        Book(asset, year, {Transaction(1, kTransactionFreeze, Ymd(2024, 6, 30))});
    // The freeze on 30 June adds a one-day period that opens at the WDV of 6,000.
    ExpectPeriods(last_day, {{Ymd(2023, 7, 1), Ymd(2024, 6, 30), 0, 1, "10000", "4000.00"},
                             {Ymd(2024, 6, 30), Ymd(2024, 6, 30), 0, 1, "6000.00", "0"}});

    // Maintenance transactions are left out.
    EngineTransaction maintenance = Transaction(1, kTransactionFreeze, Ymd(2023, 12, 31));
    maintenance.maintenance = true;
    // A transaction marked maintenance makes no period, leaving the single period of the year.
    EXPECT_EQ(Book(asset, year, {maintenance}).Count(), 1u);
}

TEST(DepreciationEngineTest, GroupChangeUnderAMonthlyConvention) {
    const EngineYear year = Year2024();
    EngineAsset asset = Earlier(AssetOf(DV, END, 5, M("12000"), Ymd(2022, 10, 15)), year);
    asset.group_seq = 2;

    // The rest of January stays with the old group, with nothing of its own.
    const TDepreciationForPeriodList mid_month =
        Book(asset, year, {GroupChange(1, Ymd(2024, 1, 15), 1, 2)});
    // Group 1 keeps 7 months to January (7 x 293.33 = 2,053.33). The rest of January is a period
    // with 0 months and nothing taken. Group 2 starts on 1 February.
    ExpectPeriods(mid_month, {{Ymd(2023, 7, 1), Ymd(2024, 1, 15), 7, 1, "8800", "2053.33"},
                              {Ymd(2024, 1, 16), Ymd(2024, 1, 31), 0, 1, "6746.67", "0"},
                              {Ymd(2024, 2, 1), Ymd(2024, 6, 30), 5, 2, "6746.67", "1466.67"}});

    // On the last day of a month nothing of the month is left: February is counted in
    // February.
    const TDepreciationForPeriodList month_end =
        Book(asset, year, {GroupChange(1, Ymd(2024, 1, 31), 1, 2)});
    ExpectPeriods(month_end, {{Ymd(2023, 7, 1), Ymd(2024, 1, 31), 7, 1, "8800", "2053.33"},
                              {Ymd(2024, 2, 1), Ymd(2024, 6, 30), 5, 2, "6746.67", "1466.67"}});
    // By 15 February, 7 months of group 1 plus February's 293.33 give 2,346.66. BookYTD holds only
    // what came after the change, and the WDV is 8,800 - 2,346.66.
    const TDepreciationYTD february = YearToDateBook(month_end, Ymd(2024, 2, 15), asset, year);
    EXPECT_EQ(Figure(february.BookYTDTotal), M("2346.66"));
    EXPECT_EQ(Figure(february.BookYTD), M("293.33"));
    EXPECT_EQ(Figure(february.BookWDV), M("6453.34"));

    // The tax side takes the notional value down with the value.
    EngineAsset car = asset;
    // A limit of 9,000 on a cost of 12,000 gives a ratio of 0.75. The opening is then worked out
    // again with that limit.
    car.cost_limit = M("9000");
    FillOpening(car, year);
    const TDepreciationForPeriodList tax = Tax(car, year, {GroupChange(1, Ymd(2024, 1, 15), 1, 2)});
    ASSERT_EQ(tax.Count(), 3u);
    // 9,000 less 8 months at 40 % in the year to June 2023 (2,400).
    EXPECT_EQ(tax[0].fOpeningNotional, M("6600.00"));
    // 6,600 less 2,053.33 x 0.75 (1,539.9975, to the cent).
    EXPECT_EQ(tax[1].fOpeningNotional, M("5060.00"));
    EXPECT_EQ(tax[2].fOpeningNotional, M("5060.00"));
}

// The whole opening value goes in the first period, and the periods after the freeze open at 0.
TEST(DepreciationEngineTest, PrimeCostPastItsLifeWritesOffTheOpeningValueInTheFirstPeriod) {
    const EngineYear year = Year2024();
    EngineAsset asset = AssetOf(PC, DAILY, 4, M("10000"), Ymd(2019, 7, 1));
    asset.book_owdv = M("1000");
    const TDepreciationForPeriodList periods =
        Book(asset, year,
             {Transaction(1, kTransactionFreeze, Ymd(2023, 12, 31)),
              Transaction(2, kTransactionUnfreeze, Ymd(2024, 3, 31))});
    ExpectPeriods(periods, {{Ymd(2023, 7, 1), Ymd(2023, 12, 31), 0, 1, "1000", "1000"},
                            {Ymd(2024, 1, 1), Ymd(2024, 3, 31), 0, 1, "0", "0"},
                            {Ymd(2024, 4, 1), Ymd(2024, 6, 30), 0, 1, "0", "0"}});
    EXPECT_EQ(periods[0].fRemainingLife, 0);
    // Written off whole, the period is not spread: any date inside it counts all of it.
    EXPECT_EQ(Figure(YearToDateBook(periods, Ymd(2023, 7, 2), asset, year).BookYTDTotal),
              M("1000"));
}

TEST(DepreciationEngineTest, AcceleratedDepreciationTakesHalfOnTheInServiceDate) {
    EngineAsset asset = AssetOf(DV, DAILY, 5, M("1000.01"), Ymd(2020, 10, 1));
    asset.use_accelerated = true;
    const EngineYear year = YearEnding(2021);
    // A precondition for the rest of the test: the asset goes into service within the year to June
    // 2021.
    ASSERT_TRUE(AcceleratedDepreciationApplies(asset, year));

    // 1,000.01 - 500.00 (the half, 500.005, goes to the even cent): 500.01 at once.
    const TDepreciationForPeriodList periods = Tax(asset, year);
    ExpectPeriods(periods, {{Ymd(2020, 10, 1), Ymd(2020, 10, 1), 0, 1, "1000.01", "500.01"},
                            {Ymd(2020, 10, 1), Ymd(2021, 6, 30), 0, 1, "500.00", "149.59"}});
    EXPECT_TRUE(periods[0].fIsAccelerated);
    // The accelerated period counts as one year of life. Its fDaily holds the whole amount taken
    // at once.
    EXPECT_EQ(periods[0].fRemainingLife, 1);
    EXPECT_DOUBLE_EQ(periods[0].fDaily, 500.01);
    EXPECT_FALSE(periods[1].fIsAccelerated);
    // The base goes on at 500.00: 273 days of 500 x 40 % / 365.
    EXPECT_DOUBLE_EQ(periods[1].fDaily, 500.0 * 200 / 100 / 5 / 365);

    // The book side has none.
    EXPECT_EQ(Book(asset, year).Count(), 1u);

    // Placed in service after 30 June 2021: none.
    EngineAsset later = AssetOf(DV, DAILY, 5, M("1000.01"), Ymd(2021, 7, 1));
    later.use_accelerated = true;
    const TDepreciationForPeriodList none = Tax(later, YearEnding(2022));
    ASSERT_EQ(none.Count(), 1u);
    EXPECT_FALSE(none[0].fIsAccelerated);

    // Not chosen for the asset: none.
    asset.use_accelerated = false;
    // Without the flag there is a single period, with no extra one-day period.
    EXPECT_EQ(Tax(asset, year).Count(), 1u);
}

TEST(DepreciationEngineTest, EnergyIncentiveBonusTakesAFifth) {
    EngineAsset asset = AssetOf(PC, DAILY, 5, M("10000"), Ymd(2023, 10, 1));
    asset.use_energy_bonus = true;
    const EngineYear year = Year2024();
    // The bonus is a fifth of 10,000 (2,000). Then 8,000 / 5 x 274 / 366 = 1,197.81.
    const TDepreciationForPeriodList periods = Tax(asset, year);
    // The rest, 8,000, over 5 years of 366 days for the 274 days from 1 October.
    ExpectPeriods(periods, {{Ymd(2023, 10, 1), Ymd(2023, 10, 1), 0, 1, "10000", "2000.00"},
                            {Ymd(2023, 10, 1), Ymd(2024, 6, 30), 0, 1, "8000", "1197.81"}});
    EXPECT_TRUE(periods[0].fIsAccelerated);

    // Outside Australia there is no bonus.
    EngineYear other = year;
    other.country_index = kCountryOther;
    // Only the country changes here, and that alone turns the bonus off.
    EXPECT_FALSE(EnergyIncentiveBonusApplies(asset, other));
}

TEST(DepreciationEngineTest, FullDepnAtPurchase) {
    const EngineYear year = Year2024();
    EngineAsset asset = AssetOf(kMethodFullDepreciation, -1, 0, M("800"), Ymd(2023, 9, 1));
    asset.cost_limit = M("600");
    asset.private_use = 10;
    const TDepreciationForPeriodList book = Book(asset, year);
    // A one-day period on the date of purchase, counted as 1 month, takes the whole cost.
    ExpectPeriods(book, {{Ymd(2023, 9, 1), Ymd(2023, 9, 1), 1, 1, "800", "800"}});
    EXPECT_EQ(book[0].fRemainingLife, 1);
    EXPECT_DOUBLE_EQ(book[0].fDaily, 800);
    EXPECT_DOUBLE_EQ(book[0].fMonthly, 800);
    // The book side keeps the ratio at 1, even though the limit is below cost.
    EXPECT_EQ(book[0].fCostLimitToCost, 1);

    // The tax period carries the car limit and the private use.
    const TDepreciationForPeriodList tax = Tax(asset, year);
    ASSERT_EQ(tax.Count(), 1u);
    // The notional value stops at the 600 limit.
    EXPECT_EQ(tax[0].fOpeningNotional, M("600"));
    EXPECT_EQ(tax[0].fPrivateUsePercentage, M("10"));
    EXPECT_EQ(tax[0].GetNotionalDepreciation(), M("600"));
    // 600 less 10 % private use.
    EXPECT_EQ(tax[0].GetClaimableDepreciation(), M("540"));

    // Not in service: nothing written off.
    asset.in_service = false;
    // Out of service, one period with nothing written off.
    const TDepreciationForPeriodList waiting = Book(asset, year);
    ASSERT_EQ(waiting.Count(), 1u);
    EXPECT_EQ(waiting[0].fDepreciation, Money());

    // Placed in service after this year: nothing this year.
    asset.in_service = true;
    asset.date_acquired = asset.date_purchased = Ymd(2024, 7, 1);
    // Service starts after the year, so the year is one period that opens at cost and takes
    // nothing.
    ExpectPeriods(Book(asset, year), {{Ymd(2023, 7, 1), Ymd(2024, 6, 30), 0, 1, "800", "0"}});
}

TEST(DepreciationEngineTest, GroupAtDateIsTheGroupLeftByTheFirstLaterChange) {
    // The freeze is mixed in to show that transactions other than group changes do not affect the
    // result.
    const std::vector<EngineTransaction> changes = {
        GroupChange(7, Ymd(2024, 3, 1), 5, 9), GroupChange(4, Ymd(2023, 12, 1), 3, 5),
        Transaction(2, kTransactionFreeze, Ymd(2024, 1, 1))};
    struct Case {
        Date date;
        int64_t group;
    };
    // Before the 1 December change the asset is in group 3. On that date the change has already
    // happened (group 5). Group 5 lasts until 1 March, and from then on it is the current group 9.
    for (const Case& c : {Case{Ymd(2023, 7, 1), 3}, Case{Ymd(2023, 12, 1), 5},
                          Case{Ymd(2024, 2, 29), 5}, Case{Ymd(2024, 3, 1), 9}}) {
        SCOPED_TRACE(c.date.ToIso());
        EXPECT_EQ(GroupAtDate(9, changes, c.date), c.group);
    }
    // The first recorded change wins, whatever its date.
    const std::vector<EngineTransaction> out_of_order = {GroupChange(3, Ymd(2024, 3, 1), 6, 9),
                                                         GroupChange(8, Ymd(2024, 1, 1), 1, 6)};
    // Seq 3 is taken before seq 8, though seq 8 has the earlier date, so the answer is its
    // from-group 6.
    EXPECT_EQ(GroupAtDate(9, out_of_order, Ymd(2023, 7, 1)), 6);
    // Keys past 999,999 still name a group.
    const std::vector<EngineTransaction> large_key = {
        GroupChange(2'000'000, Ymd(2024, 3, 1), 4, 9)};
    // A seq of 2,000,000 still gives its from-group.
    EXPECT_EQ(GroupAtDate(9, large_key, Ymd(2023, 7, 1)), 4);
}

}  // namespace
}  // namespace quillfen

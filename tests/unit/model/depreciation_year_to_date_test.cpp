// Year-to-date figures at any date of the year, and the depreciation of a range of dates.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/countries.h"
#include "unit/model/depreciation_fixture.h"

namespace quillfen {
namespace {

using namespace engine_test;

// Checks the year-to-date depreciation and written-down value the engine reports at one date, and
// the depreciation between two dates. Each case builds a period list with Book or Tax from an
// asset, a year and its transactions. It then passes that list with a date to YearToDateBook or
// YearToDateTax, or with two dates to the range functions. Most expected figures for the 10,000
// asset work out as 4,000 × counted days / 366, so one day is about 10.93.
constexpr int DV = kMethodDiminishingValue;
constexpr int PC = kMethodPrimeCost;
constexpr int DAILY = kConventionDaily;
constexpr int END = kConventionEndMonth;
constexpr int MID = kConventionMidMonth;
constexpr int FULL = kConventionFullMonth;

// One row of the date table: the asset's periods are built for year with transactions, and both
// strings are parsed with M and checked against book and tax alike.
struct DateCase {
    std::string what;
    EngineYear year;
    EngineAsset asset;
    std::vector<EngineTransaction> transactions;
    Date date;
    const char* depreciation;  // BookYTDTotal, and the same for tax
    const char* wdv;
};

// Takes the asset by value and returns the changed copy, so an AssetOf call can be wrapped inside
// a const initialiser.
EngineAsset WithAccelerated(EngineAsset asset) {
    asset.use_accelerated = true;
    return asset;
}

TEST(DepreciationYearToDateTest, FiguresAtADate) {
    const EngineYear y2024 = Year2024();
    const EngineYear y2021 = YearEnding(2021);
    const Money cost = M("10000");
    const EngineAsset whole_year = AssetOf(DV, DAILY, 5, cost, Ymd(2023, 7, 1));
    // No days count between the freeze on 31 December and the unfreeze on 31 March.
    const std::vector<EngineTransaction> frozen = {
        Transaction(1, kTransactionFreeze, Ymd(2023, 12, 31)),
        Transaction(2, kTransactionUnfreeze, Ymd(2024, 3, 31))};
    // Copy of the whole-year asset sold on 31 December, the last day whose depreciation the sale
    // cases expect.
    EngineAsset sold = whole_year;
    sold.date_sold = Ymd(2023, 12, 31);
    EngineYear other = y2024;
    other.country_index = kCountryOther;
    EngineAsset rate = whole_year;
    // Paired with the other-country year in the "an entered rate" case: 10,000 × 30% × 184 / 366 =
    // 1,508.20 to 31 December.
    rate.book.rate = rate.tax.rate = 30;
    const Date october = Ymd(2023, 10, 15);
    // In service on 15 October, so under Daily that day alone gives 0.
    const EngineAsset daily = AssetOf(DV, DAILY, 5, cost, october);
    // End Month counts only whole months after the in-service month: to 31 December that is
    // November and December, 4,000 × 2 / 12 = 666.67.
    const EngineAsset end_month = AssetOf(DV, END, 5, cost, october);
    // Mid Month gives the in-service month half a month by 20 October: 4,000 × 0.5 / 12 = 166.67.
    const EngineAsset mid_month = AssetOf(DV, MID, 5, cost, october);
    const EngineAsset prime = AssetOf(PC, DAILY, 4, cost, october);
    const EngineAsset full_july =
        AssetOf(kMethodFullDepreciation, -1, 0, M("800"), Ymd(2023, 7, 1));
    const EngineAsset full_sept =
        AssetOf(kMethodFullDepreciation, -1, 0, M("800"), Ymd(2023, 9, 1));
    const Date october_2020 = Ymd(2020, 10, 15);
    // Each accelerated case expects depreciation plus WDV to equal this cost: 500.01 + 500.00 =
    // 1,000.01.
    const Money small = M("1000.01");
    const EngineAsset fast_daily = WithAccelerated(AssetOf(DV, DAILY, 5, small, october_2020));
    const EngineAsset fast_end = WithAccelerated(AssetOf(DV, END, 5, small, october_2020));
    const EngineAsset fast_mid = WithAccelerated(AssetOf(DV, MID, 5, small, october_2020));
    const EngineAsset fast_july = WithAccelerated(AssetOf(PC, FULL, 5, small, Ymd(2020, 7, 1)));

    // Worked days: 2 July counts 2 days, 21.86, though 1 July counts 0. 31 December counts 184
    // days, 2,010.93, and 30 December 183 days, exactly 2,000.00. 15 April adds the 15 days after
    // the unfreeze, 163.93, to the 2,010.93 reached at the freeze, giving 2,174.86.
    const std::vector<DateCase> cases = {
        // Nothing is counted at the start of the year but the write-offs.
        {"first day of the year", y2024, whole_year, {}, Ymd(2023, 7, 1), "0", "10000"},
        {"second day: two days", y2024, whole_year, {}, Ymd(2023, 7, 2), "21.86", "9978.14"},
        {"Full Depn on the first day", y2024, full_july, {}, Ymd(2023, 7, 1), "800", "0"},
        {"Full Depn, the day before", y2024, full_sept, {}, Ymd(2023, 8, 31), "0", "800"},
        {"Full Depn on its in-service date", y2024, full_sept, {}, Ymd(2023, 9, 1), "800", "0"},

        // Inside a period its days or months count.
        {"Daily to 31 December", y2024, whole_year, {}, Ymd(2023, 12, 31), "2010.93", "7989.07"},
        {"the in-service date itself", y2024, daily, {}, october, "0", "10000"},
        {"End Month, no month yet", y2024, end_month, {}, Ymd(2023, 10, 20), "0", "10000"},
        {"Mid Month, half a month", y2024, mid_month, {}, Ymd(2023, 10, 20), "166.67", "9833.33"},
        {"End Month, two months", y2024, end_month, {}, Ymd(2023, 12, 31), "666.67", "9333.33"},
        {"an entered rate", other, rate, {}, Ymd(2023, 12, 31), "1508.20", "8491.80"},
        {"before the in-service date: the cost", y2024, prime, {}, Ymd(2023, 9, 1), "0", "10000"},

        // The value at the date, whatever happens later in the year.
        {"before a freeze", y2024, whole_year, frozen, Ymd(2023, 11, 15), "1508.20", "8491.80"},
        {"while frozen", y2024, whole_year, frozen, Ymd(2024, 2, 15), "2010.93", "7989.07"},
        {"after the unfreeze", y2024, whole_year, frozen, Ymd(2024, 4, 15), "2174.86", "7825.14"},

        // A sold asset has no value from the day it is sold.
        {"the day before the sale", y2024, sold, {}, Ymd(2023, 12, 30), "2000.00", "8000.00"},
        {"the day of the sale", y2024, sold, {}, Ymd(2023, 12, 31), "2010.93", "0"},
        {"after the sale", y2024, sold, {}, Ymd(2024, 6, 30), "2010.93", "0"},

        // Accelerated depreciation counts in full from its date, under every convention
        // and on the first day of the year.
        {"accelerated, Daily", y2021, fast_daily, {}, october_2020, "500.01", "500.00"},
        {"accelerated, End Month", y2021, fast_end, {}, october_2020, "500.01", "500.00"},
        {"accelerated, Mid Month", y2021, fast_mid, {}, october_2020, "500.01", "500.00"},
        {"accelerated, first day", y2021, fast_july, {}, Ymd(2020, 7, 1), "500.01", "500.00"},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Accelerated assets are checked on the tax side only; their book figures are not built.
        const bool accelerated = c.asset.use_accelerated;
        if (!accelerated) {
            const TDepreciationYTD book =
                YearToDateBook(Book(c.asset, c.year, c.transactions), c.date, c.asset, c.year);
            EXPECT_EQ(Figure(book.BookYTDTotal), M(c.depreciation));
            EXPECT_EQ(Figure(book.BookWDV), M(c.wdv));
        }
        const TDepreciationYTD tax =
            YearToDateTax(Tax(c.asset, c.year, c.transactions), c.date, c.asset, c.year);
        EXPECT_EQ(Figure(tax.TaxYTDTotal), M(c.depreciation));
        EXPECT_EQ(Figure(tax.TaxWDV), M(c.wdv));
    }
}

TEST(DepreciationYearToDateTest, FiguresSinceTheLastGroupChange) {
    const EngineYear year = Year2024();
    EngineAsset car = AssetOf(DV, DAILY, 8, M("80000"), Ymd(2023, 7, 1));
    // The limit caps the notional value at 68,108 / 80,000 = 0.85135 of cost, so a notional total
    // of 20,000 × 0.85135 = 17,027.
    car.cost_limit = M("68108");
    // A quarter private use leaves three quarters claimable: 17,027 × 0.75 = 12,770.25.
    car.private_use = 25;
    car.group_seq = 2;
    // The one transaction moves the car from group 1 to group 2 on 31 December, so group_seq 2 is
    // the group after the change.
    const std::vector<EngineTransaction> moved = {GroupChange(1, Ymd(2023, 12, 31), 1, 2)};

    // 184 days in group 1, then 182 in group 2.
    const TDepreciationYTD book =
        YearToDateBook(Book(car, year, moved), Ymd(2024, 6, 30), car, year);
    // The 20,000 year total splits by days: 20,000 × 182 / 366 = 9,945.36 in the current group and
    // 20,000 × 184 / 366 = 10,054.64 in other groups.
    EXPECT_EQ(Figure(book.BookYTDTotal), M("20000.00"));
    EXPECT_EQ(Figure(book.BookYTD), M("9945.36"));
    EXPECT_EQ(Figure(book.BookYTDOtherGroups), M("10054.64"));
    // The group change is the last transaction, so depreciation from it equals the current group's
    // part.
    EXPECT_EQ(Figure(book.BookFromLastTransaction), M("9945.36"));

    const TDepreciationForPeriodList periods = Tax(car, year, moved);
    const TDepreciationYTD tax = YearToDateTax(periods, Ymd(2024, 6, 30), car, year);
    EXPECT_EQ(Figure(tax.TaxYTDTotal), M("20000.00"));
    EXPECT_EQ(Figure(tax.TaxYTDNotionalTotal), M("17027.00"));
    EXPECT_EQ(Figure(tax.TaxYTDClaimableTotal), M("12770.25"));
    EXPECT_EQ(Figure(tax.TaxYTD), M("9945.36"));
    EXPECT_EQ(Figure(tax.TaxYTDNotional), M("8466.98"));
    EXPECT_EQ(Figure(tax.TaxYTDClaimable), M("6350.23"));
    EXPECT_EQ(Figure(tax.TaxYTDOtherGroups), M("10054.64"));
    EXPECT_EQ(Figure(tax.TaxYTDNotionalOtherGroups), M("8560.02"));
    EXPECT_EQ(Figure(tax.TaxYTDClaimableOtherGroups), M("6420.02"));
    EXPECT_EQ(Figure(tax.TaxFromLastTransactionTotal), M("9945.36"));
    EXPECT_EQ(Figure(tax.TaxFromLastTransactionNotional), M("8466.98"));
    EXPECT_EQ(Figure(tax.TaxFromLastTransactionClaimable), M("6350.23"));
    // 80,000 less the 20,000 year total; the notional value is 68,108 − 17,027 = 51,081.
    EXPECT_EQ(Figure(tax.TaxWDV), M("60000.00"));
    // The closed period took 10,054.64 x 0.85135 = 8,560.02 off the notional value.
    EXPECT_EQ(Figure(tax.TaxWDVNotional), M("51081.00"));

    // On the day of the change only group 1 has begun.
    const TDepreciationYTD at_change = YearToDateTax(periods, Ymd(2023, 12, 31), car, year);
    // The day of the change still belongs to group 1: 184 days to 31 December, with nothing yet in
    // group 2.
    EXPECT_EQ(Figure(at_change.TaxYTD), M("10054.64"));
    EXPECT_EQ(Figure(at_change.TaxYTDOtherGroups), Money());
}

TEST(DepreciationYearToDateTest, DepreciationOfARange) {
    const EngineYear year = Year2024();
    const EngineAsset asset = AssetOf(DV, DAILY, 5, M("10000"), Ymd(2023, 7, 1));
    const TDepreciationForPeriodList book = Book(asset, year);
    const TDepreciationForPeriodList tax = Tax(asset, year);

    // To 31 March less to 31 December: 3,005.46 - 2,010.93.
    const TDepreciationYTD quarter =
        BookDepreciationForRange(book, Ymd(2024, 1, 1), Ymd(2024, 3, 31), asset, year);
    // WDV is taken at the end of the range: 10,000 − 3,005.46 = 6,994.54.
    EXPECT_EQ(Figure(quarter.BookYTDTotal), M("994.53"));
    EXPECT_EQ(Figure(quarter.BookYTD), M("994.53"));
    EXPECT_EQ(Figure(quarter.BookWDV), M("6994.54"));

    struct Case {
        const char* what;
        Date from;
        Date to;
        // In these cases the flag changes the result only for a one-day range: with true, 2
        // January to 2 January gives 0; with false it is the figure at 2 January less that at 1
        // January.
        bool same_day_is_zero;
        const char* depreciation;
    };
    for (const Case& c : {
             Case{"a quarter", Ymd(2024, 1, 1), Ymd(2024, 3, 31), true, "994.53"},
             Case{"one day, subtracting that day", Ymd(2024, 1, 2), Ymd(2024, 1, 2), true, "0"},
             // 2,032.79 - 2,021.86.
             Case{"one day, subtracting the day before", Ymd(2024, 1, 2), Ymd(2024, 1, 2), false,
                  "10.93"},
             Case{"a quarter either way", Ymd(2024, 1, 1), Ymd(2024, 3, 31), false, "994.53"},
         }) {
        SCOPED_TRACE(c.what);
        const TDepreciationYTD range =
            TaxDepreciationForRange(tax, c.from, c.to, c.same_day_is_zero, asset, year);
        EXPECT_EQ(Figure(range.TaxYTDTotal), M(c.depreciation));
        // For this asset the notional and claimable figures equal the total, so one string checks
        // all four fields.
        EXPECT_EQ(Figure(range.TaxYTDNotionalTotal), M(c.depreciation));
        EXPECT_EQ(Figure(range.TaxYTDClaimableTotal), M(c.depreciation));
        EXPECT_EQ(Figure(range.TaxYTD), M(c.depreciation));
    }

    // The journals of an accelerated period add up to the year: the accelerated period
    // itself gives 0 and the period that follows it, from the same day, all of it.
    EngineAsset accelerated = AssetOf(DV, DAILY, 5, M("1000.01"), Ymd(2020, 10, 1));
    accelerated.use_accelerated = true;
    const EngineYear y2021 = YearEnding(2021);
    const TDepreciationForPeriodList periods = Tax(accelerated, y2021);
    // Stops here unless there are exactly two periods, the accelerated one and the one that
    // follows it, which the two range checks below rely on.
    ASSERT_EQ(periods.Count(), 2u);
    EXPECT_EQ(Figure(TaxDepreciationForRange(periods, Ymd(2020, 10, 1), Ymd(2020, 10, 1), true,
                                             accelerated, y2021)
                         .TaxYTDTotal),
              Money());
    EXPECT_EQ(Figure(TaxDepreciationForRange(periods, Ymd(2020, 10, 1), Ymd(2021, 6, 30), false,
                                             accelerated, y2021)
                         .TaxYTDTotal),
              M("649.60"));
}

TEST(DepreciationYearToDateTest, NoPartExceedsTheValueAtTheStartOfItsPeriod) {
    // A period whose depreciation is more than its opening value counts that value; the
    // claimable part is the notional value's business share.
    TDepreciationForPeriodList periods;
    periods.AddPeriod(kTransactionDepreciation, 1, Ymd(2023, 7, 1), Ymd(2024, 6, 30), 0, M("100"),
                      M("80"), Money(), M("150"), 0, 0, 0.8, M("25"), 0, false);
    const EngineYear year = Year2024();
    const EngineAsset asset = AssetOf(DV, DAILY, 5, M("1000"), Ymd(2020, 7, 1));
    const TDepreciationYTD tax = YearToDateTax(periods, Ymd(2024, 6, 30), asset, year);
    // The figures stop at the period's opening values: 100 total, 80 notional and 60 claimable,
    // and both WDVs end at zero.
    EXPECT_EQ(Figure(tax.TaxYTDTotal), M("100"));
    EXPECT_EQ(Figure(tax.TaxYTDNotionalTotal), M("80"));
    EXPECT_EQ(Figure(tax.TaxYTDClaimableTotal), M("60"));
    EXPECT_EQ(Figure(tax.TaxWDV), Money());
    EXPECT_EQ(Figure(tax.TaxWDVNotional), Money());

    // With a remaining life the same period is spread over its days.
    TDepreciationForPeriodList spread;
    spread.AddPeriod(kTransactionDepreciation, 1, Ymd(2023, 7, 1), Ymd(2024, 6, 30), 0, M("1000"),
                     M("1000"), Money(), M("366"), 1.0, 0, 1, Money(), 2, false);
    // 366 spread over the year's 366 days is 1 a day, and 1 to 10 July inclusive is 10 days,
    // giving 10.
    EXPECT_EQ(Figure(YearToDateTax(spread, Ymd(2023, 7, 10), asset, year).TaxYTDTotal), M("10"));
}

}  // namespace
}  // namespace quillfen

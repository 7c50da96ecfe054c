// Remaining life, the depreciation of the years before the open one and the opening
// written-down values it gives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/countries.h"
#include "unit/model/depreciation_fixture.h"

namespace quillfen {
namespace {

using namespace engine_test;

constexpr int DV = kMethodDiminishingValue;
constexpr int PC = kMethodPrimeCost;
constexpr int DAILY = kConventionDaily;
constexpr int END = kConventionEndMonth;
constexpr int MID = kConventionMidMonth;
constexpr int FULL = kConventionFullMonth;

TEST(DepreciationPriorTest, RemainingLife) {
    struct Case {
        const char* what;
        int convention;
        Date in_service;
        Date date;
        double life;
        int first_month;
        double expected;
    };
    const Date october_2022 = Ymd(2022, 10, 15);
    for (const Case& c : {
             // At 1 July 2023: 8 months of End Month used (4.3333 left), 9 of Full Month.
             Case{"End Month", END, october_2022, Ymd(2023, 7, 1), 5, 7, 5 - 8.0 / 12},
             Case{"Mid Month", MID, october_2022, Ymd(2023, 7, 1), 5, 7, 5 - 8.5 / 12},
             Case{"Full Month", FULL, october_2022, Ymd(2023, 7, 1), 5, 7, 5 - 9.0 / 12},
             Case{"any day of the year", END, october_2022, Ymd(2024, 3, 15), 5, 7, 5 - 8.0 / 12},
             Case{"the acquisition year", END, october_2022, Ymd(2023, 6, 30), 5, 7, 5},
             // 259 of the 365 days to 30 June 2023.
             Case{"Daily, part of a year", DAILY, october_2022, Ymd(2023, 7, 1), 5, 7,
                  5 - 259.0 / 365},
             Case{"Daily, two whole years", DAILY, Ymd(2021, 7, 1), Ymd(2023, 7, 1), 4, 7, 2},
             Case{"Daily, past the life", DAILY, Ymd(2019, 7, 1), Ymd(2023, 7, 1), 3, 7, -1},
             Case{"year to December", END, october_2022, Ymd(2023, 5, 1), 5, 1, 5 - 2.0 / 12},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(RemainingLife(c.convention, c.in_service, c.date, c.life, c.first_month),
                         c.expected);
    }
    EXPECT_NEAR(RemainingLife(END, october_2022, Ymd(2023, 7, 1), 5, 7), 4.3333, 0.00005);
}

struct PriorRow {
    Date year_end;
    const char* depreciation;
    const char* notional;
    const char* claimable;
};

void ExpectYears(const PriorDepreciation& prior, const std::vector<PriorRow>& rows) {
    ASSERT_EQ(prior.years.size(), rows.size());
    Money total;
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("year " + std::to_string(i + 1));
        EXPECT_EQ(prior.years[i].year_end, rows[i].year_end);
        EXPECT_EQ(prior.years[i].depreciation, M(rows[i].depreciation));
        EXPECT_EQ(prior.years[i].notional, M(rows[i].notional));
        EXPECT_EQ(prior.years[i].claimable, M(rows[i].claimable));
        total += M(rows[i].depreciation);
    }
    EXPECT_EQ(prior.total, total);
}

PriorDepreciationInput Input(int method, int convention, double life, const char* cost,
                             Date in_service, int book_tax = 1) {
    PriorDepreciationInput in;
    in.method = method;
    in.convention = convention;
    in.book_tax = book_tax;
    in.in_service_date = in_service;
    in.life = life;
    in.rate = RateFromLife(method, 0, life, in_service);
    in.cost = in.cost_limit = M(cost);
    return in;
}

TEST(DepreciationPriorTest, YearsBeforeTheOpenOne) {
    const EngineYear y2024 = Year2024();

    // 40 % of 10,000, then of 6,000.
    ExpectYears(
        CalcPriorDepreciation(Input(DV, DAILY, 5, "10000", Ymd(2021, 7, 1)), y2024),
        {{Ymd(2022, 6, 30), "4000", "4000", "4000"}, {Ymd(2023, 6, 30), "2400", "2400", "2400"}});

    // The first year counts the months the current year would: 8 under End Month.
    ExpectYears(CalcPriorDepreciation(Input(DV, END, 5, "12000", Ymd(2022, 10, 15)), y2024),
                {{Ymd(2023, 6, 30), "3200", "3200", "3200"}});

    // A car over the limit with 25 % private use: the notional part to the cent, the
    // claimable part to the ten-thousandth.
    PriorDepreciationInput car = Input(DV, DAILY, 8, "80000", Ymd(2022, 7, 1));
    car.cost_limit = M("68108");
    car.private_use = 25;
    ExpectYears(CalcPriorDepreciation(car, YearEnding(2025)),
                {{Ymd(2023, 6, 30), "20000", "17027", "12770.25"},
                 {Ymd(2024, 6, 30), "15000", "12770.25", "9577.6875"}});

    // Prime Cost stops at the cost.
    ExpectYears(
        CalcPriorDepreciation(Input(PC, DAILY, 4, "10000", Ymd(2019, 7, 1)), YearEnding(2025)),
        {{Ymd(2020, 6, 30), "2500", "2500", "2500"},
         {Ymd(2021, 6, 30), "2500", "2500", "2500"},
         {Ymd(2022, 6, 30), "2500", "2500", "2500"},
         {Ymd(2023, 6, 30), "2500", "2500", "2500"},
         {Ymd(2024, 6, 30), "0", "0", "0"}});
    // Half a year of a 6-month life is 991.78; the next year takes what is left, not the
    // whole cost again.
    ExpectYears(CalcPriorDepreciation(Input(PC, DAILY, 0.5, "1000", Ymd(2022, 1, 1)), y2024),
                {{Ymd(2022, 6, 30), "991.78", "991.78", "991.78"},
                 {Ymd(2023, 6, 30), "8.22", "8.22", "8.22"}});

    // Full Depn at Purchase, and a life of 0: the whole cost dated the in-service date,
    // notional and claimable parts not rounded to cents.
    PriorDepreciationInput full = Input(kMethodFullDepreciation, -1, 0, "800.01", Ymd(2022, 9, 1));
    full.cost_limit = M("600");
    full.private_use = 10;
    ExpectYears(CalcPriorDepreciation(full, y2024), {{Ymd(2022, 9, 1), "800.01", "600", "540"}});
    ExpectYears(CalcPriorDepreciation(Input(DV, DAILY, 0, "500", Ymd(2022, 9, 1)), y2024),
                {{Ymd(2022, 9, 1), "500", "500", "500"}});
}

TEST(DepreciationPriorTest, BonusesOfTheFirstYear) {
    // Accelerated: half at once and 40 % of the other half for 273 of 365 days.
    PriorDepreciationInput accelerated = Input(DV, DAILY, 5, "1000.01", Ymd(2020, 10, 1));
    accelerated.use_accelerated = true;
    ExpectYears(CalcPriorDepreciation(accelerated, YearEnding(2022)),
                {{Ymd(2021, 6, 30), "649.60", "649.60", "649.60"}});
    accelerated.book_tax = 0;  // a tax rule only
    ExpectYears(CalcPriorDepreciation(accelerated, YearEnding(2022)),
                {{Ymd(2021, 6, 30), "299.18", "299.18", "299.18"}});

    // Energy incentive bonus: a fifth at once.
    PriorDepreciationInput bonus = Input(DV, DAILY, 5, "10000", Ymd(2023, 10, 1));
    bonus.use_energy_bonus = true;
    ExpectYears(CalcPriorDepreciation(bonus, YearEnding(2025)),
                {{Ymd(2024, 6, 30), "4395.63", "4395.63", "4395.63"}});
}

TEST(DepreciationPriorTest, EnteredRates) {
    // An Australian file that keeps entered rates uses them for an asset in service
    // before 21 September 1999: 30 %, not the 15 % its life gives; from that day on,
    // and in a file that does not keep them, the life decides.
    struct Case {
        const char* what;
        Date in_service;
        bool keeps_rates;
        const char* first_year;
    };
    for (const Case& c : {
             Case{"kept rate", Ymd(1998, 7, 1), true, "3000"},
             Case{"rates not kept", Ymd(1998, 7, 1), false, "1500"},
             Case{"in service from 21 September 1999", Ymd(1999, 9, 21), true, "1163.93"},
             Case{"in service in 2003", Ymd(2003, 7, 1), true, "1500"},
         }) {
        SCOPED_TRACE(c.what);
        EngineYear year = YearEnding(c.in_service.Year() + 2);
        year.rate_before_99 = c.keeps_rates;
        PriorDepreciationInput dv = Input(DV, DAILY, 10, "10000", c.in_service);
        dv.rate = 30;
        ASSERT_FALSE(CalcPriorDepreciation(dv, year).years.empty());
        EXPECT_EQ(CalcPriorDepreciation(dv, year).years[0].depreciation, M(c.first_year));
    }

    // Outside Australia: the rate of the cost every year under Prime Cost, nothing at 0 %.
    EngineYear other = Year2024();
    other.country_index = kCountryOther;
    PriorDepreciationInput pc = Input(PC, END, 0, "12000", Ymd(2022, 10, 15));
    pc.rate = 20;
    ExpectYears(CalcPriorDepreciation(pc, other), {{Ymd(2023, 6, 30), "1600", "1600", "1600"}});
    pc.rate = 0;
    ExpectYears(CalcPriorDepreciation(pc, other), {});
}

// Entering an asset part-way through its life gives the years that rolling it year by
// year gives: a Prime Cost asset of life 7 from 2019 in a file that keeps entered rates
// for older assets takes 1/7 a year, not the 14.29 % a rate would give.
TEST(DepreciationPriorTest, EnteredMidLifeAsRolled) {
    const EngineAsset asset = AssetOf(PC, MID, 7, M("25000"), Ymd(2019, 2, 15));
    struct Case {
        const char* what;
        int country_index;
        const char* prior;
    };
    for (const Case& c : {
             Case{"Australian file keeping older rates", kCountryAustralia, "15625.01"},
             Case{"outside Australia the rate rules", kCountryOther, "15629.69"},
         }) {
        SCOPED_TRACE(c.what);
        const auto year_ending = [&](int end) {
            EngineYear year = YearEnding(end);
            year.country_index = c.country_index;
            year.rate_before_99 = true;
            return year;
        };
        Money rolled;
        for (int end = 2019; end <= 2023; ++end) {
            EngineAsset opened = asset;
            FillOpening(opened, year_ending(end));
            rolled += Sum(Tax(opened, year_ending(end)));
        }
        EXPECT_EQ(rolled, M(c.prior));
        // Entered in the year to June 2024.
        EXPECT_EQ(CalcTaxOpening(asset, year_ending(2024)).prior, M(c.prior));
        EXPECT_EQ(CalcBookOpening(asset, year_ending(2024)).prior, M(c.prior));
    }
}

TEST(DepreciationPriorTest, NothingBeforeTheYear) {
    const EngineYear y2024 = Year2024();
    struct Case {
        const char* what;
        PriorDepreciationInput input;
    };
    PriorDepreciationInput not_in_service = Input(DV, DAILY, 5, "1000", Ymd(2022, 7, 1));
    not_in_service.in_service = false;
    for (const Case& c : {
             Case{"in service this year", Input(DV, DAILY, 5, "1000", Ymd(2023, 7, 1))},
             Case{"not in service", not_in_service},
             Case{"no cost", Input(DV, DAILY, 5, "0", Ymd(2022, 7, 1))},
             Case{"Non Depreciable", Input(kMethodNonDepreciable, -1, 0, "1000", Ymd(2022, 7, 1))},
             Case{"a pool", Input(kMethodPooledGeneral, DAILY, 5, "1000", Ymd(2022, 7, 1))},
         }) {
        SCOPED_TRACE(c.what);
        ExpectYears(CalcPriorDepreciation(c.input, y2024), {});
    }
}

TEST(DepreciationPriorTest, OpeningWrittenDownValues) {
    const EngineYear y2025 = YearEnding(2025);
    EngineAsset car = AssetOf(DV, DAILY, 8, M("80000"), Ymd(2022, 7, 1));
    car.cost_limit = M("68108");
    car.private_use = 25;

    const BookOpening book = CalcBookOpening(car, y2025);
    EXPECT_EQ(book.prior, M("35000"));
    EXPECT_EQ(book.owdv, M("45000"));
    EXPECT_EQ(book.years.size(), 2u);

    // Claimable 12,770.25 + 9,577.6875 to the cent; notional 68,108 - 29,797.25.
    const TaxOpening tax = CalcTaxOpening(car, y2025);
    EXPECT_EQ(tax.prior, M("35000"));
    EXPECT_EQ(tax.prior_claimable, M("22347.94"));
    EXPECT_EQ(tax.owdv, M("45000"));
    EXPECT_EQ(tax.owdv_notional, M("38310.75"));

    // Bought this year: no opening figures.
    const EngineYear y2023 = YearEnding(2023);
    EXPECT_EQ(CalcBookOpening(car, y2023).owdv, Money());
    EXPECT_EQ(CalcTaxOpening(car, y2023).owdv_notional, Money());

    // Not in service: the cost, and the cost limit as the notional value.
    EngineAsset waiting = car;
    waiting.in_service = false;
    EXPECT_EQ(CalcBookOpening(waiting, y2025).prior, Money());
    EXPECT_EQ(CalcBookOpening(waiting, y2025).owdv, M("80000"));
    const TaxOpening waiting_tax = CalcTaxOpening(waiting, y2025);
    EXPECT_EQ(waiting_tax.owdv, M("80000"));
    EXPECT_EQ(waiting_tax.owdv_notional, M("68108"));

    // Full Depn at Purchase: nothing left.
    EngineAsset written_off = AssetOf(kMethodFullDepreciation, -1, 0, M("800"), Ymd(2022, 9, 1));
    const TaxOpening full = CalcTaxOpening(written_off, y2025);
    EXPECT_EQ(full.prior, M("800"));
    EXPECT_EQ(full.owdv, Money());
    EXPECT_EQ(full.owdv_notional, Money());
}

TEST(DepreciationPriorTest, NextYearOpensWithThisYearsClosingValue) {
    struct Case {
        const char* what;
        EngineAsset asset;
        EngineYear year;
    };
    EngineAsset accelerated = AssetOf(DV, DAILY, 5, M("1000.01"), Ymd(2020, 10, 1));
    accelerated.use_accelerated = true;
    EngineAsset bonus = AssetOf(PC, END, 5, M("10000"), Ymd(2023, 10, 1));
    bonus.use_energy_bonus = true;
    for (const Case& c : {
             Case{"accelerated", accelerated, YearEnding(2021)},
             Case{"energy bonus, Prime Cost, End Month", bonus, Year2024()},
             Case{"Diminishing Value, Mid Month",
                  AssetOf(DV, MID, 7, M("5432.10"), Ymd(2022, 2, 20)), YearEnding(2022)},
         }) {
        SCOPED_TRACE(c.what);
        const TDepreciationYTD closing =
            YearToDateTax(Tax(c.asset, c.year), c.year.fin_year_end, c.asset, c.year);
        const EngineYear next = YearEnding(c.year.fin_year_end.Year() + 1);
        const TaxOpening opening = CalcTaxOpening(c.asset, next);
        EXPECT_EQ(opening.owdv, Figure(closing.TaxWDV));
        EXPECT_EQ(opening.prior, Figure(closing.TaxYTDTotal));
    }
}

}  // namespace
}  // namespace quillfen

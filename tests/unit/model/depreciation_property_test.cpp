// Rules that hold for every asset, checked over generated assets (fixed seed): methods,
// conventions, dates, costs, lives, private use, car limits and transactions.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/countries.h"
#include "unit/model/depreciation_fixture.h"

namespace quillfen {
namespace {

using namespace engine_test;

struct Generated {
    EngineYear year;
    EngineAsset asset;
    std::vector<EngineTransaction> transactions;
    Money balancing_sum;
    std::string description;
};

class AssetGenerator {
  public:
    explicit AssetGenerator(uint64_t seed) : rng_(seed) {}

    Generated Next() {
        Generated g;
        // Years that reach the accelerated and bonus windows, and any other.
        const int years[] = {2021, 2022, 2024, 2025, Int(1998, 2030)};
        const int year = years[Int(0, 4)];
        const int end_month = Chance(70) ? 6 : Int(1, 12);
        g.year = YearEnding(year, end_month);
        g.year.country_index =
            Chance(85) ? kCountryAustralia : (Chance(50) ? kCountryNewZealand : kCountryOther);
        g.year.sts = Chance(30);
        g.year.rate_before_99 = Chance(20);
        const Date fys = g.year.fin_year_start;

        EngineAsset& a = g.asset;
        a.group_seq = Int(1, 5);
        a.in_service = Chance(90);
        a.date_acquired = fys.AddDays(Int(-3650, 400));
        a.date_purchased = Chance(80) ? a.date_acquired : a.date_acquired.AddDays(-Int(1, 400));
        a.cost = Money::FromCents(Int(1, 100'000'000));
        a.cost_limit =
            Chance(70) ? a.cost : Money::FromCents(Int(1, static_cast<int>(a.cost.Raw() / 100)));
        a.private_use = Chance(60) ? 0 : Int(0, 100);
        a.book = Side(a.date_acquired, false);
        a.tax = Side(a.date_acquired, true);
        a.open_is_frozen = Chance(10);
        a.capital_works = Chance(10);
        a.use_accelerated = Chance(50);
        a.use_energy_bonus = Chance(50);
        // Second-element costs and adjustments do not reach the notional value of a car
        // over the limit; they come only with assets without one.
        if (a.cost == a.cost_limit && Chance(20)) a.sec_ytd = Money::FromCents(Int(0, 100'000));
        if (a.cost == a.cost_limit && Chance(20)) {
            a.adjustment_ytd = Money::FromCents(Int(0, 100'000));
        }
        if (Chance(20)) a.date_sold = fys.AddDays(Int(-30, 366));

        // Opening figures as the asset screen works them out, or entered by hand.
        FillOpening(a, g.year);
        if (Chance(15)) {
            // The notional value follows as the screen works it out.
            a.book_owdv = Fraction(a.cost);
            a.tax_owdv = Fraction(a.cost);
            a.tax_owdv_notional =
                a.cost_limit -
                RoundToCents((a.cost - a.tax_owdv) * static_cast<long double>(CostLimitToCost(a)));
        }
        // A balancing adjustment takes at most half of the value it reduces (nor does it
        // reach the notional value).
        const Money tax_value = fys > a.date_acquired ? a.tax_owdv : a.cost;
        if (a.cost == a.cost_limit && Chance(20)) {
            g.balancing_sum = -RoundToCents(Fraction(tax_value) / 2.0L);
        }

        const int count = Int(0, 5);
        for (int i = 0; i < count; ++i) {
            const int types[] = {kTransactionRevaluation, kTransactionFreeze, kTransactionUnfreeze,
                                 kTransactionGroupChange};
            EngineTransaction t = Transaction(i + 1, types[Int(0, 3)], fys.AddDays(Int(0, 365)));
            t.revalue = Fraction(a.cost);
            t.from_group_seq = Int(1, 5);
            t.to_group_seq = Int(1, 5);
            t.maintenance = Chance(5);
            g.transactions.push_back(t);
        }

        std::ostringstream text;
        text << "year to " << g.year.fin_year_end.ToIso() << ", in service "
             << a.date_acquired.ToIso() << (a.in_service ? "" : " (not yet)") << ", cost "
             << a.cost.ToPlainString() << " limit " << a.cost_limit.ToPlainString() << ", book "
             << a.book.method << "/" << a.book.convention << " life " << a.book.life << ", tax "
             << a.tax.method << "/" << a.tax.convention << " life " << a.tax.life << " rate "
             << a.tax.rate << ", private " << a.private_use << ", sold "
             << (a.date_sold.IsEntered() ? a.date_sold.ToIso() : "-") << ", "
             << g.transactions.size() << " transactions";
        g.description = text.str();
        return g;
    }

  private:
    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool Chance(int percent) { return Int(1, 100) <= percent; }
    Money Fraction(Money amount) { return RoundToCents(amount * (Int(0, 1000) / 1000.0L)); }

    EngineSide Side(Date in_service, bool tax) {
        EngineSide s;
        const int methods[] = {
            kMethodDiminishingValue, kMethodDiminishingValue, kMethodPrimeCost,    kMethodPrimeCost,
            kMethodNonDepreciable,   kMethodFullDepreciation, kMethodPooledGeneral};
        s.method = methods[Int(0, tax ? 6 : 5)];
        s.convention = Int(0, 3);
        s.life = Chance(5) ? 0 : Int(50, 4000) / 100.0;
        s.rate = Chance(30) ? Int(1, 100) : RateFromLife(s.method, 0, s.life, in_service);
        return s;
    }

    std::mt19937_64 rng_;
};

// The dates to look at: the ends of the year, the in-service and sale dates, the
// transaction dates and their neighbours, and every tenth day.
std::vector<Date> DatesOf(const Generated& g) {
    std::vector<Date> dates;
    const Date fys = g.year.fin_year_start;
    const Date fye = g.year.fin_year_end;
    for (Date d = fys; d <= fye; d = d.AddDays(10)) dates.push_back(d);
    std::vector<Date> marks = {fye, g.asset.date_acquired, g.asset.date_sold};
    for (const EngineTransaction& t : g.transactions) marks.push_back(t.date);
    for (const Date& m : marks) {
        for (int offset : {-1, 0, 1}) {
            const Date d = m.AddDays(offset);
            if (m.IsEntered() && d >= fys && d <= fye) dates.push_back(d);
        }
    }
    std::sort(dates.begin(), dates.end());
    return dates;
}

bool SoldBy(const EngineAsset& asset, Date date) {
    return asset.date_sold.IsEntered() && date >= asset.date_sold;
}

bool Revalued(const std::vector<EngineTransaction>& transactions) {
    return std::any_of(transactions.begin(), transactions.end(),
                       [](const auto& t) { return t.type == kTransactionRevaluation; });
}

void CheckPeriods(const TDepreciationForPeriodList& periods, bool tax) {
    for (size_t i = 0; i < periods.Count(); ++i) {
        const TDepreciationForPeriod& p = periods[i];
        SCOPED_TRACE("period " + std::to_string(i + 1));
        EXPECT_LE(p.fDepreciation, p.fOpeningValue);
        EXPECT_GE(p.fDepreciation, Money());
        EXPECT_EQ(p.fDepreciation, RoundToCents(p.fDepreciation));
        if (tax) {
            EXPECT_LE(p.GetClaimableDepreciation(), p.GetNotionalDepreciation());
            EXPECT_LE(p.GetNotionalDepreciation(), p.fDepreciation);
        }
    }
}

TEST(DepreciationPropertyTest, RulesThatHoldForEveryAsset) {
    AssetGenerator generator(20240630);
    int with_periods = 0;
    for (int n = 0; n < 1500; ++n) {
        const Generated g = generator.Next();
        SCOPED_TRACE(g.description);
        const EngineAsset& a = g.asset;
        const Date fye = g.year.fin_year_end;

        const TDepreciationForPeriodList book = Book(a, g.year, g.transactions);
        const TDepreciationForPeriodList tax = Tax(a, g.year, g.transactions, g.balancing_sum);
        {
            SCOPED_TRACE("book");
            CheckPeriods(book, false);
        }
        {
            SCOPED_TRACE("tax");
            CheckPeriods(tax, true);
        }
        if (!book.IsEmpty()) ++with_periods;

        // The year to its last day is the sum of its periods.
        EXPECT_EQ(Figure(YearToDateBook(book, fye, a, g.year).BookYTDTotal), Sum(book));
        EXPECT_EQ(Figure(YearToDateTax(tax, fye, a, g.year).TaxYTDTotal), Sum(tax));

        Money last_book, last_tax;
        for (const Date date : DatesOf(g)) {
            SCOPED_TRACE("at " + date.ToIso());
            const TDepreciationYTD b = YearToDateBook(book, date, a, g.year);
            const TDepreciationYTD t = YearToDateTax(tax, date, a, g.year);

            // The value at the date is the opening value less the year so far.
            if (!SoldBy(a, date) && !book.IsEmpty() && !Revalued(g.transactions)) {
                EXPECT_EQ(Figure(b.BookWDV), book[0].fOpeningValue - Figure(b.BookYTDTotal));
            }
            if (!SoldBy(a, date) && !tax.IsEmpty()) {
                EXPECT_EQ(Figure(t.TaxWDV), tax[0].fOpeningValue - Figure(t.TaxYTDTotal));
            }

            // Claimable <= notional <= total, for the year and since the last group change.
            EXPECT_LE(t.TaxYTDClaimableTotal, t.TaxYTDNotionalTotal);
            EXPECT_LE(t.TaxYTDNotionalTotal, t.TaxYTDTotal);
            EXPECT_LE(t.TaxYTDClaimable, t.TaxYTDNotional);
            EXPECT_LE(t.TaxYTDNotional, t.TaxYTD);

            // The year so far never goes back.
            EXPECT_GE(Figure(b.BookYTDTotal), last_book);
            EXPECT_GE(Figure(t.TaxYTDTotal), last_tax);
            last_book = Figure(b.BookYTDTotal);
            last_tax = Figure(t.TaxYTDTotal);
        }
        if (::testing::Test::HasFailure()) break;  // one asset's report is enough
    }
    EXPECT_GT(with_periods, 1000);
}

}  // namespace
}  // namespace quillfen

// The depreciation engine on one asset's year: book and tax periods, then the
// year-to-date figures at the end of the year, as a depreciation run asks for them.
// Pure computation: the inputs are built once, outside the timing.

#include <benchmark/benchmark.h>

#include <vector>

#include "common/fin_year.h"
#include "model/depreciation/depreciation_engine.h"
#include "model/depreciation/depreciation_settings.h"

namespace quillfen::bench {
namespace {

EngineYear Year2025() {
    EngineYear year;
    year.fin_year_start = FinYearStartOf(2025, 7);
    year.fin_year_end = FinYearEndOf(2025, 7);
    year.first_month = 7;
    return year;
}

// A car bought two years ago, over the car limit and partly private, Diminishing Value
// on both sides.
EngineAsset TypicalAsset(const EngineYear& year, int convention) {
    EngineAsset a;
    a.group_seq = 4;
    a.date_acquired = a.date_purchased = Date::FromYMD(2022, 10, 2);
    a.cost = Money::FromDollars(77'681);
    a.cost_limit = Money::FromDollars(64'741);
    a.private_use = 25;
    a.book = {kMethodDiminishingValue, convention, 25, 8};
    a.tax = a.book;
    a.book_owdv = CalcBookOpening(a, year).owdv;
    const TaxOpening tax = CalcTaxOpening(a, year);
    a.tax_owdv = tax.owdv;
    a.tax_owdv_notional = tax.owdv_notional;
    return a;
}

void RunYear(benchmark::State& state, const EngineAsset& asset, const EngineYear& year,
             const std::vector<EngineTransaction>& transactions) {
    TDepreciationForPeriodList periods;
    for (auto _ : state) {
        BuildBookPeriods(asset, year, transactions, periods);
        benchmark::DoNotOptimize(YearToDateBook(periods, year.fin_year_end, asset, year));
        BuildTaxPeriods(asset, year, transactions, Money(), periods);
        benchmark::DoNotOptimize(YearToDateTax(periods, year.fin_year_end, asset, year));
    }
}

// No transactions in the year: the common case.
void BM_TypicalAssetYear(benchmark::State& state) {
    const EngineYear year = Year2025();
    RunYear(state, TypicalAsset(year, kConventionDaily), year, {});
}
BENCHMARK(BM_TypicalAssetYear);

// A freeze, an unfreeze and a change of group under a monthly convention.
void BM_AssetYearWithTransactions(benchmark::State& state) {
    const EngineYear year = Year2025();
    EngineAsset asset = TypicalAsset(year, kConventionEndMonth);
    std::vector<EngineTransaction> transactions(3);
    transactions[0] = {1, kTransactionFreeze, Date::FromYMD(2024, 9, 30), false, Money(), 0, 0};
    transactions[1] = {2, kTransactionUnfreeze, Date::FromYMD(2024, 11, 30), false, Money(), 0, 0};
    transactions[2] = {3, kTransactionGroupChange, Date::FromYMD(2025, 2, 14), false, Money(), 4,
                       5};
    asset.group_seq = 5;
    RunYear(state, asset, year, transactions);
}
BENCHMARK(BM_AssetYearWithTransactions);

}  // namespace
}  // namespace quillfen::bench

BENCHMARK_MAIN();

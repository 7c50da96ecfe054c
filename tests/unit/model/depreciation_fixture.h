#pragma once
// Plain inputs for the depreciation engine: financial years, assets and transactions,
// built without a company file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fin_year.h"
#include "model/depreciation/depreciation_engine.h"
#include "model/depreciation/depreciation_settings.h"

namespace quillfen {

namespace engine_test {

inline Date Ymd(int y, int m, int d) {
    return Date::FromYMD(y, m, d);
}
inline Money M(const char* text) {
    return *Money::Parse(text);
}

// The financial year that ends in `end_month` of `year`, in an Australian file that is
// not a small business entity.
inline EngineYear YearEnding(int year, int end_month = 6) {
    EngineYear y;
    const int next_month = end_month + 1;  // 13: a year ending in December
    y.fin_year_start = FinYearStartOf(year, next_month);
    y.fin_year_end = FinYearEndOf(year, next_month);
    y.first_month = FirstMonthOf(end_month);
    return y;
}

// The year 1 July 2023 - 30 June 2024 (366 days).
inline EngineYear Year2024() {
    return YearEnding(2024);
}

// A detail asset bought and placed in service on `in_service`, with the same method,
// convention and life on both sides and the rate the life gives.
inline EngineAsset AssetOf(int method, int convention, double life, Money cost, Date in_service) {
    EngineAsset a;
    a.group_seq = 1;
    a.date_purchased = in_service;
    a.date_acquired = in_service;
    a.cost = cost;
    a.cost_limit = cost;
    a.book = {method, convention, RateFromLife(method, 0, life, in_service), life};
    a.tax = a.book;
    return a;
}

inline EngineTransaction Transaction(int64_t seq, int type, Date date) {
    EngineTransaction t;
    t.seq = seq;
    t.type = type;
    t.date = date;
    return t;
}

inline EngineTransaction GroupChange(int64_t seq, Date date, int64_t from, int64_t to) {
    EngineTransaction t = Transaction(seq, kTransactionGroupChange, date);
    t.from_group_seq = from;
    t.to_group_seq = to;
    return t;
}

inline EngineTransaction Revaluation(int64_t seq, Date date, Money value) {
    EngineTransaction t = Transaction(seq, kTransactionRevaluation, date);
    t.revalue = value;
    return t;
}

// The opening figures the asset screen would have worked out for an asset entered in
// an earlier year.
inline void FillOpening(EngineAsset& asset, const EngineYear& year) {
    const BookOpening book = CalcBookOpening(asset, year);
    asset.book_owdv = book.owdv;
    const TaxOpening tax = CalcTaxOpening(asset, year);
    asset.tax_owdv = tax.owdv;
    asset.tax_owdv_notional = tax.owdv_notional;
}

inline TDepreciationForPeriodList Book(const EngineAsset& asset, const EngineYear& year,
                                       const std::vector<EngineTransaction>& transactions = {}) {
    TDepreciationForPeriodList periods;
    BuildBookPeriods(asset, year, transactions, periods);
    return periods;
}

inline TDepreciationForPeriodList Tax(const EngineAsset& asset, const EngineYear& year,
                                      const std::vector<EngineTransaction>& transactions = {},
                                      Money balancing_sum = Money()) {
    TDepreciationForPeriodList periods;
    BuildTaxPeriods(asset, year, transactions, balancing_sum, periods);
    return periods;
}

inline Money Sum(const TDepreciationForPeriodList& periods) {
    Money total;
    for (const TDepreciationForPeriod& p : periods) total += p.fDepreciation;
    return total;
}

// A figure of the year-to-date record as money.
inline Money Figure(double dollars) {
    return Money::FromDouble(dollars);
}

}  // namespace engine_test
}  // namespace quillfen

#pragma once
// The pools' settings as the company file holds them, and the arithmetic their rules
// share: a percentage of an amount to the cent, and the small-balance write-off.

#include <array>

#include "common/money.h"

namespace quillfen {

class CompanyFile;

using SoftwareRates = std::array<Money, 5>;

// The rates of a software-pool row made for a year of entry that has none.
SoftwareRates DefaultSoftwareRates(int fin_year);

// RoundToCents(amount × rate / 100), worked out exactly (halves to the even cent).
Money PercentOf(Money amount, Money rate);

struct PoolSettings {
    bool pooling = false;  // the low-value pool is active
    int pooling_start_year = 0;
    Money pooling_limit;
    Money low_value_rates[3];
    Money general_rates[3];
    Money long_life_rates[3];
    bool general_full = false;
    bool long_life_full = false;
    Money full_depreciation_limit;  // FullDepreciationLimit at the end of the open year
};

PoolSettings LoadPoolSettings(CompanyFile& file);

// The balance before depreciation of a general or long-life pool is below its limit
// and the pool is set to be written off then.
bool WrittenOffWhole(const PoolSettings& settings, int pool_type, Money before_depreciation);

}  // namespace quillfen

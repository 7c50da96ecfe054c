/*
 * Reads the pool settings from the tblSystem row, supplies default software-pool rates by year of
 * entry, and holds the arithmetic the pool summaries and year-end rolls share. PercentOf rounds
 * exactly to the cent. WrittenOffWhole applies the small-balance test using the limit
 * LoadPoolSettings works out for the open year.
 */
#include "model/pools/pool_rates.h"

#include "common/limits.h"
#include "data/company_file.h"
#include "model/pools/pool_ledger.h"

namespace quillfen {

SoftwareRates DefaultSoftwareRates(int fin_year) {
    // Years up to and including 2015 get one five-rate set and later years get another. Both sets
    // give a zero rate to year one in the pool.
    if (fin_year <= 2015) {
        return {Money(), Money::FromDollars(40), Money::FromDollars(40), Money::FromDollars(20), Money()};
    }
    return {Money(), Money::FromDollars(30), Money::FromDollars(30), Money::FromDollars(30),
            Money::FromDollars(10)};
}

Money PercentOf(Money amount, Money rate) {
    // Both are in ten-thousandths: the product over 100 % is exact in 128 bits, and
    // rounds to the cent as RoundToCents does (halves to the even cent).
    const __int128 product = static_cast<__int128>(amount.Raw()) * rate.Raw();
    const __int128 divisor = static_cast<__int128>(Money::kScale) * 100 * 100;
    __int128 cents = product / divisor;
    __int128 rest = product % divisor;
    // Division truncates toward zero, so a negative product leaves a negative remainder. This step
    // moves the quotient to the floor, so -2.5 cents becomes -3 with a remainder of one half, and
    // the tie rule then gives the even -2.
    if (rest < 0) {
        rest += divisor;
        --cents;
    }
    if (rest * 2 > divisor || (rest * 2 == divisor && cents % 2 != 0)) ++cents;
    return Money::FromCents(static_cast<int64_t>(cents));
}

// With no tblSystem row, every field keeps its default of false or zero. The full-depreciation
// limit is still worked out from the file state.
PoolSettings LoadPoolSettings(CompanyFile& file) {
    PoolSettings s;
    auto st = file.Db().Prepare(
        "SELECT System_Pooling, System_Pooling_Start_Year, System_Pooling_Limit, "
        "System_Pool_Rate_1, System_Pool_Rate_2, System_Pool_Rate_3, "
        "System_GeneralPool_Rate_1, System_GeneralPool_Rate_2, System_GeneralPool_Rate_3, "
        "System_LongLifePool_Rate_1, System_LongLifePool_Rate_2, System_LongLifePool_Rate_3, "
        "System_GeneralPool_Full, System_LongLifePool_Full FROM tblSystem");
    if (st.Step()) {
        s.pooling = st.GetBool(0);
        s.pooling_start_year = static_cast<int>(st.Int(1));
        s.pooling_limit = st.GetMoney(2);
        // The twelve rate columns come in three triples: low-value, general, then long-life. The
        // rolls use index 1 for assets entering a pool and index 2 for a carried balance.
        for (int k = 0; k < 3; ++k) {
            s.low_value_rates[k] = st.GetMoney(3 + k);
            s.general_rates[k] = st.GetMoney(6 + k);
            s.long_life_rates[k] = st.GetMoney(9 + k);
        }
        s.general_full = st.GetBool(12);
        s.long_life_full = st.GetBool(13);
    }
    const CompanyFileState& state = file.State();
    s.full_depreciation_limit = FullDepreciationLimit(state.FinYearEnd, state.CountryIndex, state.STS);
    return s;
}

// Both comparisons are strict, so a balance equal to the limit is not written off. The long-life
// pool uses a fixed $1000, not the loaded limit. Any other pool type gives false.
bool WrittenOffWhole(const PoolSettings& settings, int pool_type, Money before_depreciation) {
    if (pool_type == kGeneralPool) {
        return settings.general_full && settings.full_depreciation_limit > before_depreciation;
    }
    if (pool_type == kLongLifePool) {
        return settings.long_life_full && Money::FromDollars(1000) > before_depreciation;
    }
    return false;
}

}  // namespace quillfen

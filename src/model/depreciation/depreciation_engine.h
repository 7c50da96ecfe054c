#pragma once
// The depreciation engine: for one asset and the open financial year it splits the
// year into periods and works out each period's book or tax depreciation, derives the
// year-to-date figures at any date from those periods, and works out the depreciation
// of the years before the open one for an asset entered part-way through its life.
//
// Everything here is a pure function of plain values, so it runs without a company
// file and fast over many assets; depreciation_loader.h reads the inputs from a file.

#include <cstdint>
#include <span>
#include <vector>

#include "common/date.h"
#include "common/money.h"
#include "data/company_file_state.h"
#include "model/depreciation/depreciation_period.h"

namespace quillfen {

// Transaction types the engine reads.
inline constexpr int kTransactionRevaluation = 7;
inline constexpr int kTransactionFreeze = 26;
inline constexpr int kTransactionUnfreeze = 27;
inline constexpr int kTransactionGroupChange = 41;

// The open financial year and the file settings the rules depend on.
struct EngineYear {
    Date fin_year_start;
    Date fin_year_end;
    int first_month = 7;  // first month of a financial year
    int country_index = 0;
    bool sts = false;             // System_STS: a small business entity
    bool rate_before_99 = false;  // System_RateBefore99
};

EngineYear EngineYearOf(const CompanyFileState& state);

// One side's depreciation settings.
struct EngineSide {
    int method = -1;
    int convention = -1;
    double rate = 0;  // percent a year
    double life = 0;  // years
};

// The asset fields the engine reads.
struct EngineAsset {
    int64_t group_seq = 0;  // the current group (Asset_Group_Seq)
    bool in_service = true;
    Date date_purchased;
    Date date_acquired;  // in service: depreciation starts here
    Date date_sold;
    Money cost;
    Money cost_limit;
    double private_use = 0;  // percent
    EngineSide book;
    EngineSide tax;
    Money book_owdv;
    Money tax_owdv;
    Money tax_owdv_notional;
    Money sec_ytd;
    Money adjustment_ytd;
    bool open_is_frozen = false;  // frozen at the start of the year
    bool capital_works = false;
    bool use_accelerated = false;
    bool use_energy_bonus = false;
};

// A revaluation, freeze, unfreeze or group change of the asset.
struct EngineTransaction {
    int64_t seq = 0;
    int type = 0;
    Date date;
    bool maintenance = false;  // Transaction_Maintenance: left out of the periods
    Money revalue;             // revaluation: the new value
    int64_t from_group_seq = 0;
    int64_t to_group_seq = 0;
};

// Cost limit / cost when both are above 0, else 1.
double CostLimitToCost(const EngineAsset& asset);

// Whether the asset follows its entered rate rather than its life.
bool UsesRateRule(const EngineAsset& asset, const EngineYear& year);

// Accelerated depreciation and the energy incentive bonus for the asset's tax method.
bool AcceleratedDepreciationApplies(const EngineAsset& asset, const EngineYear& year);
bool EnergyIncentiveBonusApplies(const EngineAsset& asset, const EngineYear& year);

// The group that owned the asset on the date: the group it left in its first recorded
// change (lowest key) dated after the date, else its current group.
int64_t GroupAtDate(int64_t current_group, std::span<const EngineTransaction> transactions,
                    Date date);

// Years of effective life left at the start of the financial year containing `date`.
double RemainingLife(int convention, Date in_service, Date date, double life, int first_month);

// The periods of the open year, replacing the list's contents. `transactions` are the
// asset's revaluations, freezes, unfreezes and group changes in any order; the tax side
// reads no revaluations and adds the balancing sum (the tblBalance amounts of the asset).
void BuildBookPeriods(const EngineAsset& asset, const EngineYear& year,
                      std::span<const EngineTransaction> transactions,
                      TDepreciationForPeriodList& periods);
void BuildTaxPeriods(const EngineAsset& asset, const EngineYear& year,
                     std::span<const EngineTransaction> transactions, Money balancing_sum,
                     TDepreciationForPeriodList& periods);

// Year-to-date figures at `to` from a side's periods (book fields or tax fields).
TDepreciationYTD YearToDateBook(const TDepreciationForPeriodList& periods, Date to,
                                const EngineAsset& asset, const EngineYear& year);
TDepreciationYTD YearToDateTax(const TDepreciationForPeriodList& periods, Date to,
                               const EngineAsset& asset, const EngineYear& year);

// The depreciation of a range: the figures at `to` with the year-to-date amounts
// reduced by those of the day before `from`. For tax, `same_day_is_zero` makes a range
// of one day subtract the figures of that day itself (giving 0).
TDepreciationYTD BookDepreciationForRange(const TDepreciationForPeriodList& periods, Date from,
                                          Date to, const EngineAsset& asset,
                                          const EngineYear& year);
TDepreciationYTD TaxDepreciationForRange(const TDepreciationForPeriodList& periods, Date from,
                                         Date to, bool same_day_is_zero, const EngineAsset& asset,
                                         const EngineYear& year);

// What the depreciation of the earlier years depends on.
struct PriorDepreciationInput {
    int method = -1;
    int convention = -1;
    int book_tax = 0;  // 0 book, 1 tax
    Date in_service_date;
    double rate = 0;
    double life = 0;
    Money cost;
    Money cost_limit;
    bool in_service = true;
    double private_use = 0;
    bool capital_works = false;
    bool use_accelerated = false;
    bool use_energy_bonus = false;
};

// One earlier financial year's depreciation.
struct PriorYear {
    Date year_end;
    Money depreciation;  // book, or tax in total
    Money notional;      // tax
    Money claimable;     // tax
};

struct PriorDepreciation {
    Money total;
    std::vector<PriorYear> years;  // oldest first
};

PriorDepreciationInput PriorInputOf(const EngineAsset& asset, int book_tax);
PriorDepreciation CalcPriorDepreciation(const PriorDepreciationInput& input,
                                        const EngineYear& year);

// The opening figures of the year for an asset entered part-way through its life.
struct BookOpening {
    Money prior;
    Money owdv;
    std::vector<PriorYear> years;  // the years behind `prior`
};
struct TaxOpening {
    Money prior;
    Money prior_claimable;
    Money owdv;
    Money owdv_notional;
    std::vector<PriorYear> years;
};
BookOpening CalcBookOpening(const EngineAsset& asset, const EngineYear& year);
TaxOpening CalcTaxOpening(const EngineAsset& asset, const EngineYear& year);

}  // namespace quillfen

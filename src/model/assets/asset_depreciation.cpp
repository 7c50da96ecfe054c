// TAsset: depreciation for the open financial year, on the engine of
// depreciation_engine.h with the inputs read by depreciation_loader.h.

#include "data/company_file.h"
#include "model/assets/asset.h"
#include "model/depreciation/depreciation_loader.h"

namespace quillfen {
namespace {

// Puts the company file's country index and STS flag together with the caller's asset facts into
// the one input both bonus tests take. AcceleratedDepreciationApplies and
// EnergyIncentiveBonusApplies therefore judge from the same data.
BonusEligibilityInput EligibilityOf(const CompanyFileState& state, bool in_service,
                                    bool capital_works, int tax_method, Date in_service_date) {
    BonusEligibilityInput input;
    input.country_index = state.CountryIndex;
    input.sts = state.STS;
    input.in_service = in_service;
    input.capital_works = capital_works;
    input.tax_method = tax_method;
    input.in_service_date = in_service_date;
    return input;
}

}  // namespace

// Copies the stored fields into the engine's plain input. Each call below builds a fresh one, so
// it sees the fields as they stand at that moment, including figures that CalculateCost or the
// opening-value calculations have just written.
EngineAsset TAsset::GetEngineAsset() const {
    EngineAsset a;
    a.group_seq = fAsset_Group_Seq;
    a.in_service = fAsset_In_Service;
    a.date_purchased = fAsset_Date_Purchased;
    a.date_acquired = fAsset_Date_Acquired;
    a.date_sold = fAsset_Date_Sold;
    a.cost = fAsset_Cost;
    a.cost_limit = fAsset_Cost_Limit;
    a.private_use = fAsset_Private_Use;
    a.book = {fAsset_Book_Depreciation_Method, fAsset_Book_Depreciation_Calculated,
              fAsset_Book_Depreciation_Rate, fAsset_Book_Depreciation_Life};
    a.tax = {fAsset_Tax_Depreciation_Method, fAsset_Tax_Depreciation_Calculated,
             fAsset_Tax_Depreciation_Rate, fAsset_Tax_Depreciation_Life};
    a.book_owdv = fAsset_Book_OWDV;
    a.tax_owdv = fAsset_Tax_OWDV;
    a.tax_owdv_notional = fAsset_Tax_OWDV_Notional;
    a.sec_ytd = fAsset_SEC_YTD;
    a.adjustment_ytd = fAsset_Adjustment_YTD;
    a.open_is_frozen = fAsset_Open_Is_Frozen;
    a.capital_works = fAsset_Capital_Works;
    a.use_accelerated = fAsset_Use_Accelerated_Depreciation;
    a.use_energy_bonus = fAsset_Use_Energy_Incentive_Bonus;
    return a;
}

// Rebuilds fDepreciationForPeriodList for the book side of the open financial year. An unsaved
// asset (sequence zero) loads no transactions, so its periods come from its fields alone. A failed
// load returns false and leaves the list empty.
bool TAsset::GetAssetDepreciationForFinYearBook() {
    fDepreciationForPeriodList.Clear();
    const EngineYear year = EngineYearOf(file_->State());
    std::vector<EngineTransaction> transactions;
    if (fAsset_Seq != 0) {
        auto loaded = LoadEngineTransactions(*file_, fAsset_Seq, year.fin_year_start);
        if (!loaded) return false;
        transactions = std::move(*loaded);
    }
    BuildBookPeriods(GetEngineAsset(), year, transactions, fDepreciationForPeriodList);
    return true;
}

// Tax counterpart of the book build. A saved asset also loads its balancing sum from the file; an
// unsaved one passes a zero amount.
bool TAsset::GetAssetDepreciationForFinYearTax() {
    fDepreciationForPeriodList.Clear();
    const EngineYear year = EngineYearOf(file_->State());
    std::vector<EngineTransaction> transactions;
    Money balancing_sum;
    if (fAsset_Seq != 0) {
        auto loaded = LoadEngineTransactions(*file_, fAsset_Seq, year.fin_year_start);
        if (!loaded) return false;
        transactions = std::move(*loaded);
        balancing_sum = LoadBalancingSum(*file_, fAsset_Seq);
    }
    BuildTaxPeriods(GetEngineAsset(), year, transactions, balancing_sum,
                    fDepreciationForPeriodList);
    return true;
}

// The unnamed int is ignored. The result is read from the period list as last built, so the
// matching GetAssetDepreciationForFinYear call must run first: both sides fill the same list.
TDepreciationYTD TAsset::GetAssetDepreciationYTDBook(Date aDate_To, int) const {
    return YearToDateBook(fDepreciationForPeriodList, aDate_To, GetEngineAsset(),
                          EngineYearOf(file_->State()));
}

TDepreciationYTD TAsset::GetAssetDepreciationYTDTax(Date aDate_To, int) const {
    return YearToDateTax(fDepreciationForPeriodList, aDate_To, GetEngineAsset(),
                         EngineYearOf(file_->State()));
}

// Range versions of the same reads; the journals call them with dates already clipped to each
// period.
TDepreciationYTD TAsset::GetAssetDepreciationYTDBook(Date aDate_From, Date aDate_To) const {
    return BookDepreciationForRange(fDepreciationForPeriodList, aDate_From, aDate_To,
                                    GetEngineAsset(), EngineYearOf(file_->State()));
}

// Passes true for the accelerated flag; the three-argument overload lets a caller pass each
// period's own flag.
TDepreciationYTD TAsset::GetAssetDepreciationYTDTax(Date aDate_From, Date aDate_To) const {
    return TaxDepreciationForRange(fDepreciationForPeriodList, aDate_From, aDate_To, true,
                                   GetEngineAsset(), EngineYearOf(file_->State()));
}

TDepreciationYTD TAsset::GetAssetDepreciationYTDTax(bool aIsAccellerated, Date aDate_From,
                                                    Date aDate_To) const {
    return TaxDepreciationForRange(fDepreciationForPeriodList, aDate_From, aDate_To,
                                   aIsAccellerated, GetEngineAsset(), EngineYearOf(file_->State()));
}

// Builds the book periods, reads them at aDepreciationDate, and converts the engine's double
// figures to Money. If the load fails, the stored book figures are left as they were.
bool TAsset::CalcBookYTD(Date aDepreciationDate) {
    if (!GetAssetDepreciationForFinYearBook()) return false;
    const TDepreciationYTD ytd = GetAssetDepreciationYTDBook(aDepreciationDate);
    fAsset_Book_YTD = Money::FromDouble(ytd.BookYTD);
    fAsset_Book_WDV = Money::FromDouble(ytd.BookWDV);
    fBookFromLastTransaction = Money::FromDouble(ytd.BookFromLastTransaction);
    return true;
}

bool TAsset::CalcTaxYTD(Date aDepreciationDate) {
    // Marked before the load, so a failed load still returns false with the flag set and the tax
    // figures unchanged.
    fIsDirtyValues = true;
    if (!GetAssetDepreciationForFinYearTax()) return false;
    const TDepreciationYTD ytd = GetAssetDepreciationYTDTax(aDepreciationDate);
    fAsset_Tax_YTD = Money::FromDouble(ytd.TaxYTD);
    fAsset_Tax_YTD_Claimable = Money::FromDouble(ytd.TaxYTDClaimable);
    fAsset_Tax_WDV = Money::FromDouble(ytd.TaxWDV);
    fTaxFromLastTransactionTotal = Money::FromDouble(ytd.TaxFromLastTransactionTotal);
    fTaxFromLastTransactionNotional = Money::FromDouble(ytd.TaxFromLastTransactionNotional);
    fTaxFromLastTransactionClaimable = Money::FromDouble(ytd.TaxFromLastTransactionClaimable);
    return true;
}

// This member keeps the per-year breakdown in fPriorYears, replacing what an opening calculation
// left there, and returns only the total.
Money TAsset::CalcPriorDepreciation(int book_tax) {
    PriorDepreciation prior = quillfen::CalcPriorDepreciation(
        PriorInputOf(GetEngineAsset(), book_tax), EngineYearOf(file_->State()));
    fPriorYears = std::move(prior.years);
    return prior.total;
}

void TAsset::CalcBookOWDV() {
    BookOpening opening = CalcBookOpening(GetEngineAsset(), EngineYearOf(file_->State()));
    // The years behind the figures, for the journals that post them.
    fPriorYears = std::move(opening.years);
    fAsset_Book_Prior_Depn = opening.prior;
    fAsset_Book_OWDV = opening.owdv;
    fIsDirtyValues = true;
}

// CalcBookOWDV and CalcTaxOWDV both overwrite fPriorYears, so after both run it holds the tax
// side's years.
void TAsset::CalcTaxOWDV() {
    TaxOpening opening = CalcTaxOpening(GetEngineAsset(), EngineYearOf(file_->State()));
    fPriorYears = std::move(opening.years);
    fAsset_Tax_Prior_Depn = opening.prior;
    fAsset_Tax_Prior_Claimable = opening.prior_claimable;
    fAsset_Tax_OWDV = opening.owdv;
    fAsset_Tax_OWDV_Notional = opening.owdv_notional;
    fIsDirtyValues = true;
}

// Financial years here start at the company file's FirstMonth.
FinYear TAsset::FinYearOf(Date date) const {
    return quillfen::FinYearOf(date, file_->State().FirstMonth);
}

double TAsset::RemainingLife(int convention, Date in_service, Date date, double life) const {
    return quillfen::RemainingLife(convention, in_service, date, life, file_->State().FirstMonth);
}

int64_t TAsset::GroupAtDate(int64_t asset_seq, Date date) const {
    return LoadGroupAtDate(*file_, asset_seq, date);
}

// The trailing Money argument is ignored by both eligibility checks.
bool TAsset::AcceleratedDepreciationApplies(bool in_service, bool capital_works, int tax_method,
                                            Date in_service_date, Money) const {
    return quillfen::AcceleratedDepreciationApplies(
        EligibilityOf(file_->State(), in_service, capital_works, tax_method, in_service_date));
}

bool TAsset::EnergyIncentiveBonusApplies(bool in_service, bool capital_works, int tax_method,
                                         Date in_service_date, Money) const {
    return quillfen::EnergyIncentiveBonusApplies(
        EligibilityOf(file_->State(), in_service, capital_works, tax_method, in_service_date));
}

}  // namespace quillfen

/*
 * Decides both Australian bonus depreciations through one shared test, each with its own
 * in-service date window. Both ends of each window are inclusive and compared by date only.
 */
#include "model/depreciation/bonus_eligibility.h"

#include "common/countries.h"
#include "model/depreciation/depreciation_settings.h"

namespace quillfen {
namespace {

// A small business entity (sts) also qualifies through the general pool. An in-service date that
// is not entered fails every window.
bool Applies(const BonusEligibilityInput& asset, Date first, Date last) {
    const bool method_qualifies = asset.tax_method == kMethodDiminishingValue ||
                                  asset.tax_method == kMethodPrimeCost ||
                                  (asset.sts && asset.tax_method == kMethodPooledGeneral);
    return asset.country_index == kCountryAustralia && asset.in_service && !asset.capital_works &&
           asset.in_service_date.IsEntered() && asset.in_service_date.DateOnly() >= first &&
           asset.in_service_date.DateOnly() <= last && method_qualifies;
}

}  // namespace

bool AcceleratedDepreciationApplies(const BonusEligibilityInput& asset) {
    return Applies(asset, Date::FromYMD(2020, 3, 12), Date::FromYMD(2021, 6, 30));
}

bool EnergyIncentiveBonusApplies(const BonusEligibilityInput& asset) {
    return Applies(asset, Date::FromYMD(2023, 7, 1), Date::FromYMD(2024, 6, 30));
}

}  // namespace quillfen

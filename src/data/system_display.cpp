/*
 * Turns the company file's state into the texts of the system record's calculated fields. The type
 * of business comes from the regime flags, the STS setting and the business's size, tried in a
 * fixed order. Each pool status stays "Not Active" unless a branch sets it. The last month and the
 * country are turned into their names.
 */
#include "data/system_display.h"

#include "common/countries.h"
#include "common/display_format.h"

namespace quillfen {
namespace {

// Only the Non-SBE and Large Business branches call this. With pooling off, the low-value pool
// keeps its "Not Active" default.
void SetPoolingTexts(const CompanyFileState& state, SystemDisplayFields& out) {
    if (state.Pooling) {
        out.PoolStatus_LowValue = "Active";
        out.Pooled = "Pooled";
        out.PoolSettings_LowValue = "New Low-Cost assets are pooled";
    } else {
        out.Pooled = "Not Pooled";
        out.PoolSettings_LowValue = "New Low-Cost assets are not pooled";
    }
}

}  // namespace

SystemDisplayFields ComputeSystemDisplayFields(const CompanyFileState& state) {
    SystemDisplayFields out;
    // A month outside 1 to 12 leaves LastMonth empty rather than passing it to MonthName.
    out.LastMonth = (state.EndMonth >= 1 && state.EndMonth <= 12) ? MonthName(state.EndMonth) : "";
    out.Country = std::string(CountryName(state.CountryIndex));

    const RegimeFlags& r = state.Regime;
    // SBE rules with STS are tested before SBE rules alone. LargeSmallRules matters only when SBE
    // rules are off, and the business's size only when it is on.
    if (r.SBERules && state.STS) {
        out.TypeOfBusiness = "SBE Business Taxpayer";
        out.PoolStatus_General = "Active";
        if (!r.LongLifePoolClosed) out.PoolStatus_LongLife = "Active";
    } else if (r.SBERules) {
        out.TypeOfBusiness = "Non-SBE Business Taxpayer";
        SetPoolingTexts(state, out);
    } else if (!r.LargeSmallRules) {
        out.TypeOfBusiness = "Australian Business Taxpayer";
    } else if (state.IsLargeBusiness) {
        out.TypeOfBusiness = "Large Business Taxpayer";
        SetPoolingTexts(state, out);
    } else {
        out.TypeOfBusiness = "Small Business Taxpayer";
    }
    if (r.SoftwarePool) out.PoolStatus_Software = "Active";
    return out;
}

}  // namespace quillfen

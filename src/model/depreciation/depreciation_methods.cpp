/*
 * Works out which tax methods an asset may use and which one it gets by default. OfferedTaxMethods
 * dispatches on the group type, sending buildings without capital works to the general rules, and
 * builds the list in display order. ChooseTaxMethod walks a fixed order of preference over that
 * list. AssignTaxMethod runs both and appends a chosen method that was not offered so it can still
 * be shown. MethodFileSettingsFor copies the file-wide settings these rules read.
 */
#include "model/depreciation/depreciation_methods.h"

#include <algorithm>

#include "common/limits.h"

namespace quillfen {
namespace {

// Before this day everything could be written off at purchase and no pool applied.
Date NewTaxSystemStart() {
    return Date::FromYMD(2000, 7, 1);
}
// From this day software development expenditure goes to its own pool.
Date SoftwarePoolStart() {
    return Date::FromYMD(1998, 5, 11);
}

bool Contains(const std::vector<int>& methods, int method) {
    return std::find(methods.begin(), methods.end(), method) != methods.end();
}

// General assets and motor vehicles.
std::vector<int> GeneralMethods(const MethodContext& context) {
    const MethodFileSettings& file = context.file;
    // A cost of 0 or below never counts as below the pooling limit, so this test never offers such
    // an asset the low-value pool.
    const bool below_pooling_limit = context.cost > Money() && context.cost < file.pooling_limit;
    std::vector<int> methods;
    // Assets in service before the new tax system, and files under neither small-business rules
    // nor large-business size, get full depreciation, diminishing value and prime cost.
    if (context.in_service < NewTaxSystemStart() || (!file.sbe_rules && !file.large_business)) {
        methods = {kMethodFullDepreciation, kMethodDiminishingValue, kMethodPrimeCost};
    } else if (!file.sbe_rules) {
        // A large business pools what it may pool and nothing else.
        if (file.pooling && below_pooling_limit) {
            methods = {kMethodPooledLowValue};
        } else {
            methods = {kMethodDiminishingValue, kMethodPrimeCost};
        }
    } else if (file.sts) {
        // A small business entity's pool is the long-life one when the tax life reaches the
        // long-life pool's life for the in-service date, else the general pool.
        const bool long_life = context.tax_life >= LongLifePoolLife(context.in_service);
        methods = {kMethodFullDepreciation, kMethodDiminishingValue, kMethodPrimeCost,
                   long_life ? kMethodPooledLongLife : kMethodPooledGeneral};
    } else {
        methods = {kMethodFullDepreciation};
        // Assets of earlier years may join the pool whatever they cost.
        if (file.pooling && (context.in_service < file.fin_year_start || below_pooling_limit)) {
            methods.push_back(kMethodPooledLowValue);
        }
        methods.push_back(kMethodDiminishingValue);
        methods.push_back(kMethodPrimeCost);
    }
    // Every branch ends the list with non-depreciable.
    methods.push_back(kMethodNonDepreciable);
    return methods;
}

std::vector<int> SoftwareMethods(const MethodContext& context) {
    std::vector<int> methods;
    // Software in service from the software pool start is offered only the software pool. Older
    // software may use diminishing value or prime cost.
    if (context.in_service >= SoftwarePoolStart()) {
        methods = {kMethodPooledSoftware};
    } else {
        methods = {kMethodDiminishingValue, kMethodPrimeCost};
    }
    methods.push_back(kMethodNonDepreciable);
    const Money limit =
        FullDepreciationLimit(context.in_service, context.file.country_index, context.file.sts);
    // Full depreciation comes after non-depreciable, and only for software from before the new tax
    // system whose positive cost is within the write-off limit.
    if (context.in_service < NewTaxSystemStart() && context.cost > Money() &&
        context.cost <= limit) {
        methods.push_back(kMethodFullDepreciation);
    }
    return methods;
}

}  // namespace

MethodFileSettings MethodFileSettingsFor(const CompanyFileState& state, Money pooling_limit) {
    MethodFileSettings file;
    file.country_index = state.CountryIndex;
    file.sts = state.STS;
    file.large_business = state.IsLargeBusiness;
    file.sbe_rules = state.Regime.SBERules;
    file.pooling = state.Pooling;
    file.pooling_limit = pooling_limit;
    file.fin_year_start = state.FinYearStart;
    return file;
}

std::vector<int> OfferedTaxMethods(const MethodContext& context) {
    int group_type = context.group_type;
    // Only the buildings themselves follow the capital-works rules.
    if (group_type == kGroupBuildings && !context.capital_works) group_type = kGroupGeneral;
    switch (group_type) {
        case kGroupGeneral:
        case kGroupMotorVehicles:
            return GeneralMethods(context);
        case kGroupBuildings:
            return {kMethodFullDepreciation, kMethodDiminishingValue, kMethodPrimeCost,
                    kMethodNonDepreciable};
        case kGroupSoftware:
            return SoftwareMethods(context);
        default:
            return {};
    }
}

std::vector<int> OfferedBookMethods() {
    return {kMethodDiminishingValue, kMethodPrimeCost, kMethodFullDepreciation,
            kMethodNonDepreciable};
}

int ChooseTaxMethod(const MethodContext& context, const std::vector<int>& offered) {
    // With no cost nothing is recomputed, and the current method comes back even if it is not
    // offered.
    if (context.cost.IsZero()) return context.current_method;
    if (context.remembered_method != kMethodNotChosen) return context.remembered_method;

    const MethodFileSettings& file = context.file;
    const Money write_off_limit =
        FullDepreciationLimit(context.in_service, file.country_index, file.sts);
    // The write-off is the default only when the cost is positive and strictly below the limit,
    // and only if the list offers it.
    if (context.cost > Money() && write_off_limit > context.cost &&
        Contains(offered, kMethodFullDepreciation)) {
        return kMethodFullDepreciation;
    }
    if (file.sts && Contains(offered, kMethodPooledGeneral)) return kMethodPooledGeneral;
    // Low-value pooling is the default only for assets in service from this year's start that cost
    // under the pooling limit.
    if (context.in_service >= file.fin_year_start && context.cost < file.pooling_limit &&
        Contains(offered, kMethodPooledLowValue)) {
        return kMethodPooledLowValue;
    }
    if (Contains(offered, context.group_tax_method)) return context.group_tax_method;
    // Failing all else, the second offered entry wins. A large business's asset over the pooling
    // limit is offered diminishing value, prime cost and non-depreciable, so it gets prime cost.
    // The four-entry pre-new-system list gets diminishing value.
    if (offered.size() >= 2) return offered[1];
    if (!offered.empty()) return offered[0];
    return kMethodNotChosen;
}

std::optional<TaxMethodChoice> AssignTaxMethod(const MethodContext& context) {
    if (context.cost.IsZero()) return std::nullopt;
    TaxMethodChoice choice;
    choice.methods = OfferedTaxMethods(context);
    choice.method = ChooseTaxMethod(context, choice.methods);
    // A remembered method missing from the offer is appended, so the choice list still holds the
    // selected entry.
    if (choice.method != kMethodNotChosen && !Contains(choice.methods, choice.method)) {
        choice.methods.push_back(choice.method);
    }
    return choice;
}

}  // namespace quillfen

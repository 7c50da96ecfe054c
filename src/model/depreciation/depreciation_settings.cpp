/*
 * Turns depreciation codes into their display and import names and back, using fixed name tables
 * indexed by code. It also derives a side's rate from its life, or its life from its rate, and
 * FixRateLife picks which of the two to run from the side's rate type. Both derivations return
 * their input unchanged when the date is missing. SideIsComplete, DefaultRateType and UsesRateRule
 * decide from the settings whether a side can be depreciated and which rule governs an asset.
 */
#include "model/depreciation/depreciation_settings.h"

#include <array>
#include <cctype>

#include "common/money.h"
#include "common/tax_regime.h"

namespace quillfen {
namespace {

// Names indexed by code.
constexpr std::array<std::string_view, 8> kMethodNames = {
    "Diminishing Value",  "Prime Cost",       "Non Depreciable",    "Full Depn at Purchase",
    "Pooled (Low Value)", "Pooled (General)", "Pooled (Long Life)", "Pooled (Software)",
};
constexpr std::array<std::string_view, 4> kConventionNames = {"Daily", "End Month", "Mid Month",
                                                              "Full Month"};
constexpr std::array<std::string_view, 2> kRateTypeTexts = {"RATE", "LIFE"};
constexpr std::array<std::string_view, 4> kGroupTypeNames = {
    "General Asset Group", "Buildings and Capital Works", "Motor Vehicles", "Software Expenditure"};
constexpr std::array<std::string_view, 4> kGroupTypeLongNames = {
    "General Asset Group", "Building and Capital Works Assets", "Motor Vehicles",
    "Software Development Expenditure"};

// Any code outside 0 to N-1, such as the not-chosen -1, gives an empty string instead of reading
// past the table.
template <size_t N>
std::string NameOf(const std::array<std::string_view, N>& names, int code) {
    if (code < 0 || static_cast<size_t>(code) >= N) return {};
    return std::string(names[static_cast<size_t>(code)]);
}

// The match is exact and case-sensitive, and the first matching index wins; no match gives -1,
// which callers read as not chosen.
template <size_t N>
int CodeOf(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The cast to unsigned char keeps std::toupper defined for bytes above 127, and because
        // unequal lengths were ruled out above, comparing index by index covers the whole text.
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Records cleared before a date is entered hold 0; the not-entered marker means the same.
bool HasNoDate(Date date) {
    return date.Serial() == 0 || !date.IsEntered();
}

Date DVNumeratorChange() {
    return Date::FromYMD(2006, 5, 10);
}
// From this day the effective-life rules replace entered rates.
Date LifeRulesStart() {
    return Date::FromYMD(1999, 9, 21);
}

// Narrows the two-decimal result back to double for the settings fields.
double Rounded(long double value) {
    return static_cast<double>(RoundTo2Decimals(value));
}

}  // namespace

std::string MethodName(int code) {
    return NameOf(kMethodNames, code);
}

int MethodCode(std::string_view name) {
    return CodeOf(kMethodNames, name);
}

std::string ConventionName(int code) {
    return NameOf(kConventionNames, code);
}

int ConventionCode(std::string_view name) {
    return CodeOf(kConventionNames, name);
}

std::string RateTypeText(int code) {
    return NameOf(kRateTypeTexts, code);
}

int RateTypeCode(std::string_view text) {
    for (size_t i = 0; i < kRateTypeTexts.size(); ++i) {
        // Only the rate-type texts ignore case, so "life" or "Life" gives 1 here while method and
        // convention names must match exactly.
        if (EqualsIgnoringCase(kRateTypeTexts[i], text)) return static_cast<int>(i);
    }
    return -1;
}

std::string GroupTypeName(int code) {
    return NameOf(kGroupTypeNames, code);
}

std::string GroupTypeLongName(int code) {
    return NameOf(kGroupTypeLongNames, code);
}

int GroupTypeCode(std::string_view name) {
    // Short names are tried first; the two names both tables share sit at the same index, so
    // either lookup yields the same code.
    const int code = CodeOf(kGroupTypeNames, name);
    return code >= 0 ? code : CodeOf(kGroupTypeLongNames, name);
}

int DVNumerator(Date date) {
    return date >= DVNumeratorChange() ? 200 : 150;
}

double RateFromLife(int method, double rate, double life, Date date) {
    // The missing-date check comes before the life check, so without a date even a life below 1
    // leaves the rate as it was entered.
    if (HasNoDate(date)) return rate;
    if (life < 1) return 0;
    const long double years = life;
    switch (method) {
        case kMethodDiminishingValue:
            // Example: a life of 8 years gives 200/8 = 25.00 from 10 May 2006 and 150/8 = 18.75
            // before, while a life of 1.5 gives 0.
            return life >= 2 ? Rounded(DVNumerator(date) / years) : 0;
        default:
            // For Prime Cost and every other method, a life of 3 gives 100/3, rounded to 33.33.
            return Rounded(100.0L / years);
    }
}

double LifeFromRate(int method, double life, double rate, Date date) {
    if (HasNoDate(date)) return life;
    if (rate <= 0) return 0;
    const long double percent = rate;
    switch (method) {
        case kMethodDiminishingValue:
            // Example: a rate of 25 gives 200/25 = 8.00 years from 10 May 2006 and 150/25 = 6.00
            // before.
            return Rounded(DVNumerator(date) / percent);
        case kMethodPrimeCost:
            // A Prime Cost rate between 0 and 1 gives 0 instead of a life above 100 years.
            return rate >= 1 ? Rounded(100.0L / percent) : 0;
        default:
            return Rounded(100.0L / percent);
    }
}

void FixRateLife(DepreciationSide& side, Date date) {
    // Any rate type other than life-entered, including an unknown code, is treated as rate-entered
    // and derives the life.
    if (side.rate_type == kRateTypeLifeEntered) {
        side.rate = RateFromLife(side.method, side.rate, side.life, date);
    } else {
        side.life = LifeFromRate(side.method, side.life, side.rate, date);
    }
}

bool SideIsComplete(const DepreciationSide& side) {
    switch (side.method) {
        case kMethodDiminishingValue:
        case kMethodPrimeCost:
            // Any chosen convention counts; the not-chosen -1, or a life or rate of 0, leaves the
            // side incomplete.
            return side.convention >= 0 && side.life > 0 && side.rate > 0;
        case kMethodNonDepreciable:
        case kMethodFullDepreciation:
            return true;
        default:
            return false;
    }
}

int DefaultRateType(int country_index, bool large_business, bool sbe_rules, Date in_service) {
    // The comparison includes 21 September 1999 itself, and the business-size flags matter only
    // for an Australian file.
    const bool life_rules = country_index == kCountryAustralia && (large_business || sbe_rules) &&
                            in_service >= LifeRulesStart();
    return life_rules ? kRateTypeLifeEntered : kRateTypeRateEntered;
}

bool UsesRateRule(const RateRuleInput& input) {
    // Outside Australia the in-service date and the file's rate setting are never consulted.
    if (input.country_index != kCountryAustralia) return true;
    const Date in_service = input.in_service;
    return input.rate_before_99 && in_service < LifeRulesStart() &&
           !LargeSmallRulesApply(in_service.Year(), in_service.Month());
}

}  // namespace quillfen

#pragma once
// The depreciation settings of one side (book or tax) of an asset or a group: the
// codes of methods, apportioning conventions, rate types and group types, how a rate
// is derived from a life and a life from a rate, and which rule an asset follows.

#include <string>
#include <string_view>

#include "common/countries.h"
#include "common/date.h"

namespace quillfen {

// Depreciation methods (Asset_Book/Tax_Depreciation_Method, Group_Book/Tax_Method).
inline constexpr int kMethodNotChosen = -1;
inline constexpr int kMethodDiminishingValue = 0;
inline constexpr int kMethodPrimeCost = 1;
inline constexpr int kMethodNonDepreciable = 2;
inline constexpr int kMethodFullDepreciation = 3;
inline constexpr int kMethodPooledLowValue = 4;
inline constexpr int kMethodPooledGeneral = 5;
inline constexpr int kMethodPooledLongLife = 6;
inline constexpr int kMethodPooledSoftware = 7;

// "Diminishing Value" ... "Pooled (Software)"; empty for any other code.
std::string MethodName(int code);
// The exact name (case matters).
// Any other text is "not chosen" (-1), never silently the software pool.
int MethodCode(std::string_view name);

// Apportioning conventions (Asset_Book/Tax_Depreciation_Calculated, Group_*_Calculated).
inline constexpr int kConventionNotChosen = -1;
inline constexpr int kConventionDaily = 0;
inline constexpr int kConventionEndMonth = 1;
inline constexpr int kConventionMidMonth = 2;
inline constexpr int kConventionFullMonth = 3;

// "Daily", "End Month", "Mid Month", "Full Month"; empty for any other code.
std::string ConventionName(int code);
// The exact name; -1 for any other text.
int ConventionCode(std::string_view name);

// Rate types (Asset_Book/Tax_Rate_Type, Group_Book/Tax_Rate_Type).
inline constexpr int kRateTypeRateEntered = 0;  // the rate is entered, the life derived
inline constexpr int kRateTypeLifeEntered = 1;  // the life is entered, the rate derived

// "RATE" or "LIFE" (the import texts); empty for any other code.
std::string RateTypeText(int code);
// "RATE" -> 0, "LIFE" -> 1, compared without regard to case; -1 for any other text.
int RateTypeCode(std::string_view text);

// Group types (Group_Type): they decide the tax methods offered to an asset.
inline constexpr int kGroupGeneral = 0;
inline constexpr int kGroupBuildings = 1;
inline constexpr int kGroupMotorVehicles = 2;
inline constexpr int kGroupSoftware = 3;

// The names of the group list: "General Asset Group", "Buildings and Capital Works",
// "Motor Vehicles", "Software Expenditure"; empty for any other code.
std::string GroupTypeName(int code);
// The longer names of the group entry screen and of imports and exports:
// "General Asset Group", "Building and Capital Works Assets", "Motor Vehicles",
// "Software Development Expenditure"; empty for any other code.
std::string GroupTypeLongName(int code);
// Either name, exactly; -1 for any other text.
int GroupTypeCode(std::string_view name);

// The diminishing-value numerator: 200 from 10 May 2006, 150 before.
int DVNumerator(Date date);

// The rate (percent a year) for an effective life, rounded to 2 decimals halves to
// even. Without a date the rate comes back unchanged; a life below 1 (below 2 for
// Diminishing Value, so that its rate never exceeds 100 %) gives 0.
double RateFromLife(int method, double rate, double life, Date date);
// The effective life (years) for a rate, rounded to 2 decimals halves to even. Without
// a date the life comes back unchanged; a rate of 0 or below (below 1 for Prime Cost)
// gives 0.
double LifeFromRate(int method, double life, double rate, Date date);

// One side's settings, as an asset or a group keeps them.
struct DepreciationSide {
    int rate_type = kRateTypeLifeEntered;
    int method = kMethodNotChosen;
    double rate = 0;  // percent a year
    double life = 0;  // years
    int convention = kConventionNotChosen;
};

// Derives whichever of rate and life is not entered. An asset passes its in-service
// date, a group today's date.
void FixRateLife(DepreciationSide& side, Date date);

// Whether a side is complete enough to depreciate: Diminishing Value and Prime Cost
// need a convention, a life and a rate; Non Depreciable and Full Depn at Purchase need
// nothing; no method or a pool is incomplete.
bool SideIsComplete(const DepreciationSide& side);

// The rate type a new asset starts with on both sides: the life is entered for an
// Australian file of a large business or under the small-business-entity rules, for
// assets in service from 21 September 1999; otherwise the rate is entered.
int DefaultRateType(int country_index, bool large_business, bool sbe_rules, Date in_service);

// What decides whether an asset follows its entered rate.
struct RateRuleInput {
    int country_index = kCountryAustralia;  // CountryIndex of the open file
    bool rate_before_99 = false;            // System_RateBefore99
    Date in_service;                        // fAsset_Date_Acquired
};

// True when depreciation follows the entered rate rather than the life: always outside
// Australia; in Australia only for assets in service before 21 September 1999 when the
// file keeps their rates (System_RateBefore99) and the business-size rules did not
// govern the calendar year and month of the in-service date.
bool UsesRateRule(const RateRuleInput& input);

}  // namespace quillfen

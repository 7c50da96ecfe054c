/*
 * Checks the depreciation settings helpers as pure functions of their arguments, with no file or
 * database involved. The Diminishing Value numerator switches from 150 to 200 on 10 May 2006.
 * RateFromLife and LifeFromRate use that numerator, or 100 for every other method, and round half
 * to even. FixRateLife uses them to derive whichever of rate and life the side's rate type does
 * not hold. The remaining tests cover when a side is complete, the default rate type and rate rule
 * by country and date, and the name/code tables. Each test runs a table of labelled cases in a
 * loop.
 */
#include "model/depreciation/depreciation_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillfen {
namespace {

// Builds a date with no time of day, as in the run tests' D helper.
Date D(int y, int m, int d) {
    return Date::FromYMD(y, m, d);
}

// Serial 0 is the date the cases below call "no date"; each conversion then returns the kept value
// unchanged.
const Date kNoDate = Date::FromSerial(0);

// The numerator is 150 through the last second of 9 May 2006 and 200 from 10 May onwards. A
// serial-0 date and a not-entered date both give 150.
TEST(DepreciationSettingsTest, DVNumeratorChangesOnTenthMay2006) {
    struct Case {
        Date date;
        int expected;
    };
    const Case cases[] = {
        {D(2006, 5, 9), 150},  {Date::FromYMDHMS(2006, 5, 9, 23, 59, 59), 150},
        {D(2006, 5, 10), 200}, {D(2006, 5, 11), 200},
        {D(1990, 1, 1), 150},  {D(2024, 7, 1), 200},
        {kNoDate, 150},        {Date::NotEntered(), 150},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DVNumerator(c.date), c.expected) << c.date.ToIsoTime();
    }
}

// One row type serves both conversions. The expected value is either the derived figure rounded to
// hundredths, or 0, or kept when the date is missing.
struct Conversion {
    const char* what;
    int method;
    double kept;   // the rate for RateFromLife, the life for LifeFromRate
    double given;  // the life for RateFromLife, the rate for LifeFromRate
    Date date;
    double expected;
};

TEST(DepreciationSettingsTest, RateFromLife) {
    const Conversion cases[] = {
        {"DV life 4 after the change", kMethodDiminishingValue, 0, 4, D(2006, 7, 1), 50.00},
        {"DV life 4 before the change", kMethodDiminishingValue, 0, 4, D(2006, 5, 1), 37.50},
        {"DV life 2 on 9 May 2006", kMethodDiminishingValue, 0, 2, D(2006, 5, 9), 75.00},
        {"DV life 2 on 10 May 2006", kMethodDiminishingValue, 0, 2, D(2006, 5, 10), 100.00},
        {"DV life 2 on 11 May 2006", kMethodDiminishingValue, 0, 2, D(2006, 5, 11), 100.00},
        {"DV life 6 on 9 May 2006", kMethodDiminishingValue, 0, 6, D(2006, 5, 9), 25.00},
        {"DV life 6 on 10 May 2006", kMethodDiminishingValue, 0, 6, D(2006, 5, 10), 33.33},
        {"DV life 8 today", kMethodDiminishingValue, 0, 8, D(2024, 7, 1), 25.00},
        {"DV life 7 before the change", kMethodDiminishingValue, 0, 7, D(2000, 1, 1), 21.43},
        // Exact halves go to the even hundredth, up or down.
        {"DV 150/16 = 9.375", kMethodDiminishingValue, 0, 16, D(2006, 5, 9), 9.38},
        {"DV 150/80 = 1.875", kMethodDiminishingValue, 0, 80, D(2006, 5, 9), 1.88},
        {"DV 150/48 = 3.125", kMethodDiminishingValue, 0, 48, D(2006, 5, 9), 3.12},
        {"DV 200/16 on 10 May", kMethodDiminishingValue, 0, 16, D(2006, 5, 10), 12.50},
        {"DV 200/64 = 3.125", kMethodDiminishingValue, 0, 64, D(2006, 5, 11), 3.12},
        {"PC 100/32 = 3.125", kMethodPrimeCost, 0, 32, D(2006, 5, 10), 3.12},
        {"PC 100/160 = 0.625", kMethodPrimeCost, 0, 160, D(2006, 5, 10), 0.62},
        // Prime Cost does not depend on the date.
        {"PC life 3 on 9 May", kMethodPrimeCost, 0, 3, D(2006, 5, 9), 33.33},
        {"PC life 3 on 10 May", kMethodPrimeCost, 0, 3, D(2006, 5, 10), 33.33},
        {"PC life 8", kMethodPrimeCost, 0, 8, D(2024, 7, 1), 12.50},
        {"PC life 1", kMethodPrimeCost, 0, 1, D(2024, 7, 1), 100.00},
        {"PC life 0.99", kMethodPrimeCost, 55, 0.99, D(2024, 7, 1), 0},
        {"PC life 0", kMethodPrimeCost, 55, 0, D(2024, 7, 1), 0},
        {"PC negative life", kMethodPrimeCost, 55, -3, D(2024, 7, 1), 0},
        // A diminishing-value rate never exceeds 100 %.
        {"DV life 1.5", kMethodDiminishingValue, 80, 1.5, D(2005, 1, 1), 0},
        {"DV life 1.99", kMethodDiminishingValue, 80, 1.99, D(2006, 5, 10), 0},
        {"DV life 1", kMethodDiminishingValue, 80, 1, D(2024, 7, 1), 0},
        {"DV life 0.5", kMethodDiminishingValue, 80, 0.5, D(2024, 7, 1), 0},
        // Other methods share the straight-line formula.
        {"Full Depn at Purchase", kMethodFullDepreciation, 0, 4, D(2024, 7, 1), 25.00},
        {"Pooled (General)", kMethodPooledGeneral, 0, 7, D(2024, 7, 1), 14.29},
        {"not chosen", kMethodNotChosen, 0, 3, D(2024, 7, 1), 33.33},
        {"not chosen, life 1.5", kMethodNotChosen, 0, 1.5, D(2024, 7, 1), 66.67},
        // Without a date nothing is derived, not even for a short life.
        {"date 0", kMethodDiminishingValue, 12.3456, 4, kNoDate, 12.3456},
        {"date 0, short life", kMethodPrimeCost, 12.3456, 0.5, kNoDate, 12.3456},
        {"date not entered", kMethodPrimeCost, 7.5, 3, Date::NotEntered(), 7.5},
    };
    for (const Conversion& c : cases) {
        // EXPECT_DOUBLE_EQ allows only a few units in the last place, so each result must equal
        // the rounded literal, such as 150 / 7 = 21.43.
        EXPECT_DOUBLE_EQ(RateFromLife(c.method, c.kept, c.given, c.date), c.expected) << c.what;
    }
}

// A DV life is numerator / rate: 200 / 30 = 6.67 and 150 / 30 = 5.00. Every other method uses 100
// / rate, e.g. 100 / 30 = 3.33. PC rates below 1 give 0, but DV has no such floor (200 / 0.5 =
// 400.00). A rate of 0 or below gives 0, while a missing date returns kept.
TEST(DepreciationSettingsTest, LifeFromRate) {
    const Conversion cases[] = {
        {"DV rate 30 today", kMethodDiminishingValue, 0, 30, D(2024, 7, 1), 6.67},
        {"DV rate 30 on 9 May 2006", kMethodDiminishingValue, 0, 30, D(2006, 5, 9), 5.00},
        {"DV rate 30 on 10 May 2006", kMethodDiminishingValue, 0, 30, D(2006, 5, 10), 6.67},
        {"DV rate 30 on 11 May 2006", kMethodDiminishingValue, 0, 30, D(2006, 5, 11), 6.67},
        {"DV 150/16 = 9.375", kMethodDiminishingValue, 0, 16, D(2006, 5, 9), 9.38},
        {"DV 150/48 = 3.125", kMethodDiminishingValue, 0, 48, D(2006, 5, 9), 3.12},
        {"DV 200/64 = 3.125", kMethodDiminishingValue, 0, 64, D(2006, 5, 10), 3.12},
        // Diminishing Value has no floor on the rate.
        {"DV rate 0.5", kMethodDiminishingValue, 0, 0.5, D(2024, 7, 1), 400.00},
        {"PC rate 0.5", kMethodPrimeCost, 9, 0.5, D(2024, 7, 1), 0},
        {"PC rate 0.99", kMethodPrimeCost, 9, 0.99, D(2024, 7, 1), 0},
        {"PC rate 1", kMethodPrimeCost, 9, 1, D(2024, 7, 1), 100.00},
        {"PC rate 30", kMethodPrimeCost, 0, 30, D(2006, 5, 9), 3.33},
        {"PC 100/32 = 3.125", kMethodPrimeCost, 0, 32, D(2006, 5, 9), 3.12},
        {"PC rate 8", kMethodPrimeCost, 0, 8, D(2024, 7, 1), 12.50},
        {"rate 0", kMethodDiminishingValue, 9, 0, D(2024, 7, 1), 0},
        {"negative rate", kMethodPrimeCost, 9, -5, D(2024, 7, 1), 0},
        {"other method, rate 0.5", kMethodNonDepreciable, 0, 0.5, D(2024, 7, 1), 200.00},
        {"pooled, rate 3", kMethodPooledLowValue, 0, 3, D(2024, 7, 1), 33.33},
        {"date 0", kMethodDiminishingValue, 4.5678, 30, kNoDate, 4.5678},
        {"date 0, rate 0", kMethodPrimeCost, 4.5678, 0, kNoDate, 4.5678},
    };
    for (const Conversion& c : cases) {
        EXPECT_DOUBLE_EQ(LifeFromRate(c.method, c.kept, c.given, c.date), c.expected) << c.what;
    }
}

// Brace order inferred from the cases: rate_type, method, rate, life, convention. The placeholder
// 99 is overwritten by the derived figure. With life entered, life 4 on 1/7/2006 gives rate 200 /
// 4 = 50.00. With rate entered, PC rate 30 gives life 100 / 30 = 3.33. Rate type -1 counts as rate
// entered, so PC rate 25 gives life 4.
TEST(DepreciationSettingsTest, FixRateLifeDerivesTheFigureNotEntered) {
    struct Case {
        const char* what;
        DepreciationSide side;
        Date date;
        double rate;
        double life;
    };
    const Case cases[] = {
        {"life entered",
         {kRateTypeLifeEntered, kMethodDiminishingValue, 99, 4, 0},
         D(2006, 7, 1),
         50.00,
         4},
        {"life entered, before the change",
         {kRateTypeLifeEntered, kMethodDiminishingValue, 99, 4, 0},
         D(2006, 5, 1),
         37.50,
         4},
        {"rate entered",
         {kRateTypeRateEntered, kMethodPrimeCost, 30, 99, 0},
         D(2024, 7, 1),
         30,
         3.33},
        {"rate entered, DV",
         {kRateTypeRateEntered, kMethodDiminishingValue, 30, 99, 0},
         D(2024, 7, 1),
         30,
         6.67},
        // A rate type that is neither counts as a rate entered.
        {"no rate type", {-1, kMethodPrimeCost, 25, 99, 0}, D(2024, 7, 1), 25, 4},
        {"no date", {kRateTypeLifeEntered, kMethodPrimeCost, 12, 4, 0}, kNoDate, 12, 4},
        {"short DV life",
         {kRateTypeLifeEntered, kMethodDiminishingValue, 80, 1.5, 0},
         D(2024, 7, 1),
         0,
         1.5},
    };
    for (const Case& c : cases) {
        // FixRateLife changes the side in place, so each case works on a copy of its const row.
        DepreciationSide side = c.side;
        FixRateLife(side, c.date);
        EXPECT_DOUBLE_EQ(side.rate, c.rate) << c.what;
        EXPECT_DOUBLE_EQ(side.life, c.life) << c.what;
        // Only rate and life may change; the method, rate type and convention must come back as
        // they went in.
        EXPECT_EQ(side.method, c.side.method) << c.what;
        EXPECT_EQ(side.rate_type, c.side.rate_type) << c.what;
        EXPECT_EQ(side.convention, c.side.convention) << c.what;
    }
}

// Diminishing Value and Prime Cost are complete only with a positive rate, a positive life and a
// chosen convention; the rate type (0 or 1) plays no part. Non Depreciable and Full Depn at
// Purchase are complete with nothing else. "Not chosen" and every pool are incomplete even with
// all the figures filled.
TEST(DepreciationSettingsTest, SideIsComplete) {
    struct Case {
        const char* what;
        DepreciationSide side;
        bool expected;
    };
    const Case cases[] = {
        {"DV with everything", {1, kMethodDiminishingValue, 25, 8, kConventionDaily}, true},
        {"PC with everything", {0, kMethodPrimeCost, 12.5, 8, kConventionFullMonth}, true},
        {"DV without a life", {1, kMethodDiminishingValue, 25, 0, kConventionDaily}, false},
        {"PC without a rate", {1, kMethodPrimeCost, 0, 8, kConventionDaily}, false},
        {"DV without a convention", {1, kMethodDiminishingValue, 25, 8, -1}, false},
        {"PC with a negative life", {1, kMethodPrimeCost, 25, -8, kConventionDaily}, false},
        {"Non Depreciable alone", {1, kMethodNonDepreciable, 0, 0, -1}, true},
        {"Full Depn at Purchase alone", {1, kMethodFullDepreciation, 0, 0, -1}, true},
        {"no method", {1, kMethodNotChosen, 25, 8, kConventionDaily}, false},
        {"low-value pool", {1, kMethodPooledLowValue, 25, 8, kConventionDaily}, false},
        {"general pool", {1, kMethodPooledGeneral, 25, 8, kConventionDaily}, false},
        {"long-life pool", {1, kMethodPooledLongLife, 25, 8, kConventionDaily}, false},
        {"software pool", {1, kMethodPooledSoftware, 25, 8, kConventionDaily}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SideIsComplete(c.side), c.expected) << c.what;
    }
}

TEST(DepreciationSettingsTest, ANewSideHasNothingChosen) {
    // A value-initialised side, with nothing set by the test.
    const DepreciationSide side;
    EXPECT_EQ(side.rate_type, kRateTypeLifeEntered);
    EXPECT_EQ(side.method, kMethodNotChosen);
    EXPECT_EQ(side.convention, kConventionNotChosen);
    EXPECT_FALSE(SideIsComplete(side));
}

// Only an Australian asset with an in-service date defaults to life entered: a large business from
// 21 September 1999, or a small business with sbe_rules. Every other case, including a missing
// date, gives rate entered.
TEST(DepreciationSettingsTest, DefaultRateType) {
    struct Case {
        const char* what;
        int country;
        bool large;
        bool sbe_rules;
        Date in_service;
        int expected;
    };
    const Case cases[] = {
        {"large business", kCountryAustralia, true, false, D(1999, 9, 21), kRateTypeLifeEntered},
        {"large business, day before", kCountryAustralia, true, false, D(1999, 9, 20),
         kRateTypeRateEntered},
        {"small business entity rules", kCountryAustralia, false, true, D(2024, 7, 1),
         kRateTypeLifeEntered},
        {"small business before the rules", kCountryAustralia, false, false, D(2001, 1, 1),
         kRateTypeRateEntered},
        {"no in-service date", kCountryAustralia, true, true, kNoDate, kRateTypeRateEntered},
        {"New Zealand", kCountryNewZealand, true, true, D(2024, 7, 1), kRateTypeRateEntered},
        {"other country", kCountryOther, false, true, D(2024, 7, 1), kRateTypeRateEntered},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DefaultRateType(c.country, c.large, c.sbe_rules, c.in_service), c.expected)
            << c.what;
    }
}

// RateRuleInput holds the country, whether rates are kept, and a date. New Zealand and other
// countries use the rate rule in these cases. Australia uses it only when rates are kept and the
// date's month is before September 1999, so 1 September already falls outside.
TEST(DepreciationSettingsTest, UsesRateRule) {
    struct Case {
        const char* what;
        RateRuleInput input;
        bool expected;
    };
    const Case cases[] = {
        {"New Zealand", {kCountryNewZealand, false, D(2024, 7, 1)}, true},
        {"other country", {kCountryOther, false, D(1995, 1, 1)}, true},
        {"Australia, rates not kept", {kCountryAustralia, false, D(1995, 1, 1)}, false},
        {"rates kept, 1995", {kCountryAustralia, true, D(1995, 1, 1)}, true},
        {"rates kept, 31 August 1999", {kCountryAustralia, true, D(1999, 8, 31)}, true},
        // From September 1999 the business-size rules govern the date's year and month.
        {"rates kept, 1 September 1999", {kCountryAustralia, true, D(1999, 9, 1)}, false},
        {"rates kept, 20 September 1999", {kCountryAustralia, true, D(1999, 9, 20)}, false},
        {"rates kept, 21 September 1999", {kCountryAustralia, true, D(1999, 9, 21)}, false},
        {"rates kept, 2005", {kCountryAustralia, true, D(2005, 1, 1)}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UsesRateRule(c.input), c.expected) << c.what;
    }
}

TEST(DepreciationSettingsTest, MethodNamesAndCodes) {
    const std::vector<std::string> names = {
        "Diminishing Value",  "Prime Cost",       "Non Depreciable",    "Full Depn at Purchase",
        "Pooled (Low Value)", "Pooled (General)", "Pooled (Long Life)", "Pooled (Software)"};
    // Codes 0 to 7 map to the names in this order, and each name maps back to its code.
    for (int code = 0; code < static_cast<int>(names.size()); ++code) {
        EXPECT_EQ(MethodName(code), names[static_cast<size_t>(code)]);
        EXPECT_EQ(MethodCode(names[static_cast<size_t>(code)]), code);
    }
    // The not-chosen code and code 8, one past the last, both have an empty name.
    EXPECT_EQ(MethodName(kMethodNotChosen), "");
    EXPECT_EQ(MethodName(8), "");
    // Anything but the exact names is "not chosen", never the software pool.
    for (const char* unknown : {"", "Pooled (software)", "Full Depreciation at Purchase",
                                "Diminishing Value ", "Straight Line"}) {
        // MethodCode matches names exactly, including case and trailing spaces; anything else
        // gives kMethodNotChosen.
        EXPECT_EQ(MethodCode(unknown), kMethodNotChosen) << '"' << unknown << '"';
    }
}

TEST(DepreciationSettingsTest, ConventionNamesAndCodes) {
    const std::vector<std::string> names = {"Daily", "End Month", "Mid Month", "Full Month"};
    // Codes 0 to 3 map to these names and back again.
    for (int code = 0; code < static_cast<int>(names.size()); ++code) {
        EXPECT_EQ(ConventionName(code), names[static_cast<size_t>(code)]);
        EXPECT_EQ(ConventionCode(names[static_cast<size_t>(code)]), code);
    }
    EXPECT_EQ(ConventionName(kConventionNotChosen), "");
    EXPECT_EQ(ConventionName(4), "");
    // ConventionCode is case-sensitive, so "daily" and the empty string are not chosen.
    EXPECT_EQ(ConventionCode("daily"), kConventionNotChosen);
    EXPECT_EQ(ConventionCode(""), kConventionNotChosen);
}

TEST(DepreciationSettingsTest, RateTypeTexts) {
    EXPECT_EQ(RateTypeText(kRateTypeRateEntered), "RATE");
    EXPECT_EQ(RateTypeText(kRateTypeLifeEntered), "LIFE");
    EXPECT_EQ(RateTypeText(-1), "");
    struct Case {
        const char* text;
        int expected;
    };
    // Parsing ignores case but needs the whole word: "RATE" in any case gives 0 and "LIFE" gives
    // 1, while "RATES", "Rate %" and "" give -1.
    const Case cases[] = {{"RATE", 0}, {"rate", 0}, {"Rate", 0},   {"LIFE", 1},   {"life", 1},
                          {"Life", 1}, {"", -1},    {"RATES", -1}, {"Rate %", -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(RateTypeCode(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(DepreciationSettingsTest, GroupTypeNamesAndCodes) {
    struct Case {
        int code;
        const char* name;
        const char* long_name;
    };
    const Case cases[] = {
        {kGroupGeneral, "General Asset Group", "General Asset Group"},
        {kGroupBuildings, "Buildings and Capital Works", "Building and Capital Works Assets"},
        {kGroupMotorVehicles, "Motor Vehicles", "Motor Vehicles"},
        {kGroupSoftware, "Software Expenditure", "Software Development Expenditure"},
    };
    // Both the short name and the long name of each group type parse back to its code.
    for (const Case& c : cases) {
        EXPECT_EQ(GroupTypeName(c.code), c.name);
        EXPECT_EQ(GroupTypeLongName(c.code), c.long_name);
        EXPECT_EQ(GroupTypeCode(c.name), c.code);
        EXPECT_EQ(GroupTypeCode(c.long_name), c.code);
    }
    EXPECT_EQ(GroupTypeName(4), "");
    EXPECT_EQ(GroupTypeLongName(-1), "");
    // GroupTypeCode is case-sensitive and rejects partial names, returning -1.
    EXPECT_EQ(GroupTypeCode("motor vehicles"), -1);
    EXPECT_EQ(GroupTypeCode("Buildings"), -1);
}

}  // namespace
}  // namespace quillfen

/*
 * Tests the date predicates that decide which tax rules apply to a year ending in a given year and
 * month. RegimeFlagsFor gathers those predicates for the current year and for the year ending
 * twelve months later. Each predicate is checked with rows on both sides of its boundary month.
 * The flags test compares whole RegimeFlags values and prints both through Describe when they
 * differ.
 */
#include "common/tax_regime.h"

#include <gtest/gtest.h>

#include <string>

namespace quillfen {
namespace {

// One row: the year and month a year ends in, and whether the rule should hold.
struct YearCase {
    int year;
    int month;
    bool expected;
};

TEST(TaxRegimeTest, SBERulesFromTheYearEndingJune2002) {
    // The boundary is June 2002. May 2002 and every earlier month are false; June 2002 and every
    // later month are true.
    const YearCase cases[] = {{2002, 5, false},  {2002, 6, true}, {2002, 7, true},
                              {2001, 12, false}, {2003, 1, true}, {1999, 6, false}};
    for (const YearCase& c : cases) {
        EXPECT_EQ(SBERulesApply(c.year, c.month), c.expected) << c.year << "/" << c.month;
    }
}

TEST(TaxRegimeTest, LargeSmallRulesFromSeptember1999ToMay2002) {
    // A window that is true from September 1999 through May 2002 and false outside it. Its end
    // meets the June 2002 start of the SBE rules with no gap and no overlap.
    const YearCase cases[] = {
        {1998, 12, false}, {1999, 8, false}, {1999, 9, true}, {1999, 10, true}, {2000, 1, true},
        {2001, 12, true},  {2002, 4, true},  {2002, 5, true}, {2002, 6, false}, {2003, 5, false},
    };
    for (const YearCase& c : cases) {
        EXPECT_EQ(LargeSmallRulesApply(c.year, c.month), c.expected) << c.year << "/" << c.month;
    }
}

TEST(TaxRegimeTest, Post2001RulesFromJune2001) {
    const YearCase cases[] = {
        {2000, 12, false}, {2001, 5, false}, {2001, 6, true}, {2001, 7, true}, {2002, 1, true}};
    for (const YearCase& c : cases) {
        EXPECT_EQ(Post2001Rules(c.year, c.month), c.expected) << c.year << "/" << c.month;
    }
}

TEST(TaxRegimeTest, LongLifePoolClosedFromJuly2012) {
    const YearCase cases[] = {
        {2011, 12, false}, {2012, 6, false}, {2012, 7, true}, {2012, 8, true}, {2013, 1, true}};
    for (const YearCase& c : cases) {
        EXPECT_EQ(LongLifePoolClosed(c.year, c.month), c.expected) << c.year << "/" << c.month;
    }
}

TEST(TaxRegimeTest, SoftwarePoolNeedsSBERulesOrALargeBusinessFromMay1998) {
    struct Case {
        int year;
        int month;
        bool large;
        bool expected;
    };
    // A large business qualifies from May 1998 on. A small one qualifies only once the SBE rules
    // apply, from June 2002, so 2002/5 is true only for the large row.
    const Case cases[] = {
        {1997, 12, true, false}, {1998, 4, true, false},  {1998, 5, true, true},
        {1998, 6, true, true},   {1998, 5, false, false}, {2002, 5, false, false},
        {2002, 6, false, true},  {2002, 7, false, true},  {2002, 5, true, true},
        {2010, 6, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SoftwarePoolApplies(c.year, c.month, c.large), c.expected)
            << c.year << "/" << c.month << (c.large ? " large" : " small");
    }
}

TEST(TaxRegimeTest, ConversionYearIsTheSecondYearUnderSBERules) {
    // Only years ending June 2003 through May 2004 are true. A year ending 2003/6 is the second
    // one under the rules, after the first year end at 2002/6, while a year ending 2004/6 is the
    // third.
    const YearCase cases[] = {
        {2002, 6, false},  // 2001 not yet under the rules
        {2003, 5, false},  // 2002 ending May was not under them
        {2003, 6, true},   {2003, 12, true},
        {2004, 5, true},   {2004, 6, false},  // two years under the rules already
        {2004, 12, false}, {2010, 6, false},
    };
    for (const YearCase& c : cases) {
        EXPECT_EQ(ConversionYear(c.year, c.month), c.expected) << c.year << "/" << c.month;
    }
}

// Writes each flag as name=0 or name=1, so a failing comparison shows which field differs.
std::string Describe(const RegimeFlags& f) {
    std::string out;
    auto add = [&](const char* name, bool value) {
        out += name;
        out += value ? "=1 " : "=0 ";
    };
    add("SBE", f.SBERules);
    add("SBENext", f.SBERulesNext);
    add("LS", f.LargeSmallRules);
    add("LSNext", f.LargeSmallRulesNext);
    add("Post2001", f.Post2001);
    add("Post2001Next", f.Post2001Next);
    add("SW", f.SoftwarePool);
    add("SWNext", f.SoftwarePoolNext);
    add("LLClosed", f.LongLifePoolClosed);
    add("LLClosedNext", f.LongLifePoolClosedNext);
    add("Conversion", f.ConversionYear);
    return out;
}

TEST(TaxRegimeTest, FlagsForTheCurrentAndTheNextYear) {
    // A Next flag is the same predicate applied twelve months on. For example, 2002/5 has SBE=0,
    // but its next year ends 2003/5, after June 2002, so SBENext=1. Likewise 1999/8 has every flag
    // off except LSNext, because 2000/8 falls inside the large/small window.
    struct Case {
        int year;
        int end_month;
        bool large;
        RegimeFlags expected;
    };
    // Field order: SBE, next, large/small, next, post 2001, next, software, next,
    // long-life closed, next, conversion year.
    const Case cases[] = {
        {2002, 5, false, {false, true, true, false, true, true, false, true, false, false, false}},
        {2002, 5, true, {false, true, true, false, true, true, true, true, false, false, false}},
        {2001,
         5,
         false,
         {false, false, true, true, false, true, false, false, false, false, false}},
        {2003, 6, false, {true, true, false, false, true, true, true, true, false, false, true}},
        {2012, 6, true, {true, true, false, false, true, true, true, true, false, true, false}},
        {2012, 7, false, {true, true, false, false, true, true, true, true, true, true, false}},
        {1999,
         8,
         false,
         {false, false, false, true, false, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        // Each row pairs the current-year flag with the next-year flag, so a year just before a
        // boundary shows off then on.
        const RegimeFlags flags = RegimeFlagsFor(c.year, c.end_month, c.large);
        EXPECT_EQ(flags, c.expected) << c.year << "/" << c.end_month << "\n got      "
                                     << Describe(flags) << "\n expected " << Describe(c.expected);
    }
}

}  // namespace
}  // namespace quillfen

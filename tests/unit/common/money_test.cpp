/*
 * Checks the fixed-point Money type, whose raw integer counts ten-thousandths of a dollar. It
 * covers parsing of accepted and refused text, fixed and plain string output, the rounding
 * helpers, conversion from long double, and products and quotients. It also checks that
 * MoneyOverflow is thrown whenever a result would leave the int64 range. The last test checks
 * AmountOutOfRange, which gives a message for amounts beyond the entry bound and an empty string
 * otherwise. Most tests are tables of inputs and exact raw results, so each row is a worked
 * example of the rounding rule it names.
 */
#include "common/money.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "common/money_limit.h"

namespace quillfen {
namespace {

TEST(MoneyTest, ParseAcceptsPlainGroupedAndDollarForms) {
    struct Case {
        const char* text;
        std::optional<int64_t> raw;
    };
    // Parse allows a leading sign before an optional dollar sign, commas, surrounding spaces and a
    // trailing point. It refuses parentheses, a sign after the dollar sign, a second point, stray
    // letters, more than four decimals and anything above INT64_MAX raw.
    const Case cases[] = {
        {"1234.5", 12'345'000},
        {"-1,234.56", -12'345'600},
        {"$12", 120'000},
        {"-$12.3456", -123'456},
        {"+3", 30'000},
        {" 7 ", 70'000},
        {"0.0001", 1},
        {"1.", 10'000},
        {"922337203685477.5807", INT64_MAX},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {".", std::nullopt},
        {"(12.00)", std::nullopt},
        {"1.23456", std::nullopt},  // more than 4 decimals
        {"12a", std::nullopt},
        {"1.2.3", std::nullopt},
        {"$-5", std::nullopt},
        {"922337203685477.5808", std::nullopt},  // one ten-thousandth too many
        {"922337203685479", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Money> parsed = Money::Parse(c.text);
        // Rows with no raw value must be refused; every other row must parse and match its raw
        // value exactly.
        if (!c.raw) {
            EXPECT_FALSE(parsed.has_value()) << c.text;
        } else {
            ASSERT_TRUE(parsed.has_value()) << c.text;
            EXPECT_EQ(parsed->Raw(), *c.raw) << c.text;
        }
    }
}

TEST(MoneyTest, FixedAndPlainStrings) {
    struct Case {
        int64_t raw;
        int decimals;
        const char* fixed;
    };
    // ToFixedString rounds half to even at the requested number of decimals. Raw 1,250 at two
    // decimals is 0.125 and gives 0.12. Raw 15,000 at zero decimals is 1.5 and gives 2, and 25,000
    // is 2.5 and also gives 2. -25,001 is just past the tie, so it goes to -3. A result that
    // rounds to zero drops its sign, as -50 shows.
    const Case cases[] = {
        {12'345'000, 2, "1234.50"},
        {-12'345'600, 2, "-1234.56"},
        {1'250, 2, "0.12"},
        {1'350, 2, "0.14"},
        {-1'250, 2, "-0.12"},
        {-50, 2, "0.00"},
        {5, 3, "0.000"},
        {15, 3, "0.002"},
        {15'000, 0, "2"},
        {25'000, 0, "2"},
        {-25'001, 0, "-3"},
        {12'345, 4, "1.2345"},
        {INT64_MIN, 2, "-922337203685477.58"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Money::FromRaw(c.raw).ToFixedString(c.decimals), c.fixed) << c.raw;
    }

    struct Plain {
        int64_t raw;
        const char* text;
    };
    // ToPlainString keeps only the digits it needs, dropping trailing zeros, and drops the point
    // for whole amounts.
    const Plain plains[] = {{12'345'000, "1234.5"}, {-5'000, "-0.5"}, {120'000, "12"},
                            {1, "0.0001"},          {0, "0"},         {-10'000, "-1"}};
    for (const Plain& p : plains) EXPECT_EQ(Money::FromRaw(p.raw).ToPlainString(), p.text);
}

TEST(MoneyTest, RoundToCentsSendsHalvesToTheEvenCent) {
    struct Case {
        const char* value;
        const char* cents;
    };
    // RoundToCents leaves a value that is already at a whole cent unchanged, such as 2.5.
    // 1234.9950 is a tie between 99 and 100 cents and goes to the even 1235.
    const Case cases[] = {
        {"0.125", "0.12"},     {"0.135", "0.14"},    {"-0.125", "-0.12"}, {"-0.135", "-0.14"},
        {"0.1251", "0.13"},    {"-0.1251", "-0.13"}, {"0.1249", "0.12"},  {"0.005", "0"},
        {"0.015", "0.02"},     {"-0.005", "0"},      {"2.5", "2.5"},      {"1234.9850", "1234.98"},
        {"1234.9950", "1235"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundToCents(*Money::Parse(c.value)), *Money::Parse(c.cents)) << c.value;
    }
}

TEST(MoneyTest, RoundHalfEvenAndTwoDecimals) {
    struct Case {
        int64_t value, step, expected;
    };
    // RoundHalfEven rounds a raw value to a multiple of step, with ties going to the even
    // multiple. 25 by 10 is halfway between 20 and 30 and gives 20; 35 gives 40.
    const Case cases[] = {{25, 10, 20},    {35, 10, 40},   {-25, 10, -20}, {-35, 10, -40},
                          {26, 10, 30},    {-26, 10, -30}, {24, 10, 20},   {0, 100, 0},
                          {150, 100, 200}, {250, 100, 200}};
    for (const Case& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.value, c.step), c.expected) << c.value << " by " << c.step;
    }
    // Halves that binary floating point holds exactly.
    EXPECT_EQ(RoundTo2Decimals(0.125L), 0.12L);
    EXPECT_EQ(RoundTo2Decimals(0.375L), 0.38L);
    EXPECT_EQ(RoundTo2Decimals(-0.125L), -0.12L);
}

TEST(MoneyTest, FromDoubleSendsHalvesToEvenAtTheFourthDecimal) {
    // k/32 dollars are exact in binary and fall on a half ten-thousandth.
    struct Case {
        long double dollars;
        int64_t raw;
    };
    // 1/32 dollar is 0.03125, which is raw 312.5 and goes to the even 312. 3/32 is raw 937.5 and
    // goes to 938. 0.03126 is past the tie and gives 313.
    const Case cases[] = {
        {1.0L / 32, 312},   {3.0L / 32, 938},   {5.0L / 32, 1'562}, {7.0L / 32, 2'188},
        {-1.0L / 32, -312}, {-3.0L / 32, -938}, {0.03126L, 313},    {1234.5L, 12'345'000},
    };
    for (const Case& c : cases) EXPECT_EQ(Money::FromDouble(c.dollars).Raw(), c.raw);
}

TEST(MoneyTest, ProductsAndQuotientsKeepExactTies) {
    struct Case {
        int64_t raw;
        long double factor;
        int64_t product;
    };
    // 0.0031 x 0.5 = 0.00155 is a tie and goes to the even 0.0016.
    const Case products[] = {{31, 0.5L, 16},
                             {43, 0.5L, 22},
                             {49, 0.5L, 24},
                             {5, 1.5L, 8},
                             {62, 0.25L, 16},
                             {-31, 0.5L, -16},
                             {12'345'000, 0.25L, 3'086'250}};
    for (const Case& c : products) {
        EXPECT_EQ((Money::FromRaw(c.raw) * c.factor).Raw(), c.product) << c.raw;
    }
    // Integer division also rounds ties to even: raw 43 over 2 is 21.5 and gives 22, 225 over 2 is
    // 112.5 and gives 112, and 155 over 10 is 15.5 and gives 16.
    EXPECT_EQ((Money::FromRaw(43) / 2).Raw(), 22);
    EXPECT_EQ((Money::FromRaw(225) / 2).Raw(), 112);
    EXPECT_EQ((Money::FromRaw(155) / 10).Raw(), 16);
    // 36,500 dollars over 365 is exactly 100 dollars, raw 1,000,000, so no rounding takes place.
    EXPECT_EQ((Money::FromDollars(36'500) / 365).Raw(), 1'000'000);
}

// Arithmetic whose result Money cannot hold refuses instead of wrapping round to a
// figure of the wrong sign; the same arithmetic one step inside the range still works.
TEST(MoneyTest, ResultsBeyondTheRangeRefuse) {
    const Money largest = Money::FromRaw(INT64_MAX);
    const Money smallest = Money::FromRaw(INT64_MIN);
    const Money tenth = Money::FromRaw(1);
    struct Case {
        const char* what;
        std::function<Money()> beyond;
        std::function<Money()> within;
    };
    // Negating the smallest must throw, because INT64_MIN has no positive counterpart in int64.
    // FromDouble refuses NaN and also 1e15 dollars, which is above the largest Money of about
    // 9.22e14 dollars.
    const Case cases[] = {
        {"sum", [&] { return largest + tenth; }, [&] { return (largest - tenth) + tenth; }},
        {"adding in place",
         [&] {
             Money m = largest;
             return m += tenth;
         },
         [&] {
             Money m = largest - tenth;
             return m += tenth;
         }},
        {"difference", [&] { return smallest - tenth; },
         [&] { return (smallest + tenth) - tenth; }},
        {"taking away in place",
         [&] {
             Money m = smallest;
             return m -= tenth;
         },
         [&] {
             Money m = smallest + tenth;
             return m -= tenth;
         }},
        {"negating the smallest", [&] { return -smallest; }, [&] { return -(smallest + tenth); }},
        {"product with a rate", [&] { return largest * 1.5L; }, [&] { return largest * 0.5L; }},
        {"quotient", [&] { return largest / 0.5L; }, [&] { return largest / 2.0L; }},
        {"dollars from long double", [] { return Money::FromDouble(1e15L); },
         [] { return Money::FromDouble(9e14L); }},
        {"not a number",
         [] { return Money::FromDouble(std::numeric_limits<long double>::quiet_NaN()); },
         [] { return Money::FromDouble(0); }},
        {"whole dollars", [] { return Money::FromDollars(INT64_MAX / 10000 + 1); },
         [] { return Money::FromDollars(INT64_MAX / 10000); }},
        {"cents", [] { return Money::FromCents(INT64_MAX / 100 + 1); },
         [] { return Money::FromCents(INT64_MAX / 100); }},
        // 922,337,203,685,477.5807 rounds up to a whole dollar Money cannot hold.
        {"rounding up past the largest",
         [&] { return Money::FromRaw(RoundHalfEven(largest.Raw(), 10000)); },
         [&] { return Money::FromRaw(RoundHalfEven(largest.Raw(), 100)); }},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE labels any failure with the row's name, since the lambdas carry no text of
        // their own.
        SCOPED_TRACE(c.what);
        EXPECT_THROW(c.beyond(), MoneyOverflow);
        EXPECT_NO_THROW(c.within());
    }
}

TEST(MoneyTest, EnteredAmountsStopShortOfATrillion) {
    struct Case {
        const char* amount;
        const char* refusal;
    };
    // The entry bound is 999,999,999,999.99 in either direction, and a single ten-thousandth
    // beyond it is refused. The message names the field, and for the lower bound the minus sign
    // goes before the dollar sign.
    const Case cases[] = {
        {"999999999999.99", ""},
        {"-999999999999.99", ""},
        {"1000000000000", "Purchase Price cannot be more than $999,999,999,999.99."},
        {"999999999999.9901", "Purchase Price cannot be more than $999,999,999,999.99."},
        {"922337203685477.5807", "Purchase Price cannot be more than $999,999,999,999.99."},
        {"-1000000000000", "Purchase Price cannot be less than -$999,999,999,999.99."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AmountOutOfRange("Purchase Price", *Money::Parse(c.amount)), c.refusal)
            << c.amount;
    }
}

}  // namespace
}  // namespace quillfen

/*
 * Checks the display formatters: the money and percent patterns chosen by the symbol preference
 * and by a field's numeric tag, how FormatMoney, FormatPercent and FormatNumber render values
 * through those patterns, and how dates and month names are shown. Each table row gives one value
 * and pattern to a formatter and compares the exact string. The rows therefore pin down rounding
 * of ties to the even cent, digit grouping, where the sign goes and the blank-zero third section.
 */
#include "common/display_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace quillfen {
namespace {

// Dereferences the parse result without a check, so every literal passed here must be text that
// Money::Parse accepts.
Money M(const char* text) {
    return *Money::Parse(text);
}

TEST(DisplayFormatTest, PatternsForThePreferenceAndTheFieldTags) {
    EXPECT_EQ(MoneyFormatPattern(false), "#,0.00;-#,0.00");
    EXPECT_EQ(MoneyFormatPattern(true), "$#,0.00;-$#,0.00");
    // BlankZeroPattern adds a third section holding only '#'. The FormatMoney cases below show
    // that this section renders a value that rounds to zero as an empty string.
    EXPECT_EQ(BlankZeroPattern(MoneyFormatPattern(false)), "#,0.00;-#,0.00;#");
    EXPECT_EQ(BlankZeroPattern(MoneyFormatPattern(true)), "$#,0.00;-$#,0.00;#");

    struct Case {
        int tag;
        bool symbol;
        const char* pattern;
    };
    // Tag 0 gives the plain money pattern and tags 1 and 2 the blank-zero one. Tag 3 gives a
    // percent pattern that is the same whichever symbol flag is passed.
    const Case cases[] = {
        {0, false, "#,0.00;-#,0.00"},   {0, true, "$#,0.00;-$#,0.00"},
        {1, false, "#,0.00;-#,0.00;#"}, {1, true, "$#,0.00;-$#,0.00;#"},
        {2, false, "#,0.00;-#,0.00;#"}, {2, true, "$#,0.00;-$#,0.00;#"},
        {3, false, "0.00%;-0.00%"},     {3, true, "0.00%;-0.00%"},
    };
    for (const Case& c : cases) {
        const auto tag = FieldFormatTagOf(c.tag);
        ASSERT_TRUE(tag.has_value()) << c.tag;
        EXPECT_EQ(PatternForTag(*tag, c.symbol), c.pattern) << c.tag << " " << c.symbol;
    }
    // Integers outside 0 to 3 yield no tag, so PatternForTag is never reached for them.
    for (int other : {-1, 4, 99}) EXPECT_FALSE(FieldFormatTagOf(other).has_value()) << other;
}

TEST(DisplayFormatTest, FormatMoney) {
    const std::string plain = MoneyFormatPattern(false);
    const std::string symbol = MoneyFormatPattern(true);
    const std::string plain_blank = BlankZeroPattern(plain);
    const std::string symbol_blank = BlankZeroPattern(symbol);
    struct Case {
        const char* value;
        std::string pattern;
        const char* shown;
    };
    // Rounding is half to even at the cent: 0.015 goes up to 0.02 but 0.025 goes down to 0.02.
    // 999.995 ties up to 1,000.00, which adds a digit group. The zero check uses the rounded
    // value, so -0.004 loses its minus sign and -0.005 blanks under a third section.
    const Case cases[] = {
        {"1234567.891", plain, "1,234,567.89"},
        {"-1234.5", plain, "-1,234.50"},
        {"0", plain, "0.00"},
        {"0.5", plain, "0.50"},
        {"100", plain, "100.00"},
        {"1000", plain, "1,000.00"},
        {"100000", plain, "100,000.00"},
        {"-999999999", plain, "-999,999,999.00"},
        {"999.995", plain, "1,000.00"},  // a tie carried into a new group
        {"0.005", plain, "0.00"},
        {"0.015", plain, "0.02"},
        {"0.025", plain, "0.02"},
        {"-0.125", plain, "-0.12"},
        {"-0.135", plain, "-0.14"},
        {"0.0051", plain, "0.01"},
        {"-0.004", plain, "0.00"},  // rounds to zero: no minus sign
        {"0", plain_blank, ""},
        {"0.004", plain_blank, ""},
        {"-0.005", plain_blank, ""},
        {"0.01", plain_blank, "0.01"},
        {"-7", plain_blank, "-7.00"},
        {"1234.5", symbol, "$1,234.50"},
        {"-1234.5", symbol, "-$1,234.50"},
        {"0", symbol, "$0.00"},
        {"0", symbol_blank, ""},
        {"-5", symbol_blank, "-$5.00"},
        {"1234.5", "#0.00", "1234.50"},
        {"-1234.567", "#0.00", "-1234.57"},
        {"0", "#0.00", "0.00"},
        {"0.125", "#0.00", "0.12"},
        {"-12", "$#,0.00", "-$12.00"},  // one section: the minus goes in front
        {"0", "#,0.00;-#,0.00;Nil", "Nil"},
        {"0.001", "#0.0;-#0.0;0.00", "0.00"},
        {"-0.001", "#0.0;;#", ""},
        {"-2", "#0.0;;#", "-2.0"},  // an empty negative section falls back to the positive
    };
    // The message names the value and the pattern, so a failing row can be found in the table.
    for (const Case& c : cases) {
        EXPECT_EQ(FormatMoney(M(c.value), c.pattern), c.shown) << c.value << " as " << c.pattern;
    }
    // The two ends of the raw range must still format in full; the smallest value keeps its minus
    // sign and rounds its last four raw digits to .58.
    EXPECT_EQ(FormatMoney(Money::FromRaw(INT64_MIN), plain), "-922,337,203,685,477.58");
    EXPECT_EQ(FormatMoney(Money::FromRaw(INT64_MAX), "#0.00"), "922337203685477.58");
}

TEST(DisplayFormatTest, FormatPercentTakesThePercentage) {
    struct Case {
        double percent;
        const char* shown;
    };
    // FormatPercent takes the percentage itself, not a fraction: 12.5 shows as 12.50%. Rows such
    // as 12.345 giving 12.34 and 12.355 giving 12.36 expect decimal ties to go to the even digit.
    // Negative zero and -0.001 print with no minus sign, and 99.999 carries up to 100.00%.
    const Case cases[] = {
        {12.5, "12.50%"},      {-3.25, "-3.25%"},    {0.0, "0.00%"},       {-0.0, "0.00%"},
        {100.0, "100.00%"},    {1234.5, "1234.50%"}, {0.125, "0.12%"},     {0.135, "0.14%"},
        {12.345, "12.34%"},    {12.355, "12.36%"},   {-12.345, "-12.34%"}, {33.333333, "33.33%"},
        {66.666666, "66.67%"}, {-0.001, "0.00%"},    {99.999, "100.00%"},  {1e-20, "0.00%"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatPercent(c.percent), c.shown) << c.percent;
    EXPECT_EQ(FormatNumber(7.5, "#0.00%"), "7.50%");
    EXPECT_EQ(FormatNumber(1234567.5, "#,0.00"), "1,234,567.50");
    // 1e17 is beyond the dollar range Money holds in money_test, yet FormatNumber is still
    // expected to print every integer digit.
    EXPECT_EQ(FormatNumber(1e17, "#0.00"), "100000000000000000.00");
}

TEST(DisplayFormatTest, DatesAndMonthNames) {
    EXPECT_EQ(FormatDisplayDate(Date::FromYMD(2024, 3, 5)), "05/03/2024");
    EXPECT_EQ(FormatDisplayDate(Date::FromYMDHMS(2023, 12, 31, 17, 30, 0)), "31/12/2023");
    EXPECT_EQ(FormatDisplayDate(Date::NotEntered()), "");
    // A default-constructed Date is expected to display blank, the same as Date::NotEntered().
    EXPECT_EQ(FormatDisplayDate(Date()), "");

    const char* names[] = {"January", "February", "March",     "April",   "May",      "June",
                           "July",    "August",   "September", "October", "November", "December"};
    for (int month = 1; month <= 12; ++month) EXPECT_EQ(MonthName(month), names[month - 1]);
    // Months outside 1 to 12 give an empty name instead of failing.
    EXPECT_EQ(MonthName(0), "");
    EXPECT_EQ(MonthName(13), "");
}

}  // namespace
}  // namespace quillfen

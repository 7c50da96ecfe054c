/*
 * Checks the text helpers that reports use to build SQL and printed figures. They strip text down
 * to letters, digits and single blanks, quote and replace text, and write dates and money in their
 * SQL and display forms.
 */
#include <gtest/gtest.h>

#include "reports/report_text.h"

namespace quillfen::reports {
namespace {

// Each run of anything other than an ASCII letter or digit becomes one blank, with none kept at
// either end. Quotes, punctuation, control characters and the two bytes above ASCII all count as
// separators.
TEST(ReportText, SqlSafeTextKeepsLettersAndDigitsWithSingleBlanks) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"O'Brien & Sons Pty. Ltd.", "O Brien Sons Pty Ltd"},
        {"  a   b  ", "a b"},
        {"a\t\n\rb", "a b"},
        {"@DATASQL@", "DATASQL"},
        {"'; DROP TABLE tblAsset; --", "DROP TABLE tblAsset"},
        {"Caf\xc3\xa9 1", "Caf 1"},
        {"", ""},
    };
    // Streaming the input names the failing case, since the cases have no names of their own.
    for (const auto& c : cases) EXPECT_EQ(SqlSafeText(c.in), c.out) << c.in;
}

TEST(ReportText, QuotedSqlDoublesQuotesAndDropsNul) {
    EXPECT_EQ(QuotedSql("O'Brien"), "'O''Brien'");
    EXPECT_EQ(QuotedSql(""), "''");
    // The explicit length keeps the embedded NUL in the view, so the test can show that it is
    // dropped and not kept inside the quotes.
    EXPECT_EQ(QuotedSql(std::string_view("a\0b", 3)), "'ab'");
}

TEST(ReportText, ReplaceAllNeverRescansItsReplacement) {
    // The replacement contains the pattern itself, so each original match must be replaced once
    // and the inserted text must be skipped over.
    EXPECT_EQ(ReplaceAll("x @A@ y @A@", "@A@", "@A@@A@"), "x @A@@A@ y @A@@A@");
    // Three matches, each doubled, give six letters.
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    // An empty pattern matches nothing and leaves the text as it was.
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
}

TEST(ReportText, NumbersDatesAndDollars) {
    EXPECT_TRUE(IsAllDigits("00012"));
    EXPECT_FALSE(IsAllDigits(""));
    EXPECT_FALSE(IsAllDigits("A-1"));
    EXPECT_EQ(SqlDate(Date::FromYMD(2024, 6, 30)), "45473");
    EXPECT_EQ(SqlDate(Date::NotEntered()), "-700000");
    EXPECT_EQ(SqlMoney(Money::FromCents(123450)), "1234.5");
    EXPECT_EQ(DisplayDate(Date::FromYMD(2024, 6, 30)), "30/06/2024");
    EXPECT_EQ(DisplayMonth(Date::FromYMD(2024, 6, 30)), "06/2024");
    // DollarText shows whole dollars with separators, so 1,234.50 prints without its cents.
    EXPECT_EQ(DollarText(Money::FromCents(123450)), "1,234");
    EXPECT_EQ(DollarText(Money::FromDollars(-40)), "(40)");
    // Zero prints as a single blank, not as an empty string.
    EXPECT_EQ(DollarText(Money()), " ");
}

}  // namespace
}  // namespace quillfen::reports

/*
 * Tests three things: how a report cell's sql::Value becomes printed text under a FieldFormat, how
 * a layout condition tests a cell against a text operand, and how ColumnTotal adds up a column.
 * The same format reads each Value alternative in its own way. Under Money, for instance, an int64
 * is taken as ten-thousandths and a double as dollars. The total tests rely on money being summed
 * exactly, so a long run of small amounts adds up with no drift.
 */
#include <gtest/gtest.h>

#include "reports/report_value_text.h"

namespace quillfen::reports {
namespace {

using sql::Value;

TEST(ReportValueText, FormatsEachKindOfValue) {
    struct Case {
        Value value;
        FieldFormat format;
        const char* text;
    } cases[] = {
        {Money::FromCents(123456789), FieldFormat::Money, "1,234,567.89"},
        {Money::FromCents(-300), FieldFormat::Money, "-3.00"},
        {Money(), FieldFormat::Money, "0.00"},
        {Money(), FieldFormat::MoneyBlankZero, ""},
        {Money::FromRaw(-49), FieldFormat::Money, "0.00"},  // rounds to zero: never "-0.00"
        {Money::FromRaw(125), FieldFormat::Money, "0.01"},   // half to even
        {Money::FromRaw(135), FieldFormat::Money, "0.01"},
        {Money::FromRaw(150), FieldFormat::MoneyBlankZero, "0.02"},
        {int64_t{25000000}, FieldFormat::Money, "2,500.00"},  // a computed column: ten-thousandths
        {1234.5, FieldFormat::Money, "1,234.50"},              // a real: dollars
        {Value{sql::Null{}}, FieldFormat::Money, ""},
        {Date::FromYMD(2024, 6, 30), FieldFormat::Date, "30/06/2024"},
        {Date::NotEntered(), FieldFormat::Date, ""},
        {-700000.0, FieldFormat::Date, ""},
        {int64_t{45473}, FieldFormat::Date, "30/06/2024"},
        {12.5, FieldFormat::Percent, "12.50%"},
        {-7.125, FieldFormat::Percent, "-7.12%"},
        {int64_t{100}, FieldFormat::Percent, "100.00%"},
        {int64_t{-42}, FieldFormat::Integer, "-42"},
        {2.5, FieldFormat::Integer, "2"},
        {1234.567, FieldFormat::Number, "1234.57"},
        {Money::FromCents(-123456), FieldFormat::Number, "-1234.56"},
        {true, FieldFormat::YesNo, "Yes"},
        {int64_t{0}, FieldFormat::YesNo, "No"},
        {std::string("O'Brien & Co"), FieldFormat::Text, "O'Brien & Co"},
        {Money::FromCents(100050), FieldFormat::Text, "1,000.50"},
        {Date::FromYMD(2001, 1, 2), FieldFormat::Text, "02/01/2001"},
        {int64_t{7}, FieldFormat::Text, "7"},
        {std::string("n/a"), FieldFormat::Money, "n/a"},
    };
    // The cases carry no names, so the message gives the format and the index of the Value
    // alternative to find the failing one.
    for (const auto& c : cases)
        EXPECT_EQ(FormatReportValue(c.value, c.format), c.text)
            << "format " << static_cast<int>(c.format) << " index " << c.value.index();
}

// When both sides read as numbers they are compared as numbers, so "0" equals "0.0" and 10 > 9.
// Otherwise they are compared as case-sensitive text. Money 1.50 meets ">= 1.5" and 1.49 does not,
// and true equals "1". Null equals only the empty operand, and an empty string is not unequal to
// an empty operand.
TEST(ReportValueText, ConditionsCompareAsNumbersWhenBothAreNumbers) {
    struct Case {
        Value value;
        const char* op;
        const char* operand;
        bool holds;
    } cases[] = {
        {int64_t{0}, "=", "0", true},
        {std::string("0"), "=", "0.0", true},  // numeric text compares as a number
        {int64_t{4}, "<>", "0", true},
        {int64_t{10}, ">", "9", true},     // as numbers, not as text ("10" < "9")
        {std::string("10"), "<", "9", false},
        {std::string("abc"), "<", "abd", true},
        {std::string("Computers"), "=", "computers", false},  // text is case-sensitive
        {Money::FromCents(150), ">=", "1.5", true},
        {Money::FromCents(149), ">=", "1.5", false},
        {true, "=", "1", true},
        {Value{sql::Null{}}, "=", "", true},
        {Value{sql::Null{}}, "=", "0", false},
        {Date::FromYMD(2024, 6, 30), "<=", "45473", true},
        {std::string(""), "<>", "", false},
    };
    for (const auto& c : cases) {
        LayoutCondition condition{"F", c.op, c.operand};
        EXPECT_EQ(ConditionHolds(condition, c.value), c.holds) << c.op << " " << c.operand << " index "
                                                               << c.value.index();
    }
}

TEST(ReportValueText, TotalsAreExactForMoney) {
    // A real sum of 0.1 ten thousand times would drift; money stays exact.
    ColumnTotal money(FieldFormat::Money);
    // Ten thousand adds of ten cents must come to exactly 1,000.00.
    for (int i = 0; i < 10000; ++i) money.Add(Money::FromCents(10));
    // Null and non-numeric text leave the total unchanged.
    money.Add(Value{sql::Null{}});
    money.Add(std::string("text adds nothing"));
    EXPECT_EQ(money.Text(), "1,000.00");
    // A Money column's Sum keeps the Money alternative, so the exact value can be compared
    // directly.
    EXPECT_EQ(std::get<Money>(money.Sum()), Money::FromDollars(1000));

    ColumnTotal computed(FieldFormat::MoneyBlankZero);
    // Two computed columns in ten-thousandths cancel to zero, and MoneyBlankZero prints that zero
    // as empty.
    computed.Add(int64_t{12345});
    computed.Add(int64_t{-12345});
    EXPECT_EQ(computed.Text(), "");

    ColumnTotal count(FieldFormat::Integer);
    count.Add(int64_t{3});
    count.Add(int64_t{4});
    EXPECT_EQ(count.Text(), "7");

    ColumnTotal rate(FieldFormat::Number);
    rate.Add(0.125);
    rate.Add(int64_t{1});
    // 0.125 + 1 = 1.125, which Number shows as 1.12, the same way -7.125 shows as -7.12.
    EXPECT_EQ(rate.Text(), "1.12");
}

}  // namespace
}  // namespace quillfen::reports

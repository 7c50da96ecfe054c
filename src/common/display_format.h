#pragma once
// How amounts, percentages, dates and months are shown in windows and reports.
//
// A pattern has up to three sections separated by ';': positive, negative and zero.
// In a section '0' is a digit that is always shown, '#' a digit shown only when
// significant, ',' asks for thousands grouping and '.' places the decimal point; any
// other character is shown as written ("$", "-", "%"). The value is rounded to the
// section's decimals with halves to even. A value that rounds to zero uses the zero
// section when there is one (";#" shows a blank), else the positive section, so no
// "-0.00" is ever shown. A negative value without a negative section shows a '-'
// before the positive section. An empty section falls back to the positive one.

#include <optional>
#include <string>
#include <string_view>

#include "common/date.h"
#include "common/money.h"

namespace quillfen {

inline constexpr std::string_view kMoneyPattern = "#,0.00;-#,0.00";
inline constexpr std::string_view kCurrencyPattern = "$#,0.00;-$#,0.00";
inline constexpr std::string_view kPercentPattern = "0.00%;-0.00%";
// Two decimals without grouping, as amounts are written into statements and files.
inline constexpr std::string_view kPlainTwoDecimalsPattern = "#0.00";

// How a field is shown, by the tag it carries.
enum class FieldFormatTag {
    Money = 0,
    MoneyBlankZero = 1,
    MoneyBlankZeroEdit = 2,  // edit controls; shown like MoneyBlankZero
    Percentage = 3,
};

// The tag for a field's number; nullopt for fields that keep their own format.
std::optional<FieldFormatTag> FieldFormatTagOf(int tag);
std::string PatternForTag(FieldFormatTag tag, bool currency_symbol);

// The money pattern with or without the "$" (the "show currency symbols" preference).
std::string MoneyFormatPattern(bool currency_symbol);
// The same pattern showing zero as blank.
std::string BlankZeroPattern(const std::string& pattern);

std::string FormatMoney(Money value, std::string_view pattern);
// A floating value (a rate, a percentage) through a pattern. The value is first
// written with 15 significant digits, so 12.345 counts as an exact half.
std::string FormatNumber(double value, std::string_view pattern);
// `percent` is the percentage itself as the program stores it: 12.5 shows "12.50%".
std::string FormatPercent(double percent);

// "dd/mm/yyyy"; empty for a date that was not entered.
std::string FormatDisplayDate(Date date);
// "January".."December"; empty outside 1..12.
std::string MonthName(int month);

}  // namespace quillfen

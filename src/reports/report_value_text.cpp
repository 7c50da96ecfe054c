/*
 * Turns report values into display text and numbers according to a layout field's format.
 * FormatReportValue coerces each stored kind into the form the format needs and falls back to
 * PlainText when it cannot. ReportValueNumber and ParseNumber give the numeric view that
 * ConditionHolds compares on, with a text comparison as the fallback. ColumnTotal keeps money,
 * integers and reals in separate fields and picks the result kind only when Sum is called.
 */
#include "reports/report_value_text.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <type_traits>

#include "common/display_format.h"

namespace quillfen::reports {
namespace {

bool IsMoneyFormat(FieldFormat format) {
    return format == FieldFormat::Money || format == FieldFormat::MoneyBlankZero;
}

// Integers are read as raw ten-thousandths and reals as dollars; text goes to Money::Parse.
std::optional<Money> AsMoney(const sql::Value& value) {
    if (const auto* m = std::get_if<Money>(&value)) return *m;
    if (const auto* i = std::get_if<int64_t>(&value)) return Money::FromRaw(*i);
    if (const auto* d = std::get_if<double>(&value)) return Money::FromDouble(*d);
    if (const auto* s = std::get_if<std::string>(&value)) return Money::Parse(*s);
    return std::nullopt;
}

std::optional<Date> AsDate(const sql::Value& value) {
    if (const auto* d = std::get_if<Date>(&value)) return *d;
    if (const auto* i = std::get_if<int64_t>(&value)) return Date::FromSerial(static_cast<double>(*i));
    if (const auto* r = std::get_if<double>(&value)) return Date::FromSerial(*r);
    return std::nullopt;
}

std::optional<double> ParseNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    // std::from_chars rejects a leading '+', so it is removed here. Only spaces are trimmed, and
    // any trailing characters, as in "12abc", make the whole text not a number.
    if (text.front() == '+') text.remove_prefix(1);
    double number = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

// A value as plain text: what a "text" column shows.
std::string PlainText(const sql::Value& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            // NULL and blobs show as nothing, and the last branch shows Yes or No.
            if constexpr (std::is_same_v<T, sql::Null> || std::is_same_v<T, sql::Blob>) return {};
            else if constexpr (std::is_same_v<T, int64_t>) return std::to_string(v);
            else if constexpr (std::is_same_v<T, double>) return fmt::format("{}", v);
            else if constexpr (std::is_same_v<T, std::string>) return v;
            else if constexpr (std::is_same_v<T, Money>) return FormatMoney(v, kMoneyPattern);
            else if constexpr (std::is_same_v<T, Date>) return FormatDisplayDate(v);
            else return v ? "Yes" : "No";
        },
        value);
}

}  // namespace

std::optional<double> ReportValueNumber(const sql::Value& value) {
    if (const auto* i = std::get_if<int64_t>(&value)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&value)) return *d;
    if (const auto* m = std::get_if<Money>(&value)) return m->ToDouble();
    if (const auto* d = std::get_if<Date>(&value)) return d->Serial();
    if (const auto* b = std::get_if<bool>(&value)) return *b ? 1.0 : 0.0;
    if (const auto* s = std::get_if<std::string>(&value)) return ParseNumber(*s);
    return std::nullopt;
}

std::string FormatReportValue(const sql::Value& value, FieldFormat format) {
    // A NULL is blank in every format, before the format is even looked at.
    if (std::holds_alternative<sql::Null>(value)) return {};
    switch (format) {
        case FieldFormat::Text:
            return PlainText(value);
        case FieldFormat::Money:
        case FieldFormat::MoneyBlankZero: {
            auto money = AsMoney(value);
            // Text that Money::Parse cannot read is shown as it is rather than dropped.
            if (!money) return PlainText(value);
            return FormatMoney(*money, format == FieldFormat::Money
                                           ? std::string(kMoneyPattern)
                                           : BlankZeroPattern(std::string(kMoneyPattern)));
        }
        case FieldFormat::Date: {
            auto date = AsDate(value);
            return date ? FormatDisplayDate(*date) : PlainText(value);
        }
        case FieldFormat::Percent: {
            auto number = ReportValueNumber(value);
            return number ? FormatPercent(*number) : PlainText(value);
        }
        case FieldFormat::Integer: {
            if (const auto* i = std::get_if<int64_t>(&value)) return std::to_string(*i);
            auto number = ReportValueNumber(value);
            // Text is shown as typed even when it reads as a number, so "007" stays "007" rather
            // than becoming "7".
            if (!number || std::holds_alternative<std::string>(value)) return PlainText(value);
            return FormatNumber(*number, "0");
        }
        case FieldFormat::Number: {
            auto number = ReportValueNumber(value);
            if (!number || std::holds_alternative<std::string>(value)) return PlainText(value);
            // Money goes through FormatMoney so that its exact value is used rather than the
            // double.
            if (const auto* m = std::get_if<Money>(&value)) return FormatMoney(*m, kPlainTwoDecimalsPattern);
            return FormatNumber(*number, kPlainTwoDecimalsPattern);
        }
        case FieldFormat::YesNo: {
            auto number = ReportValueNumber(value);
            if (!number) return PlainText(value);
            // The text "0" reads as the number 0 and shows No. Text that is not a number is shown
            // as it is.
            return *number != 0 ? "Yes" : "No";
        }
    }
    // Reached only when format holds a value that no case names.
    return PlainText(value);
}

bool ConditionHolds(const LayoutCondition& condition, const sql::Value& value) {
    int order = 0;
    auto left = ReportValueNumber(value);
    auto right = ParseNumber(condition.value);
    // When both sides are numbers, a stored "10" against the condition "9" compares as 10 > 9,
    // where text order would put "10" first.
    if (left && right) {
        order = *left < *right ? -1 : (*left > *right ? 1 : 0);
    } else {
        std::string text = std::holds_alternative<std::string>(value) ? std::get<std::string>(value)
                                                                       : PlainText(value);
        // The text comparison is byte-wise and case-sensitive.
        int c = text.compare(condition.value);
        order = c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    const std::string& op = condition.op;
    if (op == "=") return order == 0;
    if (op == "<>") return order != 0;
    if (op == "<") return order < 0;
    if (op == "<=") return order <= 0;
    if (op == ">") return order > 0;
    if (op == ">=") return order >= 0;
    // Any operator other than the six listed makes the condition false.
    return false;
}

void ColumnTotal::Add(const sql::Value& value) {
    if (IsMoneyFormat(format_)) {
        // Text is skipped in money totals even though AsMoney could parse it, so typed amounts
        // never enter a sum.
        if (std::holds_alternative<std::string>(value)) return;
        if (auto money = AsMoney(value)) {
            money_ = money_ + *money;
            any_money_ = true;
        }
        return;
    }
    if (const auto* m = std::get_if<Money>(&value)) {
        money_ = money_ + *m;
        any_money_ = true;
    } else if (const auto* i = std::get_if<int64_t>(&value)) {
        integer_ += *i;
    } else if (const auto* d = std::get_if<double>(&value)) {
        real_ += *d;
        any_real_ = true;
    } else if (const auto* b = std::get_if<bool>(&value)) {
        integer_ += *b ? 1 : 0;
    }
}

sql::Value ColumnTotal::Sum() const {
    // Money on its own is returned as money. For example, 1.50 of money plus the integer 2 falls
    // to the next line and gives the double 3.5.
    if (IsMoneyFormat(format_) || (any_money_ && !any_real_ && integer_ == 0)) return money_;
    if (any_real_ || any_money_)
        return static_cast<double>(real_ + integer_ + money_.ToLongDouble());
    // Only integers and yes/no values, if any, were added, so the total stays an exact integer.
    return integer_;
}

}  // namespace quillfen::reports

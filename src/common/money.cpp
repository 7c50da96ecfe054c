#include "common/money.h"

#include <cfenv>
#include <cmath>
#include <cstdlib>

namespace quillfen {

int64_t RoundHalfEven(int64_t value, int64_t step) {
    int64_t quotient = value / step;
    int64_t remainder = value % step;
    // Work with a non-negative remainder so the tie test is the same for both signs.
    if (remainder < 0) {
        remainder += step;
        quotient -= 1;
    }
    const int64_t twice = remainder * 2;
    if (twice > step || (twice == step && (quotient % 2 != 0))) quotient += 1;
    int64_t out = 0;
    if (__builtin_mul_overflow(quotient, step, &out)) throw MoneyOverflow();
    return out;
}

Money RoundToCents(Money value) {
    return Money::FromRaw(RoundHalfEven(value.Raw(), 100));
}

long double RoundTo2Decimals(long double value) {
    // nearbyintl follows the current rounding mode, which we never change from
    // round-to-nearest-even.
    return std::nearbyintl(value * 100.0L) / 100.0L;
}

Money Money::FromRawRounded(long double ten_thousandths) {
    // rintl rounds in the current mode, which we never change from to-nearest-even,
    // and unlike nearbyintl does not save the floating-point state on every call.
    const long double whole = std::rintl(ten_thousandths);
    // 2^63 is exact in long double; a NaN fails both tests.
    constexpr long double kLimit = 9223372036854775808.0L;
    if (!(whole >= -kLimit && whole < kLimit)) throw MoneyOverflow();
    return Money(static_cast<int64_t>(whole));
}

Money Money::FromDouble(long double dollars) {
    return FromRawRounded(dollars * static_cast<long double>(kScale));
}

// Going through dollars (raw / 10000 * factor * 10000) leaves a scaling error that
// can push an exact half either way; 0.0031 x 0.5 must give 0.0016, not 0.0015.
Money Money::operator*(long double factor) const {
    return FromRawRounded(static_cast<long double>(raw_) * factor);
}

Money Money::operator/(long double divisor) const {
    return FromRawRounded(static_cast<long double>(raw_) / divisor);
}

std::optional<Money> Money::Parse(std::string_view text) {
    // Trim blanks.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (!text.empty() && text.front() == '$') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;

    int64_t whole = 0;
    int64_t fraction = 0;
    int fraction_digits = 0;
    bool seen_point = false;
    bool seen_digit = false;
    for (char c : text) {
        if (c == ',' && !seen_point) continue;
        if (c == '.' && !seen_point) {
            seen_point = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        seen_digit = true;
        if (seen_point) {
            if (++fraction_digits > 4) return std::nullopt;
            fraction = fraction * 10 + (c - '0');
        } else {
            if (whole > (INT64_MAX / kScale) / 10) return std::nullopt;
            whole = whole * 10 + (c - '0');
        }
    }
    if (!seen_digit) return std::nullopt;
    for (int i = fraction_digits; i < 4; ++i) fraction *= 10;
    if (whole > (INT64_MAX - fraction) / kScale) return std::nullopt;
    const int64_t raw = whole * kScale + fraction;
    return Money(negative ? -raw : raw);
}

std::string Money::ToFixedString(int decimals) const {
    if (decimals < 0) decimals = 0;
    if (decimals > 4) decimals = 4;
    int64_t step = 1;
    for (int i = decimals; i < 4; ++i) step *= 10;
    const int64_t rounded = RoundHalfEven(raw_, step);
    const bool negative = rounded < 0;
    const uint64_t magnitude =
        negative ? static_cast<uint64_t>(-(rounded + 1)) + 1 : static_cast<uint64_t>(rounded);
    const uint64_t whole = magnitude / kScale;
    uint64_t fraction = (magnitude % kScale) / static_cast<uint64_t>(step);
    std::string out = negative ? "-" : "";
    out += std::to_string(whole);
    if (decimals > 0) {
        std::string digits = std::to_string(fraction);
        out += '.';
        out.append(static_cast<size_t>(decimals) - digits.size(), '0');
        out += digits;
    }
    return out;
}

std::string Money::ToPlainString() const {
    std::string out = ToFixedString(4);
    const auto point = out.find('.');
    if (point == std::string::npos) return out;
    while (!out.empty() && out.back() == '0') out.pop_back();
    if (!out.empty() && out.back() == '.') out.pop_back();
    return out;
}

}  // namespace quillfen

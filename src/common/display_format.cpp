/*
 * Formats money and floating values through sectioned display patterns by turning each value into
 * a decimal digit string with a scale, so rounding and grouping work on exact digits rather than
 * on a double. Format splits the pattern, parses the section matching the sign, rounds with halves
 * to even, and falls back to the zero or positive section when the rounded digits are all zero.
 * Money enters as its raw integer at scale 4; doubles pass through 15 significant digits first.
 */
#include "common/display_format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace quillfen {
namespace {

// A non-negative decimal: the digits of digits x 10^-scale.
struct Decimal {
    std::string digits;
    int scale = 0;
};

bool IsPlaceholder(char c) {
    return c == '0' || c == '#' || c == ',' || c == '.';
}

// One parsed section: literal text around a single run of placeholders, and the digit counts that
// run asks for.
struct Section {
    std::string prefix;
    std::string suffix;
    bool has_number = false;
    bool grouping = false;
    int min_int_digits = 0;
    int min_decimals = 0;
    int max_decimals = 0;
};

Section ParseSection(std::string_view text) {
    Section section;
    // The number spans the first to the last placeholder, and the text outside is prefix and
    // suffix: "$#,0.00" gives prefix "$", grouping, one minimum integer digit and two fixed
    // decimals.
    const auto first = std::find_if(text.begin(), text.end(), IsPlaceholder);
    if (first == text.end()) {
        section.prefix = std::string(text);
        return section;
    }
    const auto last = std::find_if(text.rbegin(), text.rend(), IsPlaceholder).base();
    section.prefix.assign(text.begin(), first);
    section.suffix.assign(last, text.end());
    section.has_number = true;
    bool after_point = false;
    for (auto it = first; it != last; ++it) {
        const char c = *it;
        if (c == '.') {
            after_point = true;
        } else if (c == ',') {
            if (!after_point) section.grouping = true;
        } else if (after_point && c == '0') {
            ++section.min_decimals;
            ++section.max_decimals;
        } else if (after_point && c == '#') {
            ++section.max_decimals;
        } else if (!after_point && c == '0') {
            ++section.min_int_digits;
        } else if (!IsPlaceholder(c)) {
            // A literal between digit placeholders is kept in front of the number.
            section.prefix += c;
        }
    }
    return section;
}

// At most three sections: after two semicolons the rest, further semicolons included, is the last
// section.
std::vector<std::string_view> SplitSections(std::string_view pattern) {
    std::vector<std::string_view> sections;
    size_t start = 0;
    while (sections.size() < 2) {
        const size_t semicolon = pattern.find(';', start);
        if (semicolon == std::string_view::npos) break;
        sections.push_back(pattern.substr(start, semicolon - start));
        start = semicolon + 1;
    }
    sections.push_back(pattern.substr(start));
    return sections;
}

bool AllZero(std::string_view digits) {
    return digits.find_first_not_of('0') == std::string_view::npos;
}

// Rounds to `decimals` places, a half going to the even neighbour.
Decimal RoundDecimal(Decimal value, int decimals) {
    if (value.scale <= decimals) {
        value.digits.append(static_cast<size_t>(decimals - value.scale), '0');
        value.scale = decimals;
        return value;
    }
    const size_t cut = static_cast<size_t>(value.scale - decimals);
    // Left-pads so at least one digit is kept: 0.004 (digits "4", scale 3) to 2 places becomes
    // "04", keeping "0" and dropping "4".
    if (value.digits.size() < cut + 1) value.digits.insert(0, cut + 1 - value.digits.size(), '0');
    std::string kept = value.digits.substr(0, value.digits.size() - cut);
    const std::string dropped = value.digits.substr(kept.size());
    // A tie is exactly 5 followed by zeros: 0.125 to 2 places keeps "12" and stays 0.12 because 2
    // is even, while 0.135 becomes 0.14.
    const bool tie = dropped[0] == '5' && AllZero(std::string_view(dropped).substr(1));
    const bool up = tie ? (kept.back() - '0') % 2 != 0 : dropped[0] >= '5';
    if (up) {
        size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        if (i == 0) {
            kept.insert(kept.begin(), '1');
        } else {
            ++kept[i - 1];
        }
    }
    return Decimal{kept, decimals};
}

std::string Group(const std::string& digits) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes before each digit whose count of remaining digits is a multiple of three:
        // "1234567" gives "1,234,567".
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// `value` is already rounded to the section's max_decimals.
std::string Render(const Section& section, const Decimal& value) {
    if (!section.has_number) return section.prefix;
    const size_t decimals = static_cast<size_t>(value.scale);
    std::string digits = value.digits;
    if (digits.size() < decimals) digits.insert(0, decimals - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - decimals);
    std::string fraction = digits.substr(whole.size());
    const size_t significant = whole.find_first_not_of('0');
    // Leading zeros are stripped and min_int_digits restored: 0.5 shows "0.50" under "#,0.00" but
    // ".5" under "#.##".
    whole = significant == std::string::npos ? "" : whole.substr(significant);
    if (whole.size() < static_cast<size_t>(section.min_int_digits)) {
        whole.insert(0, static_cast<size_t>(section.min_int_digits) - whole.size(), '0');
    }
    while (fraction.size() > static_cast<size_t>(section.min_decimals) && fraction.back() == '0') {
        fraction.pop_back();
    }
    std::string out = section.prefix;
    out += section.grouping ? Group(whole) : whole;
    if (!fraction.empty()) out += '.' + fraction;
    out += section.suffix;
    return out;
}

std::string Format(bool negative, const Decimal& magnitude, std::string_view pattern) {
    const std::vector<std::string_view> texts = SplitSections(pattern);
    const Section positive = ParseSection(texts[0]);
    // An empty section counts as absent, so "#,0.00;" shows a negative value with a '-' before the
    // positive section.
    const bool has_negative = texts.size() > 1 && !texts[1].empty();
    const bool has_zero = texts.size() > 2 && !texts[2].empty();
    const Section chosen = negative && has_negative ? ParseSection(texts[1]) : positive;
    const Decimal rounded = RoundDecimal(magnitude, chosen.max_decimals);
    // -0.004 under kMoneyPattern rounds to all zeros and is rendered by the positive section as
    // "0.00".
    if (AllZero(rounded.digits)) {
        const Section zero = has_zero ? ParseSection(texts[2]) : positive;
        // A zero section of "#" renders a fresh zero to the empty string.
        return Render(zero, RoundDecimal(Decimal{"0", 0}, zero.max_decimals));
    }
    if (negative && !has_negative) {
        // Appended rather than `"-" + text`, which GCC 12 at -O3 warns about wrongly.
        std::string out = "-";
        out += Render(positive, rounded);
        return out;
    }
    return Render(chosen, rounded);
}

}  // namespace

std::optional<FieldFormatTag> FieldFormatTagOf(int tag) {
    switch (tag) {
        case 0:
            return FieldFormatTag::Money;
        case 1:
            return FieldFormatTag::MoneyBlankZero;
        case 2:
            return FieldFormatTag::MoneyBlankZeroEdit;
        case 3:
            return FieldFormatTag::Percentage;
        default:
            return std::nullopt;
    }
}

std::string PatternForTag(FieldFormatTag tag, bool currency_symbol) {
    switch (tag) {
        case FieldFormatTag::Money:
            return MoneyFormatPattern(currency_symbol);
        case FieldFormatTag::MoneyBlankZero:
        case FieldFormatTag::MoneyBlankZeroEdit:
            return BlankZeroPattern(MoneyFormatPattern(currency_symbol));
        case FieldFormatTag::Percentage:
            return std::string(kPercentPattern);
    }
    return MoneyFormatPattern(currency_symbol);
}

std::string MoneyFormatPattern(bool currency_symbol) {
    return std::string(currency_symbol ? kCurrencyPattern : kMoneyPattern);
}

std::string BlankZeroPattern(const std::string& pattern) {
    // On the two-section money patterns this adds a third, zero, section of "#", which shows as
    // blank.
    return pattern + ";#";
}

std::string FormatMoney(Money value, std::string_view pattern) {
    const int64_t raw = value.Raw();
    // Magnitude through unsigned so that the most negative amount has one.
    const uint64_t magnitude =
        raw < 0 ? static_cast<uint64_t>(-(raw + 1)) + 1 : static_cast<uint64_t>(raw);
    // The raw value is read as ten-thousandths: raw 12345 is 1.2345, which kMoneyPattern shows as
    // "1.23".
    return Format(raw < 0, Decimal{std::to_string(magnitude), 4}, pattern);
}

std::string FormatNumber(double value, std::string_view pattern) {
    if (!std::isfinite(value)) return {};
    // d.dddddddddddddde±x: 15 significant digits and a decimal exponent.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    const std::string text = buf;
    const size_t e = text.find('e');
    // The mantissa with its point removed: 12.345 prints as 1.23450000000000e+01, giving digits
    // "123450000000000", exponent 1 and scale 13, exactly 12.345.
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    const int exponent = std::atoi(text.c_str() + e + 1);
    int scale = 14 - exponent;
    // An exponent above 14 is made up with trailing zeros so the scale never goes negative.
    if (scale < 0) {
        digits.append(static_cast<size_t>(-scale), '0');
        scale = 0;
    }
    // Negative zero is formatted as positive.
    return Format(std::signbit(value) && value != 0.0, Decimal{digits, scale}, pattern);
}

std::string FormatPercent(double percent) {
    return FormatNumber(percent, kPercentPattern);
}

std::string FormatDisplayDate(Date date) {
    return date.IsEntered() ? date.ToDisplay() : "";
}

std::string MonthName(int month) {
    static constexpr std::array<std::string_view, 12> kNames = {
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    if (month < 1 || month > 12) return {};
    return std::string(kNames[static_cast<size_t>(month - 1)]);
}

}  // namespace quillfen

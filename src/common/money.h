#pragma once
// Money: an exact amount in ten-thousandths of a dollar.
//
// Sums and differences are exact. Products and quotients with a rate, a life or a
// count of days are worked out in long double and brought back to the nearest
// ten-thousandth with halves going to the even neighbour; rounding to whole cents
// happens only where a rule asks for it (RoundToCents).
//
// A result that does not fit the 64-bit count throws MoneyOverflow rather than wrap
// round to a wrong figure; the operation that started the arithmetic refuses.

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quillfen {

class MoneyOverflow : public std::overflow_error {
  public:
    MoneyOverflow() : std::overflow_error("The amount is too large to be worked out.") {}
};

class Money {
  public:
    static constexpr int64_t kScale = 10000;  // ten-thousandths in a dollar

    constexpr Money() = default;

    static constexpr Money FromRaw(int64_t ten_thousandths) { return Money(ten_thousandths); }
    static constexpr Money FromCents(int64_t cents) { return Money(Product(cents, 100)); }
    static constexpr Money FromDollars(int64_t dollars) { return Money(Product(dollars, kScale)); }
    // Nearest ten-thousandth, halves to even.
    static Money FromDouble(long double dollars);
    // A count of ten-thousandths worked out in long double: the nearest whole count,
    // halves to even.
    static Money FromRawRounded(long double ten_thousandths);
    // Accepts "1234.5", "-1,234.56", "$12", "(12.00)" is not accepted. At most 4 decimals.
    static std::optional<Money> Parse(std::string_view text);

    constexpr int64_t Raw() const { return raw_; }
    long double ToLongDouble() const { return static_cast<long double>(raw_) / kScale; }
    double ToDouble() const { return static_cast<double>(ToLongDouble()); }
    constexpr bool IsZero() const { return raw_ == 0; }

    // Plain decimal notation without grouping: "1234.56", "-0.5", "12" (trailing zeros dropped).
    std::string ToPlainString() const;
    // Fixed number of decimals (0..4), rounded halves to even: "1234.50".
    std::string ToFixedString(int decimals) const;

    constexpr Money operator-() const { return Money(Difference(0, raw_)); }
    constexpr Money operator+(Money o) const { return Money(Sum(raw_, o.raw_)); }
    constexpr Money operator-(Money o) const { return Money(Difference(raw_, o.raw_)); }
    constexpr Money& operator+=(Money o) {
        raw_ = Sum(raw_, o.raw_);
        return *this;
    }
    constexpr Money& operator-=(Money o) {
        raw_ = Difference(raw_, o.raw_);
        return *this;
    }
    // Worked on the count of ten-thousandths so that a tie stays an exact tie.
    Money operator*(long double factor) const;
    Money operator/(long double divisor) const;

    constexpr auto operator<=>(const Money&) const = default;

  private:
    constexpr explicit Money(int64_t raw) : raw_(raw) {}
    static constexpr int64_t Sum(int64_t a, int64_t b) {
        int64_t out = 0;
        if (__builtin_add_overflow(a, b, &out)) throw MoneyOverflow();
        return out;
    }
    static constexpr int64_t Difference(int64_t a, int64_t b) {
        int64_t out = 0;
        if (__builtin_sub_overflow(a, b, &out)) throw MoneyOverflow();
        return out;
    }
    static constexpr int64_t Product(int64_t a, int64_t b) {
        int64_t out = 0;
        if (__builtin_mul_overflow(a, b, &out)) throw MoneyOverflow();
        return out;
    }
    int64_t raw_ = 0;
};

// Nearest whole cent, a half cent going to the even cent (0.125 -> 0.12, 0.135 -> 0.14).
Money RoundToCents(Money value);

// Rounds an integer count of units to the nearest multiple of `step`, halves to even;
// MoneyOverflow when that multiple does not fit.
int64_t RoundHalfEven(int64_t value, int64_t step);

// Rates and lives derived from one another: 2 decimals, halves to even.
long double RoundTo2Decimals(long double value);

}  // namespace quillfen

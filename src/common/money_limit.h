#pragma once
// The largest amount a person may enter. Far above any asset's price, it leaves every
// sum and product the program works out from such amounts well inside what Money
// holds, so no figure derived from an entered amount can overflow.

#include <string>
#include <string_view>

#include "common/money.h"

namespace quillfen {

inline constexpr Money kLargestEnteredAmount =
    Money::FromCents(99'999'999'999'999);  // 999,999,999,999.99

// The refusal for an entered amount beyond the limit either way ("Purchase Price cannot
// be more than $999,999,999,999.99."); empty when it is within.
std::string AmountOutOfRange(std::string_view caption, Money amount);

}  // namespace quillfen

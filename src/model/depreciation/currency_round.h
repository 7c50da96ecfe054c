#pragma once
// Rates, lives and percentages are kept to 4 decimal places in the company file:
// they are read and written through the money type.

#include "common/money.h"

namespace quillfen {

inline double ThroughCurrency(double value) {
    return Money::FromDouble(value).ToDouble();
}

}  // namespace quillfen

/*
 * Names the caption in the refusal for an amount beyond the entered limit either way; an amount
 * equal to either bound passes.
 */
#include "common/money_limit.h"

namespace quillfen {

std::string AmountOutOfRange(std::string_view caption, Money amount) {
    if (amount > kLargestEnteredAmount) {
        return std::string(caption) + " cannot be more than $999,999,999,999.99.";
    }
    if (amount < -kLargestEnteredAmount) {
        return std::string(caption) + " cannot be less than -$999,999,999,999.99.";
    }
    return {};
}

}  // namespace quillfen

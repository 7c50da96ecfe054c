#pragma once
// A value read from or bound into a statement, typed by the column's declared type.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "common/date.h"
#include "common/money.h"

namespace quillfen::sql {

using Blob = std::vector<unsigned char>;
struct Null {
    bool operator==(const Null&) const = default;
};

using Value = std::variant<Null, int64_t, double, std::string, Money, Date, bool, Blob>;

}  // namespace quillfen::sql

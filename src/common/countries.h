#pragma once
// The fixed list of countries a company file can belong to. A file keeps the index
// into this list, so the order must never change: "Australia" first, then the other
// countries and territories in alphabetical order, then "Other".

#include <string_view>

namespace quillfen {

inline constexpr int kCountryAustralia = 0;
inline constexpr int kCountryNewZealand = 173;
inline constexpr int kCountryOther = 268;

int CountryCount();
// Empty for an index outside the list.
std::string_view CountryName(int index);
// Case-insensitive; -1 for a name that is not in the list.
int CountryIndexOf(std::string_view name);

}  // namespace quillfen

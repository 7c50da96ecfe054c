/*
 * Checks the country table. It must hold 269 entries, with Australia first, New Zealand at 173 and
 * Other last. The names between Australia and Other must be in order, ignoring case. Lookup by
 * name must ignore case, and positions out of range must give empty names.
 */
#include "common/countries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace quillfen {
namespace {

// The unsigned char parameter keeps tolower away from negative char values.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

TEST(CountriesTest, FixedPositions) {
    EXPECT_EQ(CountryCount(), 269);
    EXPECT_EQ(CountryName(kCountryAustralia), "Australia");
    EXPECT_EQ(CountryName(kCountryNewZealand), "New Zealand");
    EXPECT_EQ(CountryName(kCountryOther), "Other");
    EXPECT_EQ(kCountryAustralia, 0);
    EXPECT_EQ(kCountryNewZealand, 173);
    EXPECT_EQ(kCountryOther, 268);
    // An index outside 0 to 268 gives an empty name.
    EXPECT_EQ(CountryName(-1), "");
    EXPECT_EQ(CountryName(269), "");
}

TEST(CountriesTest, TheOthersAreInAlphabeticalOrder) {
    // Checks positions 1 to 267 as pairs. Australia at 0 and Other at 268 stay outside the
    // alphabetical run, and the strict comparison also forbids equal names within the run.
    for (int i = 2; i <= 267; ++i) {
        EXPECT_LT(Lower(CountryName(i - 1)), Lower(CountryName(i)))
            << i - 1 << " " << CountryName(i - 1) << " / " << i << " " << CountryName(i);
    }
    for (int i = 0; i < CountryCount(); ++i) EXPECT_FALSE(CountryName(i).empty()) << i;
}

TEST(CountriesTest, IndexOfANameIgnoresCase) {
    struct Case {
        const char* name;
        int index;
    };
    const Case cases[] = {{"Australia", 0}, {"AUSTRALIA", 0}, {"new zealand", 173}, {"other", 268},
                          {"Narnia", -1},   {"", -1},         {"New Zealand ", -1}};
    for (const Case& c : cases) EXPECT_EQ(CountryIndexOf(c.name), c.index) << c.name;
    // Every name finds its own position, so no name appears twice.
    for (int i = 0; i < CountryCount(); ++i) EXPECT_EQ(CountryIndexOf(CountryName(i)), i) << i;
}

}  // namespace
}  // namespace quillfen

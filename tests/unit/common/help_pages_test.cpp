/*
 * Checks that HelpPageForScreen maps the listed screen numbers to their help pages, with several
 * screens sharing one page, and sends unlisted, zero and negative numbers to page 1.
 */
#include "common/help_pages.h"

#include <gtest/gtest.h>

namespace quillfen {
namespace {

TEST(HelpPagesTest, ScreenNumbersMapToPagesAndEverythingElseToPageOne) {
    const std::pair<int, int> cases[] = {
        {1001, 23}, {1006, 33}, {1008, 33}, {1014, 79}, {1025, 104}, {1034, 104}, {1042, 118},
        {1043, 7},  {1044, 7},  {0, 1},     {1011, 1},  {1045, 1},   {-5, 1},
    };
    for (const auto& [screen, page] : cases) {
        EXPECT_EQ(HelpPageForScreen(screen), page) << screen;
    }
}

}  // namespace
}  // namespace quillfen

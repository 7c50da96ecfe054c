/*
 * Checks that ReportFileName keeps a title's ordinary characters, including spaces, parentheses
 * and ampersands, turns slashes, backslashes, control characters and the other characters a file
 * name cannot hold into underscores, drops leading spaces and trailing dots and spaces, and falls
 * back to "Report" when nothing is left.
 */
#include "reports/report_file_name.h"

#include <gtest/gtest.h>

namespace quillfen::reports {
namespace {

TEST(ReportFileName, KeepsOrdinaryTitlesAndReplacesWhatAFileNameCannotHold) {
    const struct {
        const char* title;
        const char* name;
    } cases[] = {
        {"Asset List", "Asset List.pdf"},
        {"Depreciation Schedule (Tax) & Totals", "Depreciation Schedule (Tax) & Totals.pdf"},
        {"Assets Sold/Written Off", "Assets Sold_Written Off.pdf"},
        {"..\\..\\etc/passwd", ".._.._etc_passwd.pdf"},
        {"What? <All> \"Cards\" | a:b *", "What_ _All_ _Cards_ _ a_b _.pdf"},
        {"Line\nbreak\ttab", "Line_break_tab.pdf"},
        {"  Trailing dots...  ", "Trailing dots.pdf"},
        {"..", "Report.pdf"},
        {"", "Report.pdf"},
    };
    // Each title is given ".pdf" as its extension, and the title is printed with any mismatch.
    for (const auto& c : cases) {
        EXPECT_EQ(ReportFileName(c.title, ".pdf"), c.name) << c.title;
    }
}

}  // namespace
}  // namespace quillfen::reports

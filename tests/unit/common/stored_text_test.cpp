/*
 * Tests the checks run on text before it is stored, and the escaping used to show it.
 * FindTextFault reports invalid UTF-8 ahead of control characters wherever each one occurs. Its
 * second argument lets multi-line fields hold line feeds, carriage returns and tabs.
 * TextFaultMessage turns a fault into a sentence naming the field. The output of EscapeForDisplay
 * must pass the strict single-line check.
 */
#include "common/stored_text.h"

#include <gtest/gtest.h>

#include <string>

namespace quillfen {
namespace {

using namespace std::string_literals;

TEST(StoredTextTest, FindsTextThatCannotBeStored) {
    struct Case {
        std::string text;
        TextFault one_line;
        TextFault multi_line;
    };
    constexpr TextFault kNone = TextFault::None;
    constexpr TextFault kBad = TextFault::InvalidUtf8;
    constexpr TextFault kControl = TextFault::ControlCharacter;
    // Each row gives the expected fault for single-line and for multi-line use. Only the newline,
    // CR LF and tab rows differ between the two columns, so those are the only controls multi-line
    // allows. The s suffix on the NUL row makes a std::string that keeps the embedded zero byte.
    // The last row starts with an escape character yet still reports InvalidUtf8.
    const Case cases[] = {
        {"", kNone, kNone},
        {"Acme Pty Ltd", kNone, kNone},
        {"Caf\xC3\xA9 \xE2\x82\xAC 5 \xF0\x9F\x9A\x97", kNone, kNone},  // é € and a 4-byte car
        {"\xC2\xA0", kNone, kNone},                                     // no-break space
        {"\xEF\xBF\xBF", kNone, kNone},                                 // U+FFFF
        {"\xF4\x8F\xBF\xBF", kNone, kNone},                             // U+10FFFF, the last
        {"line one\nline two", kControl, kNone},
        {"line one\r\nline two", kControl, kNone},
        {"a\tb", kControl, kNone},
        {"bell\x07", kControl, kControl},
        {"escape \x1b[31m", kControl, kControl},
        {"nul\0inside"s, kControl, kControl},
        {"delete\x7f", kControl, kControl},
        {"next line \xC2\x85", kControl, kControl},  // a C1 control
        {"\xFF", kBad, kBad},
        {"stray \x80 continuation", kBad, kBad},
        {"cut \xE2\x82", kBad, kBad},
        {"cut at the end \xC3", kBad, kBad},
        {"\xC0\xAF", kBad, kBad},              // overlong '/'
        {"\xE0\x80\xAF", kBad, kBad},          // overlong, three bytes
        {"\xED\xA0\x80", kBad, kBad},          // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", kBad, kBad},      // above U+10FFFF
        {"\xF8\x88\x80\x80\x80", kBad, kBad},  // five-byte form
        {"Latin-1 caf\xE9", kBad, kBad},
        {"\x1b then \xFF", kBad, kBad},  // bad UTF-8 is told first, wherever it is
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE attaches the printed text to a failure from either EXPECT in this loop.
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(FindTextFault(c.text, false), c.one_line);
        EXPECT_EQ(FindTextFault(c.text, true), c.multi_line);
    }
}

TEST(StoredTextTest, MessagesNameTheField) {
    // No fault gives an empty message, which callers can test for.
    EXPECT_EQ(TextFaultMessage("Group_Name", "Plant", false), "");
    EXPECT_EQ(TextFaultMessage("Group_Name",
                               "Pl\xFF"
                               "ant",
                               false),
              "Group_Name is not valid UTF-8 text.");
    EXPECT_EQ(TextFaultMessage("Group_Name", "Plant\n", false),
              "Group_Name cannot contain line breaks, tabs or other control characters.");
    EXPECT_EQ(TextFaultMessage("Asset_Notes", "one\ntwo", true), "");
    // In multi-line text the message leaves line breaks and tabs out of its wording, since they
    // are allowed there.
    EXPECT_EQ(TextFaultMessage("Asset_Notes", "one\x1btwo", true),
              "Asset_Notes cannot contain control characters.");
}

TEST(StoredTextTest, EscapesWhatATerminalWouldActOn) {
    struct Case {
        std::string text;
        std::string shown;
    };
    // Controls become backslash escapes: \n, \r and \t by name, and otherwise \x with two
    // lowercase hex digits. A two-byte C1 control becomes a single \x code. The cut two-byte
    // sequence gives two replacement characters, one per byte.
    const Case cases[] = {
        {"Plain text", "Plain text"},
        {"Caf\xC3\xA9", "Caf\xC3\xA9"},
        {"one\ntwo\r\n", "one\\ntwo\\r\\n"},
        {"a\tb", "a\\tb"},
        {"\x1b[2J", "\\x1b[2J"},
        {"nul\0"s, "nul\\x00"},
        {"del\x7f", "del\\x7f"},
        {"c1 \xC2\x9B", "c1 \\x9b"},
        // Each byte that is not UTF-8 becomes one replacement character.
        {"caf\xE9", "caf\xEF\xBF\xBD"},
        {"\xE2\x82 cut", "\xEF\xBF\xBD\xEF\xBF\xBD cut"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeForDisplay(c.text), c.shown) << testing::PrintToString(c.text);
        // Every escaped result must itself pass the strictest check, the single-line one.
        EXPECT_EQ(FindTextFault(EscapeForDisplay(c.text), false), TextFault::None);
    }
}

}  // namespace
}  // namespace quillfen

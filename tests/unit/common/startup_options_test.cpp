/*
 * Tests how ParseStartupOptions turns an argument list into StartupOptions. Switches match only as
 * exact-case whole words. A data file is recognised by its extension, and the last one named wins.
 * URL_ settings take the text after the first equals sign. The scripted-run options consume the
 * next argument whatever it looks like, and a missing value is recorded in problems rather than
 * thrown.
 */
#include "common/startup_options.h"

#include <gtest/gtest.h>

namespace quillfen {
namespace {

TEST(StartupOptionsTest, SwitchesAreWholeWordsWithCase) {
    struct Case {
        std::vector<std::string> args;
        bool debug, maintenance, no_dep_calc;
        std::string file;
    };
    // Lower case, mixed case, a suffix and a leading dash all fail to match a switch. Names that
    // do not end in the extension after a dot, such as ACME.DAT.bak or ACMEDAT, are not taken as
    // the file. Switches and the file may come in any order.
    const Case cases[] = {
        {{}, false, false, false, ""},
        {{"DEBUG", "MAINTENANCE", "NODEPCALC"}, true, true, true, ""},
        {{"debug", "Maintenance", "MAINTENANCE2", "-MAINTENANCE"}, false, false, false, ""},
        // The extension is compared in capitals; the last file named counts.
        {{"/data/acme.dat", "B.Dat"}, false, false, false, "B.Dat"},
        {{"ACME.DAT.bak", "ACMEDAT"}, false, false, false, ""},
        {{"MAINTENANCE", "/x/ACME.DAT", "DEBUG"}, true, true, false, "/x/ACME.DAT"},
    };
    for (const Case& c : cases) {
        const StartupOptions o = ParseStartupOptions(c.args);
        EXPECT_EQ(o.debug, c.debug) << testing::PrintToString(c.args);
        EXPECT_EQ(o.maintenance, c.maintenance) << testing::PrintToString(c.args);
        EXPECT_EQ(o.no_dep_calc, c.no_dep_calc) << testing::PrintToString(c.args);
        EXPECT_EQ(o.file, c.file) << testing::PrintToString(c.args);
        // No row turns bulk copy or insurance off, so both keep their defaults in every case.
        EXPECT_TRUE(o.bulk_copy && o.insurance) << "on by default";
    }
}

TEST(StartupOptionsTest, AddressesTakeTheTextAfterTheFirstEquals) {
    // The web address keeps its own '=' and query string because only the first equals sign splits
    // the argument. A leading "--" before a URL_ name is accepted.
    const StartupOptions o = ParseStartupOptions({"URL_Web=https://example.org/?a=b",
                                                  "--URL_Docs=https://docs.example.org",
                                                  "URL_API=" + std::string(1200, 'x')});
    EXPECT_EQ(o.addresses.web, "https://example.org/?a=b");
    EXPECT_EQ(o.addresses.docs, "https://docs.example.org");
    // The 1200-character value is cut down to its first 1000 characters.
    EXPECT_EQ(o.addresses.api, std::string(1000, 'x'));
    // An address that is not given keeps its value from DefaultWebAddresses.
    EXPECT_EQ(o.addresses.update, DefaultWebAddresses().update);
}

TEST(StartupOptionsTest, ScriptedRunOptions) {
    StartupOptions o =
        ParseStartupOptions({"ACME.DAT", "--open", "Asset List", "--screenshot=/tmp/a.png"});
    EXPECT_EQ(o.file, "ACME.DAT");
    EXPECT_EQ(o.open_caption, "Asset List");
    EXPECT_EQ(o.screenshot_path, "/tmp/a.png");
    EXPECT_TRUE(o.problems.empty());

    // The caption is taken as given, even when it looks like a switch or a file.
    o = ParseStartupOptions({"--open", "DEBUG.DAT"});
    EXPECT_EQ(o.open_caption, "DEBUG.DAT");
    EXPECT_TRUE(o.file.empty());

    // A value switch in last place has nothing to take, so a problem message is recorded and
    // nothing is thrown.
    o = ParseStartupOptions({"--screenshot"});
    ASSERT_EQ(o.problems.size(), 1u);
    EXPECT_EQ(o.problems[0], "--screenshot needs a value");

    // The asset the asset screen shows; its ID is kept as typed.
    o = ParseStartupOptions({"--open", "Asset Information", "--asset", "0007"});
    EXPECT_EQ(o.open_asset_id, "0007");
    o = ParseStartupOptions({"--asset"});
    ASSERT_EQ(o.problems.size(), 1u);
    EXPECT_EQ(o.problems[0], "--asset needs a value");

    // The report the preview shows, by its title as given.
    o = ParseStartupOptions({"--open", "Report", "--report", "Asset List by Card"});
    EXPECT_EQ(o.open_report, "Asset List by Card");
    o = ParseStartupOptions({"--report"});
    ASSERT_EQ(o.problems.size(), 1u);
    EXPECT_EQ(o.problems[0], "--report needs a value");
}

}  // namespace
}  // namespace quillfen

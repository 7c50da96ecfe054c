/*
 * Tests the new-file form and the replacing of a company file in place. NewFileForm holds what a
 * person types and picks. Year() turns the year text into a year, and Question() decides which
 * business-type question that year, ending month and country call for. Check() returns the first
 * problem together with its field, and Settings() builds NewCompanyFileSettings keeping only the
 * choices that were asked. CreateCompanyFileReplacing builds a file at a path already taken, with
 * an optional callback that fills it: the old file survives a failed fill, files in use are
 * refused, and other files in the folder are left alone.
 */
#include "data/new_file_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "data/company_file.h"
#include "data/replace_company_file.h"
#include "data/shell_status.h"
#include "support/company_fixture.h"
#include "support/recording_prompter.h"

namespace quillfen {
namespace {

using test::RecordingPrompter;
using test::TempFolder;

// The ending month moves the rule boundary: 2002 ending in month 5 still asks large or small,
// while ending in month 6 asks about SBE. Year text is trimmed, so a padded 2025 still gives 2025,
// and text that is not a whole number, like 20x5, gives no year. New Zealand asks neither
// question.
TEST(NewFileFormTest, YearAndTheBusinessTypeItAsksFor) {
    struct Case {
        std::string year;
        int month;
        int country;
        std::optional<int> normalized;
        BusinessTypeQuestion question;
    };
    const Case cases[] = {
        {"24", 6, 0, 2024, BusinessTypeQuestion::SmallBusinessEntity},
        {" 2025 ", 6, 0, 2025, BusinessTypeQuestion::SmallBusinessEntity},
        {"75", 6, 0, 1975, BusinessTypeQuestion::None},
        {"1900", 6, 0, 1900, BusinessTypeQuestion::None},
        {"2001", 6, 0, 2001, BusinessTypeQuestion::LargeOrSmall},
        {"2002", 5, 0, 2002, BusinessTypeQuestion::LargeOrSmall},
        {"2002", 6, 0, 2002, BusinessTypeQuestion::SmallBusinessEntity},
        {"2001", 6, 173, 2001, BusinessTypeQuestion::None},  // New Zealand
        {"0", 6, 0, std::nullopt, BusinessTypeQuestion::None},
        {"1850", 6, 0, std::nullopt, BusinessTypeQuestion::None},
        {"", 6, 0, std::nullopt, BusinessTypeQuestion::None},
        {"20x5", 6, 0, std::nullopt, BusinessTypeQuestion::None},
    };
    for (const Case& c : cases) {
        NewFileForm form;
        form.company_name = "Acme";
        form.year_text = c.year;
        form.end_month = c.month;
        form.country_index = c.country;
        EXPECT_EQ(form.Year(), c.normalized) << c.year;
        EXPECT_EQ(form.Question(), c.question) << c.year << "/" << c.month << "/" << c.country;
        const auto problem = form.Check();
        // With a name given, the year is the only possible problem, so Check fails exactly when
        // Year gives nothing.
        EXPECT_EQ(problem.has_value(), !c.normalized.has_value()) << c.year;
        if (problem) {
            EXPECT_EQ(problem->message, kEnterFinancialYear);
        }
    }
}

// In 2001 the form asks large or small but not SBE, so the SBE tick is dropped, while the
// large-business false is kept.
TEST(NewFileFormTest, SettingsKeepOnlyTheChoicesAsked) {
    NewFileForm form;
    form.company_name = "Acme Pty Ltd";
    form.year_text = "2001";
    form.large_business = false;
    form.small_business_entity = true;  // not asked in 2001
    NewCompanyFileSettings s = form.Settings();
    EXPECT_EQ(s.current_year, 2001);
    EXPECT_FALSE(s.large_business);
    EXPECT_FALSE(s.small_business_entity);

    // Outside Australia the assistant takes a large business that is not an SBE.
    form.country_index = 173;
    form.year_text = "2025";
    s = form.Settings();
    EXPECT_EQ(s.country_index, 173);
    // Set even though the form still says false from above.
    EXPECT_TRUE(s.large_business);
    EXPECT_FALSE(s.small_business_entity);
}

// Pooling is asked of a non-SBE under the SBE rules and of a large business from 2001, and of
// nobody else. When it is not asked, Settings clears the flag, sets the start year to 0 and the
// balance to an empty Money, whatever the form holds.
TEST(NewFileFormTest, PoolingIsKeptOnlyWhereTheBusinessTypeAsksAboutIt) {
    struct Case {
        const char* name;
        const char* year;
        int country;
        bool sbe;
        bool large;
        bool asked;
    };
    const Case cases[] = {
        {"non SBE under the SBE rules", "2025", 0, false, true, true},
        {"an SBE pools in its own pools", "2025", 0, true, true, false},
        {"a large business from 2001", "2001", 0, false, true, true},
        {"a small business from 2001", "2001", 0, false, false, false},
        {"before the business types", "1999", 0, false, true, false},
        {"New Zealand", "2025", 173, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewFileForm form;
        form.company_name = "Acme Pty Ltd";
        form.year_text = c.year;
        form.country_index = c.country;
        form.small_business_entity = c.sbe;
        form.large_business = c.large;
        form.pooling = true;
        form.pool_start_year = 2001;
        form.pool_opening_balance = Money::FromDollars(1'000);
        EXPECT_EQ(form.AsksAboutPooling(), c.asked);
        const NewCompanyFileSettings s = form.Settings();
        EXPECT_EQ(s.pooling, c.asked);
        EXPECT_EQ(s.pool_start_year, c.asked ? 2001 : 0);
        EXPECT_EQ(s.pool_opening_balance, c.asked ? Money::FromDollars(1'000) : Money());
    }
}

// With year 2025 the first pooling year must lie from 2010 to 2025; 0 also passes Check.
TEST(NewFileFormTest, TheFirstYearOfPoolingIsCheckedAfterTheYear) {
    NewFileForm form;
    form.company_name = "Acme Pty Ltd";
    form.year_text = "2025";
    form.pooling = true;
    for (int first : {2010, 2025, 0}) {
        form.pool_start_year = first;
        EXPECT_FALSE(form.Check().has_value()) << first;
    }
    for (int first : {2009, 2026}) {
        form.pool_start_year = first;
        const std::optional<NewFileProblem> problem = form.Check();
        ASSERT_TRUE(problem.has_value()) << first;
        EXPECT_EQ(problem->message, "The first year of Low-Value Pooling must be from 2010 to 2025.");
        EXPECT_EQ(problem->field, NewFileField::PoolStartYear);
    }
    // Not asked of an SBE: whatever the field holds is not used.
    form.small_business_entity = true;
    // The start year still holds 2026 from the loop, yet an SBE is not asked about pooling, so
    // Check finds nothing.
    EXPECT_FALSE(form.Check().has_value());
    // The year comes first.
    form.small_business_entity = false;
    form.year_text = "0";
    // Both the year and the pool start are now wrong, and the year's field is the one reported.
    EXPECT_EQ(form.Check()->field, NewFileField::Year);
}

TEST(NewFileFormTest, CompanyNameAndTheFileNameProposed) {
    // ForToday proposes the year ending next June for a date after June, and the current year for
    // a date up to 30 June.
    NewFileForm form = NewFileForm::ForToday(Date::FromYMD(2024, 7, 1));
    EXPECT_EQ(form.year_text, "2025") << "after June the year ends next June";
    EXPECT_EQ(NewFileForm::ForToday(Date::FromYMD(2024, 6, 30)).year_text, "2024");
    // A name of only spaces counts as no name.
    form.company_name = "   ";
    ASSERT_TRUE(form.Check().has_value());
    EXPECT_EQ(form.Check()->message, kEnterCompanyName);
    EXPECT_EQ(form.Check()->field, NewFileField::CompanyName);
    form.company_name = "O'Brien & Sons (Vic) Pty. Ltd #2";
    EXPECT_FALSE(form.Check().has_value());
    // The apostrophe, ampersand, brackets, full stops and hash are dropped while spaces stay, so
    // the spaces around the ampersand become two in a row; .DAT is appended.
    EXPECT_EQ(form.ProposedFileName(), "OBrien  Sons Vic Pty Ltd 2.DAT");
}

// Each test gets its own temporary folder and a prompter that records what it is told.
class ReplaceCompanyFileTest : public ::testing::Test {
  protected:
    // Default settings with only the company name changed.
    static NewCompanyFileSettings Settings(const std::string& name) {
        NewCompanyFileSettings s = test::DefaultSettings();
        s.company_name = name;
        return s;
    }
    TempFolder folder_;
    RecordingPrompter prompter_;
};

// A fill callback returning false makes the first attempt fail with the old bytes intact and
// nothing open. The second attempt, with no callback, must succeed, open the file at the same path
// and show the new company name.
TEST_F(ReplaceCompanyFileTest, ReplacesAFileOnlyWhenTheNewOneIsComplete) {
    const std::string path = folder_.File("ACME.DAT");
    std::ofstream(path) << "an old file the person chose to replace";
    CompanyFile file(prompter_);
    // A new file whose filling fails leaves the old one as it was.
    NewCompanyFileResult result = CreateCompanyFileReplacing(path, Settings("First"), file,
                                                             [](CompanyFile&) { return false; });
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(file.IsOpen());
    std::ifstream old(path);
    std::string text;
    std::getline(old, text);
    EXPECT_EQ(text, "an old file the person chose to replace");

    result = CreateCompanyFileReplacing(path, Settings("Second"), file);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.State().FileName, path);
    EXPECT_EQ(ShellStatusOf(file).company_name, "Second");
    // Nothing is left beside it.
    file.Close();
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
        EXPECT_EQ(entry.path().filename(), "ACME.DAT");
    }
}

// Both names must outlive a failed replace and a successful one, with their contents untouched.
TEST_F(ReplaceCompanyFileTest, LeavesFilesBesideItAlone) {
    const std::string path = folder_.File("ACME.DAT");
    // The person's own files, under names that building a file beside ACME.DAT might use.
    const std::vector<std::string> bystanders = {"ACME.DAT.creating", "ACME.DAT.new.tmp"};
    for (const auto& name : bystanders) std::ofstream(folder_.File(name)) << "kept";
    CompanyFile file(prompter_);
    EXPECT_FALSE(CreateCompanyFileReplacing(path, Settings("First"), file, [](CompanyFile&) { return false; }).ok);
    ASSERT_TRUE(CreateCompanyFileReplacing(path, Settings("Second"), file).ok);
    file.Close();

    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
        names.insert(entry.path().filename());
    }
    EXPECT_EQ(names, (std::set<std::string>{"ACME.DAT", "ACME.DAT.creating", "ACME.DAT.new.tmp"}));
    for (const auto& name : bystanders) {
        std::ifstream in(folder_.File(name));
        std::string text;
        std::getline(in, text);
        EXPECT_EQ(text, "kept") << name;
    }
}

TEST_F(ReplaceCompanyFileTest, NeverReplacesAFileInUse) {
    const std::string path = folder_.File("BUSY.DAT");
    CompanyFile holder(prompter_);
    // The holder keeps BUSY.DAT open for the steps that follow.
    ASSERT_TRUE(CreateCompanyFileReplacing(path, Settings("Busy"), holder).ok);
    EXPECT_TRUE(CompanyFileInUse(path));

    CompanyFile file(prompter_);
    const NewCompanyFileResult result = CreateCompanyFileReplacing(path, Settings("Other"), file);
    EXPECT_FALSE(result.ok);
    // The refusal names the path and leaves the holder's data as it was.
    EXPECT_EQ(result.message, "The file " + path + " is in use and cannot be replaced.");
    EXPECT_EQ(ShellStatusOf(holder).company_name, "Busy");
    holder.Close();
    // Closing the holder frees the path.
    EXPECT_FALSE(CompanyFileInUse(path));

    // A refusal of the core names the file asked for, not the one built beside it.
    const NewCompanyFileResult refused =
        CreateCompanyFileReplacing(folder_.File("X.DAT"), Settings(""), file);
    EXPECT_EQ(refused.message, "Please enter your Company Name.");
}

}  // namespace
}  // namespace quillfen

// Creating a company file from the template.

#include <gtest/gtest.h>

#include <fstream>

#include "common/limits.h"
#include "support/company_fixture.h"

namespace quillfen {
namespace {

using test::RecordingPrompter;
using test::TempFolder;

// Two-digit years from 1 to 29 land in the 2000s and 30 to 99 in the 1900s, so 29 gives 2029 and
// 30 gives 1930. Years of 1900 or later stand as typed, while 0 and everything from 100 through
// 1899 are refused.
TEST(NewCompanyFile, TypedYearsFollowTheYearFieldRules) {
    struct Case {
        int typed;
        // No value here means the typed year is refused rather than mapped.
        std::optional<int> year;
    };
    const std::vector<Case> cases = {
        {24, 2024}, {1, 2001}, {29, 2029}, {30, 1930}, {75, 1975}, {99, 1999},
        {0, std::nullopt}, {100, std::nullopt}, {1850, std::nullopt}, {1899, std::nullopt},
        {1900, 1900}, {2024, 2024},
    };
    for (const Case& c : cases) {
        // All cases run inside one test, so the trace names the typed year of whichever case
        // fails.
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(NormalizeFinancialYear(c.typed), c.year);
    }
}

TEST(NewCompanyFile, WritesTheSystemRecord) {
    TempFolder folder;
    RecordingPrompter prompter;
    CompanyFile file(prompter);
    // The typed year 24 becomes the current year 2024, and the checks below show it is the
    // financial year that starts on 2023-07-01.
    NewCompanyFileSettings settings = test::DefaultSettings(24, 6);
    settings.small_business_entity = true;
    test::CreateCompanyFile(folder, file, settings);
    auto& db = file.Db();
    EXPECT_EQ(db.LookupString("SELECT System_Company_Name FROM tblSystem"), "Test Company Pty Ltd");
    EXPECT_EQ(db.LookupInteger("SELECT System_Current_Year FROM tblSystem"), 2024);
    EXPECT_EQ(db.LookupDate("SELECT System_Fin_Year_Start FROM tblSystem").ToIso(), "2023-07-01");
    EXPECT_TRUE(db.LookupBoolean("SELECT System_STS FROM tblSystem"));
    // The layout version is kept twice: as a money value of 76, and as the whole number 76 the
    // file was created with.
    EXPECT_EQ(db.LookupCurrency("SELECT System_Data_Version FROM tblSystem"), Money::FromDollars(76));
    EXPECT_EQ(db.LookupInteger("SELECT System_Data_Version_Created FROM tblSystem"), 76);
    EXPECT_EQ(db.LookupString("SELECT System_Program_Version_Created FROM tblSystem"), ProgramVersionText());
    // Software pool rates of a year after 2015, and the pool's first row.
    EXPECT_EQ(db.LookupCurrency("SELECT System_SoftwarePooling_Year_5_Rate FROM tblSystem"),
              Money::FromDollars(10));
    // Each pool starts with exactly one row for the current year.
    EXPECT_EQ(db.LookupInteger("SELECT COUNT(*) FROM tblSoftwarePooling WHERE SoftwarePooling_Fin_Year = 2024"), 1);
    EXPECT_EQ(db.LookupInteger("SELECT COUNT(*) FROM tblGeneralPooling WHERE GeneralPooling_Fin_Year = 2024"), 1);
    // Luxury-car thresholds of the first day of the year.
    const Date start = Date::FromYMD(2023, 7, 1);
    // The plain threshold and the _E threshold come from LCTThreshold with false and with true,
    // taken on the year's first day.
    EXPECT_EQ(db.LookupCurrency("SELECT Tax_LCT_Threshold FROM tblTax WHERE Tax_Type = 1"),
              LCTThreshold(false, start));
    EXPECT_EQ(db.LookupCurrency("SELECT Tax_LCT_Threshold_E FROM tblTax WHERE Tax_Type = 1"),
              LCTThreshold(true, start));
    // Pins the amount itself, so the two checks above cannot pass merely by agreeing with a wrong
    // LCTThreshold.
    EXPECT_EQ(LCTThreshold(false, start), Money::FromDollars(76950));
}

// Choices the year's rules do not ask for are dropped before saving. In 2024 the SBE flag is
// stored and the business size stays 0. In 2001 the SBE flag is dropped and a large business
// stores size 1. In 1998 both are dropped. Only 2024 gets the software pool rate of 10.
TEST(NewCompanyFile, SmallBusinessChoiceOnlyWhereTheRulesAskForIt) {
    struct Case {
        int year;
        bool sbe;
        bool large;
        // What the file holds after the dropping, not what the settings asked for.
        bool sts_stored;
        int size_stored;
        const char* software_rate_5;
    };
    const std::vector<Case> cases = {
        {2024, true, true, true, 0, "10"},     // business size is not asked under SBE rules
        {2001, true, true, false, 1, "0"},     // SBE is not asked before the SBE rules
        {2001, false, false, false, 0, "0"},
        {1998, true, true, false, 0, "0"},     // neither is asked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        // A fresh folder for each case keeps each created file apart from the others.
        TempFolder folder;
        RecordingPrompter prompter;
        CompanyFile file(prompter);
        NewCompanyFileSettings settings = test::DefaultSettings(c.year, 6);
        settings.small_business_entity = c.sbe;
        settings.large_business = c.large;
        test::CreateCompanyFile(folder, file, settings);
        EXPECT_EQ(file.Db().LookupBoolean("SELECT System_STS FROM tblSystem"), c.sts_stored);
        EXPECT_EQ(file.Db().LookupInteger("SELECT System_Business_Size FROM tblSystem"), c.size_stored);
        EXPECT_EQ(file.Db().LookupCurrency("SELECT System_SoftwarePooling_Year_5_Rate FROM tblSystem")
                      .ToPlainString(),
                  c.software_rate_5);
    }
}

// Country index 173 shows as New Zealand. Its groups come from the template, but each keeps both
// rate types at 0.
TEST(NewCompanyFile, OutsideAustraliaGroupsTakeRatesNotLives) {
    TempFolder folder;
    RecordingPrompter prompter;
    CompanyFile file(prompter);
    NewCompanyFileSettings settings = test::DefaultSettings();
    settings.country_index = 173;
    test::CreateCompanyFile(folder, file, settings);
    // Without this check, an empty group table would pass the zero count below.
    EXPECT_GT(file.Db().LookupInteger("SELECT COUNT(*) FROM tblGroup"), 0);
    EXPECT_EQ(file.Db().LookupInteger(
                  "SELECT COUNT(*) FROM tblGroup WHERE Group_Book_Rate_Type <> 0 OR Group_Tax_Rate_Type <> 0"),
              0);
    EXPECT_EQ(file.DisplayFields().Country, "New Zealand");
}

// Every case must fail without opening the file and without leaving a new file in the folder. A
// file already at the path keeps its contents.
TEST(NewCompanyFile, RefusesBadInputAndExistingFilesLeavingNothingBehind) {
    struct Case {
        const char* name;
        NewCompanyFileSettings settings;
        bool pre_existing;
        std::string message;
    };
    NewCompanyFileSettings no_name = test::DefaultSettings();
    no_name.company_name = "";
    NewCompanyFileSettings bad_year = test::DefaultSettings(1850);
    NewCompanyFileSettings long_name = test::DefaultSettings();
    // One character over the 50 that the message allows.
    long_name.company_name = std::string(51, 'x');
    const std::vector<Case> cases = {
        {"no name", no_name, false, "Please enter your Company Name."},
        {"bad year", bad_year, false, "Please enter Current Financial Year."},
        {"long name", long_name, false, "The Company Name can be at most 50 characters long."},
        {"existing file", test::DefaultSettings(), true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.File("NEW.DAT");
        // The target path is taken before creation, so creating must refuse rather than overwrite
        // it.
        if (c.pre_existing) std::ofstream(path) << "keep me";
        RecordingPrompter prompter;
        CompanyFile file(prompter);
        const NewCompanyFileResult result = NewCompanyFile(path, c.settings, file);
        EXPECT_FALSE(result.ok);
        if (!c.message.empty()) {
            EXPECT_EQ(result.message, c.message);
        }
        EXPECT_FALSE(file.IsOpen());
        std::vector<std::string> left;
        // Lists the whole folder, so any partial or side file left by a refused creation shows up.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            left.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(left, c.pre_existing ? std::vector<std::string>{"NEW.DAT"} : std::vector<std::string>{});
        if (c.pre_existing) {
            std::ifstream in(path);
            std::string text;
            std::getline(in, text);
            EXPECT_EQ(text, "keep me");
        }
    }
}

}  // namespace
}  // namespace quillfen

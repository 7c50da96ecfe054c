// The end-of-year wizard's pages: the order it walks them in under each set of tax
// rules, the software rates it offers, and the name of its backup.

#include <gtest/gtest.h>

#include <vector>

#include "model/year_end/end_of_year_pages.h"
#include "support/company_fixture.h"

namespace quillfen::test {
namespace {

// Drives the end-of-year page flow over company files built with a chosen country, year, month,
// business size and pooling, and checks the pages it visits. It also checks what Back does, the
// software rates a page enters, the pool flags written when a page is left, and the backup file
// name. MakeFlowFile turns a FlowCase row into a file. An EndOfYearPageFlow is then built from
// that file's opening state and loaded choices, and Next is called with the file until CanFinish.
// The expected page list is compared with the flow's Visited record, in order.
struct FlowCase {
    const char* name;
    int year;
    int end_month;
    int country;
    bool sbe;
    bool large;
    bool pooling;
    Money pool_opening_balance;
    bool long_life_candidate;  // a detail asset whose tax life is entered (rate type 0)
    bool choose_sbe;
    std::vector<int> pages;
};

// A file of the case's year whose settings row carries the case's business.
void MakeFlowFile(const TempFolder& folder, CompanyFile& file, const FlowCase& c) {
        NewCompanyFileSettings s = DefaultSettings(c.year, c.end_month);
        s.country_index = c.country;
        s.pooling = c.pooling;
        s.pool_opening_balance = c.pool_opening_balance;
        if (c.pooling) s.pool_start_year = c.year;
        CreateCompanyFile(folder, file, s);
        // Business size is written as 1 for large and 0 otherwise, and the long-life limit of 25
        // is the value LongLifeCandidates is later called with.
        file.Db().Execute(
            "UPDATE tblSystem SET System_STS = ?, System_Business_Size = ?, System_Pooling = ?, "
            "System_LongLifePool_Limit = 25",
            c.sbe, c.large ? 1 : 0, c.pooling);
        if (c.long_life_candidate) {
            // A tax life of 40 with rate type 0 is over the limit of 25 set above, which makes
            // this row the single long-life candidate in the pool-flag test.
            file.Db().Execute(
                "INSERT INTO tblAsset (Asset_Asset_Type, Asset_ID, Asset_ID_Numeric, "
                "Asset_Description, Asset_Group_Seq, Asset_Tax_Rate_Type, "
                "Asset_Tax_Depreciation_Life, Asset_Tax_Depreciation_Method) "
                "VALUES (128, '1', 1, 'Building fitout', 1, 0, 40, 0)");
        }
        // Runs after both SQL writes, so the settings the flow is built from include them.
        file.LoadSystemSettings();
}

class EndOfYearPagesTest : public ::testing::Test {
  protected:
    void Make(const FlowCase& c) { MakeFlowFile(folder_, file_, c); }

    // Members are built in declaration order, so prompter_ exists before file_ is built with it.
    TempFolder folder_;
    RecordingPrompter prompter_;
    CompanyFile file_{prompter_};
};

TEST_F(EndOfYearPagesTest, EachRegimeWalksItsPagesFromTheBackupToReadyToGo) {
    const FlowCase cases[] = {
        {"New Zealand goes straight to Ready", 2024, 3, 1, false, false, false, {}, false, false,
         {0, 12}},
        {"SBE staying SBE", 2024, 6, 0, true, false, false, {}, false, true, {0, 3, 8, 10, 12}},
        {"non-SBE staying out, pool off", 2024, 6, 0, false, false, false, {}, false, false,
         {0, 3, 7, 10, 12}},
        {"non-SBE staying out, pool on and empty", 2024, 6, 0, false, false, true, {}, false,
         false, {0, 3, 7, 10, 12}},
        {"non-SBE becoming SBE with a low-value balance", 2024, 6, 0, false, false, true,
         Money::FromDollars(5000), false, true, {0, 3, 14, 15, 8, 10, 12}},
        {"entering the SBE period as an SBE, no lives to set", 2002, 5, 0, false, false, false,
         {}, false, true, {0, 2, 8, 9, 10, 12}},
        {"entering the SBE period as an SBE, a long-life asset", 2002, 5, 0, false, false, false,
         {}, true, true, {0, 2, 8, 9, 4, 5, 6, 10, 12}},
        {"entering the SBE period, staying out", 2002, 5, 0, false, false, false, {}, false,
         false, {0, 2, 7, 10, 12}},
        {"business size first matters (1999-2002)", 1999, 6, 0, false, false, false, {}, false,
         false, {0, 1, 12}},
        {"large business after 2001 without the low-value pool", 2001, 5, 0, false, true, false,
         {}, false, false, {0, 7, 12}},
        {"large business, 2000, pooling off", 2000, 6, 0, false, true, false, {}, false, false,
         {0, 7, 12}},
        {"small business before the software pool", 2000, 6, 0, false, false, false, {}, false,
         false, {0, 12}},
        {"software pool starting next year", 1998, 4, 0, false, true, false, {}, false, false,
         {0, 10, 12}},
        {"software pool already running", 1999, 10, 0, false, true, false, {}, false, false,
         {0, 12}},
        {"large and small rules from next year", 1999, 4, 0, false, true, false, {}, false, false,
         {0, 1, 12}},
    };
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        RecordingPrompter prompter;
        CompanyFile file(prompter);
        MakeFlowFile(folder, file, c);
        // The flow's choices start from the file, then sbe and the low-value group are overridden
        // from the case.
        EndOfYearPageFlow flow(EndOfYearOpeningOf(file.State()), LoadEndOfYearChoices(file));
        flow.Choices().sbe = c.choose_sbe;
        flow.Choices().low_value_group_seq = 0;
        // The 20-step bound ends the walk if the flow never finishes, so a wrong flow fails on
        // Visited instead of looping.
        for (int step = 0; step < 20 && !flow.CanFinish(); ++step) {
            // With no group chosen, Next must return the same page; choosing group 1 lets the
            // following Next move on.
            if (flow.Page() == kPageLowValueOpeningBalance) {
                // The page stays until a group is chosen.
                EXPECT_EQ(flow.Next(file), kPageLowValueOpeningBalance);
                flow.Choices().low_value_group_seq = 1;
            }
            flow.Next(file);
        }
        EXPECT_EQ(flow.Visited(), c.pages);
    }
}

TEST_F(EndOfYearPagesTest, BackReturnsThroughThePagesLeftWithNext) {
    // Only the settings fields matter here; the blank name and empty page list are not read.
    Make({"", 2024, 6, 0, false, false, false, {}, false, false, {}});
    EndOfYearPageFlow flow(EndOfYearOpeningOf(file_.State()), LoadEndOfYearChoices(file_));
    // The start page has nothing to go back to.
    EXPECT_FALSE(flow.CanGoBack());
    flow.Next(file_);
    flow.Next(file_);
    EXPECT_EQ(flow.Page(), kPageLowValuePool);
    EXPECT_EQ(flow.Back(), kPageChangingBusinessType);
    EXPECT_EQ(flow.Back(), kPageStart);
    EXPECT_FALSE(flow.CanGoBack());
    // Going back leaves the flow unable to finish.
    EXPECT_FALSE(flow.CanFinish());
}

TEST_F(EndOfYearPagesTest, TheSoftwarePageOffersTheRatesOfTheClosingYearsRules) {
    struct Case {
        int year;
        std::array<int64_t, 5> rates;
        bool fifth_shown;
    };
    for (const Case& c : {Case{2015, {0, 30, 30, 30, 10}, true},
                          Case{2014, {0, 40, 40, 20, 0}, false}}) {
        EndOfYearOpening opening;
        opening.closing_year = c.year;
        EndOfYearChoices choices;
        // Every rate is pre-filled with 99, so each of the five must be overwritten for the check
        // to pass.
        choices.software_rates.fill(Money::FromDollars(99));
        EnterEndOfYearPage(kPageSoftwarePool, opening, choices);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(choices.software_rates[i], Money::FromDollars(c.rates[i]));
        // Of these two years only 2015 shows the fifth rate, and 2014 enters 0 for it.
        EXPECT_EQ(SoftwareFifthRateShown(opening), c.fifth_shown);
    }
}

TEST_F(EndOfYearPagesTest, LeavingThePagesSetsThePoolFlagsTheRunReads) {
    Make({"", 2024, 6, 0, false, false, false, {}, true, false, {}});
    sql::Database& db = file_.Db();
    const EndOfYearOpening opening = EndOfYearOpeningOf(file_.State());
    EndOfYearChoices choices = LoadEndOfYearChoices(file_);
    choices.sbe = true;
    // Choosing SBE and leaving the business-type page marks every asset for the pool, so no row
    // keeps 0.
    LeaveEndOfYearPage(file_, kPageChangingBusinessType, opening, choices);
    EXPECT_EQ(db.LookupInteger("SELECT COUNT(*) FROM tblAsset WHERE Asset_AssignToPool = 0"), 0);
    const std::vector<int64_t> candidates = LongLifeCandidates(file_, 25);
    ASSERT_EQ(candidates.size(), 1u);
    SetAssignToPool(file_, candidates.front(), false);
    EXPECT_FALSE(db.LookupBoolean("SELECT Asset_AssignToPool FROM tblAsset WHERE Asset_Seq = ?",
                                  candidates.front()));
    choices.sbe = false;
    // All rows are set to 1 first so that leaving the page as non-SBE can be seen to clear each of
    // them.
    db.Execute("UPDATE tblAsset SET Asset_AssignToPool = 1");
    LeaveEndOfYearPage(file_, kPageChangingBusinessType, opening, choices);
    EXPECT_EQ(db.LookupInteger("SELECT COUNT(*) FROM tblAsset WHERE Asset_AssignToPool <> 0"), 0);
}

TEST(EndOfYearBackupNameTest, KeepsTwentyFiveLettersDigitsAndHyphensOfTheName) {
    const Date today = Date::FromYMD(2024, 6, 30);
    // Characters other than letters, digits and hyphens are dropped and 25 kept:
    // "HardwareTimber-Suppliesof" is 8 + 6 + 1 + 8 + 2 = 25. The year, the date as year-month-day,
    // and .zip follow _EOY_.
    EXPECT_EQ(EndOfYearBackupFileName("/data/My Company (2024).DAT", 2024, today),
              "MyCompany2024_EOY_2024_2024-06-30.zip");
    EXPECT_EQ(EndOfYearBackupFileName("/d/Hardware & Timber-Supplies of Ballarat.DAT", 2023,
                                      Date::FromYMD(2023, 7, 2)),
              "HardwareTimber-Suppliesof_EOY_2023_2023-07-02.zip");
    // The path keeps the source folder and replaces the .DAT name with the backup name.
    EXPECT_EQ(EndOfYearBackupPath("/data/books/ACME.DAT", 2024, today),
              "/data/books/ACME_EOY_2024_2024-06-30.zip");
}

}  // namespace
}  // namespace quillfen::test

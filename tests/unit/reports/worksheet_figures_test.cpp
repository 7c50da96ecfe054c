// The depreciating-assets schedule's figures A..T and the texts its report reads.

#include <gtest/gtest.h>

#include "data/company_file.h"
#include "reports/report_text.h"
#include "unit/reports/worksheet_fixture.h"

namespace quillfen::test {
namespace {

using reports::WorksheetFigures;

using WorksheetFiguresTest = WorksheetTest;

// Computes the worksheet figures straight from the register, without going through a report.
TEST_F(WorksheetFiguresTest, EveryFigureOfARegister) {
    BuildRegister();
    auto context = Context();
    WorksheetFigures f;
    std::string error;
    // ComputeWorksheetFigures returns false and fills error when a step fails.
    ASSERT_TRUE(reports::ComputeWorksheetFigures(context, f, error)) << error;

    EXPECT_EQ(f.year, 2024);
    EXPECT_EQ(f.A, Amount("1550.00"));   // 900 + 400 + 250
    EXPECT_EQ(f.B, Amount("5500.00"));   // 1,000 + 2,500 + 2,000
    EXPECT_EQ(f.C, Amount("68108.00"));  // the car limit, not the cost
    EXPECT_TRUE(f.D);
    EXPECT_EQ(f.E, Amount("2400.00"));  // Laptop and Chair
    EXPECT_EQ(f.F, Amount("68108.00"));
    EXPECT_EQ(f.G, Amount("225.00"));   // 300 - 50 - 25
    EXPECT_EQ(f.H, Amount("870.00"));   // written off 240, losses 480 and 150
    EXPECT_EQ(f.I, Amount("7310.80"));  // 500 + 6,810.80
    // 360 + 400 + 500 + 400 + 250 + 1,200 + 1,000 + 7,500, and the assets sold or
    // written off up to their dates: 363.93 + 141.64 + 160.66 + 90.49.
    EXPECT_EQ(f.J, Amount("12366.72"));
    // 540 + 600 + 2,000 + 1,500 + 61,297.20 + 1,800 + 1,000 + 22,500: nothing sold or written off.
    EXPECT_EQ(f.K, Amount("91237.20"));
    EXPECT_EQ(f.L, Amount("500.00"));
    EXPECT_EQ(f.M, Amount("250.00"));
    EXPECT_EQ(f.N, Amount("600.00"));
    // P stays zero rather than showing the negative closing balance.
    EXPECT_EQ(f.P, Money());  // the pool would close at -300.00
    EXPECT_EQ(f.Q, Amount("100.00"));
    EXPECT_TRUE(f.R);
    EXPECT_EQ(f.S, Amount("2000.00"));  // only the Server: no other asset's life changed
    EXPECT_EQ(f.T, Amount("30000.00"));
}

// PrepareDepreciatingAssetsSchedule turns the figures into quoted placeholder text. Money is
// rounded to whole dollars with separators, so 12,366.72 becomes '12,367'. O and P are a single
// blank and the flags are YES or NO.
TEST_F(WorksheetFiguresTest, ScheduleTextsOfARegister) {
    BuildRegister();
    Db().Execute("UPDATE tblSystem SET System_ABN = ?, System_TFN = ?", "51 824 753 556",
                 "123 456 782");
    auto context = Context();
    const reports::SpecialCaseResult result = reports::PrepareDepreciatingAssetsSchedule(context);
    ASSERT_TRUE(result.ok) << result.error;
    const reports::PlaceholderValues expected = {
        {"@Heading@", "'Depreciation Schedule 2024'"},
        {"@FinYear@", "'2024'"},
        {"@ABN@", "'51 824 753 556'"},
        {"@TFN@", "''"},  // the preference is off
        {"@A@", "'1,550'"},
        {"@B@", "'5,500'"},
        {"@C@", "'68,108'"},
        {"@D@", "'YES'"},
        {"@E@", "'2,400'"},
        {"@F@", "'68,108'"},
        {"@G@", "'225'"},
        {"@H@", "'870'"},
        {"@I@", "'7,311'"},
        {"@J@", "'12,367'"},
        {"@K@", "'91,237'"},
        {"@L@", "'500'"},
        {"@M@", "'250'"},
        {"@N@", "'600'"},
        {"@O@", "' '"},
        {"@P@", "' '"},
        {"@Q@", "'100'"},
        {"@R@", "'YES'"},
        {"@S@", "'2,000'"},
        {"@T@", "'30,000'"},
    };
    // The whole map is compared, so any extra or missing placeholder fails the test.
    EXPECT_EQ(result.placeholders, expected);

    options_.tax_on_schedule = true;
    // The same context is reused after the option changes, and only the TFN is checked.
    EXPECT_EQ(reports::PrepareDepreciatingAssetsSchedule(context).placeholders.at("@TFN@"),
              "'123 456 782'");
}

// With no assets, the zero money figures print as a blank, but E and F print '0' and the flags
// print 'NO'.
TEST_F(WorksheetFiguresTest, AYearWithNothingToReport) {
    auto context = Context();
    const reports::SpecialCaseResult result = reports::PrepareDepreciatingAssetsSchedule(context);
    ASSERT_TRUE(result.ok) << result.error;
    const auto& p = result.placeholders;
    for (const char* blank :
         {"@A@", "@B@", "@C@", "@G@", "@H@", "@I@", "@J@", "@K@", "@M@", "@N@", "@S@", "@T@"}) {
        EXPECT_EQ(p.at(blank), "' '") << blank;
    }
    EXPECT_EQ(p.at("@D@"), "'NO'");
    EXPECT_EQ(p.at("@E@"), "'0'");
    EXPECT_EQ(p.at("@F@"), "'0'");
    EXPECT_EQ(p.at("@R@"), "'NO'");
}

// Which single asset counts as having a life of its own (D), and in which of A and B.
TEST_F(WorksheetFiguresTest, SelfAssessedLivesAndTheThousandDollarLine) {
    // Each case adds one asset and then empties the tables, so the figures reflect that asset
    // alone. With method 3 and rate 100, 299.99 is not self-assessed and 300 is. The group's own
    // life keeps 999.99 in A, while 1,000 with its own life moves to B. An asset bought on
    // 30/06/2023 falls in neither A nor B, and neither does method 2.
    struct Case {
        const char* name;
        int64_t group;
        const char* cost;
        Date acquired;
        int method;
        double life, rate;
        bool self_assessed;
        const char* a;
        const char* b;
    } cases[] = {
        {"below the threshold", kOfficeEquipment, "299.99", D(2023, 7, 1), 3, 0, 100, false,
         "299.99", "0"},
        {"at the threshold", kOfficeEquipment, "300", D(2023, 7, 1), 3, 0, 100, true, "300", "0"},
        {"the group's life", kOfficeEquipment, "999.99", D(2023, 7, 1), 0, 5, 40, false, "999.99",
         "0"},
        {"a life of its own", kOfficeEquipment, "1000", D(2023, 7, 1), 0, 6, 33.33, true, "0",
         "1000"},
        {"bought last year", kOfficeEquipment, "1000", D(2023, 6, 30), 0, 6, 33.33, false, "0",
         "0"},
        {"not depreciated", kOfficeEquipment, "500", D(2023, 7, 1), 2, 0, 0, false, "0", "0"},
    };
    // One context serves every case, and each computation reads the tables as they stand at that
    // moment.
    auto context = Context();
    for (const Case& c : cases) {
        AddTaxAsset(c.group, c.name, Amount(c.cost), c.acquired, c.method, c.life, c.rate);
        WorksheetFigures f;
        std::string error;
        ASSERT_TRUE(reports::ComputeWorksheetFigures(context, f, error)) << error;
        EXPECT_EQ(f.D, c.self_assessed) << c.name;
        EXPECT_EQ(f.E, c.self_assessed ? Amount(c.cost) : Money()) << c.name;
        EXPECT_EQ(f.A, Amount(c.a)) << c.name;
        EXPECT_EQ(f.B, Amount(c.b)) << c.name;
        // Emptying both tables keeps the next case's figures free of this asset.
        Db().Execute("DELETE FROM tblLife");
        Db().Execute("DELETE FROM tblAsset");
    }
}

// A statement that fails stops the figures with its error and leaves nothing of the
// run behind.
TEST_F(WorksheetFiguresTest, AFailingStatementGivesItsErrorAndKeepsTheFile) {
    AddGroupAsset(kOfficeEquipment, "Stapler", Dollars(900), D(2023, 7, 1));
    // Dropping the pool table makes one of the run's statements fail.
    Db().Execute("DROP TABLE tblPooling");
    auto context = Context();
    WorksheetFigures f;
    std::string error;
    EXPECT_FALSE(reports::ComputeWorksheetFigures(context, f, error));
    // The error text names the missing table.
    EXPECT_NE(error.find("tblPooling"), std::string::npos) << error;
    // No temporary history rows and no claimable totals remain, so the run's writes were all
    // undone.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblHistory WHERE History_Temp = 1"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblAsset WHERE Asset_Tax_YTD_Claimable_Total <> 0"), 0);

    // The schedule fails the same way and gives no placeholders at all.
    const reports::SpecialCaseResult result = reports::PrepareDepreciatingAssetsSchedule(context);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.placeholders.empty());
}

}  // namespace
}  // namespace quillfen::test

// The low-value pool history a new company file starts with.

#include <gtest/gtest.h>

#include "model/ledger/account_slots.h"
#include "support/company_fixture.h"

namespace quillfen {
namespace {

using test::RecordingPrompter;
using test::TempFolder;

// One year of the pool as read back: the year's row joined to its pool journal and that journal's
// transaction date.
struct PoolYear {
    int year;
    Money opening;
    Money depreciation;  // of the year's pool journal
    std::string transaction_date;
};

// Only journals of pool type -1 whose transaction has type 10 are joined. The joins are inner, so
// a year row without such a journal and transaction is left out. Rows come back ordered by year.
std::vector<PoolYear> PoolYears(sql::Database& db) {
    std::vector<PoolYear> years;
    auto st = db.Prepare(
        "SELECT Pooling_Fin_Year, Pooling_Open_Balance, PoolJournal_Depreciation, Transaction_Date "
        "FROM tblPooling JOIN tblPoolJournal ON PoolJournal_Fin_Year = Pooling_Fin_Year "
        "AND PoolJournal_Pool_Type = -1 JOIN tblTransaction ON Transaction_Seq = "
        "PoolJournal_Transaction_Seq WHERE Transaction_Type = 10 ORDER BY Pooling_Fin_Year");
    while (st.Step()) {
        // Dates are kept as ISO text so that failures print plainly.
        years.push_back({static_cast<int>(st.Int(0)), st.GetMoney(1), st.GetMoney(2),
                         st.GetDate(3).ToIso()});
    }
    return years;
}

// Builds a Money from whole cents, for amounts such as 234.38.
Money Cents(int64_t cents) { return Money::FromCents(cents); }

// A business outside the small business entity rules brings in a pool balance of
// 1,000.00 from the year before: that year's depreciation runs on the whole balance,
// this year's on what was left.
TEST(NewFilePoolHistory, OpeningBalanceFromTheYearBefore) {
    TempFolder folder;
    RecordingPrompter prompter;
    CompanyFile file(prompter);
    // The file's year is 2024, with pooling from 2023 and an opening pool balance of 1,000.00.
    NewCompanyFileSettings settings = test::DefaultSettings(2024, 6);
    settings.pooling = true;
    settings.pool_start_year = 2023;
    settings.pool_opening_balance = Money::FromDollars(1000);
    test::CreateCompanyFile(folder, file, settings);
    sql::Database& db = file.Db();

    // The expected figures are 37.5% of each year's opening balance. 2023: 1,000.00 gives 375.00,
    // leaving 625.00. 2024: 625.00 gives 234.375, stored as 234.38.
    const std::vector<PoolYear> years = PoolYears(db);
    ASSERT_EQ(years.size(), 2u);
    EXPECT_EQ(years[0].year, 2023);
    EXPECT_EQ(years[0].opening, Money::FromDollars(1000));
    EXPECT_EQ(years[0].depreciation, Money::FromDollars(375));
    // Each year's journal is dated 30 June, the last day of that year.
    EXPECT_EQ(years[0].transaction_date, "2023-06-30");
    EXPECT_EQ(years[1].year, 2024);
    EXPECT_EQ(years[1].opening, Money::FromDollars(625));
    EXPECT_EQ(years[1].depreciation, Cents(23438));
    EXPECT_EQ(years[1].transaction_date, "2024-06-30");

    AccountSlots slots;
    slots.LoadDefaultAccounts(db);
    // Both accounts come from the tax-side default slots; the ASSERTs require that they exist
    // before their keys are compared.
    const int64_t pool_account = slots.Account(kJournalTax, kSlotLowValuePool);
    const int64_t expense_account = slots.Account(kJournalTax, kSlotLowValuePoolExpense);
    ASSERT_GT(pool_account, 0);
    ASSERT_GT(expense_account, 0);
    // The pool account's tax balance stays at the opening 1,000.00; the yearly depreciation
    // journals are not reflected in it.
    EXPECT_EQ(db.LookupCurrency("SELECT Account_Balance_Tax FROM tblAccount WHERE Account_Seq = ?",
                                pool_account),
              Money::FromDollars(1000));
    // Each year: a heading, the expense debited (opening the divider group), the pool
    // credited; tax side only.
    auto st = db.Prepare(
        "SELECT Journal_Order, Journal_Account_Seq, Journal_DR, Journal_CR, Journal_Divider, "
        "Journal_Book_Tax FROM tblJournal JOIN tblTransaction ON Transaction_Seq = "
        "Journal_Transaction_Seq WHERE Transaction_Type = 10 AND Transaction_Date = ? "
        "ORDER BY Journal_Order",
        Date::FromYMD(2024, 6, 30));
    struct Line {
        int64_t order, account;
        Money dr, cr;
        bool divider;
    };
    // The heading line has account 0 and no amounts; the divider flag is set only on the expense
    // line.
    const std::vector<Line> expected = {{0, 0, Money(), Money(), false},
                                        {1, expense_account, Cents(23438), Money(), true},
                                        {2, pool_account, Money(), Cents(23438), false}};
    for (const Line& line : expected) {
        ASSERT_TRUE(st.Step());
        EXPECT_EQ(st.Int(0), line.order);
        EXPECT_EQ(st.Int(1), line.account);
        EXPECT_EQ(st.GetMoney(2), line.dr);
        EXPECT_EQ(st.GetMoney(3), line.cr);
        EXPECT_EQ(st.GetBool(4), line.divider);
        EXPECT_EQ(st.Int(5), kJournalTax);
    }
    // Exactly three lines; no fourth line follows.
    EXPECT_FALSE(st.Step());
    // The year rows agree with their journals.
    EXPECT_EQ(db.LookupCurrency("SELECT Pooling_Depreciation FROM tblPooling WHERE Pooling_Fin_Year = 2023"),
              Money::FromDollars(375));
    EXPECT_EQ(db.LookupCurrency("SELECT Pooling_Depreciation FROM tblPooling WHERE Pooling_Fin_Year = 2024"),
              Cents(23438));
    // The pooling choice and its first year are also kept in tblSystem.
    EXPECT_TRUE(db.LookupBoolean("SELECT System_Pooling FROM tblSystem"));
    EXPECT_EQ(db.LookupInteger("SELECT System_Pooling_Start_Year FROM tblSystem"), 2023);
}

// Who is asked decides the first year: the file's own year when the question is asked
// and no year chosen, 2015 when it is never asked; the history is written either way.
TEST(NewFilePoolHistory, FirstYearByWhoIsAsked) {
    struct Case {
        const char* name;
        int year;
        bool sbe;
        bool large;
        bool pooling;
        int first_year;  // 0: no pool rows
        bool pooling_stored;
    };
    // Worked counts: the SBE case writes 2015 through 2024, ten rows. The non-SBE cases write only
    // 2024. The 2000 small business writes none. The 2001 large business writes only 2001.
    const std::vector<Case> cases = {
        {"non-SBE, no year chosen", 2024, false, false, true, 2024, true},
        {"non-SBE, not pooling", 2024, false, false, false, 2024, false},
        {"SBE is never asked", 2024, true, false, false, 2015, false},
        {"small business of 2000 is never asked", 2000, false, false, false, 0, false},
        {"large business of 2001, before the earliest year", 2001, false, true, true, 2001, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        RecordingPrompter prompter;
        CompanyFile file(prompter);
        NewCompanyFileSettings settings = test::DefaultSettings(c.year, 6);
        settings.small_business_entity = c.sbe;
        settings.large_business = c.large;
        settings.pooling = c.pooling;
        test::CreateCompanyFile(folder, file, settings);
        sql::Database& db = file.Db();
        const std::vector<PoolYear> years = PoolYears(db);
        if (c.first_year == 0) {
            EXPECT_TRUE(years.empty());
        } else {
            // One row per year from first_year to the file's year inclusive.
            ASSERT_EQ(years.size(), static_cast<size_t>(c.year - c.first_year + 1));
            EXPECT_EQ(years.front().year, c.first_year);
            for (const PoolYear& y : years) {
                // No opening balance is given in these cases, so every year is zero.
                EXPECT_EQ(y.opening, Money());
                EXPECT_EQ(y.depreciation, Money());
            }
        }
        // Stored separately from the rows. Not pooling still writes the 2024 row, yet the flag is
        // stored false.
        EXPECT_EQ(db.LookupBoolean("SELECT System_Pooling FROM tblSystem"), c.pooling_stored);
    }
}

TEST(NewFilePoolHistory, RefusesAFirstYearOutsideItsRangeAndANegativeBalance) {
    struct Case {
        int first_year;
        Money balance;
        const char* message;
    };
    // 2009 and 2025 lie just outside the allowed range. The third case has a valid year, so only
    // the one-cent negative balance is refused.
    const std::vector<Case> cases = {
        {2009, Money(), "The first year of Low-Value Pooling must be from 2010 to 2024."},
        {2025, Money(), "The first year of Low-Value Pooling must be from 2010 to 2024."},
        {2010, Cents(-1), "The Low-Value Pool Opening Balance cannot be negative."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first_year);
        TempFolder folder;
        RecordingPrompter prompter;
        CompanyFile file(prompter);
        NewCompanyFileSettings settings = test::DefaultSettings(2024, 6);
        settings.pooling = true;
        settings.pool_start_year = c.first_year;
        settings.pool_opening_balance = c.balance;
        const std::string path = folder.File("TEST.DAT");
        // NewCompanyFile is called directly, rather than through the fixture helper, so the
        // refusal's result can be inspected.
        const NewCompanyFileResult result = NewCompanyFile(path, settings, file);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, c.message);
        // A refused setup leaves no file behind at the path.
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

}  // namespace
}  // namespace quillfen

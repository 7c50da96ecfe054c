// The pool roll of the year end, run as the year end runs it: inside one database
// transaction, the file still in the closing year and the new year's settings stored.
// Each file starts past an earlier year end with empty pools; the rates are the new
// file's (low-value 18.75 / 37.5 / 37.5, general 15 / 30 / 30, long-life 2.5 / 5 / 5).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asset_fixture.h"
#include "common/limits.h"
#include "model/assets/asset.h"
#include "model/pools/low_value_pool_entry.h"
#include "model/pools/pool_ledger.h"
#include "model/pools/year_end_pool_roll.h"

namespace quillfen {
namespace {

using test::Amount;
using test::D;
using test::Dollars;

// Drives YearEndPoolRoll on small company files and checks the pool rows, pool journals and
// tax-book postings it leaves. PoolFile builds each file in a given year with its pools, journals
// and history emptied and the file marked rolled. OpenRow seeds an opening balance and Movement
// posts a closing-year journal before the roll. Roll runs the step inside a committed database
// transaction, and Row, Postings and PoolJournals render the results as strings, compared against
// expected strings built with Line. The low-value pool's entry test is checked on its own, the
// classification of marked assets through the asset fixture, and a failing statement through a
// trigger.
std::string Text(Money m) {
    return m.ToFixedString(2);
}

// These are parallel tables indexed by -pool - 1: pool -1 (low-value) maps to 0, -2 (general) to 1
// and -3 (long-life) to 2, matching the pool types the journal rows show. Software rows are not
// covered here.
const char* const kPoolTables[] = {"tblPooling", "tblGeneralPooling", "tblLongLifePooling"};
const char* const kPoolPrefixes[] = {"Pooling_", "GeneralPooling_", "LongLifePooling_"};

// A company file in its year `year` (ending in June), a small business entity unless
// told otherwise, its pools empty and nothing posted.
class PoolFile {
  public:
    // Every row of the pool, journal, transaction and history tables is removed, so only what a
    // test posts is counted. The rolled flag is then set both in tblSystem and in the loaded state
    // so they agree, and the default account slots that Line turns into account keys are loaded.
    explicit PoolFile(int year, bool sbe = true) {
        NewCompanyFileSettings settings = test::DefaultSettings(year, 6);
        settings.small_business_entity = sbe;
        test::CreateCompanyFile(folder_, file, settings);
        for (const char* table :
             {"tblPoolJournal", "tblPooling", "tblGeneralPooling", "tblLongLifePooling",
              "tblSoftwarePooling", "tblJournal", "tblTransaction", "tblHistory"}) {
            Db().Execute(std::string("DELETE FROM ") + table);
        }
        Db().Execute("UPDATE tblSystem SET System_Rolled = 1");
        file.MutableState().Rolled = true;
        slots.LoadDefaultAccounts(Db());
    }

    sql::Database& Db() { return file.Db(); }
    int Year() const { return file.State().CurrentYear; }

    // The pool's row of a year with its opening balance; movements come from journals.
    void OpenRow(int pool, int year, Money opening) {
        // Only pools -1 to -3 map into the tables. The row's other four columns start at zero, so
        // journals alone supply the year's movements.
        const int i = -pool - 1;
        Db().Execute(std::string("INSERT INTO ") + kPoolTables[i] + " VALUES (?, ?, 0, 0, 0, 0)",
                     year, opening);
    }
    // A movement of the closing year, posted as a transaction with its pool journal.
    void Movement(int type, int pool, Money pooled, Money depreciation, Money sales) {
        // Dated thirty days before the closing year's end so it falls inside that year; asset key
        // 0 ties it to no asset.
        Db().Execute(
            "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, "
            "Transaction_Date) "
            "VALUES (0, ?, ?)",
            type, file.State().FinYearEnd.AddDays(-30));
        // The amounts go in AddPoolJournal's own order (sales, depreciation, zero, then the pooled
        // amount), not in Movement's parameter order.
        AddPoolJournal(file, Db().LastInsertRowId(), Year(), pool, sales, depreciation, Money(),
                       pooled);
        // Recalculating makes the pool row include the movement before the roll reads it.
        RecalculatePool(file, pool);
    }

    void Roll(const PoolRollChoices& choices, const YearEndProgress& progress = {}) {
        // If YearEndPoolRoll throws, Commit is never reached; the last test shows that nothing it
        // wrote remains.
        sql::Transaction work(Db());
        YearEndPoolRoll(file, choices, progress);
        work.Commit();
    }

    // "opening pooled adjustments depreciation sales" of a row, or "none".
    std::string Row(int pool, int year) {
        const int i = -pool - 1;
        const std::string p = kPoolPrefixes[i];
        auto st = Db().Prepare("SELECT " + p + "Open_Balance, " + p + "Assets_Pooled, " + p +
                                   "Adjustments, " + p + "Depreciation, " + p + "Sales FROM " +
                                   kPoolTables[i] + " WHERE " + p + "Fin_Year = ?",
                               year);
        // A missing row renders as "none". Otherwise the five amounts are shown at two decimals,
        // and a second row for the same year fails the test.
        if (!st.Step()) return "none";
        std::string text;
        for (int c = 0; c < 5; ++c) text += (c ? " " : "") + Text(st.GetMoney(c));
        EXPECT_FALSE(st.Step()) << "two rows of " << year;
        return text;
    }

    // Each transaction of a type: "description date" and its tax lines.
    std::vector<std::string> Postings(int type) {
        std::vector<std::string> out;
        // Keys are gathered first and their statement finished before each transaction is read.
        // Lines with neither a debit nor a credit are skipped, and " dep" marks lines flagged as
        // depreciation.
        std::vector<int64_t> keys;
        {
            auto st = Db().Prepare(
                "SELECT Transaction_Seq FROM tblTransaction WHERE Transaction_Type = ? ORDER BY "
                "Transaction_Seq",
                type);
            while (st.Step()) keys.push_back(st.Int(0));
        }
        for (int64_t key : keys) {
            auto t = Db().Prepare(
                "SELECT Transaction_Description, Transaction_Date FROM tblTransaction WHERE "
                "Transaction_Seq = ?",
                key);
            t.Step();
            std::string text = t.Text(0) + " " + t.GetDate(1).ToDisplay();
            auto lines = Db().Prepare(
                "SELECT Journal_DR, Journal_CR, Journal_Account_Seq, Journal_Date, "
                "Journal_Depreciation "
                "FROM tblJournal WHERE Journal_Transaction_Seq = ? AND Journal_Book_Tax = 1 ORDER "
                "BY Journal_Order",
                key);
            while (lines.Step()) {
                const Money dr = lines.GetMoney(0);
                const Money cr = lines.GetMoney(1);
                if (dr.IsZero() && cr.IsZero()) continue;  // the heading
                text += std::string("; ") + (dr.IsZero() ? "CR a" : "DR a") +
                        std::to_string(lines.Int(2)) + " " + Text(dr.IsZero() ? cr : dr) + " " +
                        lines.GetDate(3).ToDisplay() + (lines.GetBool(4) ? " dep" : "");
            }
            out.push_back(text);
        }
        return out;
    }

    // One expected journal line, its account found from its slot.
    std::string Line(bool debit, int slot, const char* amount, Date date, bool depreciation = false,
                     const AccountSlots* own = nullptr) const {
        // Another AccountSlots can be passed for accounts loaded for an asset group. The text
        // matches the format Postings builds, so whole strings can be compared.
        const AccountSlots& s = own ? *own : slots;
        return std::string("; ") + (debit ? "DR a" : "CR a") +
               std::to_string(s.Account(kJournalTax, slot)) + " " + amount + " " +
               date.ToDisplay() + (depreciation ? " dep" : "");
    }

    // "year pool pooled adjustments depreciation sales" of each pool journal row.
    std::vector<std::string> PoolJournals() {
        // Rows come in insertion order, so back() is the last pool journal written.
        std::vector<std::string> rows;
        auto st = Db().Prepare(
            "SELECT PoolJournal_Fin_Year, PoolJournal_Pool_Type, PoolJournal_Pooled, "
            "PoolJournal_Adjustments, "
            "PoolJournal_Depreciation, PoolJournal_Sales FROM tblPoolJournal ORDER BY rowid");
        while (st.Step()) {
            rows.push_back(std::to_string(st.Int(0)) + " " + std::to_string(st.Int(1)) + " " +
                           Text(st.GetMoney(2)) + " " + Text(st.GetMoney(3)) + " " +
                           Text(st.GetMoney(4)) + " " + Text(st.GetMoney(5)));
        }
        return rows;
    }

    // folder_ and prompter come before file, so both exist when file is built with prompter.
    test::TempFolder folder_;
    test::RecordingPrompter prompter;
    CompanyFile file{prompter};
    AccountSlots slots;
};

PoolRollChoices LowValueActive() {
    PoolRollChoices c;
    c.low_value_pool_was_active = true;
    return c;
}

// The low-value pool's closing balance opens the new year, and the whole new year's
// depreciation on it is booked on the first day, dated the year's last.
TEST(YearEndPoolRoll, TheLowValuePoolCarriesItsClosingBalanceAndBooksTheNewYearAtOnce) {
    struct Case {
        const char* name;
        Money opening;
        Money depreciation;  // a depreciation journal of the closing year
        bool was_active;
        const char* new_row;
        bool booked;
    };
    // 10,000 at the 37.5 rate gives 3,750. For 500 less 700 of closing-year depreciation, the new
    // row opens at zero and nothing is booked. A pool that was not active when the year end began
    // gets no new row at all.
    const Case cases[] = {
        {"a closing balance of 10,000 at 37.5", Dollars(10000), Money(), true,
         "10000.00 0.00 0.00 3750.00 0.00", true},
        {"a closing balance below nothing", Dollars(500), Dollars(700), true,
         "0.00 0.00 0.00 0.00 0.00", false},
        {"a pool not active when the year end began", Dollars(10000), Money(), false, "none",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PoolFile f(2024, false);
        f.OpenRow(kLowValuePool, 2024, c.opening);
        if (!c.depreciation.IsZero())
            f.Movement(10, kLowValuePool, Money(), c.depreciation, Money());
        // The movement's own type-10 transaction is counted here and erased below, leaving only
        // what the roll posted.
        const size_t before = f.Postings(10).size();
        PoolRollChoices choices;
        choices.low_value_pool_was_active = c.was_active;
        f.Roll(choices);

        EXPECT_EQ(f.Row(kLowValuePool, 2025), c.new_row);
        std::vector<std::string> posted = f.Postings(10);
        posted.erase(posted.begin(), posted.begin() + static_cast<long>(before));
        if (c.booked) {
            // The journal lines fall on the new year's first day, though the transaction is dated
            // 30 June 2025 and its pool journal belongs to 2025.
            const Date first = D(2024, 7, 1);
            EXPECT_EQ(posted, std::vector<std::string>{
                                  "EOY Pool Depreciation 30/06/2025" +
                                  f.Line(true, kSlotLowValuePoolExpense, "3750.00", first, true) +
                                  f.Line(false, kSlotLowValuePool, "3750.00", first, true)});
            EXPECT_EQ(f.PoolJournals().back(), "2025 -1 0.00 0.00 3750.00 0.00");
        } else {
            EXPECT_TRUE(posted.empty());
        }
    }
}

// The general pool below the write-off limit (20,000 for a small business entity at
// 30 June 2024) with its box ticked is written off in the closing year; at the limit,
// or with the box clear, it is depreciated at the third rate in the new year.
TEST(YearEndPoolRoll, TheGeneralPoolIsWrittenOffOnlyBelowTheLimitWithItsBoxTicked) {
    struct Case {
        const char* name;
        const char* before_depreciation;
        bool write_off;
        bool written_off;
        const char* amount;  // written off, or the new year's depreciation
        const char* closing_row;
        const char* new_row;
    };
    // At exactly 20,000 there is no write-off: the 3,000 of closing-year depreciation leaves
    // 17,000, and the third rate of 30 gives 5,100. At 19,999.99 the 16,999.99 left is written
    // off, so the closing row's depreciation becomes 19,999.99. With the box clear, the 16,999.99
    // opens the new year and 30 % of it, 5,099.997, rounds to 5,100.
    const Case cases[] = {
        {"at the limit", "20000.00", true, false, "5100.00", "20000.00 0.00 0.00 3000.00 0.00",
         "17000.00 0.00 0.00 5100.00 0.00"},
        {"one cent under the limit", "19999.99", true, true, "16999.99",
         "19999.99 0.00 0.00 19999.99 0.00", "0.00 0.00 0.00 0.00 0.00"},
        {"one cent under with the box clear", "19999.99", false, false, "5100.00",
         "19999.99 0.00 0.00 3000.00 0.00", "16999.99 0.00 0.00 5100.00 0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PoolFile f(2024);
        // Guards the limit the cases are built around, so a changed limits table fails here rather
        // than in the cases.
        ASSERT_EQ(Text(FullDepreciationLimit(f.file.State().FinYearEnd, 0, true)), "20000.00");
        f.OpenRow(kGeneralPool, 2024, Amount(c.before_depreciation));
        f.Movement(14, kGeneralPool, Money(), Dollars(3000), Money());
        PoolRollChoices choices;
        choices.general_pool_write_off = c.write_off;
        f.Roll(choices);

        EXPECT_EQ(f.Row(kGeneralPool, 2024), c.closing_row);
        EXPECT_EQ(f.Row(kGeneralPool, 2025), c.new_row);
        const std::vector<std::string> posted = f.Postings(14);
        // posted[0] is the movement's transaction and posted[1] is the roll's.
        ASSERT_EQ(posted.size(), 2u);
        // A write-off is dated the closing year's last day with a 2024 pool journal. New-year
        // depreciation is dated the new year's last day with a 2025 pool journal.
        const Date on = c.written_off ? D(2024, 6, 30) : D(2025, 6, 30);
        EXPECT_EQ(posted[1], "EOY General Pool Depreciation " + on.ToDisplay() +
                                 f.Line(true, kSlotGeneralPoolExpense, c.amount, on, true) +
                                 f.Line(false, kSlotGeneralPool, c.amount, on));
        EXPECT_EQ(f.PoolJournals().back(), std::string(c.written_off ? "2024" : "2025") +
                                               " -2 0.00 0.00 " + c.amount + " 0.00");
    }
}

// The long-life pool: below 1,000 before depreciation with its box ticked it is written
// off in the closing year, with a pool journal so the rebuilt rows keep it; at 1,000.00
// it is depreciated at the third rate on the new year's first day.
TEST(YearEndPoolRoll, TheLongLifePoolIsWrittenOffBelowOneThousandAndTheWriteOffIsKept) {
    struct Case {
        const char* name;
        const char* balance;
        bool write_off;
        bool written_off;
        const char* amount;
        const char* closing_row;
        const char* new_row;
    };
    // 1,000 at the third rate of 5 gives 50, dated the new year's first day. With the box ticked,
    // 999.99 is written off whole on 30 June 2024; with the box clear it opens the new year, and 5
    // % of it, 49.9995, rounds to 50.
    const Case cases[] = {
        {"1,000.00", "1000.00", true, false, "50.00", "1000.00 0.00 0.00 0.00 0.00",
         "1000.00 0.00 0.00 50.00 0.00"},
        {"999.99", "999.99", true, true, "999.99", "999.99 0.00 0.00 999.99 0.00",
         "0.00 0.00 0.00 0.00 0.00"},
        {"999.99 with the box clear", "999.99", false, false, "50.00", "999.99 0.00 0.00 0.00 0.00",
         "999.99 0.00 0.00 50.00 0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PoolFile f(2024);
        f.OpenRow(kLongLifePool, 2024, Amount(c.balance));
        PoolRollChoices choices;
        choices.long_life_pool_write_off = c.write_off;
        f.Roll(choices);

        EXPECT_EQ(f.Row(kLongLifePool, 2024), c.closing_row);
        EXPECT_EQ(f.Row(kLongLifePool, 2025), c.new_row);
        const Date on = c.written_off ? D(2024, 6, 30) : D(2024, 7, 1);
        EXPECT_EQ(f.Postings(15), std::vector<std::string>{
                                      "EOY Long Life Pool Depreciation " + on.ToDisplay() +
                                      f.Line(true, kSlotLongLifePoolExpense, c.amount, on, true) +
                                      f.Line(false, kSlotLongLifePool, c.amount, on)});
        // This is the only pool journal because PoolFile emptied them and no movement was posted.
        EXPECT_EQ(f.PoolJournals(),
                  std::vector<std::string>{std::string(c.written_off ? "2024" : "2025") +
                                           " -3 0.00 0.00 " + c.amount + " 0.00"});
        // The step also stores the new year's luxury-car tax thresholds.
        EXPECT_EQ(Text(f.Db().LookupCurrency(
                      "SELECT MIN(Tax_LCT_Threshold) FROM tblTax WHERE Tax_Type = 1")),
                  "80567.00");
        EXPECT_EQ(Text(f.Db().LookupCurrency(
                      "SELECT MAX(Tax_LCT_Threshold_E) FROM tblTax WHERE Tax_Type = 1")),
                  "91387.00");
    }
}

// In the year the long-life pool closes (2012 to 2013), or when the maintenance entry
// asks for it, its closing balance moves into the general pool as an adjustment, its
// assets become general-pool assets, and the general pool's new-year depreciation
// grows by the third general rate on what moved.
TEST(YearEndPoolRoll, TheLongLifePoolMovesIntoTheGeneralPoolWhenItCloses) {
    struct Case {
        const char* name;
        int year;
        bool maintenance_move;
    };
    // In 2012 the move happens without any choice; in 2024 it needs the maintenance choice. The
    // write-off box is ticked in both, but 2,000 is not below 1,000.
    const Case cases[] = {{"the year it closes", 2012, false},
                          {"the maintenance entry", 2024, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PoolFile f(c.year);
        const int next = c.year + 1;
        f.OpenRow(kGeneralPool, c.year, Dollars(10000));
        f.OpenRow(kLongLifePool, c.year, Dollars(2000));
        f.Db().Execute(
            "INSERT INTO tblAsset (Asset_Asset_Type, Asset_ID, Asset_Description, Asset_Pooled, "
            "Asset_Pool_Type, "
            "Asset_Tax_Depreciation_Method) VALUES (128, 'L1', 'Long life', 1, -3, 6)");
        const int64_t asset = f.Db().LastInsertRowId();
        PoolRollChoices choices;
        choices.move_long_life_to_general = c.maintenance_move;
        choices.long_life_pool_write_off = true;
        f.Roll(choices);

        // The transfers and the depreciation of what moved fall on the new year's first day. The
        // general pool's usual new-year depreciation is dated the new year's last day.
        const Date first = f.file.State().FinYearEnd.AddDays(1);
        const Date last = D(next, 6, 30);
        EXPECT_EQ(f.Postings(25),
                  (std::vector<std::string>{
                      "Transfer closing value from Long Life Pool " + first.ToDisplay(),
                      "Transfer closing value to General Pool " + first.ToDisplay()}));
        // 3,000 is 30 % of the 10,000 already in the general pool and 600 is 30 % of the 2,000
        // moved. The new general row therefore shows 2,000 of adjustments and 3,600 of
        // depreciation, while the long-life row shows -2,000 and no long-life depreciation is
        // posted.
        EXPECT_EQ(f.Postings(14),
                  (std::vector<std::string>{
                      "EOY General Pool Depreciation " + last.ToDisplay() +
                          f.Line(true, kSlotGeneralPoolExpense, "3000.00", last, true) +
                          f.Line(false, kSlotGeneralPool, "3000.00", last),
                      "Depreciation of transferred assets " + first.ToDisplay() +
                          f.Line(true, kSlotGeneralPoolExpense, "600.00", first, true) +
                          f.Line(false, kSlotGeneralPool, "600.00", first)}));
        EXPECT_TRUE(f.Postings(15).empty());
        EXPECT_EQ(f.Row(kGeneralPool, next), "10000.00 0.00 2000.00 3600.00 0.00");
        EXPECT_EQ(f.Row(kLongLifePool, next), "2000.00 0.00 -2000.00 0.00 0.00");
        EXPECT_EQ(
            f.Db().LookupInteger("SELECT Asset_Pool_Type FROM tblAsset WHERE Asset_Seq = ?", asset),
            -2);
        EXPECT_EQ(
            f.Db().LookupInteger(
                "SELECT Asset_Tax_Depreciation_Method FROM tblAsset WHERE Asset_Seq = ?", asset),
            5);
    }
}

// Software rows move on a year: each gets the depreciation of its next year in the pool
// booked on the new year's first day, and the new year gets a row with the chosen rates.
TEST(YearEndPoolRoll, SoftwareRowsAdvanceAYearWithTheirNextYearsDepreciation) {
    PoolFile f(2024);
    struct Row {
        int fin_year;
        int year_in_pool;
        const char* pooled;
        const char* depreciation[5];
    };
    const Row rows[] = {
        {2024, 0, "500.00", {"0", "0", "0", "0", "0"}},
        {2022, 2, "1000.00", {"0", "300", "300", "0", "0"}},
        {2021, 3, "333.33", {"0", "100", "100", "100", "0"}},
        {2020, 4, "100.00", {"0", "30", "30", "30", "0"}},
    };
    // Values go by position: the year, the year in pool, the pooled amount, five depreciation
    // columns, a zero, then four rates; every row reads back 30 as both its year-2 and year-4
    // rate.
    for (const Row& r : rows) {
        f.Db().Execute(
            "INSERT INTO tblSoftwarePooling VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?)",
            r.fin_year, r.year_in_pool, Amount(r.pooled), Amount(r.depreciation[0]),
            Amount(r.depreciation[1]), Amount(r.depreciation[2]), Amount(r.depreciation[3]),
            Amount(r.depreciation[4]), Dollars(30), Dollars(30), Dollars(30), Dollars(10));
    }
    PoolRollChoices choices;
    // Only the second and fourth rates are read back: 40 and 20 land on the new 2025 row.
    choices.software_rates = {Money(), Dollars(40), Dollars(40), Dollars(20), Money()};
    f.Roll(choices);

    const Date first = D(2024, 7, 1);
    // The 2024 row moves from year 0 to year 1 with 150, which is 30 % of 500. The 2022 row moves
    // to year 3 with 300, which is 30 % of 1,000. The 2021 row moves to year 4 with 33.33, which
    // is 10 % of 333.33. The 2020 row moves to year 5 with nothing new.
    EXPECT_EQ(f.Postings(16), std::vector<std::string>{
                                  "EOY Software Pool Depreciation 01/07/2024" +
                                  f.Line(true, kSlotSoftwarePoolExpense, "150.00", first, true) +
                                  f.Line(false, kSlotSoftwarePool, "150.00", first) +
                                  f.Line(true, kSlotSoftwarePoolExpense, "300.00", first, true) +
                                  f.Line(false, kSlotSoftwarePool, "300.00", first) +
                                  f.Line(true, kSlotSoftwarePoolExpense, "33.33", first, true) +
                                  f.Line(false, kSlotSoftwarePool, "33.33", first)});
    // Software rows post no pool journals.
    EXPECT_TRUE(f.PoolJournals().empty());

    std::vector<std::string> got;
    auto st = f.Db().Prepare(
        "SELECT SoftwarePooling_Fin_Year, SoftwarePooling_Year_In_Pool, "
        "SoftwarePooling_Depreciation_1, "
        "SoftwarePooling_Depreciation_2, SoftwarePooling_Depreciation_3, "
        "SoftwarePooling_Depreciation_4, "
        "SoftwarePooling_Depreciation_5, SoftwarePooling_Year_2_Rate, SoftwarePooling_Year_4_Rate "
        "FROM tblSoftwarePooling ORDER BY SoftwarePooling_Fin_Year");
    while (st.Step()) {
        std::string text = std::to_string(st.Int(0)) + " year " + std::to_string(st.Int(1)) + ":";
        for (int c = 2; c < 9; ++c) text += " " + Text(st.GetMoney(c));
        got.push_back(text);
    }
    EXPECT_EQ(got, (std::vector<std::string>{
                       "2020 year 5: 0.00 30.00 30.00 30.00 0.00 30.00 30.00",
                       "2021 year 4: 0.00 100.00 100.00 100.00 33.33 30.00 30.00",
                       "2022 year 3: 0.00 300.00 300.00 300.00 0.00 30.00 30.00",
                       "2024 year 1: 0.00 150.00 0.00 0.00 0.00 30.00 30.00",
                       "2025 year 0: 0.00 0.00 0.00 0.00 0.00 40.00 20.00",
                   }));
}

// The one entry test of the low-value pool, each condition on its own.
TEST(LowValuePoolEntry, OnlyAnUnpooledMarkedAssetInServiceBelowTheLimitEnters) {
    // The base passes every condition, and each case changes exactly one of them.
    LowValuePoolCandidate base;
    base.in_service = true;
    base.pooled_in_future = true;
    base.tax_method = 0;
    base.tax_wdv = Amount("999.99");
    // Entry needs a value strictly between zero and the limit: 999.99 and 0.01 enter, while 1,000,
    // zero and negatives do not. Of the methods tried, only 0 enters.
    const Money limit = Dollars(1000);
    struct Case {
        const char* name;
        void (*change)(LowValuePoolCandidate&);
        bool enters;
    };
    const Case cases[] = {
        {"marked, in service, under the limit", [](LowValuePoolCandidate&) {}, true},
        {"at the limit", [](LowValuePoolCandidate& a) { a.tax_wdv = Dollars(1000); }, false},
        {"one cent", [](LowValuePoolCandidate& a) { a.tax_wdv = Amount("0.01"); }, true},
        {"nothing left", [](LowValuePoolCandidate& a) { a.tax_wdv = Money(); }, false},
        {"below nothing", [](LowValuePoolCandidate& a) { a.tax_wdv = Amount("-1"); }, false},
        {"sold", [](LowValuePoolCandidate& a) { a.sold = true; }, false},
        {"written off", [](LowValuePoolCandidate& a) { a.written_off = true; }, false},
        {"not in service", [](LowValuePoolCandidate& a) { a.in_service = false; }, false},
        {"already pooled", [](LowValuePoolCandidate& a) { a.pooled = true; }, false},
        {"not marked", [](LowValuePoolCandidate& a) { a.pooled_in_future = false; }, false},
        {"prime cost", [](LowValuePoolCandidate& a) { a.tax_method = 1; }, false},
        {"full depreciation", [](LowValuePoolCandidate& a) { a.tax_method = 3; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LowValuePoolCandidate asset = base;
        c.change(asset);
        EXPECT_EQ(EntersLowValuePoolAtYearEnd(asset, limit), c.enters);
    }
}

class LowValueClassificationTest : public test::AssetFileTest {
  public:
    // Enters an office-equipment asset bought on the closing year's first day, saves it, then
    // marks it for the pool directly in tblAsset.
    int64_t Enter(const char* description, Money cost, double private_use, bool marked) {
        TAsset asset(file_);
        AssetFileTest::Enter(asset, test::kOfficeEquipment, description, D(2023, 7, 1), cost);
        asset.fAsset_Private_Use = private_use;
        const int64_t seq = Save(asset);
        Db().Execute("UPDATE tblAsset SET Asset_Pooled_In_Future = ? WHERE Asset_Seq = ?", marked,
                     seq);
        return seq;
    }
};

// A low-cost asset marked for the pool (diminishing value at 40 %, cost 900 from the
// first day: 360 of depreciation, 540 left; 20 % private use) enters the pool on the
// new year's first day, with the old-asset rate's depreciation on its business part,
// unless the business becomes a small business entity. Assets at or over the limit,
// or not marked, stay out.
TEST_F(LowValueClassificationTest, AMarkedLowCostAssetEntersThePoolOnTheNewYearsFirstDay) {
    // 40 % of 900 is 360, leaving 540. 20 % private use splits that into 432 pooled and 108
    // private, and 37.5 % of 432 gives 162 of new-year depreciation.
    const int64_t chair = Enter("Chair", Dollars(900), 20, true);
    Enter("Desk", Dollars(2000), 0, true);  // 1,200 left: over the limit
    Enter("Lamp", Dollars(900), 0, false);
    const int64_t stapler = Enter("Stapler", Dollars(100), 0, false);
    // The stapler is already pooled and unmarked, so it never gets an assignment; only its method
    // is checked.
    Db().Execute("UPDATE tblAsset SET Asset_Pooled = 1 WHERE Asset_Seq = ?", stapler);

    // Each run works inside its own transaction and rolls it back at the end, so the second run
    // starts from the same assets.
    for (bool sbe_next : {false, true}) {
        SCOPED_TRACE(sbe_next ? "becoming a small business entity" : "staying outside");
        sql::Transaction work(Db());
        PoolRollChoices choices;
        choices.low_value_pool_was_active = true;
        choices.sbe_next = sbe_next;
        std::string last_status;
        int64_t last_done = -1, last_total = -1;
        // Only the last progress report is kept and checked.
        YearEndPoolRoll(file_, choices,
                        [&](const std::string& status, int64_t done, int64_t total) {
                            last_status = status;
                            last_done = done;
                            last_total = total;
                        });

        const int64_t assigned =
            Count("SELECT COUNT(*) FROM tblTransaction WHERE Transaction_Type = 2");
        const int64_t stapler_method = Count(
            "SELECT Asset_Tax_Depreciation_Method FROM tblAsset WHERE Asset_Seq = ?", stapler);
        // Becoming a small business entity assigns nothing and leaves the stapler's method at 0.
        if (sbe_next) {
            EXPECT_EQ(assigned, 0);
            EXPECT_EQ(stapler_method, 0);
            continue;
        }
        EXPECT_EQ(stapler_method, 4);  // pooled, so pooled by its method too
        EXPECT_EQ(last_status, "Classify Low-Value Assets for pool");
        EXPECT_EQ(last_done, 2);
        EXPECT_EQ(last_total, 2);
        ASSERT_EQ(assigned, 1);
        const int64_t seq =
            Count("SELECT Transaction_Seq FROM tblTransaction WHERE Transaction_Type = 2");
        auto row = Db().Prepare(
            "SELECT Transaction_Asset_Seq, Transaction_Description, Transaction_Date, "
            "Transaction_Tax_WDV "
            "FROM tblTransaction WHERE Transaction_Seq = ?",
            seq);
        ASSERT_TRUE(row.Step());
        EXPECT_EQ(row.Int(0), chair);
        EXPECT_EQ(row.Text(1), "Assign Asset to Low-Value Pool");
        EXPECT_EQ(row.GetDate(2), D(2024, 7, 1));
        // 432 is the business part of the 540 left.
        EXPECT_EQ(Text(row.GetMoney(3)), "432.00");

        AccountSlots slots;
        slots.LoadDefaultAccounts(Db());
        slots.LoadGroupAccounts(Db(), test::kOfficeEquipment);
        // Built like PoolFile::Line but without the date, since the loop below checks every line's
        // date on its own.
        auto line = [&](bool debit, int slot, const char* amount, bool depreciation = false) {
            return std::string(debit ? "DR a" : "CR a") +
                   std::to_string(slots.Account(kJournalTax, slot)) + " " + amount +
                   (depreciation ? " dep" : "");
        };
        std::vector<std::string> lines;
        auto st = Db().Prepare(
            "SELECT Journal_DR, Journal_CR, Journal_Account_Seq, Journal_Depreciation, "
            "Journal_Date FROM tblJournal "
            "WHERE Journal_Transaction_Seq = ? AND Journal_Book_Tax = 1 AND (Journal_DR <> 0 OR "
            "Journal_CR <> 0) "
            "ORDER BY Journal_Order",
            seq);
        while (st.Step()) {
            EXPECT_EQ(st.GetDate(4), D(2024, 7, 1));
            const bool debit = !st.GetMoney(0).IsZero();
            lines.push_back(std::string(debit ? "DR a" : "CR a") + std::to_string(st.Int(2)) + " " +
                            Text(debit ? st.GetMoney(0) : st.GetMoney(1)) +
                            (st.GetBool(3) ? " dep" : ""));
        }
        // The 360 of accumulated depreciation, the 432 pooled and the 108 private debits together
        // equal the 900 cost credit. The last two lines book the 162.
        EXPECT_EQ(lines, (std::vector<std::string>{
                             line(true, kSlotAccumulatedDepreciation, "360.00"),
                             line(true, kSlotLowValuePool, "432.00"),
                             line(true, kSlotLowValuePoolPrivateUse, "108.00"),
                             line(false, kSlotAssetsAtCost, "900.00"),
                             line(true, kSlotLowValuePoolExpense, "162.00", true),
                             line(false, kSlotLowValuePool, "162.00", true),
                         }));
        auto pool = Db().Prepare(
            "SELECT PoolJournal_Fin_Year, PoolJournal_Pool_Type, PoolJournal_Pooled, "
            "PoolJournal_Depreciation "
            "FROM tblPoolJournal WHERE PoolJournal_Transaction_Seq = ?",
            seq);
        ASSERT_TRUE(pool.Step());
        // The assignment's pool journal belongs to 2025 and the low-value pool, carrying the 432
        // pooled and the 162 of depreciation.
        EXPECT_EQ(std::to_string(pool.Int(0)) + " " + std::to_string(pool.Int(1)) + " " +
                      Text(pool.GetMoney(2)) + " " + Text(pool.GetMoney(3)),
                  "2025 -1 432.00 162.00");
        auto history = Db().Prepare(
            "SELECT History_Transaction_Seq, History_Date, History_Tax, History_Book FROM "
            "tblHistory "
            "WHERE History_Asset_Seq = ? AND History_Description = 'Assign Asset to Low-Value "
            "Pool'",
            chair);
        ASSERT_TRUE(history.Step());
        // The history row records -540, the whole tax value the asset gives up, and nothing on the
        // book side.
        EXPECT_EQ(history.Int(0), -1);
        EXPECT_EQ(history.GetDate(1), D(2024, 7, 1));
        EXPECT_EQ(Text(history.GetMoney(2)), "-540.00");
        EXPECT_EQ(Text(history.GetMoney(3)), "0.00");
        // The asset itself is marked pooled by the year end's own step for each asset.
        EXPECT_EQ(Count("SELECT Asset_Pooled FROM tblAsset WHERE Asset_Seq = ?", chair), 0);
        // The rollback undoes this run, so the loop's next pass starts from the same file.
        work.Rollback();
    }
}

// Any failing statement stops the roll with an exception, so the caller's rollback
// leaves the file as it was.
TEST(YearEndPoolRoll, AFailingStatementThrowsAndTheRollbackLeavesTheFileAsItWas) {
    PoolFile f(2024, false);
    f.OpenRow(kLowValuePool, 2024, Dollars(10000));
    // The trigger aborts every insert into tblPoolJournal. Rolling an active low-value pool of
    // 10,000 writes one, so the roll throws before Roll reaches Commit, and neither the 2025 row
    // nor any posting survives.
    f.Db().Execute(
        "CREATE TRIGGER refuse_pool_journal BEFORE INSERT ON tblPoolJournal "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(f.Roll(LowValueActive()), sql::SqlError);
    EXPECT_EQ(f.Row(kLowValuePool, 2025), "none");
    EXPECT_TRUE(f.Postings(10).empty());
}

}  // namespace
}  // namespace quillfen

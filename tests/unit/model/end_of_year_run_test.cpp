// The end of year over a small register: what each asset carries into the new year,
// what goes, the accounts brought forward, pending balancing charges, and a failure at
// any step leaving the file exactly as it was.

#include <gtest/gtest.h>

#include "model/assets/history.h"
#include "model/balancing/year_end_charges.h"
#include "model/year_end/end_of_year_run.h"
#include "support/file_bytes.h"
#include "unit/model/run_fixture.h"

namespace quillfen::test {
namespace {

// Fixture over RunFileTest, whose file_, Db(), prompter_, path_ and asset helpers the tests use;
// the file starts in year 2024, whose financial year ends 30 June 2024, as the assertions before
// and after a run show.
class EndOfYearRunTest : public RunFileTest {
  protected:
    // Reads the year-end choices from the file on each call and passes them straight to
    // RunEndOfYear, so tests steer the run only through what they write into the file.
    EndOfYearResult RunYearEnd() {
        const EndOfYearResult result = RunEndOfYear(file_, LoadEndOfYearChoices(file_));
        return result;
    }
    // The ledger must still balance after a run: the book balances over every account add up to
    // zero Money, and so do the tax balances.
    void ExpectBalancesSumToZero() {
        EXPECT_EQ(Db().LookupCurrency("SELECT Sum(Account_Balance_Book) FROM tblAccount"), Money());
        EXPECT_EQ(Db().LookupCurrency("SELECT Sum(Account_Balance_Tax) FROM tblAccount"), Money());
        // The revaluation reserve starts the year with nothing.
        EXPECT_EQ(Db().LookupInteger(
                      "SELECT COUNT(*) FROM tblAccount WHERE Account_Type = 10 AND "
                      "Account_Default = 1 AND (Account_Balance_Book <> 0 OR "
                      "Account_Balance_Tax <> 0 OR Account_DR_Book <> 0 OR Account_CR_Book <> 0 "
                      "OR Account_DR_Tax <> 0 OR Account_CR_Tax <> 0)"),
                  0);
    }
    // Adds one tblBalance row for sold asset key sold. A receiving key of 0 attaches the row to no
    // asset. Tests pass a positive amount for a charge and a negative one for an offset against
    // it. The sold ID 'S1', the description, group 4, the sale date of 1 February 2024,
    // transaction type 3 and transaction key 77 are fixed, so rows differ only in the arguments.
    void AddCharge(int64_t sold, int64_t receiving, Money amount, Date due) {
        Db().Execute(
            "INSERT INTO tblBalance (Balance_Sold_Seq, Balance_Sold_ID, Balance_Sold_Description, "
            "Balance_Sold_Group_Seq, Balance_Sold_Date_Sold, Balance_Asset_Seq, Balance_Amount, "
            "Balance_Due_Date, Balance_Transaction_Type, Balance_Transaction_Seq) "
            "VALUES (?, 'S1', 'Old truck', 4, ?, ?, ?, ?, 3, 77)",
            sold, D(2024, 2, 1), receiving, amount, due);
    }
};

// Two assets bought on the same day, one of them sold on 1 March 2024, so one run covers both
// carrying forward and removal.
TEST_F(EndOfYearRunTest, CarriesEachAssetsClosingFiguresIntoTheNewYear) {
    const int64_t desk = AddDepreciating(kOfficeEquipment, "Desk", Dollars(10'000), D(2023, 8, 1));
    const int64_t sold = AddDepreciating(kOfficeEquipment, "Old desk", Dollars(2'000), D(2023, 8, 1));
    MarkSold(sold, D(2024, 3, 1));

    const EndOfYearResult result = RunYearEnd();
    ASSERT_TRUE(result.ok) << result.message;
    // Closing 2024 makes the new year 2025, running 1 July 2024 to 30 June 2025; the in-memory
    // state and tblSystem must both show it.
    EXPECT_EQ(result.new_year, 2025);
    EXPECT_EQ(file_.State().CurrentYear, 2025);
    EXPECT_EQ(file_.State().FinYearStart, D(2024, 7, 1));
    EXPECT_EQ(file_.State().FinYearEnd, D(2025, 6, 30));
    EXPECT_EQ(Db().LookupInteger("SELECT System_Current_Year FROM tblSystem"), 2025);
    EXPECT_TRUE(Db().LookupBoolean("SELECT System_Rolled FROM tblSystem"));

    // Diminishing value at 40 % from 1 August: 10,000 x 40 % x 335 / 366 days.
    const Money year = Amount("3661.20");
    // 335 counts 1 August 2023 to 30 June 2024 inclusive in a leap year of 366 days. 4,000 x 335 /
    // 366 = 3,661.202..., which rounds to 3,661.20, and the opening value for 2025 is 10,000 -
    // 3,661.20 = 6,338.80 on both book and tax.
    EXPECT_EQ(Column(desk, "Asset_Book_Prior_Depn"), year);
    EXPECT_EQ(Column(desk, "Asset_Book_OWDV"), Amount("6338.80"));
    EXPECT_EQ(Column(desk, "Asset_Tax_Prior_Depn"), year);
    EXPECT_EQ(Column(desk, "Asset_Tax_Prior_Claimable"), year);
    EXPECT_EQ(Column(desk, "Asset_Tax_OWDV"), Amount("6338.80"));
    EXPECT_EQ(Column(desk, "Asset_Tax_OWDV_Notional"), Amount("6338.80"));
    // After the run the kept asset is marked rolled and can no longer be edited.
    EXPECT_TRUE(Db().LookupBoolean("SELECT Asset_Rolled FROM tblAsset WHERE Asset_Seq = ?", desk));
    EXPECT_FALSE(Db().LookupBoolean("SELECT Asset_Can_Edit FROM tblAsset WHERE Asset_Seq = ?", desk));

    // Its year's depreciation stays in its history for good; the sold desk is gone.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblHistory WHERE History_Asset_Seq = ? AND "
                    "History_Description = '" + DepreciationToDescription(D(2024, 6, 30)) +
                        "' AND History_Book = ? AND History_Temp = 0",
                    desk, -year),
              1);
    // The sold desk's asset row and every history row of it are deleted, not just flagged.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblAsset WHERE Asset_Seq = ?", sold), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblHistory WHERE History_Asset_Seq = ?", sold), 0);
    // The year's postings are gone.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblJournal WHERE Journal_Date <= ?", D(2024, 6, 30)), 0);
    // Transactions dated on or before the closing year's last day go as well.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblTransaction WHERE Transaction_Date <= ?",
                    D(2024, 6, 30)),
              0);
    // With the postings deleted, the account balances alone must still net to zero.
    ExpectBalancesSumToZero();
    // The purchase journals moved the asset accounts; their balances carry them.
    EXPECT_NE(Db().LookupCurrency("SELECT Account_Balance_Book FROM tblAccount WHERE Account_Seq = 1"),
              Money());
}

// One test decides entry to the low-value pool for the pool step's posting and for the
// asset's own row, so no asset is pooled without its posting or posted and left outside.
TEST_F(EndOfYearRunTest, ALowCostAssetMarkedForThePoolEntersItWithItsPosting) {
    // Turns pooling on with a 1,000 limit; LoadSystemSettings re-reads tblSystem so the in-memory
    // settings the run uses see the change.
    Db().Execute("UPDATE tblSystem SET System_Pooling = 1, System_Pooling_Limit = ?",
                 Dollars(1'000));
    file_.LoadSystemSettings();
    // 900 at 40 % diminishing value from 1 August leaves 570.49; 2,000 leaves 1,267.76.
    const int64_t chair = AddDepreciating(kOfficeEquipment, "Chair", Dollars(900), D(2023, 8, 1));
    const int64_t table = AddDepreciating(kOfficeEquipment, "Table", Dollars(2'000), D(2023, 8, 1));
    // Both assets are marked for the pool, so only the limit separates them. The chair: 900 x 0.40
    // x 335 / 366 = 329.508..., rounded to 329.51, leaves 570.49, and both its cost and its
    // closing value lie under 1,000. The table's 2,000 and 1,267.76 do not.
    Db().Execute("UPDATE tblAsset SET Asset_Pooled_In_Future = 1");

    const EndOfYearResult result = RunYearEnd();
    ASSERT_TRUE(result.ok) << result.message;
    // What each asset should show after the run: whether it entered the pool, and the closing tax
    // value that its entry posting must carry.
    struct Expect {
        int64_t seq;
        bool pooled;
        Money owdv;
    };
    for (const Expect& e : {Expect{chair, true, Amount("570.49")},
                            Expect{table, false, Amount("1267.76")}}) {
        SCOPED_TRACE(e.seq);
        auto row = Db().Prepare(
            "SELECT Asset_Pooled, Asset_Pool_Type, Asset_Tax_Depreciation_Method, "
            "Asset_Date_Pooled, Asset_Amount_Pooled, Asset_Pooled_In_Future, Asset_Tax_OWDV "
            "FROM tblAsset WHERE Asset_Seq = ?",
            e.seq);
        ASSERT_TRUE(row.Step());
        EXPECT_EQ(row.GetBool(0), e.pooled);
        EXPECT_EQ(row.GetMoney(6), e.owdv);
        // The entry posting is a type 2 transaction dated the new year's first day, with a tax WDV
        // equal to the closing value. There must be exactly one for a pooled asset and none
        // otherwise, so the row and the posting agree.
        const int64_t postings = Count(
            "SELECT COUNT(*) FROM tblTransaction WHERE Transaction_Asset_Seq = ? AND "
            "Transaction_Type = 2 AND Transaction_Date = ? AND Transaction_Tax_WDV = ?",
            e.seq, D(2024, 7, 1), e.owdv);
        EXPECT_EQ(postings, e.pooled ? 1 : 0);
        // The remaining pool columns are checked only for the asset that entered.
        if (!e.pooled) continue;
        EXPECT_EQ(row.Int(1), -1);
        EXPECT_EQ(row.Int(2), 4);
        // The pooled date is the new year's first day, the pooled amount is the closing tax value,
        // and the future-pool mark is cleared.
        EXPECT_EQ(row.GetDate(3), D(2024, 7, 1));
        EXPECT_EQ(row.GetMoney(4), e.owdv);
        EXPECT_FALSE(row.GetBool(5));
    }
}

TEST_F(EndOfYearRunTest, AnAssetNotInServiceStartsTheNewYearAtItsCost) {
    const int64_t seq = AddDepreciating(kOfficeEquipment, "Crated press", Dollars(7'000), D(2024, 5, 1));
    // Out of service, with 500 of SEC this year. The run moves its acquisition date to the new
    // year's first day. Its opening values become cost plus that 500: 7,000 + 500 = 7,500. The 500
    // moves from Asset_SEC_YTD to Asset_SEC.
    Db().Execute(
        "UPDATE tblAsset SET Asset_In_Service = 0, Asset_SEC_YTD = ? WHERE Asset_Seq = ?",
        Dollars(500), seq);
    ASSERT_TRUE(RunYearEnd().ok);
    EXPECT_EQ(Db().LookupDate("SELECT Asset_Date_Acquired FROM tblAsset WHERE Asset_Seq = ?", seq),
              D(2024, 7, 1));
    EXPECT_EQ(Column(seq, "Asset_Book_OWDV"), Dollars(7'500));
    EXPECT_EQ(Column(seq, "Asset_Tax_OWDV"), Dollars(7'500));
    EXPECT_EQ(Column(seq, "Asset_SEC"), Dollars(500));
    EXPECT_EQ(Column(seq, "Asset_SEC_YTD"), Money());
}

TEST_F(EndOfYearRunTest, FullDepreciationAtPurchaseIsWrittenOnceOverManyYearEnds) {
    // Bought 1 September 2023 and written off in full. Three runs in a row close 2024, 2025 and
    // 2026, and each run is checked for its new year and for balanced accounts.
    const int64_t seq = AddFullDepreciation("Drill", Dollars(900), D(2023, 9, 1));
    for (int year = 2025; year <= 2027; ++year) {
        const EndOfYearResult result = RunYearEnd();
        ASSERT_TRUE(result.ok) << result.message;
        EXPECT_EQ(result.new_year, year);
        ExpectBalancesSumToZero();
    }
    // After all three runs there is still exactly one such line, and it carries the whole 900 as
    // -900 on the book side.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblHistory WHERE History_Asset_Seq = ? AND "
                    "History_Description = 'Full Depreciation at Purchase'",
                    seq),
              1);
    EXPECT_EQ(Db().LookupCurrency("SELECT History_Book FROM tblHistory WHERE History_Asset_Seq = ? "
                                  "AND History_Description = 'Full Depreciation at Purchase'",
                                  seq),
              -Dollars(900));
}

// Only a side depreciated in full at purchase gives up its year-of-purchase line.
TEST_F(EndOfYearRunTest, ClearsTheYearOfPurchaseLineOnlyOnASideDepreciatedAtPurchase) {
    struct Case {
        int book_method;
        int tax_method;
        Money book_after;
        Money tax_after;
    };
    // Book method 3 with tax 0, the reverse, then both 0: the side set to 3 ends with this line at
    // zero, and a side at 0 keeps its -600.
    for (const Case& c : {Case{3, 0, Money(), -Dollars(600)}, Case{0, 3, -Dollars(600), Money()},
                          Case{0, 0, -Dollars(600), -Dollars(600)}}) {
        SCOPED_TRACE(std::to_string(c.book_method) + "/" + std::to_string(c.tax_method));
        const int64_t seq = AddDepreciating(kOfficeEquipment, "Tool", Dollars(600), D(2023, 9, 1));
        Db().Execute(
            "UPDATE tblAsset SET Asset_Book_Depreciation_Method = ?, "
            "Asset_Tax_Depreciation_Method = ? WHERE Asset_Seq = ?",
            c.book_method, c.tax_method, seq);
        // A history line with no transaction that takes 600 off both sides; its key is kept so the
        // run's effect on this exact row can be read back.
        HistoryLine line;
        line.transaction_seq = kHistoryNoTransaction;
        line.asset_seq = seq;
        line.description = "Depreciation to 30/06/2024";
        line.date = D(2023, 12, 31);  // apart from the line the year end writes
        line.book = -Dollars(600);
        line.tax = -Dollars(600);
        WriteHistoryLine(Db(), line);
        const int64_t line_seq = Db().LastInsertRowId();

        // Each case runs inside a transaction that is rolled back, so every case closes 2024.
        // LoadSystemSettings then reloads the in-memory state that the run advanced, and the
        // case's asset is deleted so it does not join the next case.
        sql::Transaction undo(Db());
        ASSERT_TRUE(RunYearEnd().ok);
        EXPECT_EQ(Db().LookupCurrency("SELECT History_Book FROM tblHistory WHERE History_Seq = ?",
                                      line_seq),
                  c.book_after);
        EXPECT_EQ(Db().LookupCurrency("SELECT History_Tax FROM tblHistory WHERE History_Seq = ?",
                                      line_seq),
                  c.tax_after);
        undo.Rollback();
        file_.LoadSystemSettings();
        Db().Execute("DELETE FROM tblAsset WHERE Asset_Seq = ?", seq);
    }
}

TEST_F(EndOfYearRunTest, TheLastRevaluationIsTheLatestByDateThenKey) {
    struct Revaluation {
        Date date;
        int64_t value;
    };
    // Revaluations are added in vector order, so a later entry gets a higher transaction key.
    struct Case {
        const char* name;
        std::vector<Revaluation> revaluations;  // in key order
        Date date;
        Money value;
    };
    const Case cases[] = {
        {"later date entered first", {{D(2024, 5, 1), 9'000}, {D(2024, 2, 1), 8'000}},
         D(2024, 5, 1), Dollars(9'000)},
        {"same date: the higher key", {{D(2024, 3, 1), 7'000}, {D(2024, 3, 1), 7'500}},
         D(2024, 3, 1), Dollars(7'500)},
        {"none this year keeps the one recorded before", {}, D(2022, 6, 30), Dollars(6'000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t seq = AddDepreciating(kOfficeEquipment, "Plant", Dollars(10'000), D(2023, 8, 1));
        // Every case starts from a revaluation recorded before the year, 6,000 on 30 June 2022, so
        // the empty case can show that it is kept.
        Db().Execute(
            "UPDATE tblAsset SET Asset_Last_Revalue_Date = ?, Asset_Last_Revalue = ? "
            "WHERE Asset_Seq = ?",
            D(2022, 6, 30), Dollars(6'000), seq);
        for (const Revaluation& r : c.revaluations) {
            // A type 7 transaction on the given date; its revalued amount is written in a second
            // statement.
            const int64_t t = AddTransaction(seq, 7, r.date);
            Db().Execute("UPDATE tblTransaction SET Transaction_Revalue = ? WHERE Transaction_Seq = ?",
                         Dollars(r.value), t);
        }
        // Rolled back and reloaded as in the test above; the transactions and then the asset are
        // deleted so the next case sees only its own.
        sql::Transaction undo(Db());
        const EndOfYearResult result = RunYearEnd();
        ASSERT_TRUE(result.ok) << result.message;
        EXPECT_EQ(Db().LookupDate("SELECT Asset_Last_Revalue_Date FROM tblAsset WHERE Asset_Seq = ?",
                                  seq),
                  c.date);
        EXPECT_EQ(Column(seq, "Asset_Last_Revalue"), c.value);
        undo.Rollback();
        file_.LoadSystemSettings();
        Db().Execute("DELETE FROM tblTransaction WHERE Transaction_Asset_Seq = ?", seq);
        Db().Execute("DELETE FROM tblAsset WHERE Asset_Seq = ?", seq);
    }
}

TEST_F(EndOfYearRunTest, PendingChargesAreConsolidatedAndOffsetsEnterTheCostBase) {
    // The truck that receives the offsets, bought 1 September 2023.
    const int64_t truck = AddDepreciating(kMotorVehicles, "New truck", Dollars(40'000), D(2023, 9, 1));
    const Date due = D(2026, 6, 30);
    // A charge of 10,000: 4,000 offset against the new truck in two allocations.
    AddCharge(900, 0, Dollars(10'000), due);
    // Offsets of 1,500 and 2,500 against the truck: the run adds them into its cost balancing
    // adjustment as -4,000 and leaves 10,000 - 4,000 = 6,000 pending.
    AddCharge(900, truck, -Dollars(1'500), due);
    AddCharge(900, truck, -Dollars(2'500), due);
    // A charge already settled leaves nothing behind.
    AddCharge(901, 0, Dollars(3'000), D(2025, 6, 30));
    AddCharge(901, 0, -Dollars(3'000), D(2025, 6, 30));

    ASSERT_TRUE(RunYearEnd().ok);
    EXPECT_EQ(Column(truck, "Asset_Cost_Balancing_Adjustment"), -Dollars(4'000));
    // Exactly one row must remain. Charge 900 is rewritten as a single line holding its net 6,000,
    // with no receiving asset, its original due date and type, and transaction key 0 in place of
    // the 77 each input row had. Charge 901 nets to zero and leaves no row.
    auto rows = Db().Prepare(
        "SELECT Balance_Sold_Seq, Balance_Sold_ID, Balance_Asset_Seq, Balance_Amount, "
        "Balance_Due_Date, Balance_Transaction_Type, Balance_Transaction_Seq FROM tblBalance");
    ASSERT_TRUE(rows.Step());
    EXPECT_EQ(rows.Int(0), 900);
    EXPECT_EQ(rows.Text(1), "S1");
    EXPECT_EQ(rows.Int(2), 0);
    EXPECT_EQ(rows.GetMoney(3), Dollars(6'000));
    EXPECT_EQ(rows.GetDate(4), due);
    EXPECT_EQ(rows.Int(5), 3);
    EXPECT_EQ(rows.Int(6), 0);
    EXPECT_FALSE(rows.Step());
}

TEST_F(EndOfYearRunTest, AChargeFallingDueInTheClosingYearRefusesTheRun) {
    struct Case {
        Date due;
        bool refused;
    };
    // 30 June 2024 is the closing year's last day and refuses; 1 July 2024, a day later, does not,
    // so a charge due on the end date itself counts.
    for (const Case& c : {Case{D(2024, 6, 30), true}, Case{D(2024, 7, 1), false}}) {
        SCOPED_TRACE(c.due.ToDisplay());
        // Cleared first so each case holds only its own charge.
        Db().Execute("DELETE FROM tblBalance");
        AddCharge(900, 0, Dollars(1'000), c.due);
        // The plain query and CheckCanStartNewYear must both agree with the case.
        EXPECT_EQ(PendingChargesDueBy(file_, file_.State().FinYearEnd), c.refused);
        const std::optional<std::string> refusal = CheckCanStartNewYear(file_);
        EXPECT_EQ(refusal.has_value(), c.refused);
        if (c.refused) {
            EXPECT_EQ(*refusal, kPendingChargesDueMessage);
            // The file's bytes are read before the refused run and compared after it, so a refusal
            // must write nothing at all.
            const std::string bytes = FileBytes(path_);
            const EndOfYearResult result = RunYearEnd();
            EXPECT_FALSE(result.ok);
            EXPECT_EQ(result.message, kPendingChargesDueMessage);
            EXPECT_EQ(FileBytes(path_), bytes);
        }
    }
}

TEST_F(EndOfYearRunTest, RefusesWithoutTheRightOrTheRetainedBalanceAccount) {
    // Without the right, the run refuses with its own message.
    file_.MutableState().Rights.CanStartNewYear = false;
    EXPECT_EQ(RunYearEnd().message, kNoNewYearRightMessage);
    file_.MutableState().Rights.CanStartNewYear = true;
    // With the right back, taking the default flag off every type 31 account brings the
    // retained-balance refusal. After these refusals the year is still 2024, both in the state and
    // in tblSystem.
    Db().Execute("UPDATE tblAccount SET Account_Default = 0 WHERE Account_Type = 31");
    EXPECT_EQ(RunYearEnd().message, kNoRetainedBalanceMessage);
    EXPECT_EQ(file_.State().CurrentYear, 2024);
    EXPECT_EQ(Db().LookupInteger("SELECT System_Current_Year FROM tblSystem"), 2024);
}

// A write that fails at any step rolls back the whole run.
TEST_F(EndOfYearRunTest, AFailureAtAnyStepLeavesTheFileByteForByteAsItWas) {
    // An asset to depreciate, a sold asset to delete and a pending charge give the run rows to
    // write, so the triggers below have writes to fire on.
    AddDepreciating(kOfficeEquipment, "Desk", Dollars(10'000), D(2023, 8, 1));
    const int64_t sold = AddDepreciating(kOfficeEquipment, "Old desk", Dollars(2'000), D(2023, 8, 1));
    MarkSold(sold, D(2024, 3, 1));
    AddCharge(900, 0, Dollars(1'000), D(2025, 6, 30));
    struct Case {
        const char* step;
        const char* trigger;
    };
    // Each trigger aborts a statement that one numbered step of the run executes. The WHEN clauses
    // narrow two of them, to history lines with no transaction and to the type 31 account's book
    // balance, so only that step's writes fire them.
    const Case cases[] = {
        {"1 settings", "BEFORE UPDATE ON tblSystem"},
        {"4 account balances", "BEFORE UPDATE OF Account_DR_Book ON tblAccount"},
        {"5 book journals", "BEFORE INSERT ON tblDepnJournal"},
        {"7 depreciating assets", "BEFORE INSERT ON tblHistory WHEN NEW.History_Transaction_Seq = -1"},
        {"8 deleting sold assets", "BEFORE DELETE ON tblAsset"},
        {"12 old postings", "BEFORE DELETE ON tblTransaction"},
        {"14 balancing charges", "BEFORE INSERT ON tblBalance"},
        {"16 rolling assets", "BEFORE UPDATE OF Asset_Rolled ON tblAsset"},
        {"17 retained balance",
         "BEFORE UPDATE OF Account_Balance_Book ON tblAccount WHEN OLD.Account_Type = 31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // The trigger is created before the bytes are taken, so the baseline already includes it
        // and only the run's own writes could change the file.
        Db().ExecuteScript(std::string("CREATE TRIGGER fail_step ") + c.trigger +
                           " BEGIN SELECT RAISE(ABORT, 'injected failure'); END;");
        const std::string bytes = FileBytes(path_);
        const EndOfYearResult result = RunYearEnd();
        EXPECT_FALSE(result.ok);
        // A history line's failure is shown as it happens, the run's at its end.
        std::string told = result.message;
        // The injected text may reach the user through the result or through a prompter message,
        // so both are searched.
        for (const auto& m : prompter_.messages) told += "\n" + m.text;
        EXPECT_NE(told.find("injected failure"), std::string::npos) << told;
        // Equal bytes and an unchanged year and year end show that the whole run was undone, not
        // just the failing step.
        EXPECT_EQ(FileBytes(path_), bytes);
        EXPECT_EQ(file_.State().CurrentYear, 2024);
        EXPECT_EQ(file_.State().FinYearEnd, D(2024, 6, 30));
        // Dropped before the next case so that only one step fails at a time, and the final run
        // meets no trigger at all.
        Db().ExecuteScript("DROP TRIGGER fail_step;");
    }
    // With nothing in its way the same file rolls.
    EXPECT_TRUE(RunYearEnd().ok);
}

}  // namespace
}  // namespace quillfen::test

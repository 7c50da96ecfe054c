// A business that becomes a small business entity: once the file has moved into the
// new year (1 July 2024 - 30 June 2025), its assets enter the general pool, or the
// long-life pool from the effective-life boundary (25 years) up, at their rolled
// notional tax value, with the second rate's depreciation (general 30, long-life 5).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asset_fixture.h"
#include "model/pools/pool_ledger.h"
#include "model/pools/year_end_pool_roll.h"

namespace quillfen {
namespace {

using test::Amount;
using test::D;
using test::Dollars;

// Fixed two-decimal text, so amounts compare as strings inside the expected assignment lines.
std::string Text(Money m) {
    return m.ToFixedString(2);
}

class SbePoolAssignmentTest : public test::AssetFileTest {
  public:
    // An asset as the year end has rolled it, marked for the pools.
    struct Rolled {
        const char* description;
        const char* cost;
        const char* prior;
        const char* notional;
        double private_use;
        double tax_life;
    };
    // Adds an office-equipment asset in service on 1 July 2022, set as the year end leaves it. It
    // gets prior tax depreciation, the notional value as both tax written-down values, private use
    // and tax life, with the pool and rolled flags set.
    int64_t AddRolled(const Rolled& r) {
        const int64_t seq =
            AddAsset(test::kOfficeEquipment, r.description, Amount(r.cost), D(2022, 7, 1));
        Db().Execute(
            "UPDATE tblAsset SET Asset_Tax_Prior_Depn = ?, Asset_Tax_OWDV = ?, "
            "Asset_Tax_OWDV_Notional = ?, "
            "Asset_Private_Use = ?, Asset_Tax_Depreciation_Life = ?, Asset_AssignToPool = 1, "
            "Asset_Rolled = 1 "
            "WHERE Asset_Seq = ?",
            Amount(r.prior), Amount(r.notional), Amount(r.notional), r.private_use, r.tax_life,
            seq);
        return seq;
    }

    // Moves both the in-memory company state and the system row to the 2024-25 year and marks it
    // rolled, keeping the two in step.
    void MoveIntoTheNewYear() {
        CompanyFileState& state = file_.MutableState();
        state.CurrentYear = 2025;
        state.FinYearStart = D(2024, 7, 1);
        state.FinYearEnd = D(2025, 6, 30);
        state.Rolled = true;
        Db().Execute("UPDATE tblSystem SET System_Current_Year = 2025, System_Rolled = 1");
    }

    // The asset's assignment: "type description date tax-wdv" and its tax lines.
    std::string Assignment(int64_t asset, const AccountSlots& slots) {
        // Takes the asset's type 11 or 12 transaction; when none was written the lookup gives 0,
        // shown as none.
        const int64_t seq = Count(
            "SELECT Transaction_Seq FROM tblTransaction WHERE Transaction_Asset_Seq = ? AND "
            "Transaction_Type IN (11, 12)",
            asset);
        if (seq == 0) return "none";
        auto t = Db().Prepare(
            "SELECT Transaction_Type, Transaction_Description, Transaction_Date, "
            "Transaction_Tax_WDV "
            "FROM tblTransaction WHERE Transaction_Seq = ?",
            seq);
        t.Step();
        std::string text = std::to_string(t.Int(0)) + " " + t.Text(1) + " " +
                           t.GetDate(2).ToDisplay() + " " + Text(t.GetMoney(3));
        // Only tax-side lines with an amount, in journal order; each must be dated on the new
        // year's first day.
        auto lines = Db().Prepare(
            "SELECT Journal_DR, Journal_CR, Journal_Account_Seq, Journal_Depreciation, "
            "Journal_Date FROM tblJournal "
            "WHERE Journal_Transaction_Seq = ? AND Journal_Book_Tax = 1 AND (Journal_DR <> 0 OR "
            "Journal_CR <> 0) "
            "ORDER BY Journal_Order",
            seq);
        while (lines.Step()) {
            EXPECT_EQ(lines.GetDate(4), D(2024, 7, 1));
            // A line is a debit when its DR is non-zero and is shown with that amount, otherwise
            // with its CR. Depreciation lines get a trailing dep.
            const bool debit = !lines.GetMoney(0).IsZero();
            text += std::string("; ") + (debit ? "DR " : "CR ") + SlotOf(lines.Int(2), slots) +
                    " " + Text(debit ? lines.GetMoney(0) : lines.GetMoney(1)) +
                    (lines.GetBool(3) ? " dep" : "");
        }
        // The assignment's pool journal rows: financial year, pool type, amount pooled and
        // depreciation.
        auto pool = Db().Prepare(
            "SELECT PoolJournal_Fin_Year, PoolJournal_Pool_Type, PoolJournal_Pooled, "
            "PoolJournal_Depreciation "
            "FROM tblPoolJournal WHERE PoolJournal_Transaction_Seq = ?",
            seq);
        while (pool.Step()) {
            text += "; pool " + std::to_string(pool.Int(0)) + " " + std::to_string(pool.Int(1)) +
                    " " + Text(pool.GetMoney(2)) + " " + Text(pool.GetMoney(3));
        }
        auto history = Db().Prepare(
            "SELECT History_Description, History_Tax, History_Date FROM tblHistory WHERE "
            "History_Transaction_Seq = ?",
            seq);
        // The history rows tied to the same transaction, with their tax amount and date.
        while (history.Step()) {
            text += "; history " + history.Text(0) + " " + Text(history.GetMoney(1)) + " " +
                    history.GetDate(2).ToDisplay();
        }
        return text;
    }

    // The slot of this posting an account fills.
    static std::string SlotOf(int64_t account, const AccountSlots& slots) {
        // Looks the account up among the tax slots the expectations use. An account in none of
        // them shows as a plus its number, so a posting to an unexpected account stands out in the
        // comparison.
        for (int slot : {1, 3, 14, 19, 20, 21, 22, 23, 24}) {
            if (slots.Account(kJournalTax, slot) == account) return "s" + std::to_string(slot);
        }
        return "a" + std::to_string(account);
    }

    std::string AssetPooling(int64_t asset) {
        auto st = Db().Prepare(
            "SELECT Asset_Pooled, Asset_Pool_Type, Asset_Tax_Depreciation_Method, "
            "Asset_Date_Pooled, "
            "Asset_Amount_Pooled FROM tblAsset WHERE Asset_Seq = ?",
            asset);
        st.Step();
        // Pooled flag, pool type, tax method, the pooled date or - when null, and the amount
        // pooled.
        return std::to_string(st.Int(0)) + " " + std::to_string(st.Int(1)) + " " +
               std::to_string(st.Int(2)) + " " +
               (st.IsNull(3) ? std::string("-") : st.GetDate(3).ToDisplay()) + " " +
               Text(st.GetMoney(4));
    }
};

TEST_F(SbePoolAssignmentTest, MarkedAssetsEnterTheGeneralOrLongLifePoolOnTheNewYearsFirstDay) {
    // 600.05 less 10 % private use: 60.005 rounds to 60.00, so 540.05 enters the pool
    // and its 30 % is 162.015, which rounds to 162.02.
    const int64_t printer = AddRolled({"Printer", "1000", "399.95", "600.05", 10, 10});
    // A tax life of 24.99 sends the mower to the general pool, while the crane's 25 sends it to
    // the long-life pool.
    const int64_t mower = AddRolled({"Mower", "100", "0", "100", 0, 24.99});
    const int64_t crane = AddRolled({"Crane", "50000", "10000", "40000", 0, 25});
    const int64_t works = AddRolled({"Shed", "5000", "0", "5000", 0, 40});
    // The shed as capital works, the asset with its pool flag cleared, the one with its tax method
    // changed and the sold one all stay out.
    Db().Execute("UPDATE tblAsset SET Asset_Capital_Works = 1 WHERE Asset_Seq = ?", works);
    const int64_t kept_out = AddRolled({"Kept out", "5000", "0", "5000", 0, 40});
    Db().Execute("UPDATE tblAsset SET Asset_AssignToPool = 0 WHERE Asset_Seq = ?", kept_out);
    const int64_t full = AddRolled({"Written at purchase", "500", "500", "0", 0, 3});
    Db().Execute("UPDATE tblAsset SET Asset_Tax_Depreciation_Method = 3 WHERE Asset_Seq = ?", full);
    const int64_t sold = AddRolled({"Sold", "500", "0", "500", 0, 3});
    Db().Execute("UPDATE tblAsset SET Asset_Sold = 1 WHERE Asset_Seq = ?", sold);
    MoveIntoTheNewYear();

    // The callback reports progress. A total of 3 shows that only the printer, mower and crane are
    // counted, and the last call reports all three done.
    int64_t last_done = -1;
    {
        sql::Transaction work(Db());
        AssignAssetsToSbePools(file_, Dollars(25),
                               [&](const std::string&, int64_t done, int64_t total) {
                                   EXPECT_EQ(total, 3);
                                   last_done = done;
                               });
        // Commits the writes so the checks below read them through Db().
        work.Commit();
    }
    EXPECT_EQ(last_done, 3);

    AccountSlots slots;
    slots.LoadDefaultAccounts(Db());
    slots.LoadGroupAccounts(Db(), test::kOfficeEquipment);
    // The printer's cost of 1000 is cleared against 399.95 prior depreciation, 60.00 private use
    // and the 540.05 pooled. A year's depreciation of 162.02 then moves out of the pool, and the
    // history carries the full notional value of 600.05.
    EXPECT_EQ(Assignment(printer, slots),
              "11 Assign Asset to General SBE Pool 01/07/2024 540.05; DR s3 399.95; DR s19 60.00; "
              "DR s20 540.05; "
              "CR s1 1000.00; DR s21 162.02 dep; CR s20 162.02 dep; pool 2025 -2 540.05 162.02; "
              "history Assign Asset to General SBE Pool -600.05 01/07/2024");
    EXPECT_EQ(Assignment(mower, slots),
              "11 Assign Asset to General SBE Pool 01/07/2024 100.00; DR s20 100.00; CR s1 100.00; "
              "DR s21 30.00 dep; CR s20 30.00 dep; pool 2025 -2 100.00 30.00; "
              "history Assign Asset to General SBE Pool -100.00 01/07/2024");
    // Long-life: the 50,000 cost is cleared against 10,000 prior depreciation and 40,000 pooled,
    // and depreciation is 5 % of 40,000 = 2,000.
    EXPECT_EQ(
        Assignment(crane, slots),
        "12 Assign Asset to Long Life SBE Pool 01/07/2024 40000.00; DR s3 10000.00; DR s23 "
        "40000.00; "
        "CR s1 50000.00; DR s24 2000.00 dep; CR s23 2000.00 dep; pool 2025 -3 40000.00 2000.00; "
        "history Assign Asset to Long Life SBE Pool -40000.00 01/07/2024");
    for (int64_t out : {works, kept_out, full, sold}) EXPECT_EQ(Assignment(out, slots), "none");

    // The pooled assets show the pooled flag, pool type, tax method, the year's first day and the
    // amount that entered the pool after private use.
    EXPECT_EQ(AssetPooling(printer), "1 -2 5 01/07/2024 540.05");
    EXPECT_EQ(AssetPooling(crane), "1 -3 6 01/07/2024 40000.00");
    EXPECT_EQ(Count("SELECT Asset_Pooled FROM tblAsset WHERE Asset_Seq = ?", kept_out), 0);

    // The new year's rows rebuilt from the pool journals.
    EXPECT_EQ(Text(Db().LookupCurrency("SELECT GeneralPooling_Assets_Pooled - "
                                       "GeneralPooling_Depreciation FROM tblGeneralPooling "
                                       "WHERE GeneralPooling_Fin_Year = 2025")),
              "448.03");
    EXPECT_EQ(Text(Db().LookupCurrency("SELECT LongLifePooling_Assets_Pooled - "
                                       "LongLifePooling_Depreciation FROM tblLongLifePooling "
                                       "WHERE LongLifePooling_Fin_Year = 2025")),
              "38000.00");
}

// A failing write stops the assignment with an exception for the caller's rollback.
TEST_F(SbePoolAssignmentTest, AFailingWriteThrowsAndNothingStays) {
    const int64_t printer = AddRolled({"Printer", "1000", "400", "600", 0, 10});
    MoveIntoTheNewYear();
    // The trigger makes every history insert abort, so the assignment fails on its history write.
    Db().Execute(
        "CREATE TRIGGER refuse_history BEFORE INSERT ON tblHistory BEGIN SELECT RAISE(ABORT, "
        "'refused'); END");
    {
        sql::Transaction work(Db());
        // The scope ends without Commit, and the checks after it find no assignment transaction
        // and the asset still not pooled.
        EXPECT_THROW(AssignAssetsToSbePools(file_, Dollars(25), {}), sql::SqlError);
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblTransaction WHERE Transaction_Type IN (11, 12)"), 0);
    EXPECT_EQ(Count("SELECT Asset_Pooled FROM tblAsset WHERE Asset_Seq = ?", printer), 0);
}

}  // namespace
}  // namespace quillfen

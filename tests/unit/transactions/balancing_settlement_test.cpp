// Balancing charges from the disposal to the settlement: the offset allocated at an
// involuntary disposal and what the posting leaves pending, the list of pending
// charges, and settling one, whole or not at all.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/asset_id.h"
#include "model/balancing/pending_balancing_charges.h"
#include "transactions/transaction_entry.h"
#include "unit/transactions/posting_fixture.h"

namespace quillfen::test {
namespace {

// Tests balancing charges on the tax side, from the disposal that raises one to the settlement
// that clears it. A TransactionEntry with its offset ticked opens a BalancingChargeWindow, whose
// rows allocate part of the charge to other assets. Confirming and saving writes tblBalance rows:
// the whole charge as a positive row for asset 0, a negative row for each receiving asset, and a
// negative asset-0 row for any part taxed now, with the part still unallocated left pending.
// OpenSettlement and SettleBalancingCharge then clear a pending charge in one all-or-nothing
// write, posting one transaction per receiving asset plus one for the taxed remainder. T shortens
// the tax journal side used in every expected line.
constexpr int T = kJournalTax;

class BalancingTest : public PostingTest {
  public:
    // Turns a seq into the asset ID that the entry and the window take.
    std::string IdOf(int64_t asset) { return AssetIDFromSeq(file_, asset); }

    // Lists each tblBalance row of one sold asset as text, in insertion order by rowid, so a test
    // can compare the whole list in one expectation.
    std::vector<std::string> BalanceRows(int64_t sold) {
        std::vector<std::string> out;
        auto st = Db().Prepare(
            "SELECT Balance_Asset_Seq, Balance_Amount, Balance_Due_Date, Balance_Transaction_Type "
            "FROM tblBalance WHERE Balance_Sold_Seq = ? ORDER BY rowid",
            sold);
        while (st.Step()) {
            out.push_back(std::to_string(st.Int(0)) + " " + st.GetMoney(1).ToFixedString(2) +
                          " due " + st.GetDate(2).ToDisplay() + " type " +
                          std::to_string(st.Int(3)));
        }
        return out;
    }

    std::string TransactionRow(int64_t seq) {
        auto st = Db().Prepare(
            "SELECT Transaction_Asset_Seq, Transaction_Type, Transaction_Description, "
            "Transaction_Date, Transaction_Balance_Offset FROM tblTransaction "
            "WHERE Transaction_Seq = ?",
            seq);
        // A missing transaction reads as none instead of failing.
        if (!st.Step()) return "none";
        return std::to_string(st.Int(0)) + " type " + std::to_string(st.Int(1)) + " " +
               st.Text(2) + " @" + st.GetDate(3).ToDisplay() + " offset " +
               st.GetMoney(4).ToFixedString(2);
    }
};

// An involuntary disposal entered as on the screen, at a tax gain of exactly 10,000,
// with its offset ticked.
void DisposeAtTenThousand(TransactionEntry& entry, const std::string& id) {
    TTransaction& t = entry.Transaction();
    ASSERT_TRUE(entry.SetAsset(id).ok);
    ASSERT_TRUE(entry.SetType("Involuntary Disposal of Asset").ok);
    ASSERT_TRUE(entry.SetDate(D(2024, 1, 31)).ok);
    ASSERT_TRUE(entry.SetAmount(Dollars(20'000)).ok);
    // If the gain is the amount less the asset's tax value W, the first amount gives a gain of
    // 20,000 - W, and this one sets the amount to 30,000 - (20,000 - W) = 10,000 + W. The gain
    // then becomes exactly 10,000 whatever W is, and the next line asserts it.
    ASSERT_TRUE(entry.SetAmount(Dollars(30'000) - t.fAssessableGain).ok);
    ASSERT_EQ(t.fAssessableGain, Dollars(10'000));
    // Ticking the offset box lets the balancing-offset window be confirmed.
    ASSERT_TRUE(entry.SetApplyBalancingCharge(true).ok);
}

TEST_F(BalancingTest, ADisposalsOffsetLeavesTheUnallocatedPartPending) {
    struct Case {
        const char* name;
        int amount_to_offset;
        int next_year;
        int net;
        std::vector<std::string> rows;  // by receiving asset: 0, a, b
    };
    const Case cases[] = {
        // The whole gain offset: 4,000 now, 6,000 next year, nothing taxed now.
        {"whole gain", 10'000, 6'000, 0, {"0 10000.00", "a -2500.00", "b -1500.00"}},
        {"part of the gain", 7'000, 3'000, 3'000,
         {"0 10000.00", "0 -3000.00", "a -2500.00", "b -1500.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case adds its own three assets to the same file, so charges from the earlier case
        // remain and rows are looked up by this case's sold asset.
        const int64_t sold = AddAsset(kOfficeEquipment, "Press", Dollars(12'000), D(2023, 7, 10));
        const int64_t a = AddAsset(kOfficeEquipment, "Lathe", Dollars(3'000), D(2023, 9, 1));
        const int64_t b = AddAsset(kOfficeEquipment, "Drill", Dollars(2'000), D(2023, 10, 1));
        TransactionEntry entry(file_);
        DisposeAtTenThousand(entry, IdOf(sold));
        BalancingChargeWindow window = entry.OpenBalancingOffset();
        EXPECT_EQ(window.AmountToOffset(), Dollars(10'000));  // all next year when ticked
        // The 2,500 and 1,500 allocated below make the 4,000 relieved this year, and the rest of
        // the amount to offset waits for next year. For example, 7,000 - 4,000 = 3,000 next year,
        // and the 3,000 not offset is taxed now.
        ASSERT_TRUE(window.SetAmountToOffset(Dollars(c.amount_to_offset)).ok);
        ASSERT_TRUE(window.ChooseAsset(0, IdOf(a)).ok);
        ASSERT_TRUE(window.SetChargeValue(0, Dollars(2'500)).ok);
        window.AddEmptyRow();
        ASSERT_TRUE(window.ChooseAsset(1, IdOf(b)).ok);
        ASSERT_TRUE(window.SetChargeValue(1, Dollars(1'500)).ok);
        ASSERT_TRUE(entry.ConfirmBalancingOffset(window).ok);
        const TransactionForm form = entry.Form();
        EXPECT_EQ(form.this_year_relief, Dollars(4'000));
        EXPECT_EQ(form.next_year_relief, Dollars(c.next_year));
        EXPECT_EQ(form.claimable_after_offset, Dollars(c.net));

        ASSERT_TRUE(entry.Ok().ok);
        std::vector<std::string> want;
        // Rows written with a or b take that asset's seq in place of the letter.
        for (std::string row : c.rows) {
            if (row[0] == 'a') row = std::to_string(a) + row.substr(1);
            if (row[0] == 'b') row = std::to_string(b) + row.substr(1);
            // Involuntary, not a large business: due a year after the year's end.
            want.push_back(row + " due 30/06/2025 type 4");
        }
        EXPECT_EQ(BalanceRows(sold), want);
        bool listed = false;
        for (const PendingBalancingCharge& p : ReadPendingBalancingCharges(file_)) {
            // Skips charges still pending from the previous case's disposal.
            if (p.sold_seq != sold) continue;
            listed = true;
            EXPECT_EQ(p.amount, Dollars(c.next_year));
            EXPECT_EQ(p.date_sold, D(2024, 1, 31));
            EXPECT_EQ(p.sold_id, IdOf(sold));
        }
        // The pending amount equals the next-year part, so a whole offset still leaves 6,000
        // pending.
        EXPECT_TRUE(listed);
    }
}

TEST_F(BalancingTest, ConfirmingAnOffsetNeedsTheBoxTicked) {
    const int64_t sold = AddAsset(kOfficeEquipment, "Press", Dollars(12'000), D(2023, 7, 10));
    TransactionEntry entry(file_);
    DisposeAtTenThousand(entry, IdOf(sold));
    // Clears the box after the disposal was set up with it ticked.
    ASSERT_TRUE(entry.SetApplyBalancingCharge(false).ok);
    BalancingChargeWindow window = entry.OpenBalancingOffset();
    // Without the tick the confirmation is refused and no relief is set.
    EXPECT_FALSE(entry.ConfirmBalancingOffset(window).ok);
    EXPECT_EQ(entry.Transaction().fThisYearRelief, Money());
}

class SettlementTest : public BalancingTest {
  public:
    // Three fresh assets per test: the sold press, a lathe bought in the year, and a drill whose
    // dates and tax value are changed below.
    void SetUp() override {
        BalancingTest::SetUp();
        sold_ = AddAsset(kOfficeEquipment, "Old press", Dollars(20'000), D(2023, 7, 5));
        lathe_ = AddAsset(kOfficeEquipment, "Lathe", Dollars(3'000), D(2023, 9, 1));
        drill_ = AddAsset(kOfficeEquipment, "Drill", Dollars(9'000), D(2023, 8, 1));
        // Held since before the year: offsets go to it from the year's first day.
        Db().Execute(
            "UPDATE tblAsset SET Asset_Date_Acquired = ?, Asset_Tax_OWDV = ? WHERE Asset_Seq = ?",
            D(2021, 7, 1), Dollars(4'000), drill_);
    }

    // A charge left pending by a voluntary disposal posted earlier.
    PendingBalancingCharge Pending(Money amount) {
        // Writes the charge straight into tblBalance by column position, as a voluntary disposal
        // (type 3) on 31/01/2024 that is due on 30/06/2025. The read-back expects it to be the
        // only pending charge, and returns an empty charge when the list is empty so the test
        // never indexes past it.
        Db().Execute(
            "INSERT INTO tblBalance VALUES (?, ?, 'Old press', ?, ?, 0, ?, ?, 3, 77)", sold_,
            IdOf(sold_), kOfficeEquipment, D(2024, 1, 31), amount, D(2025, 6, 30));
        const std::vector<PendingBalancingCharge> list = ReadPendingBalancingCharges(file_);
        EXPECT_EQ(list.size(), 1u);
        return list.empty() ? PendingBalancingCharge() : list[0];
    }

    int64_t sold_ = 0;
    int64_t lathe_ = 0;
    int64_t drill_ = 0;
};

TEST_F(SettlementTest, NothingOffsetTakesTheWholeChargeIntoClaimableGain) {
    const PendingBalancingCharge charge = Pending(Dollars(6'000));
    EXPECT_EQ(charge.amount, Dollars(6'000));
    EXPECT_EQ(charge.due_date, D(2025, 6, 30));
    BalancingChargeWindow window = OpenSettlement(file_, charge);
    EXPECT_EQ(window.AmountToOffset(), Dollars(6'000));
    // Offsetting nothing sends the whole 6,000 to the remainder, taxed now.
    ASSERT_TRUE(window.SetAmountToOffset(Money()).ok);
    const BalancingSettlement done = SettleBalancingCharge(file_, charge, window);
    ASSERT_TRUE(done.outcome.ok) << done.outcome.message;
    EXPECT_EQ(done.remainder, Dollars(6'000));
    ASSERT_EQ(done.transactions.size(), 1u);
    const int64_t seq = done.transactions[0];
    const Date year_end = D(2024, 6, 30);
    EXPECT_EQ(TransactionRow(seq), std::to_string(sold_) +
                                       " type 9 Balancing Charge @30/06/2024 offset 6000.00");
    // One header line on slot 0, then a matching debit on slot 15 and credit on slot 8, all dated
    // the year's end.
    EXPECT_EQ(JournalLines(seq),
              (std::vector<std::string>{
                  LineText(T, 0, 0, Money(), Money(), false, false, year_end),
                  LineText(T, 1, 15, Dollars(6'000), Money(), false, false, year_end),
                  LineText(T, 2, 8, Money(), Dollars(6'000), false, false, year_end)}));
    // The settlement adds a negative row matching the charge, which clears it from the pending
    // list.
    EXPECT_EQ(BalanceRows(sold_), (std::vector<std::string>{"0 6000.00 due 30/06/2025 type 3",
                                                            "0 -6000.00 due 30/06/2025 type 3"}));
    EXPECT_TRUE(ReadPendingBalancingCharges(file_).empty());
}

TEST_F(SettlementTest, OffsetsGoToTheirAssetsTheRestIsTaxedAndNextYearsPartStaysPending) {
    const PendingBalancingCharge charge = Pending(Dollars(10'000));
    BalancingChargeWindow window = OpenSettlement(file_, charge);
    ASSERT_TRUE(window.SetAmountToOffset(Dollars(8'000)).ok);
    ASSERT_TRUE(window.ChooseAsset(0, IdOf(lathe_)).ok);
    ASSERT_TRUE(window.SetChargeValue(0, window.ProposedChargeValue(0)).ok);  // its cost
    window.AddEmptyRow();
    ASSERT_TRUE(window.ChooseAsset(1, IdOf(drill_)).ok);
    ASSERT_TRUE(window.SetChargeValue(1, window.ProposedChargeValue(1)).ok);  // opening value
    const BalancingSettlement done = SettleBalancingCharge(file_, charge, window);
    ASSERT_TRUE(done.outcome.ok) << done.outcome.message;
    // 3,000 + 4,000 allocated gives 7,000 this year; 8,000 - 7,000 = 1,000 waits for next year,
    // and 10,000 - 8,000 = 2,000 is taxed now.
    EXPECT_EQ(done.this_year, Dollars(7'000));
    EXPECT_EQ(done.next_year, Dollars(1'000));
    EXPECT_EQ(done.remainder, Dollars(2'000));
    // One transaction per receiving asset in row order, then one for the remainder.
    ASSERT_EQ(done.transactions.size(), 3u);

    struct Expect {
        int64_t asset;
        Date date;
        int64_t offset;
        int credit_slot;
    };
    const Date year_start = D(2023, 7, 1);
    const Date year_end = D(2024, 6, 30);
    const Expect expected[] = {
        {lathe_, D(2023, 9, 1), 3'000, 3},
        {drill_, year_start, 4'000, 3},  // acquired before the year
        {sold_, year_end, 2'000, 8},     // the remainder
    };
    for (size_t i = 0; i < 3; ++i) {
        const Expect& e = expected[i];
        SCOPED_TRACE(i);
        const int64_t seq = done.transactions[i];
        EXPECT_EQ(TransactionRow(seq), std::to_string(e.asset) + " type 9 Balancing Charge @" +
                                           e.date.ToDisplay() + " offset " +
                                           Dollars(e.offset).ToFixedString(2));
        // Each transaction balances on the tax side. The header line is dated the year's end, and
        // the debit and credit carry the transaction's own date, credited to slot 3 for an asset
        // or slot 8 for the remainder.
        EXPECT_EQ(JournalLines(seq),
                  (std::vector<std::string>{
                      LineText(T, 0, 0, Money(), Money(), false, false, year_end),
                      LineText(T, 1, 15, Dollars(e.offset), Money(), false, false, e.date),
                      LineText(T, 2, e.credit_slot, Money(), Dollars(e.offset), false, false,
                               e.date)}));
        EXPECT_EQ(SideImbalance(seq, T), Money());
    }
    // The lathe's transaction has two history lines: the charge given, dated the sale, and the
    // charge received, dated its own transaction at -3,000. The remainder has none.
    EXPECT_EQ(HistoryLines(done.transactions[0]),
              (std::vector<std::string>{
                  HistoryText("Balancing Charge of 3,000.00 to asset " + IdOf(lathe_),
                              D(2024, 1, 31), Money(), Money(), false),
                  HistoryText("Balancing Charge from asset " + IdOf(sold_), D(2023, 9, 1),
                              Money(), Dollars(-3'000), false)}));
    EXPECT_TRUE(HistoryLines(done.transactions[2]).empty());
    EXPECT_EQ(BalanceRows(sold_),
              (std::vector<std::string>{"0 10000.00 due 30/06/2025 type 3",
                                        std::to_string(lathe_) + " -3000.00 due 30/06/2025 type 3",
                                        std::to_string(drill_) + " -4000.00 due 30/06/2025 type 3",
                                        "0 -2000.00 due 30/06/2025 type 3"}));
    // Only the 1,000 next-year part is still pending.
    const std::vector<PendingBalancingCharge> left = ReadPendingBalancingCharges(file_);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].amount, Dollars(1'000));
}

TEST_F(SettlementTest, ARefusalOrAFailingWriteLeavesTheFileAsItWas) {
    const PendingBalancingCharge charge = Pending(Dollars(10'000));
    const std::vector<std::string> before = FileRows();

    BalancingChargeWindow over = OpenSettlement(file_, charge);
    ASSERT_TRUE(over.ChooseAsset(0, IdOf(lathe_)).ok);
    // One cent over the lathe's allowed 3,000 is refused, leaving no transaction and no changed
    // row.
    ASSERT_TRUE(over.SetChargeValue(0, Amount("3000.01")).ok);
    const BalancingSettlement refused = SettleBalancingCharge(file_, charge, over);
    EXPECT_EQ(refused.outcome.message,
              "Allocated Balancing Charge to asset: Lathe cannot be greater than Allowed Charge.");
    EXPECT_TRUE(refused.transactions.empty());
    EXPECT_EQ(FileRows(), before);

    // The last write of the settlement fails: nothing of it stays.
    Db().ExecuteScript(
        "CREATE TRIGGER fail_last AFTER INSERT ON tblBalance WHEN NEW.Balance_Asset_Seq = 0 "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    BalancingChargeWindow part = OpenSettlement(file_, charge);
    ASSERT_TRUE(part.SetAmountToOffset(Dollars(5'000)).ok);
    ASSERT_TRUE(part.ChooseAsset(0, IdOf(lathe_)).ok);
    ASSERT_TRUE(part.SetChargeValue(0, Dollars(1'000)).ok);
    EXPECT_THROW(SettleBalancingCharge(file_, charge, part), sql::SqlError);
    Db().ExecuteScript("DROP TRIGGER fail_last;");
    EXPECT_EQ(FileRows(), before);
    EXPECT_EQ(ReadPendingBalancingCharges(file_).size(), 1u);
}

}  // namespace
}  // namespace quillfen::test

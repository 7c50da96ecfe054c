// The "Balancing Charge" window: which receiving assets it takes and why not, the large
// business's split by cost, the totals, OK's checks, and the allocation it leaves.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/asset_id.h"
#include "model/balancing/balancing_charge_window.h"
#include "unit/model/asset_fixture.h"

namespace quillfen::test {
namespace {

// Every test here works against one disposed asset: the $20,000 press acquired 1 July 2020, whose
// sequence number sold_ holds. Each window is opened for its disposal.
class BalancingWindowTest : public AssetFileTest {
  public:
    void SetUp() override {
        AssetFileTest::SetUp();
        // It is added in SetUp so each test already has the asset the disposal is about. Its ID is
        // what Disposal puts in sold_id, and the first refusal case picks it as a receiving asset.
        sold_ = AddAsset(kOfficeEquipment, "Old press", Dollars(20'000), D(2020, 7, 1));
    }

    // Rows are chosen by the ID a person would type, so tests turn sequence numbers into IDs
    // through the file's own lookup.
    std::string IdOf(int64_t asset) { return AssetIDFromSeq(file_, asset); }

    // Type 4 is the involuntary disposal and 3 the voluntary one, as the case names use them. The
    // $10,000 gain is the ceiling for the amount to offset. The one-year acquisition check counts
    // back from 31 January 2024.
    BalancingChargeSubject Disposal(int type = 4, Money gain = Dollars(10'000)) {
        BalancingChargeSubject s;
        s.sold_seq = sold_;
        s.sold_id = IdOf(sold_);
        s.description = "Old press";
        s.transaction_type = type;
        s.transaction_date = D(2024, 1, 31);
        s.gain = gain;
        return s;
    }

    // An offset the asset received from an earlier disposal.
    void GiveOffset(int64_t asset, Money amount) {
        // Balance_Sold_Seq 999 rather than sold_ ties the offset to a different disposal. Amounts
        // are negative, like the entries Ok writes; a received -25,000 cuts the big asset's
        // allowed charge from 30,000 to 5,000 in the large-business test.
        Db().Execute(
            "INSERT INTO tblBalance (Balance_Sold_Seq, Balance_Asset_Seq, Balance_Amount, "
            "Balance_Transaction_Type, Balance_Transaction_Seq) VALUES (999, ?, ?, 3, 0)",
            asset, amount);
    }

    // Lists what Ok wrote, ordered by BalanceEntry_Balance_Seq, as 'asset amount received
    // allocated'. Charges come out negative, so a confirmed 2,000 reads -2000.00.
    std::vector<std::string> Entries() {
        std::vector<std::string> out;
        auto st = Db().Prepare(
            "SELECT BalanceEntry_Asset_Seq, BalanceEntry_Amount, BalanceEntry_Balance_Allocated "
            "FROM tblBalanceEntry ORDER BY BalanceEntry_Balance_Seq");
        while (st.Step()) {
            out.push_back(std::to_string(st.Int(0)) + " " + st.GetMoney(1).ToFixedString(2) +
                          " received " + st.GetMoney(2).ToFixedString(2));
        }
        return out;
    }

    int64_t sold_ = 0;
};

// Each case fills row 0 with a fresh asset and types a candidate into row 1. It then checks the
// refusal text, whether the row kept the asset, and whether the acquisition-scope question was
// asked.
TEST_F(BalancingWindowTest, ReceivingAssetsAreCheckedInOrder) {
    struct Case {
        const char* name;
        std::function<int64_t()> asset;  // the asset typed in row 1 (row 0 holds `first_`)
        int type;
        bool large;
        std::vector<Prompter::Answer> answers;
        const char* refusal;    // empty: taken
        // Whether exactly one confirmation, the question about the acquisition date being outside
        // the rule's scope, was put to the user.
        bool asked_scope;
    };
    // Builds a case's asset maker: each call adds a new $3,000 candidate and applies the given SET
    // clause, so each case's asset is made only when the loop reaches it.
    const auto with = [this](const char* sql) {
        return [this, sql] {
            const int64_t a = AddAsset(kOfficeEquipment, "Candidate", Dollars(3'000));
            Db().Execute(std::string("UPDATE tblAsset SET ") + sql + " WHERE Asset_Seq = ?", a);
            return a;
        };
    };
    // A SET clause that changes nothing, giving a candidate with none of the refused flags and
    // with AddAsset's own default acquisition date.
    const auto plain = with("Asset_Cost = Asset_Cost");
    // Captured by reference; the loop assigns it before calling c.asset(), so the 'already in
    // another row' case returns the asset sitting in row 0 of the same window.
    int64_t first = 0;
    // Acquired 1 December 2022, fourteen months before the disposal of 31 January 2024, so beyond
    // the year the scope check looks back.
    const auto old = [this] {
        const int64_t a = AddAsset(kOfficeEquipment, "Candidate", Dollars(3'000));
        Db().Execute("UPDATE tblAsset SET Asset_Date_Acquired = ? WHERE Asset_Seq = ?",
                     D(2022, 12, 1), a);
        return a;
    };
    // Where flags combine, the first failing check wins: a candidate both sold and pooled gets
    // only the sold message.
    const Case cases[] = {
        {"the disposed asset", [this] { return sold_; }, 4, false, {},
         "Cannot allocate asset balancing charge to itself.", false},
        {"already in another row", [&] { return first; }, 4, false, {},
         "This Asset is already selected.", false},
        {"non-depreciable", with("Asset_Tax_Depreciation_Method = 2"), 4, false, {},
         "This Asset is non-depreciable and cannot be used for balancing charge.", false},
        {"full depreciation", with("Asset_Tax_Depreciation_Method = 3"), 4, false, {},
         "This Asset is fully depreciated at purchase and cannot be used for balancing charge.",
         false},
        // Sold outranks the later checks.
        {"sold and pooled", with("Asset_Sold = 1, Asset_Pooled = 1"), 4, false, {},
         "This Asset is already sold and cannot be used to offset the balancing charge.", false},
        {"written off", with("Asset_Written_Off = 1"), 4, false, {},
         "This Asset is written off and cannot be used for balancing charge.", false},
        {"pooled", with("Asset_Pooled = 1"), 4, false, {},
         "This Asset is pooled and cannot be used for balancing charge.", false},
        {"private use", with("Asset_Private_Use = 10"), 4, false, {},
         "This asset has a private use component and cannot be used for balancing charge.",
         false},
        {"involuntary: already received an offset",
         [&] {
             // An earlier offset of -100 refuses the candidate for an involuntary disposal, while
             // the voluntary case below takes an asset set up the same way.
             const int64_t a = plain();
             GiveOffset(a, Dollars(-100));
             return a;
         },
         4, false, {}, "This Asset is already used for balancing charge.", false},
        {"voluntary: an offset received before does not matter",
         [&] {
             const int64_t a = plain();
             GiveOffset(a, Dollars(-100));
             return a;
         },
         3, false, {}, "", false},
        {"involuntary: acquired over a year before, kept", old, 4, false,
         {Prompter::Answer::Yes}, "", true},
        {"involuntary: acquired over a year before, declined", old, 4, false,
         {Prompter::Answer::No},
         "The acquisition date of the asset selected to offset the balancing charge is outside "
         "the scope of the rule applicable.  Do you still want to continue?",
         true},
        {"voluntary, not large: no question", old, 3, false, {}, "", false},
        {"large business: the question whatever the type", old, 3, true,
         {Prompter::Answer::Yes}, "", true},
        // Within the year before the disposal: nothing to ask.
        {"involuntary: acquired within the year", plain, 4, false, {}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set per case, because the large-business flag alone makes even a voluntary disposal ask
        // the scope question.
        file_.MutableState().IsLargeBusiness = c.large;
        prompter_.messages.clear();
        // Queued answers are used up only by the scope question, so UnusedAnswers being zero at
        // the end shows it was asked whenever an answer was scripted.
        for (Prompter::Answer a : c.answers) prompter_.Script({a});
        first = AddAsset(kOfficeEquipment, "First", Dollars(1'000));
        BalancingChargeWindow window =
            BalancingChargeWindow::ForDisposal(file_, Disposal(c.type), Money(), Dollars(5'000));
        // Row 0 is filled first so the duplicate check has an asset to match.
        ASSERT_TRUE(window.ChooseAsset(0, IdOf(first)).ok);
        window.AddEmptyRow();
        const int64_t asset = c.asset();
        const BalancingChargeOutcome outcome = window.ChooseAsset(1, IdOf(asset));
        // When the user declines the scope question, the outcome's message is the question's own
        // text.
        EXPECT_EQ(outcome.message, c.refusal);
        EXPECT_EQ(outcome.ok, std::string(c.refusal).empty());
        // A refused asset is not left in the row: its asset_seq stays 0.
        EXPECT_EQ(window.Rows()[1].asset_seq, outcome.ok ? asset : 0);
        EXPECT_EQ(prompter_.Texts(RecordingPrompter::Kind::Confirm).size(),
                  c.asked_scope ? 1u : 0u);
        if (!outcome.ok) {
            // Every refusal made while choosing points the focus back at the grid.
            EXPECT_EQ(outcome.field, BalancingChargeField::Grid);
        }
        EXPECT_EQ(prompter_.UnusedAnswers(), 0u);
    }
}

// An ID matching no asset is not refused with a message; instead the outcome asks for the pick
// list, and the row stays empty.
TEST_F(BalancingWindowTest, AnUnknownIdAsksForThePickList) {
    BalancingChargeWindow window =
        BalancingChargeWindow::ForDisposal(file_, Disposal(), Money(), Dollars(5'000));
    const BalancingChargeOutcome outcome = window.ChooseAsset(0, "NOSUCH");
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.pick_asset);
    EXPECT_EQ(window.Rows()[0].asset_seq, 0);
}

// Costs of 30,000 and 10,000 share an 8,000 offset 3:1, giving 6,000 and 2,000. Once the big asset
// has received 25,000, its share is capped at 5,000. The surplus 1,000 is not passed to the small
// asset but goes to next year, and allowed is 40,000 less 25,000.
TEST_F(BalancingWindowTest, ALargeBusinessSplitsTheOffsetByCostCappedAtTheAllowedCharge) {
    file_.MutableState().IsLargeBusiness = true;
    const int64_t big = AddAsset(kOfficeEquipment, "Big", Dollars(30'000));
    const int64_t small = AddAsset(kOfficeEquipment, "Small", Dollars(10'000));
    struct Case {
        const char* name;
        Money received_by_big;
        const char* big_charge;
        const char* small_charge;
        const char* next_year;
    };
    const Case cases[] = {
        {"by cost", Money(), "6000.00", "2000.00", "0.00"},
        {"the first capped at 5,000", Dollars(-25'000), "5000.00", "2000.00", "1000.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // tblBalance is cleared each case so one case's received offset does not lower the big
        // asset's allowance in the next; the two assets are reused.
        Db().Execute("DELETE FROM tblBalance");
        if (!c.received_by_big.IsZero()) GiveOffset(big, c.received_by_big);
        BalancingChargeWindow window =
            BalancingChargeWindow::ForDisposal(file_, Disposal(3), Money(), Dollars(10'000));
        // Set before any row is chosen, so the shares are split from 8,000 rather than the 10,000
        // the window opened with.
        ASSERT_TRUE(window.SetAmountToOffset(Dollars(8'000)).ok);
        ASSERT_TRUE(window.ChooseAsset(0, IdOf(big)).ok);
        window.AddEmptyRow();
        ASSERT_TRUE(window.ChooseAsset(1, IdOf(small)).ok);
        // The trailing empty row takes no share.
        window.AddEmptyRow();
        EXPECT_EQ(window.Rows()[0].charge, Amount(c.big_charge));
        EXPECT_EQ(window.Rows()[1].charge, Amount(c.small_charge));
        const BalancingChargeTotals totals = window.Totals();
        EXPECT_EQ(totals.next_year, Amount(c.next_year));
        EXPECT_EQ(totals.this_year, Amount(c.big_charge) + Amount(c.small_charge));
        // The 10,000 gain less the 8,000 offset, the same in both cases.
        EXPECT_EQ(totals.gain_after_offset, Dollars(2'000));
        EXPECT_EQ(totals.allowed, Dollars(40'000) + c.received_by_big);
        // Typed values are not taken from a large business.
        EXPECT_FALSE(window.SetChargeValue(0, Dollars(1)).ok);
    }
}

// Costs of 100 and 200 split 100 into 33.333 and 66.667, stored as 33.33 and 66.67. The split is
// redone when the amount to offset changes (30 becomes 10 and 20) and when a row is deleted (the
// remaining asset takes all 30).
TEST_F(BalancingWindowTest, ALargeBusinessSplitRoundsEachShareToTheCentAndFollowsChanges) {
    file_.MutableState().IsLargeBusiness = true;
    const int64_t a = AddAsset(kOfficeEquipment, "A", Dollars(100));
    const int64_t b = AddAsset(kOfficeEquipment, "B", Dollars(200));
    BalancingChargeWindow window =
        BalancingChargeWindow::ForDisposal(file_, Disposal(3), Money(), Dollars(100));
    ASSERT_TRUE(window.ChooseAsset(0, IdOf(a)).ok);
    window.AddEmptyRow();
    ASSERT_TRUE(window.ChooseAsset(1, IdOf(b)).ok);
    EXPECT_EQ(window.Rows()[0].charge, Amount("33.33"));
    EXPECT_EQ(window.Rows()[1].charge, Amount("66.67"));
    ASSERT_TRUE(window.SetAmountToOffset(Dollars(30)).ok);
    EXPECT_EQ(window.Rows()[0].charge, Dollars(10));
    EXPECT_EQ(window.Rows()[1].charge, Dollars(20));
    window.DeleteRow(0);
    EXPECT_EQ(window.Rows()[0].charge, Dollars(30));
    // Ok writes only the surviving row: a charge of -30.00, with no earlier offset received.
    ASSERT_TRUE(window.Ok().ok);
    EXPECT_EQ(Entries(), (std::vector<std::string>{std::to_string(b) + " -30.00 received 0.00"}));
}

// Equal costs split 0.03 into two shares of 0.015, and the window gives 0.02 and 0.01 so the
// shares add back to 0.03 and Check passes.
TEST_F(BalancingWindowTest, ALargeBusinessSplitNeverPassesTheAmountToOffset) {
    file_.MutableState().IsLargeBusiness = true;
    const int64_t a = AddAsset(kOfficeEquipment, "A", Dollars(200));
    const int64_t b = AddAsset(kOfficeEquipment, "B", Dollars(200));
    // 0.015 each: both half cents rounded up would make 0.04.
    BalancingChargeWindow window =
        BalancingChargeWindow::ForDisposal(file_, Disposal(3), Money(), Amount("0.03"));
    ASSERT_TRUE(window.ChooseAsset(0, IdOf(a)).ok);
    window.AddEmptyRow();
    ASSERT_TRUE(window.ChooseAsset(1, IdOf(b)).ok);
    EXPECT_EQ(window.Rows()[0].charge, Amount("0.02"));
    EXPECT_EQ(window.Rows()[1].charge, Amount("0.01"));
    EXPECT_TRUE(window.Check().ok);
}

// Shows the two sources of an allowed charge: cost for an asset bought in the year, and
// Asset_Tax_OWDV for one held since 1 July 2021. The proposal, unlike the allowance, also counts
// what the other rows hold.
TEST_F(BalancingWindowTest, TheProposedChargeIsTheOpeningValueOrCostCappedAtWhatIsLeft) {
    const int64_t bought_this_year = AddAsset(kOfficeEquipment, "New", Dollars(3'000));
    const int64_t held = AddAsset(kOfficeEquipment, "Held", Dollars(9'000), D(2021, 7, 1));
    Db().Execute("UPDATE tblAsset SET Asset_Tax_OWDV = ? WHERE Asset_Seq = ?", Dollars(4'000),
                 held);
    BalancingChargeWindow window =
        BalancingChargeWindow::ForDisposal(file_, Disposal(3), Money(), Dollars(5'000));
    ASSERT_TRUE(window.ChooseAsset(0, IdOf(bought_this_year)).ok);
    EXPECT_EQ(window.ProposedChargeValue(0), Dollars(3'000));  // its cost
    ASSERT_TRUE(window.SetChargeValue(0, window.ProposedChargeValue(0)).ok);
    window.AddEmptyRow();
    ASSERT_TRUE(window.ChooseAsset(1, IdOf(held)).ok);
    // Its opening value of 4,000, capped at the 2,000 still to allocate.
    EXPECT_EQ(window.ProposedChargeValue(1), Dollars(2'000));
    // AllowedCharge looks only at the row's own asset, so it stays 4,000 while the proposal is
    // 2,000.
    EXPECT_EQ(window.AllowedCharge(window.Rows()[1]), Dollars(4'000));
    // A value already typed is proposed as it is.
    EXPECT_EQ(window.ProposedChargeValue(0), Dollars(3'000));
}

// Each case types both charges, then checks the first refusal Ok gives and the row it points at. A
// refusal must write no entries and be shown exactly once.
TEST_F(BalancingWindowTest, OkRefusesAnAllocationOutsideItsBounds) {
    const int64_t bought = AddAsset(kOfficeEquipment, "Lathe", Dollars(3'000));
    const int64_t held = AddAsset(kOfficeEquipment, "Drill", Dollars(9'000), D(2021, 7, 1));
    Db().Execute("UPDATE tblAsset SET Asset_Tax_OWDV = ? WHERE Asset_Seq = ?", Dollars(4'000),
                 held);
    GiveOffset(bought, Dollars(-1'000));
    struct Case {
        const char* name;
        const char* amount_to_offset;
        const char* lathe;  // allowed 3,000 - 1,000 received
        const char* drill;  // allowed 4,000 (opening value)
        const char* refusal;
        int row;
    };
    const Case cases[] = {
        {"more than the amount to offset", "5000", "2000", "3500",
         "Allocated Balancing Charge cannot be greater than Amount to Offset.", 0},
        {"above the allowed charge net of offsets received", "9000", "2000.01", "100",
         "Allocated Balancing Charge to asset: Lathe cannot be greater than Allowed Charge.", 0},
        {"above the opening value", "9000", "100", "4000.01",
         "Allocated Balancing Charge to asset: Drill cannot be greater than Allowed Charge.", 1},
        {"negative, acquired this year", "9000", "-1", "100",
         "Allocated Balancing Charge to asset: Lathe cannot be negative.", 0},
        {"negative, acquired before the year", "9000", "100", "-1",
         "Allocated Balancing Charge to asset: Drill cannot be negative.", 1},
        {"nothing, acquired before the year", "9000", "100", "0",
         "Allocated Balancing Charge to asset: Drill must have a value.", 1},
        {"both at their limits", "9000", "2000", "4000", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so a successful case sees only its own entries.
        Db().Execute("DELETE FROM tblBalanceEntry");
        prompter_.messages.clear();
        BalancingChargeWindow window =
            BalancingChargeWindow::ForDisposal(file_, Disposal(3), Money(), Dollars(10'000));
        // Typed values past the limits, even negative ones, are accepted here; the bounds are
        // enforced only when Ok is pressed.
        ASSERT_TRUE(window.SetAmountToOffset(Amount(c.amount_to_offset)).ok);
        ASSERT_TRUE(window.ChooseAsset(0, IdOf(bought)).ok);
        ASSERT_TRUE(window.SetChargeValue(0, Amount(c.lathe)).ok);
        window.AddEmptyRow();
        ASSERT_TRUE(window.ChooseAsset(1, IdOf(held)).ok);
        ASSERT_TRUE(window.SetChargeValue(1, Amount(c.drill)).ok);
        const BalancingChargeOutcome outcome = window.Ok();
        EXPECT_EQ(outcome.message, c.refusal);
        // A refusal about the total points at row 0, one about an asset points at that asset's
        // row, and success gives -1.
        EXPECT_EQ(outcome.row, c.row);
        if (outcome.ok) {
            // The lathe's entry records its -1,000 received offset beside its -2,000 charge; the
            // drill received none.
            EXPECT_EQ(Entries(), (std::vector<std::string>{
                                     std::to_string(bought) + " -2000.00 received -1000.00",
                                     std::to_string(held) + " -4000.00 received 0.00"}));
        } else {
            EXPECT_TRUE(Entries().empty());
            // The refusal reaches the user as a single Inform message with the same text.
            EXPECT_EQ(prompter_.Texts(RecordingPrompter::Kind::Inform),
                      (std::vector<std::string>{c.refusal}));
        }
    }
}

// Opened with 4,000 and 6,000, the amount to offset is their 10,000 sum, equal to the disposal's
// gain. A cent above it, or anything below zero, is refused and leaves the value unchanged.
TEST_F(BalancingWindowTest, TheAmountToOffsetStaysWithinTheGain) {
    BalancingChargeWindow window =
        BalancingChargeWindow::ForDisposal(file_, Disposal(), Dollars(4'000), Dollars(6'000));
    EXPECT_EQ(window.AmountToOffset(), Dollars(10'000));
    const BalancingChargeOutcome above = window.SetAmountToOffset(Amount("10000.01"));
    EXPECT_EQ(above.message, "Value of the offset cannot be greater than Assessible Gain");
    EXPECT_EQ(above.field, BalancingChargeField::AmountToOffset);
    EXPECT_FALSE(window.SetAmountToOffset(Amount("-0.01")).ok);
    EXPECT_EQ(window.AmountToOffset(), Dollars(10'000));
    ASSERT_TRUE(window.SetAmountToOffset(Dollars(7'500)).ok);
    EXPECT_EQ(window.Totals().gain_after_offset, Dollars(2'500));
    // OK with no rows: nothing allocated, the whole offset goes to next year.
    ASSERT_TRUE(window.Ok().ok);
    EXPECT_TRUE(Entries().empty());
    EXPECT_EQ(window.Totals().this_year, Money());
    EXPECT_EQ(window.Totals().next_year, Dollars(7'500));
}

// Rows confirmed by Ok are read back when a window is opened again for the same disposal, followed
// by one empty row for typing.
TEST_F(BalancingWindowTest, ReopeningForTheDisposalShowsTheConfirmedAllocation) {
    const int64_t a = AddAsset(kOfficeEquipment, "A", Dollars(3'000));
    const int64_t b = AddAsset(kOfficeEquipment, "B", Dollars(2'000));
    {
        BalancingChargeWindow window =
            BalancingChargeWindow::ForDisposal(file_, Disposal(3), Money(), Dollars(10'000));
        ASSERT_TRUE(window.ChooseAsset(0, IdOf(a)).ok);
        ASSERT_TRUE(window.SetChargeValue(0, Dollars(1'500)).ok);
        window.AddEmptyRow();
        ASSERT_TRUE(window.ChooseAsset(1, IdOf(b)).ok);
        ASSERT_TRUE(window.SetChargeValue(1, Dollars(500)).ok);
        ASSERT_TRUE(window.Ok().ok);
    }
    BalancingChargeWindow reopened =
        BalancingChargeWindow::ForDisposal(file_, Disposal(3), Dollars(2'000), Dollars(8'000));
    // Two saved rows plus the empty row the window adds after them.
    ASSERT_EQ(reopened.Rows().size(), 3u);
    EXPECT_EQ(reopened.Rows()[0].asset_seq, a);
    EXPECT_EQ(reopened.Rows()[0].charge, Dollars(1'500));
    EXPECT_EQ(reopened.Rows()[1].charge, Dollars(500));
    EXPECT_EQ(reopened.Rows()[2].asset_seq, 0);
    EXPECT_EQ(reopened.Totals().this_year, Dollars(2'000));
    EXPECT_EQ(reopened.Totals().next_year, Dollars(8'000));
    // Each call removes the first row while more than one remains.
    reopened.DeleteRow(0);
    reopened.DeleteRow(0);
    reopened.DeleteRow(0);  // the only row is cleared, never removed
    ASSERT_EQ(reopened.Rows().size(), 1u);
    EXPECT_EQ(reopened.Rows()[0].asset_seq, 0);
}

}  // namespace
}  // namespace quillfen::test

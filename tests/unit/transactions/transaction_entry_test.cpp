// The "Asset Transaction" screen's rules: each field's checks with their messages and
// the field that keeps the focus, and OK's checks in their order.

#include "transactions/transaction_entry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "transactions/transaction_types.h"
#include "unit/model/asset_fixture.h"

namespace quillfen {
namespace {

using test::D;

// Dereferences the parse result directly, so it is only given literal amounts that parse.
Money M(const char* text) {
    return *Money::Parse(text);
}

// The group sequence that makes NewAsset create the asset used by the building test.
constexpr int64_t kBuildings = 6;

// Builds assets and transactions directly in the file's tables, then drives TransactionEntry the
// way the screen would.
class TransactionEntryTest : public test::AssetFileTest {
  protected:
    // An office asset bought and in service on 1 August 2023 for $1,000 (GST
    // exclusive), with no transactions; its ID.
    std::string NewAsset(int64_t group = test::kOfficeEquipment) {
        // AddAsset may write transactions for the new asset. Deleting them leaves the asset with
        // none, so each test adds only the rows it needs.
        const int64_t seq = AddAsset(group, "Desk");
        Db().Execute("DELETE FROM tblTransaction WHERE Transaction_Asset_Seq = ?", seq);
        return Id(seq);
    }
    // Id and Seq convert between the visible Asset_ID that the entry takes and the Asset_Seq that
    // the tables and AddTransaction use.
    std::string Id(int64_t seq) {
        return Db().LookupString("SELECT Asset_ID FROM tblAsset WHERE Asset_Seq = ?", seq);
    }
    int64_t Seq(const std::string& id) {
        return Db().LookupInteger("SELECT Asset_Seq FROM tblAsset WHERE Asset_ID = ?", id);
    }
    // Moves the asset's purchase to 1 January 2020 with the given opening values.
    void BoughtEarlier(const std::string& id, const char* book_owdv, const char* tax_owdv) {
        // Setting both dates to 2020 and Asset_Rolled = 1 makes the asset one that was carried
        // into the current year, with separate book and tax opening values.
        Db().Execute(
            "UPDATE tblAsset SET Asset_Date_Purchased = ?, Asset_Date_Acquired = ?, "
            "Asset_Book_OWDV = ?, Asset_Tax_OWDV = ?, Asset_Rolled = 1 WHERE Asset_ID = ?",
            D(2020, 1, 1), D(2020, 1, 1), M(book_owdv), M(tax_owdv), id);
    }

    // The field enums are compared as ints so that a failure prints a number.
    static void Expect(const TransactionOutcome& got, bool ok, const std::string& message,
                       TransactionField field) {
        EXPECT_EQ(got.ok, ok);
        EXPECT_EQ(got.message, message);
        EXPECT_EQ(static_cast<int>(got.field), static_cast<int>(field));
    }
};

// Each case sets up just enough for all earlier checks to pass and one check to fail. The order of
// the cases therefore pins the order in which CheckBeforePosting runs its checks.
TEST_F(TransactionEntryTest, OkChecksRunInOrder) {
    struct Case {
        const char* name;
        std::function<void(TransactionEntry&, const std::string& id)> steps;
        const char* message;  // empty: every check passes
        TransactionField field;
    };
    const Case cases[] = {
        {"no asset", [](TransactionEntry&, const std::string&) {}, "Please select Asset.",
         TransactionField::Asset},
        {"no type",
         [](TransactionEntry& e, const std::string& id) {
             ASSERT_TRUE(e.SetAsset(id).ok);
             // SetAsset fills in a default type, so the type is forced to -1 to reach the
             // missing-type check.
             e.Transaction().fTransactionType = -1;
         },
         "Please select the Transaction Type.", TransactionField::Type},
        {"no date",
         [](TransactionEntry& e, const std::string& id) { ASSERT_TRUE(e.SetAsset(id).ok); },
         "Please enter the Transaction Date.", TransactionField::Date},
        {"sale without an amount",
         [](TransactionEntry& e, const std::string& id) {
             // SetAsset, SetType and SetDate pass, so the first check left to fail is the missing
             // amount.
             ASSERT_TRUE(e.SetAsset(id).ok);
             ASSERT_TRUE(e.SetType("Voluntary Disposal of Asset").ok);
             ASSERT_TRUE(e.SetDate(D(2024, 1, 15)).ok);
         },
         "Transaction amount must have a value.", TransactionField::Amount},
        {"sale before the last transaction, before its amount is looked at",
         [this](TransactionEntry& e, const std::string& id) {
             // No amount is set, yet the date-order refusal is expected. The date check therefore
             // runs before the amount check. SetType also accepts the type's number.
             AddTransaction(Seq(id), kTranFreeze, D(2024, 1, 16));
             ASSERT_TRUE(e.SetAsset(id).ok);
             ASSERT_TRUE(e.SetType("3").ok);
             ASSERT_TRUE(e.SetDate(D(2024, 1, 15)).ok);
         },
         "There are other transactions past this date. Transactions must be processed in date "
         "order.",
         TransactionField::Date},
        {"sale on the day of the last transaction",
         [this](TransactionEntry& e, const std::string& id) {
             // A transaction on the same day as the sale is not past its date, so with an amount
             // set every check passes.
             AddTransaction(Seq(id), kTranFreeze, D(2024, 1, 15));
             ASSERT_TRUE(e.SetAsset(id).ok);
             ASSERT_TRUE(e.SetType("3").ok);
             ASSERT_TRUE(e.SetDate(D(2024, 1, 15)).ok);
             ASSERT_TRUE(e.SetAmount(M("10")).ok);
         },
         "", TransactionField::None},
        {"revaluation before a later book transaction",
         [this](TransactionEntry& e, const std::string& id) {
             // A freeze dated after the revaluation counts as a transaction affecting Book.
             AddTransaction(Seq(id), kTranFreeze, D(2024, 1, 16));
             ASSERT_TRUE(e.SetAsset(id).ok);
             ASSERT_TRUE(e.SetType("Revalue Asset").ok);
             ASSERT_TRUE(e.SetDate(D(2024, 1, 15)).ok);
             ASSERT_TRUE(e.SetAmount(M("500")).ok);
         },
         "There are other transactions affecting Book past this date. Transactions must be "
         "processed in date order.",
         TransactionField::Date},
        {"revaluation before a tax adjustment only",
         [this](TransactionEntry& e, const std::string& id) {
             // The freeze on 1 September 2023 lies before the revaluation. The adjustment on 16
             // January affects only Tax, so the book-order check passes.
             AddTransaction(Seq(id), kTranFreeze, D(2023, 9, 1));
             AddTransaction(Seq(id), kTranAdjustment, D(2024, 1, 16));
             ASSERT_TRUE(e.SetAsset(id).ok);
             ASSERT_TRUE(e.SetType("Revalue Asset").ok);
             ASSERT_TRUE(e.SetDate(D(2024, 1, 15)).ok);
             ASSERT_TRUE(e.SetAmount(M("500")).ok);
         },
         "", TransactionField::None},
        {"second revaluation on the day of the latest",
         [this](TransactionEntry& e, const std::string& id) {
             // Unlike the same-day sale above, a second revaluation on the same date is refused.
             AddTransaction(Seq(id), kTranRevalue, D(2024, 1, 15));
             ASSERT_TRUE(e.SetAsset(id).ok);
             ASSERT_TRUE(e.SetType("Revalue Asset").ok);
             ASSERT_TRUE(e.SetDate(D(2024, 1, 15)).ok);
             ASSERT_TRUE(e.SetAmount(M("500")).ok);
         },
         "There is already revaluation transactions on this date.", TransactionField::Date},
        {"revaluation without an amount",
         [](TransactionEntry& e, const std::string& id) {
             // The date-order checks pass with no other transactions, leaving the missing amount
             // as the failure.
             ASSERT_TRUE(e.SetAsset(id).ok);
             ASSERT_TRUE(e.SetType("Revalue Asset").ok);
             ASSERT_TRUE(e.SetDate(D(2024, 1, 15)).ok);
         },
         "Transaction amount must have a value.", TransactionField::Amount},
        {"tax adjustment before a later tax transaction",
         [this](TransactionEntry& e, const std::string& id) {
             // No date is set because this type's date is read-only. The freeze of 1 September
             // 2023 lies after that date and counts as affecting Tax.
             AddTransaction(Seq(id), kTranFreeze, D(2023, 9, 1));
             ASSERT_TRUE(e.SetAsset(id).ok);
             ASSERT_TRUE(e.SetType("Adjustment Transaction").ok);
             ASSERT_TRUE(e.SetAmount(M("-50")).ok);
         },
         "There are other transactions affecting Tax past this date. Transactions must be "
         "processed in date order.",
         TransactionField::Date},
        {"tax adjustment before a revaluation only",
         [this](TransactionEntry& e, const std::string& id) {
             // A revaluation after the adjustment's date does not count as affecting Tax.
             AddTransaction(Seq(id), kTranRevalue, D(2023, 9, 1));
             ASSERT_TRUE(e.SetAsset(id).ok);
             ASSERT_TRUE(e.SetType("Adjustment Transaction").ok);
             ASSERT_TRUE(e.SetAmount(M("-50")).ok);
         },
         "", TransactionField::None},
        {"cost adjustment taking the cost to 0",
         [](TransactionEntry& e, const std::string& id) {
             // NewAsset's cost is $1,000, so -1000 leaves exactly 0. That is refused because the
             // check is "at or less than 0".
             ASSERT_TRUE(e.SetAsset(id).ok);
             ASSERT_TRUE(e.SetType("Cost Adjustment").ok);
             ASSERT_TRUE(e.SetAmount(M("-1000")).ok);
         },
         "The adjusment amount entered would leave the asset value at or less than 0, please "
         "correct the adjustment amount.\nTo dispose of the assets value, use a disposal or "
         "write-off transaction.",
         TransactionField::Amount},
        {"cost adjustment taking the opening value below 0",
         [this](TransactionEntry& e, const std::string& id) {
             // Book and tax opening values are 500 and 400. An amount of -450 would leave book at
             // 50 but tax at -50, so the lower opening value decides the refusal.
             BoughtEarlier(id, "500", "400");
             ASSERT_TRUE(e.SetAsset(id).ok);
             ASSERT_TRUE(e.SetType("Cost Adjustment").ok);
             ASSERT_TRUE(e.SetAmount(M("-450")).ok);
         },
         "The adjusment amount entered would leave the asset opening value at or less than 0, "
         "please correct the adjustment amount.\nTo dispose of the assets value, use a disposal "
         "or write-off transaction.",
         TransactionField::Amount},
        {"cost adjustment within the values",
         [this](TransactionEntry& e, const std::string& id) {
             // With the same opening values, -399.99 leaves tax at 0.01, just above 0, so it
             // passes.
             BoughtEarlier(id, "500", "400");
             ASSERT_TRUE(e.SetAsset(id).ok);
             ASSERT_TRUE(e.SetType("Cost Adjustment").ok);
             ASSERT_TRUE(e.SetAmount(M("-399.99")).ok);
         },
         "", TransactionField::None},
        {"low-value pool sale before another pool sale",
         [this](TransactionEntry& e, const std::string& id) {
             // Puts this asset in the pool of type -1, which the journal row below also names.
             Db().Execute(
                 "UPDATE tblAsset SET Asset_Pooled = 1, Asset_Pool_Type = -1, "
                 "Asset_Tax_Depreciation_Method = 4 WHERE Asset_ID = ?",
                 id);
             // A second asset's low-value pool disposal on 1 February 2024, after this asset's 15
             // January sale.
             const int64_t other = AddTransaction(Seq(NewAsset()), kTranLowValuePoolDisposal,
                                                  D(2024, 2, 1));
             // The journal row ties that disposal to pool type -1 in the 2024 year. That is what
             // lets it block a sale of a different asset in the same pool.
             Db().Execute(
                 "INSERT INTO tblPoolJournal (PoolJournal_Fin_Year, PoolJournal_Transaction_Seq, "
                 "PoolJournal_Pool_Type) VALUES (2024, ?, -1)",
                 other);
             ASSERT_TRUE(e.SetAsset(id).ok);
             ASSERT_TRUE(e.SetType("Disposal of Low Value Pooled Asset").ok);
             ASSERT_TRUE(e.SetDate(D(2024, 1, 15)).ok);
             ASSERT_TRUE(e.SetAmount(M("100")).ok);
         },
         "A Pooled Asset Disposal exists after this transaction date.\nAll Disposals from Low "
         "Value Pool must be done in date order.",
         TransactionField::Date},
        {"group change without a group",
         [](TransactionEntry& e, const std::string& id) {
             // The type and date pass, so the missing target group is what fails.
             ASSERT_TRUE(e.SetAsset(id).ok);
             ASSERT_TRUE(e.SetType("Change Asset Group").ok);
             ASSERT_TRUE(e.SetDate(D(2024, 1, 15)).ok);
         },
         "Select Asset Group.", TransactionField::ToGroup},
        {"group change into its own group",
         [](TransactionEntry& e, const std::string& id) {
             ASSERT_TRUE(e.SetAsset(id).ok);
             // SetToGroup accepts this name and resolves it to the asset's own group. The refusal
             // comes only at CheckBeforePosting.
             ASSERT_TRUE(e.SetType("41").ok);
             ASSERT_TRUE(e.SetDate(D(2024, 1, 15)).ok);
             ASSERT_TRUE(e.SetToGroup("office equipment").ok);
         },
         "The Asset is already in this Asset Group\nSelect different Asset Group.",
         TransactionField::ToGroup},
        {"group change",
         [](TransactionEntry& e, const std::string& id) {
             ASSERT_TRUE(e.SetAsset(id).ok);
             ASSERT_TRUE(e.SetType("41").ok);
             ASSERT_TRUE(e.SetDate(D(2024, 1, 15)).ok);
             // A group different from the asset's own, so every check passes.
             ASSERT_TRUE(e.SetToGroup("Plant and Equipment").ok);
         },
         "", TransactionField::None},
    };
    // Each case gets a new asset and a new entry, so transactions added by earlier cases belong to
    // other assets.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = NewAsset();
        TransactionEntry entry(file_);
        c.steps(entry, id);
        // Prompts raised while the steps ran are dropped, so only what CheckBeforePosting shows is
        // checked.
        prompter_.messages.clear();
        const TransactionOutcome got = entry.CheckBeforePosting();
        // Success is expected exactly when the case's message is empty.
        Expect(got, c.message[0] == '\0', c.message, c.field);
        const auto shown = prompter_.Texts(test::RecordingPrompter::Kind::Inform);
        // A refusal must also be shown to the user as one Inform prompt with the same text. On
        // success the prompts are not checked.
        if (c.message[0] != '\0') {
            EXPECT_EQ(shown, std::vector<std::string>{c.message});
        }
    }
}

// Each case runs one setter with bad input. It expects a refusal naming that setter's field, so
// the screen keeps the focus there, and it expects the transaction's values to be unchanged.
TEST_F(TransactionEntryTest, FieldChecksKeepTheFocus) {
    struct Case {
        const char* name;
        // Optional setup after SetAsset; null in the cases that need none.
        std::function<void(TransactionEntry&)> before;
        std::function<TransactionOutcome(TransactionEntry&)> change;
        const char* message;
        TransactionField field;
    };
    // sale chooses type 3; dated_sale also gives it a date inside the year, for checks that need a
    // date first.
    const auto sale = [](TransactionEntry& e) { ASSERT_TRUE(e.SetType("3").ok); };
    const auto dated_sale = [](TransactionEntry& e) {
        ASSERT_TRUE(e.SetType("3").ok);
        ASSERT_TRUE(e.SetDate(D(2024, 1, 15)).ok);
    };
    // 30 June 2023 and 1 July 2024 both fall outside the current year. 31 July 2023 is refused
    // because it precedes the 1 August 2023 purchase. A Cost Adjustment's date is fixed at that
    // purchase date, so only that same date is accepted.
    const Case cases[] = {
        {"date after the year", sale, [](TransactionEntry& e) { return e.SetDate(D(2024, 7, 1)); },
         "Transaction Date cannot be outside current financial year.", TransactionField::Date},
        {"date before the year", sale,
         [](TransactionEntry& e) { return e.SetDate(D(2023, 6, 30)); },
         "Transaction Date cannot be outside current financial year.", TransactionField::Date},
        {"date before the purchase", sale,
         [](TransactionEntry& e) { return e.SetDate(D(2023, 7, 31)); },
         "The Transaction Date cannot be earlier than the Acquisition date",
         TransactionField::Date},
        {"a fixed date cannot be moved",
         [](TransactionEntry& e) { ASSERT_TRUE(e.SetType("Cost Adjustment").ok); },
         [](TransactionEntry& e) { return e.SetDate(D(2024, 1, 15)); },
         "The date of this transaction is fixed at 01/08/2023.", TransactionField::Date},
        {"the fixed date itself",
         [](TransactionEntry& e) { ASSERT_TRUE(e.SetType("Cost Adjustment").ok); },
         [](TransactionEntry& e) { return e.SetDate(D(2023, 8, 1)); }, "",
         TransactionField::None},
        {"negative sale", sale, [](TransactionEntry& e) { return e.SetAmount(M("-0.01")); },
         "Transaction amount cannot have negative value.", TransactionField::Amount},
        {"negative revaluation", [](TransactionEntry& e) { ASSERT_TRUE(e.SetType("7").ok); },
         [](TransactionEntry& e) { return e.SetAmount(M("-5")); },
         "Transaction amount cannot have negative value.", TransactionField::Amount},
        {"negative cost adjustment is a reduction",
         [](TransactionEntry& e) { ASSERT_TRUE(e.SetType("20").ok); },
         [](TransactionEntry& e) { return e.SetAmount(M("-5")); }, "", TransactionField::None},
        {"write-off takes no amount", [](TransactionEntry& e) { ASSERT_TRUE(e.SetType("6").ok); },
         [](TransactionEntry& e) { return e.SetAmount(M("5")); },
         "A Write Off Asset transaction has no amount.", TransactionField::Amount},
        {"type the asset does not offer", nullptr,
         [](TransactionEntry& e) { return e.SetType("Assign Asset to Low-Value Pool"); },
         "This asset does not allow the transaction \"Assign Asset to Low-Value Pool\".",
         TransactionField::Type},
        {"type names are exact", nullptr,
         [](TransactionEntry& e) { return e.SetType("revalue asset"); },
         "This asset does not allow the transaction \"revalue asset\".", TransactionField::Type},
        {"a luxury car code is no GST code", dated_sale,
         [](TransactionEntry& e) { return e.SetTaxCode("CAR"); }, "There is no GST tax code CAR.",
         TransactionField::TaxCode},
        {"negative tax rate", dated_sale,
         [this](TransactionEntry& e) {
             // A tax code with a negative rate is added to tblTax so that SetTaxCode finds it and
             // refuses its rate.
             Db().Execute(
                 "INSERT INTO tblTax (Tax_Code, Tax_Description, Tax_Type, Tax_Rate) "
                 "VALUES ('NEG', 'Negative', 0, -100)");
             return e.SetTaxCode("NEG");
         },
         "The tax code NEG has a negative rate and cannot be used.", TransactionField::TaxCode},
        {"no tax on a revaluation",
         [](TransactionEntry& e) {
             // The revaluation is dated so that the refusal can only come from the tax-inclusive
             // flag.
             ASSERT_TRUE(e.SetType("7").ok);
             ASSERT_TRUE(e.SetDate(D(2024, 1, 15)).ok);
         },
         [](TransactionEntry& e) { return e.SetTaxInclusive(true); },
         "This transaction carries no tax.", TransactionField::TaxInclusive},
        {"no offset at a loss",
         [](TransactionEntry& e) {
             // A sale for $1 of an asset that cost $1,000 is at a loss, so no balancing offset is
             // offered.
             ASSERT_TRUE(e.SetType("4").ok);
             ASSERT_TRUE(e.SetDate(D(2024, 1, 15)).ok);
             ASSERT_TRUE(e.SetAmount(M("1")).ok);
         },
         [](TransactionEntry& e) { return e.SetApplyBalancingCharge(true); },
         "No balancing offset can be created for this transaction.",
         TransactionField::BalancingOffset},
        {"note too long", nullptr,
         [](TransactionEntry& e) { return e.SetNote(std::string(51, 'x')); }, nullptr,
         TransactionField::Note},
        {"unknown group",
         [](TransactionEntry& e) { ASSERT_TRUE(e.SetType("41").ok); },
         [](TransactionEntry& e) { return e.SetToGroup("Boats"); },
         "There is no asset group Boats.", TransactionField::ToGroup},
    };
    // Every case starts from a new asset, so values set by earlier cases cannot carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = NewAsset();
        TransactionEntry entry(file_);
        // SetAsset must succeed, because every setter below works on the loaded asset.
        ASSERT_TRUE(entry.SetAsset(id).ok);
        if (c.before) c.before(entry);
        // A copy of the transaction to compare against if the change is refused.
        const TTransaction before = entry.Transaction();
        // The change runs only when an asset is loaded. Otherwise a default TransactionOutcome is
        // checked instead, which the expectations then judge.
        const TransactionOutcome got = entry.Transaction().fAsset.fAsset_Seq > 0
                                           ? c.change(entry)
                                           : TransactionOutcome{};
        // A null message only requires some refusal text on the right field; the exact wording is
        // not pinned.
        if (c.message == nullptr) {
            EXPECT_FALSE(got.ok);
            EXPECT_FALSE(got.message.empty());
            EXPECT_EQ(static_cast<int>(got.field), static_cast<int>(c.field));
        } else {
            Expect(got, c.message[0] == '\0', c.message, c.field);
        }
        // Date, displayed amount, tax code and type are the values a refused setter must leave as
        // they were.
        if (!got.ok) {
            // A refusal changes nothing.
            EXPECT_EQ(entry.Transaction().fTransactionDate, before.fTransactionDate);
            EXPECT_EQ(entry.Transaction().fTransactionAmountDisplayed,
                      before.fTransactionAmountDisplayed);
            EXPECT_EQ(entry.Transaction().fTax.fTax_Code, before.fTax.fTax_Code);
            EXPECT_EQ(entry.Transaction().fTransactionType, before.fTransactionType);
        }
    }
}

// The asset is bought in 2020, so it is carried into the year with opening values.
TEST_F(TransactionEntryTest, PrivateUseMustBeAPercentage) {
    const std::string id = NewAsset();
    BoughtEarlier(id, "500", "400");
    TransactionEntry entry(file_);
    ASSERT_TRUE(entry.SetAsset(id).ok);
    ASSERT_TRUE(entry.SetType("Change Private Use Percentage").ok);
    // Choosing the type fills the date without SetDate. For this asset it is 1 July 2023.
    EXPECT_EQ(entry.Transaction().fTransactionDate, D(2023, 7, 1));
    // Values just outside 0 to 100 are refused.
    for (const double bad : {-0.01, 100.01}) {
        Expect(entry.SetNewPrivateUse(bad), false,
               "Please enter percentage value between 0% and 100%", TransactionField::PrivateUse);
    }
    // 100 itself is accepted, so the upper bound is inclusive.
    EXPECT_TRUE(entry.SetNewPrivateUse(100).ok);
    EXPECT_EQ(entry.Transaction().fNewPrivateUse, 100);
}

TEST_F(TransactionEntryTest, AssetsThatAllowNoTransactionAreRefused) {
    const std::string sold = NewAsset();
    // Marks the asset sold directly in the table so that SetAsset must refuse it.
    Db().Execute("UPDATE tblAsset SET Asset_Sold = 1 WHERE Asset_ID = ?", sold);
    TransactionEntry entry(file_);
    // The refusal is both returned and shown to the user as one Inform prompt.
    Expect(entry.SetAsset(sold), false, "This asset has been sold.", TransactionField::Asset);
    EXPECT_EQ(prompter_.Texts(test::RecordingPrompter::Kind::Inform),
              std::vector<std::string>{"This asset has been sold."});
    // A refused asset offers no transaction types.
    EXPECT_TRUE(entry.Form().types.empty());
    // The refused asset is not kept, so OK still reports that no asset is selected.
    Expect(entry.CheckBeforePosting(), false, "Please select Asset.", TransactionField::Asset);
    // An ID with no asset row gets its own message that names the ID.
    Expect(entry.SetAsset("no-such-id"), false, "There is no asset with the ID no-such-id.",
           TransactionField::Asset);
}

// A building is accepted (ok is true) but comes with a notice in the message. Types are still
// offered.
TEST_F(TransactionEntryTest, ABuildingIsTakenWithANotice) {
    const std::string id = NewAsset(kBuildings);
    TransactionEntry entry(file_);
    const TransactionOutcome got = entry.SetAsset(id);
    EXPECT_TRUE(got.ok);
    EXPECT_EQ(got.message,
              "Calculation of a gain or loss on the sale of a building is beyond the scope of this "
              "program.\nTo determine the correct gain or loss on the sale of this building "
              "please contact your accountant.");
    EXPECT_FALSE(entry.Form().types.empty());
}

TEST_F(TransactionEntryTest, ChangesRecomputeAndClearTheOffset) {
    const std::string id = NewAsset();
    TransactionEntry entry(file_);
    TTransaction& t = entry.Transaction();
    ASSERT_TRUE(entry.SetAsset(id).ok);
    // SetAsset defaults the tax code to N-T and the type to a voluntary disposal.
    EXPECT_EQ(t.fTax.fTax_Code, "N-T");
    EXPECT_EQ(t.fTransactionType, kTranVoluntaryDisposal);
    ASSERT_TRUE(entry.SetType("Involuntary Disposal of Asset").ok);
    ASSERT_TRUE(entry.SetDate(D(2024, 1, 15)).ok);
    // With the amount tax-exclusive, 5500 under GST gives a tax amount of 550.
    ASSERT_TRUE(entry.SetAmount(M("5500")).ok);
    ASSERT_TRUE(entry.SetTaxCode("GST").ok);
    EXPECT_EQ(t.fTransactionAmount, M("5500"));
    EXPECT_EQ(t.fTransactionTaxAmount, M("550"));
    // Switching to tax-inclusive splits the same 5500 into 5000 plus 500 tax.
    ASSERT_TRUE(entry.SetTaxInclusive(true).ok);
    EXPECT_EQ(t.fTransactionAmount, M("5000"));
    EXPECT_EQ(t.fTransactionTaxAmount, M("500"));
    // Gains and losses use the net 5000, not the 5500 entered.
    EXPECT_EQ(t.fBookGainLoss, M("5000") - t.fAsset.fAsset_Book_WDV);
    EXPECT_EQ(t.fTaxGainLoss, M("5000") - t.fAsset.fAsset_Tax_WDV);
    // The balancing offset choice is shown for this sale.
    EXPECT_TRUE(entry.Form().balancing_offset_shown);

    // Applying the charge opens the offset panel and puts the whole assessable gain into next
    // year's relief.
    ASSERT_TRUE(entry.SetApplyBalancingCharge(true).ok);
    EXPECT_TRUE(entry.Form().offset_panel_shown);
    EXPECT_EQ(t.fNextYearRelief, t.fAssessableGain);

    // Each of these clears the offset, which must then be allocated again.
    const std::vector<std::function<TransactionOutcome()>> changes = {
        [&] { return entry.SetAmount(M("5600")); },
        [&] { return entry.SetTaxCode("FRE"); },
        [&] { return entry.SetDate(D(2024, 1, 16)); },
        [&] { return entry.SetType("Involuntary Disposal of Asset"); },
    };
    // The charge is applied again before each change, so every change is tested for clearing it on
    // its own.
    for (const auto& change : changes) {
        ASSERT_TRUE(entry.SetApplyBalancingCharge(true).ok);
        ASSERT_TRUE(change().ok);
        EXPECT_FALSE(t.fApplyBalancingCharge);
        EXPECT_EQ(t.fNextYearRelief, Money());
        EXPECT_FALSE(entry.Form().offset_panel_shown);
    }
    // The amount set first is kept. FRE then leaves no tax amount.
    EXPECT_EQ(t.fTransactionAmount, M("5600"));
    EXPECT_EQ(t.fTransactionTaxAmount, Money());

    // A revaluation has no tax entry and carries no tax.
    ASSERT_TRUE(entry.SetTaxCode("GST").ok);
    // With GST chosen again, switching to a revaluation keeps the amount at 5600 rather than
    // splitting it. It also zeroes the tax and hides the tax fields.
    ASSERT_TRUE(entry.SetType("Revalue Asset").ok);
    EXPECT_EQ(t.fTransactionTaxAmount, Money());
    EXPECT_EQ(t.fTransactionAmount, M("5600"));
    EXPECT_FALSE(entry.Form().tax_shown);
}

// The group change posts from the asset row stored in the file, not from the copy held in memory.
TEST_F(TransactionEntryTest, OkPostsFromTheAssetAsStored) {
    const std::string id = NewAsset();
    const int64_t seq = Seq(id);
    // An acquisition row that must survive the save.
    AddTransaction(seq, kTranAcquisition, D(2023, 8, 1));
    TransactionEntry entry(file_);
    ASSERT_TRUE(entry.SetAsset(id).ok);
    ASSERT_TRUE(entry.SetType("Change Asset Group").ok);
    ASSERT_TRUE(entry.SetDate(D(2024, 1, 15)).ok);
    ASSERT_TRUE(entry.SetToGroup("Plant and Equipment").ok);
    // A value changed in memory by mistake must neither be saved nor make the save
    // remove the asset's transactions.
    entry.Transaction().fAsset.fAsset_Cost_Displayed = M("5");
    // The in-memory cost and its dirty flag are changed after all the setters have run.
    entry.Transaction().fAsset.fAsset_Cost = M("5");
    entry.Transaction().fAsset.fIsDirtyValues = true;
    // OK runs the checks and posts in one call.
    ASSERT_TRUE(entry.Ok().ok);
    // The stored cost stays at the $1,000 that NewAsset gave it.
    EXPECT_EQ(Db().LookupCurrency("SELECT Asset_Cost FROM tblAsset WHERE Asset_Seq = ?", seq),
              M("1000"));
    // The asset now sits in the chosen group.
    EXPECT_EQ(Db().LookupInteger("SELECT Asset_Group_Seq FROM tblAsset WHERE Asset_Seq = ?", seq),
              5);
    // The earlier acquisition row is still there.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblTransaction WHERE Transaction_Asset_Seq = ? "
                    "AND Transaction_Type = 1",
                    seq),
              1);
    // A group change posts three rows on its date: types 30, 31 and 41.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblTransaction WHERE Transaction_Asset_Seq = ? "
                    "AND Transaction_Type IN (30, 31, 41) AND Transaction_Date = ?",
                    seq, D(2024, 1, 15)),
              3);
}

// Each type is checked for its page, its amount prompt, whether tax is shown and whether its date
// can be edited.
TEST_F(TransactionEntryTest, FormShowsThePromptsOfTheType) {
    struct Case {
        const char* type;
        TransactionPage page;
        const char* prompt;
        bool tax_shown;
        bool date_read_only;
    };
    // An empty prompt means the amount field is hidden. The group change reuses the FrozenValue
    // page.
    const Case cases[] = {
        {"Voluntary Disposal of Asset", TransactionPage::VoluntaryDisposal, "Sale Amount:", true,
         false},
        {"Involuntary Disposal of Asset", TransactionPage::InvoluntaryDisposal, "Sale Amount:",
         true, false},
        {"Write Off Asset", TransactionPage::WriteOff, "", false, false},
        {"Revalue Asset", TransactionPage::Revaluation, "New Written Down Value:", false, false},
        {"Freeze Asset Depreciation", TransactionPage::FrozenValue, "", false, false},
        {"Cost Adjustment", TransactionPage::CostAdjustment, "Cost Adjustment:", true, true},
        {"Adjustment Transaction", TransactionPage::TaxAdjustment, "Adjustment Value:", false,
         true},
        {"Change Asset Group", TransactionPage::FrozenValue, "", false, false},
    };
    // One asset serves every case, because each case uses a new entry and posts nothing.
    const std::string id = NewAsset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        TransactionEntry entry(file_);
        ASSERT_TRUE(entry.SetAsset(id).ok);
        ASSERT_TRUE(entry.SetType(c.type).ok);
        // Types with a read-only date may refuse SetDate, so that refusal is allowed for them.
        ASSERT_TRUE(entry.SetDate(D(2024, 1, 15)).ok || c.date_read_only);
        const TransactionForm form = entry.Form();
        EXPECT_EQ(static_cast<int>(form.page), static_cast<int>(c.page));
        EXPECT_EQ(form.amount_prompt, c.prompt);
        // The amount field is shown exactly when the type has a prompt.
        EXPECT_EQ(form.amount_shown, c.prompt[0] != '\0');
        EXPECT_EQ(form.tax_shown, c.tax_shown);
        EXPECT_EQ(form.date_read_only, c.date_read_only);
        EXPECT_EQ(form.type_name, c.type);
        EXPECT_EQ(form.asset_id, id);
    }
}

}  // namespace
}  // namespace quillfen

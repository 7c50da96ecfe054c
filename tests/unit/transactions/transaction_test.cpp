// The transaction record: the asset's last transaction dates, whether the asset allows
// a transaction, which types it offers, the fixed dates, reading a stored transaction
// back.

#include "transactions/transaction.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "transactions/transaction_types.h"
#include "unit/model/asset_fixture.h"

namespace quillfen {
namespace {

using test::D;
using test::Dollars;

// Tests how a transaction is prepared for one asset and read back from the company file. Each test
// works on a fresh office asset with its stored transactions removed, adds rows through the
// fixture or plain SQL, and calls LoadAsset or LoadFromFile to fill a TTransaction. Checks then
// run on its fields: the last-transaction dates, CanDoTransaction with its error code and message,
// the type codes GetTransactionTypes offers, and the dates SetFormVisible fixes. M turns decimal
// text into Money by dereferencing Parse's result unchecked, so it suits only well-formed
// literals.
Money M(const char* text) {
    return *Money::Parse(text);
}

class TransactionTest : public test::AssetFileTest {
  protected:
    // An office asset bought and in service on 1 August 2023 with no transactions.
    int64_t NewAsset() {
        const int64_t seq = AddAsset(test::kOfficeEquipment, "Desk");
        // The fixture's AddAsset may store transactions of its own; deleting them leaves every
        // last-transaction date at serial 0 until a test adds rows.
        Db().Execute("DELETE FROM tblTransaction WHERE Transaction_Asset_Seq = ?", seq);
        return seq;
    }
};

TEST_F(TransactionTest, LastDatesSkipTaxAdjustmentsForBookAndRevaluationsForTax) {
    const int64_t asset = NewAsset();
    const int64_t other = NewAsset();
    TTransaction t(file_);
    ASSERT_TRUE(t.LoadAsset(asset));
    // With no rows, all three last dates come back as serial 0, not as the in-service date.
    EXPECT_EQ(t.fLastTransactionDate, Date::FromSerial(0));
    EXPECT_EQ(t.fLastTransactionDateBook, Date::FromSerial(0));
    EXPECT_EQ(t.fLastTransactionDateTax, Date::FromSerial(0));

    AddTransaction(asset, kTranVoluntaryDisposal, D(2023, 9, 1));
    AddTransaction(asset, kTranRevalue, D(2023, 10, 1));
    AddTransaction(asset, kTranAdjustment, D(2023, 11, 1));
    // A row on a different asset, even a later one, must not move this asset's dates.
    AddTransaction(other, kTranRevalue, D(2024, 5, 1));
    ASSERT_TRUE(t.LoadAsset(asset));
    // Overall date takes the latest row of any type (the adjustment, 1 Nov); book skips the
    // adjustment and stops at the revaluation (1 Oct); tax skips revaluations and keeps 1 Nov.
    EXPECT_EQ(t.fLastTransactionDate, D(2023, 11, 1));
    EXPECT_EQ(t.fLastTransactionDateBook, D(2023, 10, 1));
    EXPECT_EQ(t.fLastTransactionDateTax, D(2023, 11, 1));

    AddTransaction(asset, kTranRevalue, D(2023, 12, 1));
    ASSERT_TRUE(t.LoadAsset(asset));
    EXPECT_EQ(t.fLastTransactionDate, D(2023, 12, 1));
    EXPECT_EQ(t.fLastTransactionDateBook, D(2023, 12, 1));
    // The 1 Dec revaluation moves the overall and book dates but leaves tax on the 1 Nov
    // adjustment.
    EXPECT_EQ(t.fLastTransactionDateTax, D(2023, 11, 1));
}

TEST_F(TransactionTest, LoadAssetClearsTheEarlierTransactionAndLoadsTheAccounts) {
    const int64_t asset = NewAsset();
    TTransaction t(file_);
    t.fTransactionType = kTranRevalue;
    t.fComment = "old";
    t.fAssessableGain = M("5");
    // A stray balance entry shows that LoadAsset empties tblBalanceEntry before it prepares
    // entries for the new asset.
    Db().Execute("INSERT INTO tblBalanceEntry DEFAULT VALUES");
    ASSERT_TRUE(t.LoadAsset(asset));
    // Loading resets the type to -1, not 0; Clear alone gives 0.
    EXPECT_EQ(t.fTransactionType, -1);
    EXPECT_EQ(t.fComment, "");
    EXPECT_EQ(t.fAssessableGain, Money());
    EXPECT_EQ(t.fAsset.fAsset_Seq, asset);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblBalanceEntry"), 0);
    // The book assets-at-cost slot comes from the asset's group account, found by
    // GroupAccountOfType with 1.
    EXPECT_EQ(t.Slots().Account(kJournalBook, kSlotAssetsAtCost),
              GroupAccountOfType(Db(), test::kOfficeEquipment, 1));
    EXPECT_NE(t.Slots().Account(kJournalBook, kSlotBank), 0);
    // An unknown asset sequence makes LoadAsset return false.
    EXPECT_FALSE(t.LoadAsset(999999));
}

TEST_F(TransactionTest, CanDoTransactionRefusesInOrder) {
    struct Case {
        const char* name;
        std::function<void(TTransaction&)> setup;
        // A nonzero code is the kTranError value expected from fError_Code, and message is the
        // text ErrorMessage must return.
        int code;  // 0: allowed
        const char* message;
    };
    const Case cases[] = {
        {"no date: only the state counts", [](TTransaction&) {}, 0, ""},
        {"sold before written off", [](TTransaction& t) {
             t.fAsset.fAsset_Sold = true;
             t.fAsset.fAsset_Written_Off = true;
         },
         kTranErrorSold, "This asset has been sold."},
        {"written off", [](TTransaction& t) { t.fAsset.fAsset_Written_Off = true; },
         kTranErrorWrittenOff, "This asset has been written off."},
        {"deleted", [](TTransaction& t) { t.fAsset.fAsset_Deleted = true; }, kTranErrorDeleted,
         "This asset has been deleted."},
        {"before the purchase, though in the year",
         [](TTransaction& t) { t.fTransactionDate = D(2023, 7, 31); }, kTranErrorBeforePurchase,
         "The transaction date cannot be earlier than the Acquisition date."},
        {"before the last transaction",
         [](TTransaction& t) {
             t.fLastTransactionDate = D(2023, 10, 1);
             t.fTransactionDate = D(2023, 9, 30);
         },
         kTranErrorNotLast,
         "There are other transactions past this Date. Transactions must be processed in date "
         "order."},
        {"on the day of the last transaction",
         [](TTransaction& t) {
             t.fLastTransactionDate = D(2023, 10, 1);
             t.fTransactionDate = D(2023, 10, 1);
         },
         0, ""},
        {"after the year", [](TTransaction& t) { t.fTransactionDate = D(2024, 7, 1); },
         kTranErrorOutsideYear, "The date must be within the current Financial Year."},
        {"last day of the year", [](TTransaction& t) { t.fTransactionDate = D(2024, 6, 30); }, 0,
         ""},
        {"before the year (bought earlier)",
         [](TTransaction& t) {
             t.fAsset.fAsset_Date_Purchased = D(2020, 1, 1);
             t.fTransactionDate = D(2023, 6, 30);
         },
         kTranErrorOutsideYear, "The date must be within the current Financial Year."},
    };
    const int64_t asset = NewAsset();
    // Every case runs twice: quiet mode must still set the code and message but show nothing.
    for (const bool verbose : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (verbose ? " (shown)" : " (quiet)"));
            // A fresh transaction each time stops flags set by one case's setup from leaking into
            // the next.
            TTransaction t(file_);
            ASSERT_TRUE(t.LoadAsset(asset));
            t.fVerbose = verbose;
            c.setup(t);
            prompter_.messages.clear();
            EXPECT_EQ(t.CanDoTransaction(), c.code == 0);
            EXPECT_EQ(t.fError_Code, c.code);
            EXPECT_EQ(t.ErrorMessage(), c.message);
            const std::vector<std::string> shown =
                prompter_.Texts(test::RecordingPrompter::Kind::Inform);
            // When shown, exactly one Inform prompt with the error text is expected; allowed cases
            // never prompt.
            if (verbose && c.code != 0) {
                EXPECT_EQ(shown, std::vector<std::string>{c.message});
            } else {
                EXPECT_TRUE(shown.empty());
            }
        }
    }
}

TEST_F(TransactionTest, TypesOfferedFollowTheAssetAndTheYear) {
    struct Case {
        const char* name;
        // Setup changes the loaded asset and the shared file state; the loop puts the state back
        // after each case.
        std::function<void(TAsset&, CompanyFileState&)> setup;
        std::vector<int> want;
        // group_change_done and frozen add a stored change-group or freeze transaction before
        // loading.
        bool group_change_done = false;
        bool frozen = false;
    };
    const auto unpooled = [](int tax_method) {
        return [tax_method](TAsset& a, CompanyFileState&) {
            a.fAsset_Tax_Depreciation_Method = tax_method;
            a.fAsset_Book_Depreciation_Method = 0;
        };
    };
    const auto pooled = [](int pool_type, bool rolled) {
        return [pool_type, rolled](TAsset& a, CompanyFileState&) {
            a.fAsset_Pooled = true;
            a.fAsset_Pool_Type = pool_type;
            // Pool types -1 to -4 give tax methods 4 to 7.
            a.fAsset_Tax_Depreciation_Method = 3 - pool_type;  // 4 .. 7
            a.fAsset_Book_Depreciation_Method = 0;
            a.fAsset_Rolled = rolled;
        };
    };
    const Case cases[] = {
        {"diminishing value, pooling off", unpooled(0), {3, 4, 6, 7, 26, 20, 24, 41}},
        {"below the pooling limit",
         [](TAsset& a, CompanyFileState& s) {
             a.fAsset_Tax_Depreciation_Method = 0;
             a.fAsset_Book_Depreciation_Method = 0;
             s.Pooling = true;
             s.PoolingLimit = M("1000");
             a.fAsset_Tax_OWDV = M("999.99");
         },
         {3, 4, 6, 2, 7, 26, 20, 24, 41}},
        {"at the pooling limit",
         [](TAsset& a, CompanyFileState& s) {
             a.fAsset_Tax_Depreciation_Method = 0;
             a.fAsset_Book_Depreciation_Method = 0;
             s.Pooling = true;
             s.PoolingLimit = M("1000");
             a.fAsset_Tax_OWDV = M("1000");
         },
         {3, 4, 6, 7, 26, 20, 24, 41}},
        {"prime cost, frozen", unpooled(1), {3, 4, 6, 7, 27, 20, 24, 41}, false, true},
        {"full depreciation at purchase on both sides",
         [](TAsset& a, CompanyFileState&) {
             a.fAsset_Tax_Depreciation_Method = 3;
             a.fAsset_Book_Depreciation_Method = 3;
         },
         {3, 6, 41}},
        {"non depreciable, through a year end",
         [](TAsset& a, CompanyFileState&) {
             a.fAsset_Tax_Depreciation_Method = 2;
             a.fAsset_Book_Depreciation_Method = 0;
             a.fAsset_Rolled = true;
         },
         {3, 4, 6, 7, 23, 20, 24, 41}},
        {"earlier year: no adjustments",
         [](TAsset& a, CompanyFileState& s) {
             a.fAsset_Tax_Depreciation_Method = 0;
             a.fAsset_Book_Depreciation_Method = 0;
             a.fAsset_Rolled = true;
             s.Regime.SBERules = false;
         },
         {3, 4, 6, 7, 26, 23, 41}},
        {"already moved to another group", unpooled(0), {3, 4, 6, 7, 26, 20, 24}, true},
        {"low-value pool", pooled(-1, false), {5, 6, 7, 22, 41}},
        {"general pool through a year end", pooled(-2, true), {17, 6, 7, 23, 22, 25, 41}},
        {"long-life pool", pooled(-3, false), {18, 6, 7, 22, 41}},
        {"software pool", pooled(-4, true), {6, 7, 41}},
        {"software pool, book full depreciation",
         [](TAsset& a, CompanyFileState&) {
             a.fAsset_Pooled = true;
             a.fAsset_Pool_Type = -4;
             a.fAsset_Tax_Depreciation_Method = 7;
             a.fAsset_Book_Depreciation_Method = 3;
         },
         {6, 41}},
        {"not in service, whatever its method",
         [](TAsset& a, CompanyFileState&) {
             a.fAsset_In_Service = false;
             a.fAsset_Pooled = true;
             a.fAsset_Pool_Type = -1;
             a.fAsset_Tax_Depreciation_Method = 3;
             a.fAsset_Rolled = true;
         },
         {3, 4, 6, 20, 41}},
        {"not in service, already moved",
         [](TAsset& a, CompanyFileState&) { a.fAsset_In_Service = false; },
         {3, 4, 6, 20}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t asset = NewAsset();
        if (c.group_change_done) AddTransaction(asset, kTranChangeGroup, D(2023, 9, 1));
        if (c.frozen) AddTransaction(asset, kTranFreeze, D(2023, 9, 1));
        // setup writes into MutableState, so the state is copied first and restored at the end of
        // the loop body.
        const CompanyFileState saved = file_.State();
        TTransaction t(file_);
        ASSERT_TRUE(t.LoadAsset(asset));
        // Setup runs after LoadAsset, since loading would overwrite these asset fields.
        c.setup(t.fAsset, file_.MutableState());
        std::vector<int> got;
        std::vector<std::string> names;
        for (const TransactionTypeChoice& choice : t.GetTransactionTypes()) {
            got.push_back(choice.code);
            names.push_back(choice.name);
            // Each choice's name must match TransactionTypeText for its code.
            EXPECT_EQ(choice.name, TransactionTypeText(choice.code));
        }
        EXPECT_EQ(got, c.want);
        // Listing the types also selects the first one offered, or 0 when none is offered.
        EXPECT_EQ(t.fTransactionType, got.empty() ? 0 : got.front());
        file_.MutableState() = saved;
    }

    // A cleared transaction with no loaded asset offers nothing and leaves the type at 0.
    TTransaction none(file_);
    none.Clear();
    EXPECT_TRUE(none.GetTransactionTypes().empty());
    EXPECT_EQ(none.fTransactionType, 0);
}

TEST_F(TransactionTest, FixedDatesFollowTheYearAndTheInServiceDate) {
    struct Case {
        int type;
        Date acquired;
        // Cases expecting a date other than typed are exactly those for which HasFixedDate must be
        // true.
        Date want;  // the date the user typed stays for types without a fixed date
    };
    const Date typed = D(2024, 2, 1);
    const Case cases[] = {
        {kTranCostAdjustment, D(2020, 1, 1), D(2023, 7, 1)},
        {kTranCostAdjustment, D(2023, 8, 1), D(2023, 8, 1)},
        {kTranAssignLowValuePool, D(2023, 8, 1), D(2023, 8, 1)},
        {kTranPooledCostAdjustment, D(2020, 1, 1), D(2023, 7, 1)},
        {kTranAdjustment, D(2023, 7, 1), D(2023, 7, 1)},
        {kTranPoolAdjustment, D(2023, 9, 5), D(2023, 9, 5)},
        {kTranChangePrivateUse, D(2023, 9, 5), D(2023, 7, 1)},
        {kTranVoluntaryDisposal, D(2020, 1, 1), typed},
        {kTranRevalue, D(2020, 1, 1), typed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TransactionTypeText(c.type) + " acquired " + c.acquired.ToDisplay());
        TTransaction t(file_);
        t.Clear();
        t.fAsset.fAsset_Date_Acquired = c.acquired;
        t.fTransactionType = c.type;
        t.fTransactionDate = typed;
        t.SetFormVisible();
        EXPECT_EQ(t.fTransactionDate, c.want);
        // HasFixedDate is true exactly when SetFormVisible replaced the typed 1 Feb 2024.
        EXPECT_EQ(TTransaction::HasFixedDate(c.type), c.want != typed);
    }
}

TEST_F(TransactionTest, WriteOffHasNoAmount) {
    TTransaction t(file_);
    t.Clear();
    t.fTransactionType = kTranWriteOff;
    t.fTransactionAmountDisplayed = M("50");
    t.fTransactionAmount = M("50");
    // For a write-off, SetFormVisible zeroes both the displayed and the stored amount.
    t.SetFormVisible();
    EXPECT_EQ(t.fTransactionAmountDisplayed, Money());
    EXPECT_EQ(t.fTransactionAmount, Money());
}

TEST_F(TransactionTest, DescriptionAndDefaultTax) {
    TTransaction t(file_);
    t.Clear();
    t.fTransactionType = kTranWriteOff;
    EXPECT_EQ(t.Description(), "Write Off Asset");
    t.fComment = "Stolen from the yard";
    // A non-empty comment replaces the type's text as the description.
    EXPECT_EQ(t.Description(), "Stolen from the yard");
    t.LoadDefaultTax();
    // The default tax code loaded here is "N-T".
    EXPECT_EQ(t.fTax.fTax_Code, "N-T");
}

TEST_F(TransactionTest, LoadFromFileReadsTheStoredFigures) {
    const int64_t asset = NewAsset();
    // Values map in column order: book gain -50, tax gain 300.5, additional 40, adjusted
    // additional 30, assessable 300.5, balancing 1, this-year relief 100, next-year relief 50,
    // capital gain 12.34.
    Db().Execute(
        "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, "
        "Transaction_Description, Transaction_Date, Transaction_Sale_Amount, "
        "Transaction_Tax_Amount, Transaction_Tax_Code, Transaction_Tax_Inclusive, "
        "Transaction_Book_Gain_Loss, Transaction_Tax_Gain_Loss, "
        "Transaction_Tax_Additional_Gain_Loss, Transaction_Tax_Adjusted_Additional_Gain, "
        "Transaction_Tax_Assessable_Gain, Transaction_Tax_Balancing, "
        "Transaction_Tax_This_Year_Relief, Transaction_Tax_Next_Year_Relief, "
        "Transaction_Capital_Gain) "
        "VALUES (?, 4, 'Involuntary Disposal of Asset', ?, ?, ?, 'GST', 1, ?, ?, ?, ?, ?, 1, ?, "
        "?, ?)",
        asset, D(2024, 1, 10), M("1000"), M("100"), M("-50"), M("300.5"), M("40"), M("30"),
        M("300.5"), M("100"), M("50"), M("12.34"));
    const int64_t sale = Db().LastInsertRowId();
    Db().Execute(
        "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, "
        "Transaction_Description, Transaction_Date, Transaction_Revalue) "
        "VALUES (?, 7, 'Valuer''s report', ?, ?)",
        asset, D(2024, 2, 1), M("750.25"));
    const int64_t revalue = Db().LastInsertRowId();

    TTransaction t(file_);
    ASSERT_TRUE(t.LoadFromFile(sale));
    EXPECT_EQ(t.fTransaction_Seq, sale);
    EXPECT_EQ(t.fAsset.fAsset_Seq, asset);
    EXPECT_EQ(t.fTransactionType, kTranInvoluntaryDisposal);
    EXPECT_EQ(t.Description(), "Involuntary Disposal of Asset");
    EXPECT_EQ(t.fTransactionDate, D(2024, 1, 10));
    EXPECT_EQ(t.fTransactionAmount, M("1000"));
    EXPECT_EQ(t.fTransactionTaxAmount, M("100"));
    // Tax-inclusive, so the displayed amount is 1000 sale plus 100 tax, giving 1100.
    EXPECT_EQ(t.fTransactionAmountDisplayed, M("1100"));
    EXPECT_TRUE(t.fTaxInclusive);
    EXPECT_EQ(t.fTax.fTax_Code, "GST");
    EXPECT_EQ(t.fBookGainLoss, M("-50"));
    EXPECT_EQ(t.fTaxGainLoss, M("300.5"));
    EXPECT_EQ(t.fAdditionalGain, M("40"));
    // fIndexedGain comes from the adjusted additional gain column (30).
    EXPECT_EQ(t.fIndexedGain, M("30"));
    EXPECT_TRUE(t.fApplyBalancingCharge);
    // Net assessable gain is 300.5 less this year's 100 and next year's 50 relief, giving 150.5.
    EXPECT_EQ(t.fAssessableGainNet, M("150.5"));
    EXPECT_EQ(t.fCapitalGain, M("12.34"));
    // Loading a stored row also reloads the asset's dates, so the later revaluation (1 Feb 2024)
    // is the last date.
    EXPECT_EQ(t.fLastTransactionDate, D(2024, 2, 1));

    ASSERT_TRUE(t.LoadFromFile(revalue));
    EXPECT_EQ(t.Description(), "Valuer's report");
    // For a revaluation the amount comes from Transaction_Revalue, and book gain stays zero
    // because that column was not stored.
    EXPECT_EQ(t.fTransactionAmount, M("750.25"));
    EXPECT_EQ(t.fBookGainLoss, Money());
    // A sequence with no row makes LoadFromFile return false.
    EXPECT_FALSE(t.LoadFromFile(revalue + 100));
}

}  // namespace
}  // namespace quillfen

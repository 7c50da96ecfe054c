// The asset entry screen's rules as the editor runs them: every refusal in the order
// of the screen with its message and the field it returns to, the recalculation that
// keeps the stored opening values equal to the engine's, the rate and life rules of a
// date or a method, copying, and a change to one field moving no other.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/assets/asset_editor.h"
#include "model/assets/asset_fields.h"
#include "model/assets/asset_kind.h"
#include "model/depreciation/depreciation_loader.h"
#include "unit/model/asset_fixture.h"

namespace quillfen {
namespace {

using test::Amount;
using test::D;
using test::Dollars;
using Kind = test::RecordingPrompter::Kind;
using Answer = Prompter::Answer;

// A company file of its own (1 July 2023 - 30 June 2024, an Australian business that
// is not a small business entity) with an editor on it and helpers to enter assets
// page by page.
class Bench {
  public:
    // The members are already built when this body runs, so the company file is created on disk
    // first and the editor is made only afterwards, on a file that exists.
    Bench() {
        test::CreateCompanyFile(folder_, file);
        editor = std::make_unique<AssetEditor>(file);
    }
    // Gives the cases direct SQL access to the file. They use it to set up states that the
    // editor's own setters would refuse.
    sql::Database& Db() { return file.Db(); }

    // A new detail asset entered page by page: name, group, purchase date, price.
    AssetEditor& Enter(const std::string& name, int64_t group, Date purchased, Money price,
                       AssetEditor* on = nullptr) {
        // With no editor passed in, the bench's own editor is used. The refusal cases rely on
        // this: the editor handed to them is that same editor, so ignoring the parameter still
        // enters on it.
        AssetEditor& e = on ? *on : *editor;
        // Each asset starts from a fresh new record, so values from an earlier entry on the same
        // editor do not carry over.
        e.OpenNew();
        EXPECT_TRUE(e.SetName(name));
        EXPECT_TRUE(e.SetGroup(group));
        // Purchase date and price are set only after the first page is left, following the
        // screen's order.
        EXPECT_TRUE(e.LeaveFirstPage());
        EXPECT_TRUE(e.SetPurchaseDate(purchased));
        EXPECT_TRUE(e.SetPurchasePrice(price));
        return e;
    }
    // Saved through an editor of its own; the key.
    int64_t AddAsset(const std::string& name, Money price = Dollars(1'000),
                     Date purchased = D(2023, 8, 1), int64_t group = test::kOfficeEquipment) {
        // A separate editor saves the asset, so whatever the bench's own editor holds is left as
        // it was.
        AssetEditor other(file);
        Enter(name, group, purchased, price, &other);
        const AssetEditOutcome ok = other.Ok();
        EXPECT_TRUE(ok) << ok.message;
        // The key is read back from the saved record. Tests pass it to Open, Roll and SQL updates.
        return other.Asset().fAsset_Seq;
    }
    int64_t AddCard(int type, const std::string& name) {
        Db().Execute(
            "INSERT INTO tblCard (Card_Type, Card_Name, Card_First_Name) VALUES (?, ?, '')", type,
            name);
        // The new row's key is what SetCard later receives. In a fresh file the first card gets
        // key 1, which the refusal cases depend on.
        return Db().LastInsertRowId();
    }
    int64_t AddListEntry(int list, const std::string& text) {
        Db().Execute(
            "INSERT INTO tblCustomList (CustomList_Number, CustomList_Description) VALUES (?, ?)",
            list, text);
        // Keys are shared across all custom lists. An entry added to list 2 can therefore have a
        // key that list 1 has no entry for.
        return Db().LastInsertRowId();
    }
    void AddTransaction(int64_t asset, int type, Date date) {
        // Only the asset, type and date are stored. For the editor, the existence of any
        // transaction row is what matters.
        Db().Execute(
            "INSERT INTO tblTransaction (Transaction_Asset_Seq, Transaction_Type, "
            "Transaction_Date) VALUES (?, ?, ?)",
            asset, type, date);
    }
    void Roll(int64_t seq) {
        // Marks the asset as carried into a later year by a direct update, without running an end
        // of year.
        Db().Execute("UPDATE tblAsset SET Asset_Rolled = 1 WHERE Asset_Seq = ?", seq);
    }
    void SetSystem(const std::string& assignments) {
        // The text is appended to the UPDATE, so the caller writes complete column assignments.
        Db().Execute("UPDATE tblSystem SET " + assignments);
        // Settings are reloaded after the update so the file's loaded settings, and any editor
        // opened afterwards, see the new values.
        file.LoadSystemSettings();
    }

  private:
    test::TempFolder folder_;

  public:
    // Declared before the file, which holds it. Members are built in declaration order, so the
    // prompter exists when the file's initializer uses it.
    test::RecordingPrompter prompter;
    CompanyFile file{prompter};
    // Held by pointer so it can be built in the constructor body, after the file is created.
    std::unique_ptr<AssetEditor> editor;
};

// Takes one value per column in the order AssetColumns gives. Two snapshots compare equal only if
// no mapped field moved.
std::vector<sql::Value> Values(const TAsset& asset) {
    std::vector<sql::Value> values;
    // GetAssetField reads through the same column mapping the editor uses, so every column the
    // editor names is covered.
    for (const AssetColumn& column : AssetColumns()) values.push_back(GetAssetField(asset, column));
    return values;
}

// The opening figures the engine works out for the record as it stands.
struct Opening {
    // The six stored figures compared at once: book prior and opening, then tax prior, claimable
    // prior, opening and notional opening.
    Money book_prior, book_owdv, tax_prior, tax_claimable, tax_owdv, tax_notional;
    // The defaulted equality compares the six members in order, so one mismatched figure fails the
    // whole comparison.
    bool operator==(const Opening&) const = default;
};
Opening Stored(const TAsset& a) {
    // The record's figures as stored, in the same order FromEngine fills them.
    return {a.fAsset_Book_Prior_Depn,     a.fAsset_Book_OWDV, a.fAsset_Tax_Prior_Depn,
            a.fAsset_Tax_Prior_Claimable, a.fAsset_Tax_OWDV,  a.fAsset_Tax_OWDV_Notional};
}
Opening FromEngine(CompanyFile& file, const TAsset& a) {
    // The open year comes from the file's current state. A change to the year settings therefore
    // changes what the engine expects.
    const EngineYear year = EngineYearOf(file.State());
    // Book and tax openings are worked out from one engine view of the record, as the record
    // stands at the moment of the call.
    const BookOpening book = CalcBookOpening(a.GetEngineAsset(), year);
    const TaxOpening tax = CalcTaxOpening(a.GetEngineAsset(), year);
    return {book.prior, book.owdv, tax.prior, tax.prior_claimable, tax.owdv, tax.owdv_notional};
}
// Lets gtest print both sides of a failed Opening comparison as readable figures.
std::ostream& operator<<(std::ostream& out, const Opening& o) {
    return out << o.book_prior.ToDouble() << "/" << o.book_owdv.ToDouble() << " tax "
               << o.tax_prior.ToDouble() << "/" << o.tax_claimable.ToDouble() << "/"
               << o.tax_owdv.ToDouble() << "/" << o.tax_notional.ToDouble();
}

struct RefusalCase {
    // Shown through SCOPED_TRACE, so a failure names its case.
    const char* name;
    // Builds the state just before the refused change; it may also use the bench's SQL helpers.
    std::function<void(Bench&, AssetEditor&)> prepare;
    // The single call expected to be refused.
    std::function<AssetEditOutcome(AssetEditor&)> change;
    std::string message;
    // The column name of the field the screen returns to after the refusal.
    std::string focus;
};

// In the order the screen checks: its first page, the acquisition page and its panel,
// the buttons.
TEST(AssetEditor, EveryRefusalInTheScreensOrder) {
    // A copier bought on 1 Aug 2023, inside the open year. That leaves it with no opening balances
    // to type.
    const auto copier = [](Bench& t, AssetEditor&) {
        t.Enter("Copier", test::kOfficeEquipment, D(2023, 8, 1), Dollars(5'000));
    };
    // Bought on 1 Aug 2019, before the open year starting 1 July 2023. Its opening balances and
    // claimable prior can be entered.
    const auto older = [](Bench& t, AssetEditor&) {
        t.Enter("Old copier", test::kOfficeEquipment, D(2019, 8, 1), Dollars(5'000));
    };
    // In the low-value pool since an earlier year, in a file that pools.
    const auto pooled = [](int64_t cost) {
        // The returned lambda captures the cost. With cost 900, 900.01 breaks the cost check. With
        // 1,500, 1000.01 passes that check and reaches the pool limit the message reports as
        // $1,000.00.
        return [cost](Bench& t, AssetEditor& e) {
            t.SetSystem(
                "System_Pooling = 1, System_Pooling_Start_Year = 2020, "
                "System_Pooling_Limit = 10000000");
            t.Enter("Chair", test::kOfficeEquipment, D(2021, 8, 1), Dollars(cost));
            // The pooled panel is reached only once the tax side is on the low-value pool method.
            EXPECT_TRUE(e.SetMethod(kTaxSide, kMethodPooledLowValue));
        };
    };
    // Each case names one setter and one rule. Their order follows the screen: first page,
    // acquisition page and panel, then buttons.
    const std::vector<RefusalCase> cases = {
        {"blank ID without automatic numbering",
         [](Bench& t, AssetEditor& e) {
             // Automatic numbering is turned off first; a blank ID is refused only when the editor
             // would not number it.
             t.SetSystem("System_Auto_Numbering = 0");
             e.OpenNew();
         },
         [](AssetEditor& e) { return e.SetID("  "); }, "Please enter an Asset ID", "Asset_ID"},
        {"an ID of another asset",
         [](Bench& t, AssetEditor& e) {
             // The desk is saved first and takes ID 1, which the message shows padded to ten
             // digits.
             t.AddAsset("Desk");
             e.OpenNew();
         },
         [](AssetEditor& e) { return e.SetID("1"); },
         "Asset ID 0000000001 is already used by another asset.", "Asset_ID"},
        {"a detail asset as header",
         [](Bench& t, AssetEditor& e) {
             // The desk is a detail asset with key 1, so naming key 1 as header is refused.
             t.AddAsset("Desk");
             e.OpenNew();
         },
         [](AssetEditor& e) { return e.SetHeader(1); }, "The asset 0000000001 is not a header.",
         "Asset_Parent_Seq"},
        {"group of a saved asset", [](Bench& t, AssetEditor& e) { e.Open(t.AddAsset("Desk")); },
         [](AssetEditor& e) { return e.SetGroup(2); },
         "The asset group of a saved asset is changed by a Change Asset Group transaction.",
         "Asset_Group_Seq"},
        {"group that does not exist", [](Bench&, AssetEditor& e) { e.OpenNew(); },
         [](AssetEditor& e) { return e.SetGroup(999); },
         "There is no asset group with the key 999.", "Asset_Group_Seq"},
        {"leaving the first page without an ID",
         [](Bench&, AssetEditor& e) {
             e.OpenNew();
             // The ID is cleared on the record directly, bypassing SetID, so only leaving the page
             // can catch it.
             e.Asset().fAsset_ID.clear();
         },
         [](AssetEditor& e) { return e.LeaveFirstPage(); }, "Please enter the Asset ID.",
         "Asset_ID"},
        {"leaving the first page without a name", [](Bench&, AssetEditor& e) { e.OpenNew(); },
         [](AssetEditor& e) { return e.LeaveFirstPage(); }, "Please enter the Asset Name.",
         "Asset_Description"},
        {"leaving the first page without a group",
         [](Bench&, AssetEditor& e) {
             e.OpenNew();
             // A name but no group, so the group check on leaving the page is the one that fires.
             e.SetName("Copier");
         },
         [](AssetEditor& e) { return e.LeaveFirstPage(); }, "Please select Asset Group.",
         "Asset_Group_Seq"},
        {"a group without its depreciation",
         [](Bench& t, AssetEditor& e) {
             // Group 1's tax life is set to 0 before the asset is opened. The group then counts as
             // lacking its depreciation.
             t.Db().Execute("UPDATE tblGroup SET Group_Tax_Life = 0 WHERE Group_Seq = 1");
             e.OpenNew();
             e.SetName("Copier");
             e.SetGroup(test::kOfficeEquipment);
         },
         [](AssetEditor& e) { return e.LeaveFirstPage(); },
         "Please enter the tax and book depreciation for this Asset Group .", "Asset_Group_Seq"},
        {"tax code that does not exist", copier, [](AssetEditor& e) { return e.SetTaxCode(999); },
         "There is no tax code with the key 999.", "Asset_Tax_Seq"},
        {"a vendor as location",
         [&](Bench& t, AssetEditor& e) {
             copier(t, e);
             // A vendor card takes key 1, so a card with that key exists but is not a Location.
             t.AddCard(kCardVendor, "Supplier");
         },
         [](AssetEditor& e) { return e.SetCard(kCardLocation, 1); },
         "There is no Location card with the key 1.", "Asset_Location_Seq"},
        {"an entry of another custom list",
         [&](Bench& t, AssetEditor& e) {
             copier(t, e);
             // Entry 1 belongs to list 2; list 1 has no entry with that key.
             t.AddListEntry(2, "Blue");
         },
         [](AssetEditor& e) { return e.SetCustomList(1, 1); },
         "There is no entry with the key 1 in custom list 1.", "Asset_CustomList_1_Seq"},
        {"empty purchase date", copier,
         [](AssetEditor& e) { return e.SetPurchaseDate(Date::NotEntered()); },
         "Enter Purchase Date", "Asset_Date_Purchased"},
        {"purchase date after the year end", copier,
         [](AssetEditor& e) { return e.SetPurchaseDate(D(2024, 7, 1)); },
         "The date you have entered is after the financial year end date and may be in error.",
         "Asset_Date_Purchased"},
        {"earlier purchase date in a rolled file",
         [&](Bench& t, AssetEditor& e) {
             copier(t, e);
             // Set after entry, so the 1 Aug 2023 purchase stands. Only moving it back before the
             // year is refused.
             t.SetSystem("System_Rolled = 1");
         },
         [](AssetEditor& e) { return e.SetPurchaseDate(D(2023, 6, 30)); },
         "You cannot enter historical assets after starting a new financial year.",
         "Asset_Date_Purchased"},
        {"the 2012 rule for a small business entity",
         [&](Bench& t, AssetEditor& e) {
             // The small business setting goes in before entry, so the 2012 rule already applies
             // to the purchase date being changed.
             t.SetSystem("System_STS = 1");
             copier(t, e);
         },
         [](AssetEditor& e) { return e.SetPurchaseDate(D(2012, 6, 30)); },
         "You cannot enter assets prior to 01/07/2012 in Company File created for financial "
         "year 2013 or later.",
         "Asset_Date_Purchased"},
        {"in service of a rolled asset of an earlier year",
         [](Bench& t, AssetEditor& e) {
             const int64_t seq = t.AddAsset("Desk", Dollars(1'000), D(2021, 8, 1));
             // Purchased in 2021 and rolled, so the asset dates from an earlier year and its In
             // Service flag is locked.
             t.Roll(seq);
             e.Open(seq);
         },
         [](AssetEditor& e) { return e.SetInService(false); },
         "The In Service flag of this Asset can no longer be changed.", "Asset_In_Service"},
        {"the 2012 rule through the date in service",
         [&](Bench& t, AssetEditor& e) {
             t.SetSystem("System_STS = 1");
             t.Enter("Copier", test::kOfficeEquipment, D(2012, 7, 1), Dollars(5'000));
             // The purchase date is set straight on the record, past the setter's own 2012 check.
             // The in-service date of 30 June 2012 is then not before purchase and reaches the
             // 2012 rule.
             e.Asset().fAsset_Date_Purchased = D(2012, 6, 1);
         },
         [](AssetEditor& e) { return e.SetDateInService(D(2012, 6, 30)); },
         "You cannot enter assets prior to 01/07/2012 in Company File created for financial "
         "year 2013 or later.",
         "Asset_Date_Acquired"},
        {"empty date in service", copier,
         [](AssetEditor& e) { return e.SetDateInService(Date::NotEntered()); },
         "Enter Acquisition Date", "Asset_Date_Acquired"},
        {"in service before the purchase", copier,
         [](AssetEditor& e) { return e.SetDateInService(D(2023, 7, 31)); },
         "In-Service date cannot be earlier than Purchase Date.", "Asset_Date_Acquired"},
        {"in service after the year end, not confirmed", copier,
         [](AssetEditor& e) { return e.SetDateInService(D(2024, 7, 1)); },
         "The date you have entered is after the financial year end date and may be in "
         "error.\nIs the date correct?",
         "Asset_Date_Acquired"},
        {"book method that is not offered", copier,
         [](AssetEditor& e) { return e.SetMethod(kBookSide, kMethodPooledLowValue); },
         "The book methods offered are Diminishing Value, Prime Cost, Full Depn at Purchase, Non "
         "Depreciable.",
         "Asset_Book_Depreciation_Method"},
        {"tax method that is not offered", copier,
         [](AssetEditor& e) { return e.SetMethod(kTaxSide, kMethodPooledSoftware); },
         "The tax methods offered for this Asset are Full Depn at Purchase, Diminishing Value, "
         "Prime Cost, Non Depreciable.",
         "Asset_Tax_Depreciation_Method"},
        {"life above 300", copier, [](AssetEditor& e) { return e.SetLife(kTaxSide, 300.01); },
         "The Effective Life cannot be greater than 300 years", "Asset_Tax_Depreciation_Life"},
        {"life of 0", copier, [](AssetEditor& e) { return e.SetLife(kBookSide, 0); },
         "The Effective Life must be a positive number.", "Asset_Book_Depreciation_Life"},
        {"rate where the life is entered", copier,
         [](AssetEditor& e) { return e.SetRate(kTaxSide, 30); },
         "The rate of this side is worked out from its life; enter the life, or change the rate "
         "type to RATE first.",
         "Asset_Tax_Depreciation_Rate"},
        {"rate above 100",
         [&](Bench& t, AssetEditor& e) {
             copier(t, e);
             // With the rate entered, SetRate gets past the life-entered refusal to the range
             // check.
             e.SetRateType(kTaxSide, kRateTypeRateEntered);
         },
         [](AssetEditor& e) { return e.SetRate(kTaxSide, 100.01); },
         "Depreciation Rate cannot be more than 100%.", "Asset_Tax_Depreciation_Rate"},
        {"rate below 0",
         [&](Bench& t, AssetEditor& e) {
             copier(t, e);
             // The same switch on the book side, so the lower bound is tested there.
             e.SetRateType(kBookSide, kRateTypeRateEntered);
         },
         [](AssetEditor& e) { return e.SetRate(kBookSide, -1); },
         "Depreciation Rate cannot be less than 0%.", "Asset_Book_Depreciation_Rate"},
        {"rate of 0",
         [&](Bench& t, AssetEditor& e) {
             copier(t, e);
             // A rate of exactly 0 gets its own message, distinct from the below-zero one.
             e.SetRateType(kTaxSide, kRateTypeRateEntered);
         },
         [](AssetEditor& e) { return e.SetRate(kTaxSide, 0); }, "Please enter Depreciation Rate.",
         "Asset_Tax_Depreciation_Rate"},
        {"private use of 150", copier, [](AssetEditor& e) { return e.SetPrivateUse(150); },
         "Please enter percentage value between 0% and 100%", "Asset_Private_Use"},
        {"private use of -10", copier, [](AssetEditor& e) { return e.SetPrivateUse(-10); },
         "Please enter percentage value between 0% and 100%", "Asset_Private_Use"},
        {"private use of 150 where the method takes none",
         [](Bench& t, AssetEditor&) {
             // At $200 the stapler falls under a method that takes no private use. Still, 150 gets
             // the range message, so the range is checked before the method.
             t.Enter("Stapler", test::kOfficeEquipment, D(2023, 8, 1), Dollars(200));
         },
         [](AssetEditor& e) { return e.SetPrivateUse(150); },
         "Please enter percentage value between 0% and 100%", "Asset_Private_Use"},
        {"private use where the method takes none",
         [](Bench& t, AssetEditor&) {
             // A valid percentage on the same stapler, so only the method rule remains to refuse
             // it.
             t.Enter("Stapler", test::kOfficeEquipment, D(2023, 8, 1), Dollars(200));
         },
         [](AssetEditor& e) { return e.SetPrivateUse(20); },
         "Private use is entered for a tax method of Diminishing Value, Prime Cost or a small "
         "business pool.",
         "Asset_Private_Use"},
        {"opening balance of an asset of this year", copier,
         [](AssetEditor& e) { return e.SetOpeningBalance(kBookSide, Dollars(1'000)); },
         "An opening balance is entered for an asset in service before the financial year starts "
         "and depreciated by Diminishing Value or Prime Cost.",
         "Asset_Book_OWDV"},
        {"book opening balance above the cost", older,
         [](AssetEditor& e) { return e.SetOpeningBalance(kBookSide, Amount("5000.01")); },
         "Opening Balance cannot be greater than Asset Cost.", "Asset_Book_OWDV"},
        {"tax opening balance above the cost", older,
         [](AssetEditor& e) { return e.SetOpeningBalance(kTaxSide, Amount("5000.01")); },
         "Opening Balance cannot be greater than Asset Cost.", "Asset_Tax_OWDV"},
        {"negative opening balance", older,
         [](AssetEditor& e) { return e.SetOpeningBalance(kTaxSide, Amount("-0.01")); },
         "Opening Balance cannot be less than 0.", "Asset_Tax_OWDV"},
        {"claimable prior above the cost limit",
         [&](Bench& t, AssetEditor& e) {
             older(t, e);
             // Private use makes the claimable prior enterable. Above the $5,000 cost it is
             // refused against the cost limit.
             e.SetPrivateUse(20);
         },
         [](AssetEditor& e) { return e.SetClaimablePrior(Amount("5000.01")); },
         "Prior Claimable Depreciation cannot be greater than Asset Depreciable Value.",
         "Asset_Tax_Prior_Claimable"},
        {"no year pooled", pooled(900), [](AssetEditor& e) { return e.SetYearPooled(0); },
         "Enter Year Pooled", "Asset_Date_Pooled"},
        {"year pooled before the pool opened", pooled(900),
         [](AssetEditor& e) { return e.SetYearPooled(2019); },
         "Year Pooled cannot be prior to year when pool was opened.", "Asset_Date_Pooled"},
        {"year pooled after the year end", pooled(900),
         [](AssetEditor& e) { return e.SetYearPooled(2025); },
         "The year you have entered is after the financial year end date and may be in error.",
         "Asset_Date_Pooled"},
        {"year pooled before the date in service", pooled(900),
         [](AssetEditor& e) { return e.SetYearPooled(2021); },
         "Year Pooled cannot be earlier than Asset In-Service Date.", "Asset_Date_Pooled"},
        {"amount pooled above the cost", pooled(900),
         [](AssetEditor& e) { return e.SetPooledAmount(Amount("900.01")); },
         "Amount pooled cannot be greater than acquisition cost.", "Asset_Amount_Pooled"},
        {"amount pooled above the pool limit", pooled(1'500),
         [](AssetEditor& e) { return e.SetPooledAmount(Amount("1000.01")); },
         "Amount pooled cannot be greater than Pool Limit ($1,000.00)", "Asset_Amount_Pooled"},
        {"opening balance of an asset with transactions",
         [](Bench& t, AssetEditor& e) {
             const int64_t seq = t.AddAsset("Old", Dollars(5'000), D(2021, 8, 1));
             // The transaction is dated in the open year, after the asset's 2021 purchase, and
             // locks the opening values.
             t.AddTransaction(seq, 26, D(2023, 9, 1));
             e.Open(seq);
         },
         [](AssetEditor& e) { return e.SetOpeningBalance(kTaxSide, Dollars(1'000)); },
         "The opening values and depreciation settings of an asset with transactions are "
         "changed only by its transactions.",
         "Asset_Tax_OWDV"},
        {"price of an asset that cannot be edited",
         [](Bench& t, AssetEditor& e) {
             const int64_t seq = t.AddAsset("Desk");
             // Editing is switched off on the row directly, with no transaction, so only the flag
             // causes the refusal.
             t.Db().Execute("UPDATE tblAsset SET Asset_Can_Edit = 0 WHERE Asset_Seq = ?", seq);
             e.Open(seq);
         },
         [](AssetEditor& e) { return e.SetPurchasePrice(Dollars(10)); },
         "Transactions have been recorded against this Asset, so its cost, dates and "
         "depreciation settings cannot be changed.",
         "Asset_Cost_Displayed"},
        {"copy before saving", copier, [](AssetEditor& e) { return e.Copy(); },
         "Please select an Asset for Copying.", "Asset_ID"},
        {"copy of a rolled asset",
         [](Bench& t, AssetEditor& e) {
             const int64_t seq = t.AddAsset("Desk");
             // Rolled after saving, so the asset counts as historical for both Copy and Delete.
             t.Roll(seq);
             e.Open(seq);
         },
         [](AssetEditor& e) { return e.Copy(); },
         "Historical assets cannot be copied after processing End of Year.", "Asset_ID"},
        {"delete before saving", copier, [](AssetEditor& e) { return e.Delete(); },
         "Please select an Asset from the Asset List", "Asset_ID"},
        {"delete of a rolled asset",
         [](Bench& t, AssetEditor& e) {
             const int64_t seq = t.AddAsset("Desk");
             t.Roll(seq);
             e.Open(seq);
         },
         [](AssetEditor& e) { return e.Delete(); },
         "This Asset was entered prior to current financial year and cannot be deleted.",
         "Asset_ID"},
    };
    // Every case gets a fresh bench and company file, so no setup leaks into the next case.
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bench bench;
        AssetEditor& editor = *bench.editor;
        c.prepare(bench, editor);
        // Snapshot taken after setup, so only the refused call itself is judged.
        const std::vector<sql::Value> before = Values(editor.Asset());
        // Setup may have shown messages; clearing them leaves only the refusal's.
        bench.prompter.messages.clear();
        const AssetEditOutcome outcome = c.change(editor);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.focus, c.focus);
        EXPECT_TRUE(outcome.changed.empty());
        // A refusal shows exactly one message through the prompter, with the same text the outcome
        // carries.
        ASSERT_EQ(bench.prompter.messages.size(), 1u);
        EXPECT_EQ(bench.prompter.messages.back().text, c.message);
        // Compares every mapped column, not only the field the change named.
        EXPECT_EQ(Values(editor.Asset()), before) << "a refused change leaves the record as it was";
    }
}

// An asset in service before the open year is stored with the opening values the
// engine works out, whichever field changed last.
TEST(AssetEditor, OpeningValuesFollowEveryChange) {
    Bench bench;
    // In service 1 July 2021 in a year opening 1 July 2023: exactly two whole years before the
    // open year.
    AssetEditor& e = bench.Enter("Press", test::kOfficeEquipment, D(2021, 7, 1), Dollars(10'000));
    ASSERT_TRUE(e.SetMethod(kTaxSide, kMethodPrimeCost));
    ASSERT_TRUE(e.SetMethod(kBookSide, kMethodPrimeCost));
    ASSERT_TRUE(e.SetLife(kTaxSide, 4));
    ASSERT_TRUE(e.SetLife(kBookSide, 4));
    const TAsset& a = e.Asset();
    // Two whole years of a four-year life: half the cost.
    EXPECT_EQ(a.fAsset_Book_Prior_Depn, Dollars(5'000));
    EXPECT_EQ(a.fAsset_Book_OWDV, Dollars(5'000));
    EXPECT_EQ(a.fAsset_Tax_Prior_Depn, Dollars(5'000));
    EXPECT_EQ(a.fAsset_Tax_OWDV, Dollars(5'000));
    // With no car limit and no private use, the notional opening equals the tax opening.
    EXPECT_EQ(a.fAsset_Tax_OWDV_Notional, Dollars(5'000));
    // The hand-worked figures also match the engine, so the later loop can rely on FromEngine
    // alone.
    EXPECT_EQ(Stored(a), FromEngine(bench.file, a));

    // Each change below moves the opening values; they follow.
    const std::vector<std::pair<const char*, std::function<AssetEditOutcome()>>> changes = {
        {"price", [&] { return e.SetPurchasePrice(Dollars(12'000)); }},
        {"in service later", [&] { return e.SetDateInService(D(2022, 1, 1)); }},
        {"convention", [&] { return e.SetCalculated(kTaxSide, kConventionFullMonth); }},
        {"private use", [&] { return e.SetPrivateUse(25); }},
        {"back to diminishing value",
         [&] { return e.SetMethod(kTaxSide, kMethodDiminishingValue); }},
        {"not in service", [&] { return e.SetInService(false); }},
    };
    // The changes run in sequence on one record, each starting from the state the previous one
    // left.
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        const Opening before = Stored(a);
        ASSERT_TRUE(change());
        // Requires each change to move the figures, so the match with the engine after it is not
        // left over from before.
        EXPECT_NE(Stored(a), before);
        EXPECT_EQ(Stored(a), FromEngine(bench.file, a));
    }
    // Not in service: nothing written off before the year.
    EXPECT_EQ(a.fAsset_Tax_OWDV, Dollars(12'000));
    // The $12,000 is the price set by the first change; not in service, none of it is written off.
    EXPECT_TRUE(a.fAsset_Tax_Prior_Depn.IsZero());

    // Put back in service before saving, so the stored asset has real prior depreciation to check.
    ASSERT_TRUE(e.SetInService(true));
    ASSERT_TRUE(e.Ok());
    TAsset stored(bench.file);
    ASSERT_TRUE(stored.LoadFromFile(a.fAsset_Seq));
    EXPECT_EQ(Stored(stored), FromEngine(bench.file, stored));
    // A non-zero tax opening shows the save kept a real figure, not a cleared one.
    EXPECT_FALSE(stored.fAsset_Tax_OWDV.IsZero());
}

// Opening balances typed on the panel: prior depreciation, the notional value under a
// car limit and the claimable part follow the typed figure.
TEST(AssetEditor, TypedOpeningBalances) {
    Bench bench;
    // A $65,000 car in service on 1 Oct 2019, above the car limit of its year.
    AssetEditor& e = bench.Enter("Sedan", test::kMotorVehicles, D(2019, 10, 1), Dollars(65'000));
    const TAsset& a = e.Asset();
    // The 2019-20 car limit caps the cost.
    ASSERT_EQ(a.fAsset_Cost_Limit, Dollars(57'581));
    ASSERT_TRUE(e.SetOpeningBalance(kBookSide, Dollars(50'000)));
    // 65,000 cost less a typed opening of 50,000 gives a book prior of 15,000.
    EXPECT_EQ(a.fAsset_Book_Prior_Depn, Dollars(15'000));
    // Under a car limit the claimable part is shown and keeps its own figure.
    ASSERT_TRUE(e.Form().claimable_shown);
    // Kept so the check after the tax opening is typed can show it did not move.
    const Money claimable = a.fAsset_Tax_Prior_Claimable;
    ASSERT_TRUE(e.SetOpeningBalance(kTaxSide, Dollars(60'000)));
    // 65,000 - 60,000 = 5,000 tax prior.
    EXPECT_EQ(a.fAsset_Tax_Prior_Depn, Dollars(5'000));
    EXPECT_EQ(a.fAsset_Tax_Prior_Claimable, claimable);
    // 57,581 - 57,581 / 65,000 x 5,000 = 57,581 - 4,429.31.
    EXPECT_EQ(a.fAsset_Tax_OWDV_Notional, Amount("53151.69"));
    // The claimable part worked out before now exceeds the prior figure: OK refuses
    // until it is set again.
    ASSERT_GT(claimable, Dollars(5'000));
    const AssetEditOutcome refused = e.Ok();
    // The refusal is made at OK, not when the tax opening was typed.
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.message,
              "Prior Claimable Depreciation cannot be more than Total Prior Depreciation.");
    EXPECT_EQ(refused.focus, "Asset_Tax_Prior_Claimable");
    // 4,000 is at most the 5,000 prior, so OK now accepts.
    ASSERT_TRUE(e.SetClaimablePrior(Dollars(4'000)));
    ASSERT_TRUE(e.Ok());
    TAsset stored(bench.file);
    // Reloaded from the file, so the check covers what was written, not only the editor's copy.
    ASSERT_TRUE(stored.LoadFromFile(a.fAsset_Seq));
    EXPECT_EQ(stored.fAsset_Book_OWDV, Dollars(50'000));
    EXPECT_EQ(stored.fAsset_Book_Prior_Depn, Dollars(15'000));
    EXPECT_EQ(stored.fAsset_Tax_OWDV, Dollars(60'000));
    EXPECT_EQ(stored.fAsset_Tax_OWDV_Notional, Amount("53151.69"));

    // Without a car limit or private use it is hidden and takes the whole prior figure;
    // with private use it is the person's own, up to the cost limit.
    AssetEditor& p = bench.Enter("Ute", test::kMotorVehicles, D(2019, 10, 1), Dollars(40'000));
    // $40,000 is below the $57,581 limit of that year, so there is no car limit cap and the
    // claimable stays hidden.
    ASSERT_FALSE(p.Form().claimable_shown);
    ASSERT_TRUE(p.SetOpeningBalance(kTaxSide, Dollars(30'000)));
    // 40,000 - 30,000 = 10,000: the whole prior figure.
    EXPECT_EQ(p.Asset().fAsset_Tax_Prior_Claimable, Dollars(10'000));
    // With no cap the notional opening equals the typed 30,000.
    EXPECT_EQ(p.Asset().fAsset_Tax_OWDV_Notional, Dollars(30'000));
    ASSERT_TRUE(p.SetPrivateUse(20));
    // Private use alone is enough to show the claimable part.
    ASSERT_TRUE(p.Form().claimable_shown);
    // Typed again after private use changed, so the prior is worked from the same 30,000.
    ASSERT_TRUE(p.SetOpeningBalance(kTaxSide, Dollars(30'000)));
    ASSERT_TRUE(p.SetClaimablePrior(Dollars(8'000)));
    // The prior stays 40,000 - 30,000 while the claimable is the 8,000 entered.
    EXPECT_EQ(p.Asset().fAsset_Tax_Prior_Depn, Dollars(10'000));
    EXPECT_EQ(p.Asset().fAsset_Tax_Prior_Claimable, Dollars(8'000));
}

// A change to one field moves that field alone, unless the screen's rules tie others
// to it; a saved asset keeps its figures when only its name changes.
TEST(AssetEditor, OneFieldMovesOnlyItself) {
    Bench bench;
    // A printer below the write-off threshold: written off at purchase. Its life of 5
    // gives that method a rate of 100 / 5, on entry and ever after.
    const int64_t seq = bench.AddAsset("Printer", Dollars(250), D(2023, 8, 1));
    // The saved printer is opened in the bench's own editor. AddAsset used a different one.
    AssetEditor& e = *bench.editor;
    ASSERT_TRUE(e.Open(seq));
    // $250 falls under the write-off threshold; the tax method is full depreciation at purchase.
    EXPECT_EQ(e.Asset().fAsset_Tax_Depreciation_Method, kMethodFullDepreciation);
    EXPECT_EQ(e.Asset().fAsset_Tax_Depreciation_Rate, 20);
    // Created after the asset exists, so the keys below refer to rows added now.
    const int64_t location = bench.AddCard(kCardLocation, "Head office");
    const int64_t entry = bench.AddListEntry(1, "Blue");

    struct Case {
        const char* column;
        std::function<AssetEditOutcome()> change;
    };
    // Each entry names the single column its change should report; the changes run in order on the
    // same opened asset.
    const std::vector<Case> cases = {
        {"Asset_Description", [&] { return e.SetName("Printer2"); }},
        {"Asset_Serial_No", [&] { return e.SetText("Asset_Serial_No", "SN-1"); }},
        {"Asset_Notes", [&] { return e.SetText("Asset_Notes", "Second floor"); }},
        {"Asset_Location_Seq", [&] { return e.SetCard(kCardLocation, location); }},
        {"Asset_CustomList_1_Seq", [&] { return e.SetCustomList(1, entry); }},
        {"Asset_Warranty_Date", [&] { return e.SetDate("Asset_Warranty_Date", D(2025, 8, 1)); }},
        {"Asset_Replacement_Value", [&] { return e.SetMarketValue(Dollars(300)); }},
        {"Asset_Retain", [&] { return e.SetFlag(AssetFlag::Retain, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const AssetEditOutcome outcome = c.change();
        ASSERT_TRUE(outcome) << outcome.message;
        // A change reporting any extra column fails here, including derived figures it might
        // recalculate.
        EXPECT_EQ(outcome.changed, std::vector<std::string>{c.column});
    }
    // Saving must not recompute the rate or method of a written-off asset whose name and details
    // changed.
    ASSERT_TRUE(e.Ok());
    TAsset stored(bench.file);
    ASSERT_TRUE(stored.LoadFromFile(seq));
    EXPECT_EQ(stored.fAsset_Description, "Printer2");
    EXPECT_EQ(stored.fAsset_Tax_Depreciation_Rate, 20);
    EXPECT_EQ(stored.fAsset_Tax_Depreciation_Method, kMethodFullDepreciation);
}

// Picking a tax method derives the figure not entered for it; a date crossing
// 10 May 2006 converts both sides again, a date on the same side does not.
TEST(AssetEditor, RatesAndLivesFollowMethodsAndDates) {
    Bench bench;
    AssetEditor& e = bench.Enter("Lathe", test::kOfficeEquipment, D(2023, 8, 1), Dollars(5'000));
    const TAsset& a = e.Asset();
    // The group's life of 5 under Diminishing Value after 10 May 2006 gives 200 / 5 = 40.
    ASSERT_EQ(a.fAsset_Tax_Depreciation_Rate, 40);
    const AssetEditOutcome picked = e.SetMethod(kTaxSide, kMethodPrimeCost);
    ASSERT_TRUE(picked);
    // Prime Cost with life 5 gives 100 / 5 = 20.
    EXPECT_EQ(a.fAsset_Tax_Depreciation_Rate, 20);
    // After the pick, the test expects the method's name here.
    EXPECT_EQ(a.fOldDepreciation, "Prime Cost");
    EXPECT_TRUE(picked.Changed("Asset_Tax_Depreciation_Rate"));
    // Only the tax side was picked, so only the tax rate is reported as changed.
    EXPECT_FALSE(picked.Changed("Asset_Book_Depreciation_Rate"));

    // Life entered: the rates are derived again for a date across the change.
    Bench old;
    // 9 May 2006 is the last day before the change. Diminishing Value uses 150 there.
    AssetEditor& o = old.Enter("Lathe", test::kOfficeEquipment, D(2006, 5, 9), Dollars(5'000));
    EXPECT_EQ(o.Asset().fAsset_Book_Depreciation_Rate, 30);  // 150 / 5
    // Moving one day later crosses the change, and both sides are worked out again with 200.
    ASSERT_TRUE(o.SetPurchaseDate(D(2006, 5, 10)));
    EXPECT_EQ(o.Asset().fAsset_Book_Depreciation_Rate, 40);  // 200 / 5
    EXPECT_EQ(o.Asset().fAsset_Tax_Depreciation_Rate, 40);
    // Rate entered: the lives follow instead; within one side of the change nothing moves.
    ASSERT_TRUE(o.SetRateType(kBookSide, kRateTypeRateEntered));
    ASSERT_TRUE(o.SetRate(kBookSide, 25));
    EXPECT_EQ(o.Asset().fAsset_Book_Depreciation_Life, 8);  // 200 / 25
    o.Asset().fAsset_Book_Depreciation_Life = 7;  // as a file of another program might hold it
    ASSERT_TRUE(o.SetPurchaseDate(D(2006, 6, 1)));
    ASSERT_TRUE(o.SetPurchaseDate(D(2006, 7, 1)));
    // 1 June and 1 July 2006 are both after the change, so the life of 7 stays even though 200 /
    // 25 would give 8.
    EXPECT_EQ(o.Asset().fAsset_Book_Depreciation_Life, 7);
    ASSERT_TRUE(o.SetPurchaseDate(D(2006, 5, 9)));
    EXPECT_EQ(o.Asset().fAsset_Book_Depreciation_Life, 6);  // 150 / 25
}

TEST(AssetEditor, LifeWarningsDependOnTheDate) {
    struct Case {
        Date in_service;
        int method;
        double life;
        std::string warning;
    };
    // DV in 2010 warns below 2 years. DV in 2005 accepts 1.8 but warns below 1.5. Prime Cost warns
    // below 1. A life of 300 is the maximum SetLife accepts without refusal.
    const std::vector<Case> cases = {
        {D(2010, 8, 1), kMethodDiminishingValue, 1.8,
         "The Effective Life of this asset is less than 2 years and may be in error."},
        {D(2005, 8, 1), kMethodDiminishingValue, 1.8, ""},
        {D(2005, 8, 1), kMethodDiminishingValue, 1.4,
         "The Effective Life of this asset is less than 1.5 years and may be in error."},
        {D(2010, 8, 1), kMethodPrimeCost, 0.5,
         "The Effective Life of this asset is less than 1 year and may be in error."},
        {D(2010, 8, 1), kMethodPrimeCost, 300, ""},
    };
    for (const Case& c : cases) {
        // The trace names the expected warning and the life, since several cases share a date.
        SCOPED_TRACE(c.warning + " " + std::to_string(c.life));
        Bench bench;
        // A fresh bench for each case, so the method and life from one case do not reach the next.
        AssetEditor& e = bench.Enter("Tool", test::kOfficeEquipment, c.in_service, Dollars(900));
        ASSERT_TRUE(e.SetMethod(kTaxSide, c.method));
        const AssetEditOutcome outcome = e.SetLife(kTaxSide, c.life);
        EXPECT_TRUE(outcome.ok) << "a warning takes the life";
        // An empty message means no warning was given.
        EXPECT_EQ(outcome.message, c.warning);
        // The life is stored whether a warning came or not.
        EXPECT_EQ(e.Asset().fAsset_Tax_Depreciation_Life, c.life);
    }
}

// The software group offers only its pool from 11 May 1998.
TEST(AssetEditor, MethodsOfferedBySoftwareDate) {
    Bench bench;
    // In service on the very day the software rule starts, so the boundary date itself takes the
    // pool.
    AssetEditor& e = bench.Enter("Ledger", test::kSoftware, D(1998, 5, 11), Dollars(3'000));
    EXPECT_EQ(e.Form().tax_methods,
              (std::vector<int>{kMethodPooledSoftware, kMethodNonDepreciable}));
    // The only depreciating method offered becomes the default.
    EXPECT_EQ(e.Asset().fAsset_Tax_Depreciation_Method, kMethodPooledSoftware);
    EXPECT_EQ(e.Asset().fAsset_Pool_Type, -4);
    // The whole $3,000 price is pooled.
    EXPECT_EQ(e.Asset().fAsset_Amount_Pooled, Dollars(3'000));
    // The rule limits only the tax side. The book side keeps its four usual methods.
    EXPECT_EQ(e.Form().book_methods,
              (std::vector<int>{kMethodDiminishingValue, kMethodPrimeCost, kMethodFullDepreciation,
                                kMethodNonDepreciable}));
}

// Another group chosen on leaving the first page brings its settings and enters the
// date in service again for them.
TEST(AssetEditor, AnotherGroupReentersTheDate) {
    Bench bench;
    // A 2005 date keeps the 150 rule, giving 150 / 5 with office equipment's five-year life.
    AssetEditor& e = bench.Enter("Van", test::kOfficeEquipment, D(2005, 8, 1), Dollars(20'000));
    EXPECT_EQ(e.Asset().fAsset_Tax_Depreciation_Rate, 30);  // 150 / 5
    ASSERT_TRUE(e.SetGroup(2));                             // Computer Equipment: 4 years
    // The new group takes effect when the first page is left, not at SetGroup.
    ASSERT_TRUE(e.LeaveFirstPage());
    EXPECT_EQ(e.Asset().fAsset_Group_Seq, 2);
    EXPECT_EQ(e.Asset().fAsset_Tax_Depreciation_Life, 4);
    EXPECT_EQ(e.Asset().fAsset_Tax_Depreciation_Rate, 37.5);  // 150 / 4, not the group's 50
    // The date in service stays at the purchase date; re-entering it works out the new group's
    // figures.
    EXPECT_EQ(e.Asset().fAsset_Date_Acquired, D(2005, 8, 1));
    // The stored openings are recalculated for the new group's life and rate.
    EXPECT_EQ(Stored(e.Asset()), FromEngine(bench.file, e.Asset()));
}

TEST(AssetEditor, CopyingAnAsset) {
    Bench bench;
    // In service on 1 July 2019, before the open year, so there are prior-year openings to carry
    // into the copy.
    AssetEditor& e = bench.Enter("Press", test::kOfficeEquipment, D(2019, 7, 1), Dollars(10'000));
    ASSERT_TRUE(e.SetPrivateUse(10));
    // Saved first; copying an unsaved asset is refused.
    ASSERT_TRUE(e.Ok());
    const int64_t source = e.Asset().fAsset_Seq;
    // A by-value copy of the saved record, for comparing against after the editor moves on to the
    // copy.
    const TAsset original = e.Asset();

    const AssetEditOutcome copied = e.Copy();
    ASSERT_TRUE(copied) << copied.message;
    EXPECT_EQ(e.Status(), AssetEditorStatus::Copy);
    EXPECT_EQ(copied.focus, "Asset_Description");  // the file numbers its assets
    // With automatic numbering, the copy gets the next ID, 2.
    EXPECT_EQ(e.Asset().fAsset_ID, "2");
    EXPECT_FALSE(e.Form().group_lookup);
    // A copy keeps the source's group; the lookup is off and SetGroup is refused.
    EXPECT_FALSE(e.SetGroup(2));
    ASSERT_TRUE(e.SetID("P-2"));
    ASSERT_TRUE(e.SetName("Second press"));
    ASSERT_TRUE(e.Ok());
    // After saving, the copy becomes an ordinary saved asset in Edit.
    EXPECT_EQ(e.Status(), AssetEditorStatus::Edit);
    const int64_t copy = e.Asset().fAsset_Seq;
    // The copy is saved under a new key; the source row is left in place.
    EXPECT_NE(copy, source);

    TAsset stored(bench.file);
    ASSERT_TRUE(stored.LoadFromFile(copy));
    EXPECT_EQ(stored.fAsset_ID, "P-2");
    EXPECT_EQ(stored.fAsset_Cost, original.fAsset_Cost);
    EXPECT_EQ(stored.fAsset_Private_Use, 10);
    // Same cost, dates and settings give the copy the source's opening figures.
    EXPECT_EQ(Stored(stored), Stored(original));
    EXPECT_EQ(Stored(stored), FromEngine(bench.file, stored));
    // One private-use row for the source and one for the copy.
    EXPECT_EQ(bench.Db().LookupInteger("SELECT COUNT(*) FROM tblPrivateUse"), 2);
    // The copy has two life rows of its own, keyed to its new sequence.
    EXPECT_EQ(
        bench.Db().LookupInteger("SELECT COUNT(*) FROM tblLife WHERE Life_Asset_Seq = ?", copy), 2);
}

// In a New Zealand file the read-only panel of an asset carried into the year switches
// a side between Diminishing Value and Prime Cost after the warning; saving records
// the change in the asset's history.
TEST(AssetEditor, NewZealandSwitchesMethodsOnTheReadOnlyPanel) {
    Bench bench;
    AssetEditor& entered = bench.Enter("Press", test::kOfficeEquipment, D(2021, 8, 1), Dollars(10'000));
    ASSERT_TRUE(entered.SetMethod(kTaxSide, kMethodDiminishingValue));
    // Saved on Diminishing Value for tax so there is a method to switch from.
    ASSERT_TRUE(entered.Ok());
    const int64_t press = entered.Asset().fAsset_Seq;
    // Rolled, the asset counts as carried into the year, which puts its panel in read-only mode.
    bench.Roll(press);
    // A fresh editor opens the rolled record as stored.
    AssetEditor e(bench.file);
    ASSERT_TRUE(e.Open(press));
    ASSERT_EQ(e.Form().panel, DepreciationPanel::ReadOnly);
    EXPECT_FALSE(e.MethodSwitchOffered(kTaxSide));  // an Australian file
    // Refused where no switch is offered, and the method is untouched.
    EXPECT_FALSE(e.SwitchMethod(kTaxSide));
    EXPECT_EQ(e.Asset().fAsset_Tax_Depreciation_Method, kMethodDiminishingValue);

    bench.SetSystem("System_Country_Index = 173");
    // Reopened so the editor reads the changed country setting.
    ASSERT_TRUE(e.Open(press));
    EXPECT_TRUE(e.MethodSwitchOffered(kBookSide));
    ASSERT_TRUE(e.MethodSwitchOffered(kTaxSide));
    const std::string question =
        "WARNING\n\nChanging the Depreciation Method will affect the depreciation calculation "
        "for the whole year.\n\nIf you have already posted depreciation journals to your "
        "accounting system,you will need to calculate the difference between the amount already "
        "posted,and the amount being calculated for the same period after this change.\n\nDo "
        "you want to change Depreciation Method from Diminishing Value to Prime Cost?";
    // One scripted answer for the warning; No declines.
    bench.prompter.Script({Answer::No});
    // Declining still gives a successful outcome; only the method stays.
    EXPECT_TRUE(e.SwitchMethod(kTaxSide));
    EXPECT_EQ(bench.prompter.messages.back().text, question);
    EXPECT_EQ(e.Asset().fAsset_Tax_Depreciation_Method, kMethodDiminishingValue);

    bench.prompter.Script({Answer::Yes});
    const AssetEditOutcome switched = e.SwitchMethod(kTaxSide);
    ASSERT_TRUE(switched) << switched.message;
    EXPECT_EQ(e.Asset().fAsset_Tax_Depreciation_Method, kMethodPrimeCost);
    // The outcome reports the method column among the changes, so callers can refresh that field.
    EXPECT_NE(std::find(switched.changed.begin(), switched.changed.end(),
                        "Asset_Tax_Depreciation_Method"),
              switched.changed.end());
    // The switch touches only the side asked for.
    EXPECT_EQ(e.Asset().fAsset_Book_Depreciation_Method, kMethodDiminishingValue);
    EXPECT_EQ(Stored(e.Asset()), FromEngine(bench.file, e.Asset()));
    const AssetEditOutcome saved = e.Ok();
    ASSERT_TRUE(saved) << saved.message;
    // The latest history row for the asset records the side and both method names.
    EXPECT_EQ(bench.Db().LookupString("SELECT History_Description FROM tblHistory WHERE "
                                      "History_Asset_Seq = ? ORDER BY History_Seq DESC LIMIT 1",
                                      press),
              "Change of depreciation method for Tax from Diminishing Value to Prime Cost");

    // And back; a side on another method has no switch.
    ASSERT_TRUE(e.Open(press));
    bench.prompter.Script({Answer::Yes});
    ASSERT_TRUE(e.SwitchMethod(kTaxSide));
    // The question now names the reverse direction.
    EXPECT_NE(bench.prompter.messages.back().text.find("from Prime Cost to Diminishing Value?"),
              std::string::npos);
    EXPECT_EQ(e.Asset().fAsset_Tax_Depreciation_Method, kMethodDiminishingValue);
    // The book method is set straight in the file to one with no switch.
    bench.Db().Execute("UPDATE tblAsset SET Asset_Book_Depreciation_Method = ? WHERE Asset_Seq = ?",
                       kMethodNonDepreciable, press);
    ASSERT_TRUE(e.Open(press));
    // Only Diminishing Value and Prime Cost sides get the switch.
    EXPECT_FALSE(e.MethodSwitchOffered(kBookSide));
}

// A header has only its first page: no group is asked for and no figure is taken.
// Deleting a saved detail asset asks first and leaves a new asset on the screen.
TEST(AssetEditor, HeadersAndDeleting) {
    Bench bench;
    AssetEditor& e = *bench.editor;
    // Set on the bench editor's new record, before any group is chosen.
    ASSERT_TRUE(e.SetKind(kAssetHeader));
    ASSERT_TRUE(e.SetName("Head office"));
    EXPECT_TRUE(e.Form().header);
    // A header leaves the first page without a group.
    ASSERT_TRUE(e.LeaveFirstPage());
    // Every figure setter on a header is refused with this message.
    const AssetEditOutcome price = e.SetPurchasePrice(Dollars(10));
    EXPECT_FALSE(price);
    EXPECT_EQ(price.message, "A header has only an ID, a name, a picture and notes.");
    // Notes are one of the fields a header keeps.
    ASSERT_TRUE(e.SetText("Asset_Notes", "Level 2"));
    ASSERT_TRUE(e.Ok());
    const int64_t header = e.Asset().fAsset_Seq;
    // Kind is fixed once the asset is saved.
    EXPECT_FALSE(e.SetKind(kAssetDetail)) << "a saved asset keeps its kind";

    // Saved through a separate editor, so the header stays in the bench editor until Open below.
    const int64_t desk = bench.AddAsset("Desk");
    ASSERT_TRUE(e.Open(desk));
    ASSERT_TRUE(e.SetHeader(header));
    // Setting the header loads the parent record with the editor, so its name is available right
    // away.
    EXPECT_EQ(e.Asset().fParent.fAsset_Description, "Head office");
    ASSERT_TRUE(e.Ok());
    // The Yes answers the delete confirmation.
    bench.prompter.Script({Answer::Yes});
    ASSERT_TRUE(e.Delete());
    // After deleting, the editor is left on a new asset.
    EXPECT_EQ(e.Status(), AssetEditorStatus::New);
    EXPECT_EQ(bench.Db().LookupInteger("SELECT COUNT(*) FROM tblAsset WHERE Asset_Seq = ?", desk),
              0);
    // Exactly one confirmation was asked, with this text.
    EXPECT_EQ(bench.prompter.Texts(Kind::Confirm),
              std::vector<std::string>{"Are you sure you want to delete this asset?"});
}

}  // namespace
}  // namespace quillfen

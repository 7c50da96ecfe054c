// What every stored asset holds, whichever screen or command entered it: one asset per
// ID, keys that name a record of the right kind, amounts within what may be entered.
// A refused save writes nothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/records/card.h"
#include "unit/model/asset_fixture.h"

namespace quillfen {
namespace {

using test::Amount;
using test::D;
using test::Dollars;

// Helpers over the asset file fixture: Contents reads back the tables a save writes, while
// AddPolicy, AddHeader and AddWithID put in the records that the cases point their keys and IDs
// at.
class AssetStorableTest : public test::AssetFileTest {
  public:
    // Every row of the tables a save writes, as text: equal before and after a
    // refused save.
    std::string Contents() {
        // Each row is its column values joined by |, with NULL spelled out and one row per line;
        // tables come in a fixed order, rows in the order the database returns them.
        std::string text;
        for (const char* table : {"tblAsset", "tblAssetList", "tblLife", "tblPrivateUse",
                                  "tblHistory", "tblTransaction"}) {
            auto st = Db().Prepare(std::string("SELECT * FROM ") + table);
            while (st.Step()) {
                for (int i = 0; i < st.ColumnCount(); ++i) {
                    text += st.IsNull(i) ? "NULL" : st.Text(i);
                    text += '|';
                }
                text += '\n';
            }
        }
        return text;
    }
    int64_t AddPolicy() {
        // The new policy's key comes from LastInsertRowId right after the insert.
        Db().Execute("INSERT INTO tblPolicy (Policy_Number) VALUES ('P-1')");
        return Db().LastInsertRowId();
    }
    int64_t AddHeader(const std::string& id) {
        TAsset header(file_);
        header.New();
        // Asset type 0 makes a header, as the header cases below build one.
        header.fAsset_Asset_Type = 0;
        header.fAsset_ID = id;
        header.fAsset_Description = "Header " + id;
        return Save(header);
    }
    // A detail asset in office equipment, bought 1 August 2023 for $1,000, with the given ID,
    // saved through the fixture.
    int64_t AddWithID(const std::string& id) {
        TAsset asset(file_);
        Enter(asset, test::kOfficeEquipment, "Asset " + id, D(2023, 8, 1), Dollars(1'000));
        asset.fAsset_ID = id;
        return Save(asset);
    }
};

TEST_F(AssetStorableTest, RefusedWithTheFieldAndNothingWritten) {
    // IDs 7 and PRN-1 for detail assets and FLOOR for a header, plus a vendor, a location and an
    // entry of list 2, for the cases to clash with or point at.
    const int64_t first = AddWithID("7");
    const int64_t printer = AddWithID("PRN-1");
    const int64_t floor = AddHeader("FLOOR");
    const int64_t vendor = AddCard(kCardVendor, "Acme Supplies");
    const int64_t location = AddCard(kCardLocation, "Store");
    const int64_t colour = AddListEntry(2, "Blue");

    struct Case {
        const char* what;
        bool header;                          // a header instead of a detail asset
        int64_t edit;                         // 0: a new asset
        std::function<void(TAsset&)> change;  // made before saving
        std::string message;
        const char* field;
    };
    // Shared end of the messages for amounts over the upper limit.
    const std::string over = " cannot be more than $999,999,999,999.99.";
    // IDs clash once numbers are padded ("7" and "0000000007") and letters compared without case
    // ("prn-1" and "PRN-1"), across headers and detail assets alike. Keys must name an existing
    // record of the matching kind, a parent must be a header other than the asset itself, and
    // amounts must lie within plus or minus $999,999,999,999.99, so $1,000,000,000,000 is one cent
    // over.
    const Case cases[] = {
        {"a number already used, written another way", false, 0,
         [](TAsset& a) { a.fAsset_ID = "0000000007"; },
         "Asset ID 0000000007 is already used by another asset.", "Asset_ID"},
        {"an ID differing only in case", false, 0, [](TAsset& a) { a.fAsset_ID = "prn-1"; },
         "Asset ID prn-1 is already used by another asset.", "Asset_ID"},
        {"a header with a detail asset's ID", true, 0, [](TAsset& a) { a.fAsset_ID = "7"; },
         "Asset ID 0000000007 is already used by another asset.", "Asset_ID"},
        {"a detail asset with a header's ID", false, 0, [](TAsset& a) { a.fAsset_ID = "Floor"; },
         "Asset ID Floor is already used by another asset.", "Asset_ID"},
        {"renamed onto another asset's ID", false, printer, [](TAsset& a) { a.fAsset_ID = "7"; },
         "Asset ID 0000000007 is already used by another asset.", "Asset_ID"},
        {"a header renamed onto an asset's ID", true, floor,
         [](TAsset& a) { a.fAsset_ID = "PRN-1"; },
         "Asset ID PRN-1 is already used by another asset.", "Asset_ID"},
        {"no such tax code", false, 0, [](TAsset& a) { a.fAsset_Tax_Seq = 999; },
         "The tax code chosen for this asset is not in the Company File.", "Asset_Tax_Seq"},
        {"no such group", false, 0, [](TAsset& a) { a.fAsset_Group_Seq = 999; },
         "The asset group chosen for this asset is not in the Company File.", "Asset_Group_Seq"},
        {"no such opening group", false, first, [](TAsset& a) { a.fAsset_Open_Group_Seq = 999; },
         "The asset group this asset opened the year in is not in the Company File.",
         "Asset_Open_Group_Seq"},
        {"no such location", false, 0, [](TAsset& a) { a.fAsset_Location_Seq = 999; },
         "The Location chosen for this asset is not a Location card in the Company File.",
         "Asset_Location_Seq"},
        {"a vendor as location", false, 0, [&](TAsset& a) { a.fAsset_Location_Seq = vendor; },
         "The Location chosen for this asset is not a Location card in the Company File.",
         "Asset_Location_Seq"},
        {"a location as cost centre", false, 0,
         [&](TAsset& a) { a.fAsset_CostCentre_Seq = location; },
         "The Cost Centre chosen for this asset is not a Cost Centre card in the Company File.",
         "Asset_CostCentre_Seq"},
        {"a location as custodian", false, 0, [&](TAsset& a) { a.fAsset_Custodian_Seq = location; },
         "The Custodian chosen for this asset is not a Custodian card in the Company File.",
         "Asset_Custodian_Seq"},
        {"a location as vendor", false, 0, [&](TAsset& a) { a.fAsset_Vendor_Seq = location; },
         "The Vendor chosen for this asset is not a Vendor card in the Company File.",
         "Asset_Vendor_Seq"},
        {"a vendor as service provider", false, 0,
         [&](TAsset& a) { a.fAsset_ServiceProvider_Seq = vendor; },
         "The Service Provider chosen for this asset is not a Service Provider card in the "
         "Company File.",
         "Asset_ServiceProvider_Seq"},
        {"no such header", false, 0, [](TAsset& a) { a.fAsset_Parent_Seq = 999; },
         "The header chosen for this asset is not a header in the Company File.",
         "Asset_Parent_Seq"},
        {"a detail asset as header", false, 0, [&](TAsset& a) { a.fAsset_Parent_Seq = first; },
         "The header chosen for this asset is not a header in the Company File.",
         "Asset_Parent_Seq"},
        {"itself as header", false, printer, [&](TAsset& a) { a.fAsset_Parent_Seq = printer; },
         "The header chosen for this asset is not a header in the Company File.",
         "Asset_Parent_Seq"},
        {"an entry of list 2 in list 1", false, 0,
         [&](TAsset& a) { a.fAsset_CustomList_1_Seq = colour; },
         "The entry chosen in custom list 1 is not an entry of that list.",
         "Asset_CustomList_1_Seq"},
        {"no such entry in list 3", false, 0, [](TAsset& a) { a.fAsset_CustomList_3_Seq = 999; },
         "The entry chosen in custom list 3 is not an entry of that list.",
         "Asset_CustomList_3_Seq"},
        {"no such policy", false, 0, [](TAsset& a) { a.fAsset_Policy_Seq = 999; },
         "The insurance policy chosen for this asset is not in the Company File.",
         "Asset_Policy_Seq"},
        {"a price a cent over the limit", false, 0,
         [](TAsset& a) {
             a.fAsset_Cost_Displayed = Amount("1000000000000");
             a.CalculateCost();
         },
         "Purchase Price" + over, "Asset_Cost_Displayed"},
        {"the largest price Money holds", false, 0,
         [](TAsset& a) {
             a.fAsset_Cost_Displayed = Amount("922337203685477.5807");
             a.CalculateCost();
         },
         "Purchase Price" + over, "Asset_Cost_Displayed"},
        {"a market value below the limit", false, 0,
         [](TAsset& a) { a.fAsset_Replacement_Value = -Amount("1000000000000"); },
         "Market Value cannot be less than -$999,999,999,999.99.", "Asset_Replacement_Value"},
        {"a tax opening balance over the limit", false, first,
         [](TAsset& a) { a.fAsset_Tax_OWDV = Amount("1000000000000"); },
         "Tax Opening Balance" + over, "Asset_Tax_OWDV"},
        {"a sale amount over the limit", false, first,
         [](TAsset& a) { a.fAsset_Sale_Amount = Amount("1000000000000"); },
         "Asset_Sale_Amount" + over, "Asset_Sale_Amount"},
    };
    // For each case the file is read first; then the asset is loaded, started as a header or
    // entered as a new detail asset, changed, checked and saved.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read before the asset is even built, so a new asset refused on save must leave no row at
        // all.
        const std::string before = Contents();
        TAsset asset(file_);
        if (c.edit != 0) {
            ASSERT_TRUE(asset.LoadFromFile(c.edit));
        } else if (c.header) {
            asset.New();
            asset.fAsset_Asset_Type = 0;
            asset.fAsset_Description = "New header";
        } else {
            Enter(asset, test::kOfficeEquipment, "New asset", D(2023, 9, 1), Dollars(500));
        }
        c.change(asset);
        // CheckStorable gives the message and the field to point at without saving; the save that
        // follows must refuse with the same message.
        const AssetCheck check = asset.CheckStorable();
        EXPECT_FALSE(check.ok);
        EXPECT_EQ(check.message, c.message);
        EXPECT_EQ(check.field, c.field);
        const RecordResult saved = asset.SaveToFile();
        EXPECT_FALSE(saved.ok);
        EXPECT_EQ(saved.message, c.message);
        // The prompter is not cleared between cases, so only the newest Inform message is
        // compared.
        EXPECT_EQ(prompter_.Texts(test::RecordingPrompter::Kind::Inform).back(), c.message);
        EXPECT_EQ(Contents(), before);
    }
}

TEST_F(AssetStorableTest, WhatIsAccepted) {
    // ID 7 is taken, so the cases below show which IDs do not clash with it.
    AddWithID("7");
    const int64_t floor = AddHeader("FLOOR");
    const int64_t location = AddCard(kCardLocation, "Store");
    const int64_t cost_centre = AddCard(kCardCostCentre, "Sales");
    const int64_t custodian = AddCard(kCardCustodian, "Kim");
    const int64_t vendor = AddCard(kCardVendor, "Acme Supplies");
    const int64_t provider = AddCard(kCardServiceProvider, "Fixit");
    const int64_t list1 = AddListEntry(1, "Red");
    const int64_t list2 = AddListEntry(2, "Blue");
    const int64_t list3 = AddListEntry(3, "Large");
    const int64_t policy = AddPolicy();

    struct Case {
        const char* what;
        std::function<void(TAsset&)> change;
    };
    // Each case changes one thing on a fresh asset: "7A" and " 7" are accepted beside the taken 7,
    // and both price limits are accepted at exactly $999,999,999,999.99.
    const Case cases[] = {
        {"every key 0 is none", [](TAsset& a) { a.fAsset_Tax_Seq = 0; }},
        {"every key naming a record of its kind",
         [&](TAsset& a) {
             a.fAsset_Parent_Seq = floor;
             a.fAsset_Location_Seq = location;
             a.fAsset_CostCentre_Seq = cost_centre;
             a.fAsset_Custodian_Seq = custodian;
             a.fAsset_Vendor_Seq = vendor;
             a.fAsset_ServiceProvider_Seq = provider;
             a.fAsset_CustomList_1_Seq = list1;
             a.fAsset_CustomList_2_Seq = list2;
             a.fAsset_CustomList_3_Seq = list3;
             a.fAsset_Policy_Seq = policy;
         }},
        // Text and number are told apart by every lookup.
        {"digits and letters", [](TAsset& a) { a.fAsset_ID = "7A"; }},
        {"a blank before the digits", [](TAsset& a) { a.fAsset_ID = " 7"; }},
        {"the largest price",
         [](TAsset& a) {
             a.fAsset_Cost_Displayed = Amount("999999999999.99");
             a.CalculateCost();
             a.fAsset_Replacement_Value = -Amount("999999999999.99");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TAsset asset(file_);
        // A new asset for each case; assets saved by earlier cases stay in the file.
        Enter(asset, test::kOfficeEquipment, "Accepted", D(2023, 9, 1), Dollars(500));
        c.change(asset);
        const AssetCheck check = asset.CheckStorable();
        EXPECT_TRUE(check.ok) << check.message;
        const RecordResult saved = asset.SaveToFile();
        EXPECT_TRUE(saved.ok) << saved.message;
    }
}

// A file written before these rules may hold one ID twice or a key that names nothing:
// its assets can still be edited, but no save adds such a fault.
TEST_F(AssetStorableTest, FaultsOfAnOlderFileStayEditable) {
    const int64_t first = AddWithID("12");
    const int64_t second = AddWithID("13");
    // Written straight through SQL, so two assets share the number 12, as an older file could
    // hold.
    Db().Execute("UPDATE tblAsset SET Asset_ID = '012', Asset_ID_Numeric = 12 WHERE Asset_Seq = ?",
                 second);

    TAsset asset(file_);
    ASSERT_TRUE(asset.LoadFromFile(second));
    asset.fAsset_Description = "Still editable";
    // The duplicate was already there, so a save that leaves it alone is accepted.
    EXPECT_TRUE(asset.SaveToFile().ok);

    ASSERT_TRUE(asset.LoadFromFile(first));
    asset.fAsset_ID = "0012";  // the same number written another way
    // Accepted: the asset already held number 12, so this save adds no clash it did not have.
    EXPECT_TRUE(asset.SaveToFile().ok);

    const int64_t third = AddWithID("14");
    ASSERT_TRUE(asset.LoadFromFile(third));
    // A third asset taking 12 would add a clash, so it is refused, with the ID shown padded to ten
    // digits.
    asset.fAsset_ID = "12";
    EXPECT_EQ(asset.SaveToFile().message, "Asset ID 0000000012 is already used by another asset.");

    const int64_t store = AddCard(kCardLocation, "Store");
    ASSERT_TRUE(asset.LoadFromFile(third));
    asset.fAsset_Location_Seq = store;
    ASSERT_TRUE(asset.SaveToFile().ok);
    // Deleting the card directly leaves the third asset's location naming nothing.
    Db().Execute("DELETE FROM tblCard WHERE Card_Seq = ?", store);
    ASSERT_TRUE(asset.LoadFromFile(third));
    asset.fAsset_Description = "Still editable";
    // That location was already the asset's, so a save that keeps it goes through.
    EXPECT_TRUE(asset.SaveToFile().ok);
    ASSERT_TRUE(asset.LoadFromFile(first));
    // For the first asset the same key would be new, so the save is refused.
    asset.fAsset_Location_Seq = store;
    EXPECT_EQ(asset.SaveToFile().message,
              "The Location chosen for this asset is not a Location card in the Company File.");
}

TEST_F(AssetStorableTest, PurchasePriceAmongTheScreenChecks) {
    TAsset asset(file_);
    // A price one cent over the limit, caught by the screen checks as well as by CheckStorable.
    Enter(asset, test::kOfficeEquipment, "Too dear", D(2023, 9, 1), Amount("1000000000000"));
    const AssetCheck check = asset.AllDetailsEntered(AssetScreenControlsFor(asset));
    EXPECT_EQ(check.message, "Purchase Price cannot be more than $999,999,999,999.99.");
    EXPECT_EQ(check.field, "Asset_Cost_Displayed");

    // The largest amount Money holds, taxed as exclusive of GST: no figure wraps round.
    Enter(asset, test::kOfficeEquipment, "Far too dear", D(2023, 9, 1),
          Amount("922337203685477.5807"));
    // The same object is entered again with the largest amount; the screen check still names the
    // price field.
    EXPECT_EQ(asset.AllDetailsEntered(AssetScreenControlsFor(asset)).field, "Asset_Cost_Displayed");
    // A figure that wrapped round would leave the cost negative.
    EXPECT_GE(asset.fAsset_Cost, Money());
}

// An older file may file assets under a detail asset; deleting it lets them go, as
// deleting a header does.
TEST_F(AssetStorableTest, DeletingAnAssetOthersAreFiledUnder) {
    const int64_t parent = AddWithID("20");
    const int64_t child = AddWithID("21");
    // Written straight through SQL, filing one detail asset under another.
    Db().Execute("UPDATE tblAsset SET Asset_Parent_Seq = ? WHERE Asset_Seq = ?", parent, child);

    TAsset asset(file_);
    ASSERT_TRUE(asset.LoadFromFile(parent));
    // Deleting the parent succeeds even with an asset filed under it.
    ASSERT_TRUE(asset.Delete().ok);
    // The child's parent reads as 0 afterwards, and no asset is left filed under the deleted key.
    EXPECT_EQ(Count("SELECT Asset_Parent_Seq FROM tblAsset WHERE Asset_Seq = ?", child), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblAsset WHERE Asset_Parent_Seq = ?", parent), 0);
}

}  // namespace
}  // namespace quillfen

// The asset screen's lookup fields: what typed text finds in each kind of lookup and
// what a remembered key shows.

#include <gtest/gtest.h>

#include <string>

#include "model/assets/asset_lookup.h"
#include "model/records/card.h"
#include "unit/model/asset_fixture.h"

namespace quillfen {
namespace {

// Adds headers and policies to the fixture's company file by direct SQL, and turns each lookup
// result into a single "key text" string (or "none") so that one comparison checks both the key
// and the shown text.
class AssetLookupTest : public test::AssetFileTest {
  public:
    // Inserts a header (asset type 0) with both the text ID and its numeric value, and returns the
    // new row's key so cases can compare against it.
    int64_t AddHeader(const std::string& id) {
        Db().Execute(
            "INSERT INTO tblAsset (Asset_Asset_Type, Asset_ID, Asset_ID_Numeric, "
            "Asset_Description) VALUES (0, ?, ?, 'Header')",
            id, AssetIDNumericOf(id));
        return Db().LastInsertRowId();
    }
    int64_t AddPolicy(const std::string& number) {
        Db().Execute("INSERT INTO tblPolicy (Policy_Number) VALUES (?)", number);
        return Db().LastInsertRowId();
    }
    // A found match reads as its key and text joined by a space, for example a key of 3 and
    // "Hobart" give "3 Hobart"; no match gives "none".
    std::string Found(AssetLookup lookup, const std::string& text) {
        const auto found = FindAssetLookup(file_, lookup, text);
        return found ? std::to_string(found->key) + " " + found->text : "none";
    }

  private:
    // An all-digit ID keeps its integer value and any other ID stores 0. For example, "120" stores
    // 120 and "VANS" stores 0.
    static int64_t AssetIDNumericOf(const std::string& id) {
        return id.find_first_not_of("0123456789") == std::string::npos ? std::stoll(id) : 0;
    }
};

TEST_F(AssetLookupTest, TypedTextFindsTheFirstMatchOfItsKind) {
    // Headers 12 and 120 show that "1" matches neither, and that "0120" finds 120 by value rather
    // than by a leading part.
    const int64_t h12 = AddHeader("12");
    const int64_t h120 = AddHeader("120");
    const int64_t hvan = AddHeader("VANS");
    // A detail asset numbered 7 is not a header.
    Db().Execute(
        "INSERT INTO tblAsset (Asset_Asset_Type, Asset_ID, Asset_ID_Numeric) VALUES (128, '7', 7)");
    // A location card and a vendor card both start with "Hobart", so only the lookup's card type
    // decides which one is found.
    const int64_t hobart = AddCard(kCardLocation, "Hobart");
    AddCard(kCardVendor, "Hobart Motors");
    // The same "Blue" is entered in lists 2 and 1, so a match depends on the list number and not
    // only on the text.
    const int64_t blue = AddListEntry(2, "Blue");
    AddListEntry(1, "Blue");
    const int64_t policy = AddPolicy("POL-100");

    struct Case {
        AssetLookup lookup;
        std::string text;
        std::string expected;
    };
    // A header's text comes back as its numeric ID padded with zeros to ten digits when the ID is
    // all digits, and as the ID itself otherwise.
    const std::vector<Case> cases = {
        // Digits find a header by value, the whole ID only.
        {{AssetLookupKind::Header}, "12", std::to_string(h12) + " 0000000012"},
        {{AssetLookupKind::Header}, "0120", std::to_string(h120) + " 0000000120"},
        {{AssetLookupKind::Header}, "1", "none"},
        {{AssetLookupKind::Header}, "7", "none"},
        {{AssetLookupKind::Header}, "vans", std::to_string(hvan) + " VANS"},
        {{AssetLookupKind::Header}, "VAN", "none"},
        // Names and codes by their leading part, any case.
        {{AssetLookupKind::Group}, "mot", std::to_string(test::kMotorVehicles) + " Motor Vehicles"},
        {{AssetLookupKind::Group}, "x", "none"},
        {{AssetLookupKind::Card, kCardLocation}, "hob", std::to_string(hobart) + " Hobart"},
        {{AssetLookupKind::Card, kCardCustodian}, "hob", "none"},
        {{AssetLookupKind::CustomList, 2}, "bl", std::to_string(blue) + " Blue"},
        {{AssetLookupKind::CustomList, 3}, "bl", "none"},
        {{AssetLookupKind::TaxCode}, "c", std::to_string(TaxSeq("CAR")) + " CAR"},
        {{AssetLookupKind::TaxCode}, "n-", std::to_string(TaxSeq("N-T")) + " N-T"},
        {{AssetLookupKind::TaxCode}, "%", "none"},
        {{AssetLookupKind::Policy}, "pol", std::to_string(policy) + " POL-100"},
        {{AssetLookupKind::Policy}, "", "none"},
    };
    // The typed text is streamed with each failure, so a failing row of the table can be told
    // apart from the others.
    for (const Case& c : cases) {
        EXPECT_EQ(Found(c.lookup, c.text), c.expected) << "\"" << c.text << "\"";
    }
}

TEST_F(AssetLookupTest, AKeyShowsItsRowsTextOrNothing) {
    const int64_t header = AddHeader("12");
    const int64_t blue = AddListEntry(2, "Blue");
    const int64_t hobart = AddCard(kCardLocation, "Hobart");
    EXPECT_EQ(AssetLookupText(file_, {AssetLookupKind::Header}, header), "0000000012");
    EXPECT_EQ(AssetLookupText(file_, {AssetLookupKind::Group}, test::kSoftware), "Software");
    EXPECT_EQ(AssetLookupText(file_, {AssetLookupKind::Card, kCardLocation}, hobart), "Hobart");
    EXPECT_EQ(AssetLookupText(file_, {AssetLookupKind::CustomList, 2}, blue), "Blue");
    EXPECT_EQ(AssetLookupText(file_, {AssetLookupKind::TaxCode}, TaxSeq("GST")), "GST");
    // The wrong list, a card of another type, no key and a missing row show nothing.
    EXPECT_EQ(AssetLookupText(file_, {AssetLookupKind::CustomList, 1}, blue), "");
    // "Hobart" was entered as a location card, so asking for it as a vendor card shows nothing.
    EXPECT_EQ(AssetLookupText(file_, {AssetLookupKind::Card, kCardVendor}, hobart), "");
    // Key 0 stands for no key and shows an empty text.
    EXPECT_EQ(AssetLookupText(file_, {AssetLookupKind::Group}, 0), "");
    // Key 999 names no policy row that the test added.
    EXPECT_EQ(AssetLookupText(file_, {AssetLookupKind::Policy}, 999), "");
}

}  // namespace
}  // namespace quillfen

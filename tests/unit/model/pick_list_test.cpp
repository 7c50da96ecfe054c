// The pick lists: what each kind lists and in what order, how typing narrows
// "Select from List" (start of the narrowing column) and "Select Asset" (a number
// finds that number only; a name anywhere), and where the current row goes.

#include "model/views/pick_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/asset_id.h"
#include "model/records/card.h"
#include "support/company_fixture.h"

namespace quillfen {
namespace {

// Each test gets a new company file. AddCard and AddAsset insert raw rows and return their keys.
class PickListTest : public ::testing::Test {
  protected:
    void SetUp() override { test::CreateCompanyFile(folder_, file_); }
    sql::Database& Db() { return file_.Db(); }

    int64_t AddCard(int type, const std::string& name, const std::string& first = "") {
        Db().Execute("INSERT INTO tblCard (Card_Type, Card_Name, Card_First_Name) VALUES (?, ?, ?)",
                     type, name, first);
        return Db().LastInsertRowId();
    }
    // Asset_ID_Numeric is filled with AssetIDNumeric of the same ID. Every asset is marked not
    // written off and acquired 1 August 2023, which the Detail mode later shows as 01/08/2023.
    int64_t AddAsset(int type, const std::string& id, const std::string& description,
                     bool deleted = false, bool sold = false) {
        Db().Execute(
            "INSERT INTO tblAsset (Asset_Asset_Type, Asset_ID, Asset_ID_Numeric, Asset_Description, "
            "Asset_Deleted, Asset_Sold, Asset_Written_Off, Asset_Date_Acquired) "
            "VALUES (?, ?, ?, ?, ?, ?, 0, ?)",
            type, id, AssetIDNumeric(id), description, deleted, sold, Date::FromYMD(2023, 8, 1));
        return Db().LastInsertRowId();
    }
    // Shown() yields indexes into the full row list, so they are mapped back to rows here.
    std::vector<std::string> ShownFirstCells(const SelectFromList& pick) {
        std::vector<std::string> out;
        for (size_t i : pick.Shown()) out.push_back(pick.List().rows[i].cells[0]);
        return out;
    }
    std::vector<std::string> ShownDescriptions(const SelectAsset& pick) {
        std::vector<std::string> out;
        for (size_t i : pick.Shown()) out.push_back(pick.Rows()[i].description);
        return out;
    }

    test::TempFolder folder_;
    test::RecordingPrompter prompter_;
    // Members are built in declaration order, so prompter_ exists before file_ takes it.
    CompanyFile file_{prompter_};
};

// Passes when the typed text is a prefix of the narrowing column in any case. Empty typed text
// passes; text longer than the column, or a non-empty text against an empty column, fails.
TEST(PickNarrowingTest, StartOfTheColumnAnyCase) {
    struct Case {
        const char* narrowing;
        const char* typed;
        bool passes;
    };
    const Case cases[] = {
        {"Tablet", "ab", false},  // not anywhere: only at the start
        {"Tablet", "TA", true},   {"Tablet", "tab", true}, {"Tablet", "", true},
        {"Tab", "Tablet", false}, {"", "a", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PickNarrowingPasses(c.narrowing, c.typed), c.passes)
            << c.narrowing << " / " << c.typed;
    }
}

TEST_F(PickListTest, CardsOfTheTypeByNameWithFullNamesAndNarrowing) {
    AddCard(kCardCustodian, "Smith", "Anne");
    const int64_t brown = AddCard(kCardCustodian, "Brown", "");
    AddCard(kCardCustodian, "smithers", "Bo");
    AddCard(kCardLocation, "Sydney", "");  // another type: not listed

    SelectFromList pick(ReadCardPickList(file_, kCardCustodian));
    EXPECT_EQ(pick.List().headings, std::vector<std::string>{"Card Name"});
    // Only custodian cards, ordered by name, with the first name added after a space when it is
    // present.
    EXPECT_EQ(ShownFirstCells(pick),
              (std::vector<std::string>{"Brown", "Smith Anne", "smithers Bo"}));
    ASSERT_TRUE(pick.PositionOnKey(brown));
    EXPECT_EQ(pick.CurrentRow()->key, brown);

    // The current row goes when it is filtered out, and the first shown takes its place.
    pick.LookFor("sMi");
    EXPECT_EQ(ShownFirstCells(pick), (std::vector<std::string>{"Smith Anne", "smithers Bo"}));
    EXPECT_EQ(pick.CurrentRow()->cells[0], "Smith Anne");
    // The index counts among the shown rows: index 1 of [Smith Anne, smithers Bo] is smithers Bo,
    // whereas index 1 of all rows would be Smith Anne.
    pick.SetCurrent(1);
    pick.LookFor("smith");  // still shown: stays current
    EXPECT_EQ(pick.CurrentRow()->cells[0], "smithers Bo");
    pick.LookFor("x");
    EXPECT_TRUE(pick.Shown().empty());
    // With nothing shown there is no current row.
    EXPECT_EQ(pick.CurrentRow(), nullptr);
    pick.LookFor("");
    // Clearing the text shows every row again.
    EXPECT_EQ(pick.Shown().size(), 3u);
}

TEST_F(PickListTest, TabletIsFoundOnlyFromItsStartInSelectFromList) {
    Db().Execute("INSERT INTO tblCustomList (CustomList_Number, CustomList_Description) "
                 "VALUES (2, 'Tablet'), (2, 'Abacus'), (1, 'Absent')");
    // Only list 2 is read. "Absent" belongs to list 1, and "Tablet" contains "ab" but does not
    // start with it.
    SelectFromList pick(ReadCustomListPickList(file_, 2));
    EXPECT_EQ(pick.List().headings, std::vector<std::string>{"Custom List Name"});
    pick.LookFor("ab");
    EXPECT_EQ(ShownFirstCells(pick), std::vector<std::string>{"Abacus"});
}

TEST_F(PickListTest, GroupsByTypePositionedByKeyOrByName) {
    SelectFromList all(ReadGroupPickList(file_));
    ASSERT_GT(all.List().rows.size(), 3u);
    // With a type given, only groups of that type are listed, so fewer rows than with no type.
    SelectFromList vehicles(ReadGroupPickList(file_, 2));
    ASSERT_FALSE(vehicles.List().rows.empty());
    for (const PickRow& row : vehicles.List().rows) EXPECT_EQ(row.type, 2) << row.cells[0];
    EXPECT_LT(vehicles.List().rows.size(), all.List().rows.size());

    const std::string name = all.List().rows[2].cells[0];
    // Surrounding spaces are padded on; positioning still finds a group whose name starts with
    // those four letters.
    ASSERT_TRUE(all.PositionOnName("  " + name.substr(0, 4) + " "));
    // The first group whose name begins so.
    EXPECT_TRUE(PickNarrowingPasses(all.CurrentRow()->cells[0], name.substr(0, 4)));
    EXPECT_FALSE(all.PositionOnName("no such group"));
    // Current() is the index of the row the key matched.
    EXPECT_TRUE(all.PositionOnKey(all.List().rows[1].key));
    EXPECT_EQ(all.Current(), 1);
}

TEST_F(PickListTest, AccountsOfOneTypeLeaveOutTheOneExcluded) {
    const int64_t type1 = Db().LookupInteger("SELECT COUNT(*) FROM tblAccount WHERE Account_Type = 1");
    ASSERT_GT(type1, 0);
    const PickList of_type = ReadAccountPickList(file_, 1);
    EXPECT_EQ(of_type.headings, (std::vector<std::string>{"Account Name", "Account Number"}));
    EXPECT_EQ(static_cast<int64_t>(of_type.rows.size()), type1);
    const int64_t first = of_type.rows.front().key;

    // No type but one excluded key: every account except that one is listed.
    const PickList every = ReadAccountPickList(file_, std::nullopt, first);
    EXPECT_EQ(static_cast<int64_t>(every.rows.size()),
              Db().LookupInteger("SELECT COUNT(*) FROM tblAccount") - 1);
    for (const PickRow& row : every.rows) EXPECT_NE(row.key, first);
    // By number.
    for (size_t i = 1; i < every.rows.size(); ++i) {
        EXPECT_LE(every.rows[i - 1].cells[1], every.rows[i].cells[1]);
    }
}

TEST_F(PickListTest, TaxCodesShowTheirRateButConsolidatedCodesNone) {
    Db().Execute("DELETE FROM tblTax");
    Db().Execute(
        "INSERT INTO tblTax (Tax_Code, Tax_Description, Tax_Type, Tax_Rate) VALUES "
        "('GST', 'Goods and Services Tax', 0, 10), ('LCT', 'Luxury Car Tax', 1, 33), "
        "('CON', 'Consolidated', 2, 43), ('FRE', 'GST Free', 0, 0)");
    // Ordered by code. The rate cell shows two decimals and a percent sign, but is blank for the
    // type-2 code.
    const PickList all = ReadTaxCodePickList(file_);
    ASSERT_EQ(all.rows.size(), 4u);
    const std::vector<std::vector<std::string>> expected = {
        {"CON", "Consolidated", ""},
        {"FRE", "GST Free", "0.00%"},
        {"GST", "Goods and Services Tax", "10.00%"},
        {"LCT", "Luxury Car Tax", "33.00%"},
    };
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(all.rows[i].cells, expected[i]);
    // Only type-0 codes are listed, FRE then GST.
    const PickList gst = ReadTaxCodePickList(file_, 0);
    ASSERT_EQ(gst.rows.size(), 2u);
    EXPECT_EQ(gst.rows[1].cells[0], "GST");
}

TEST_F(PickListTest, PoliciesListTheirInsurerAndNarrowByIt) {
    const int64_t insurer = AddCard(kCardVendor, "Zurich", "");
    const int64_t other = AddCard(kCardVendor, "Allianz", "");
    Db().Execute("INSERT INTO tblPolicy (Policy_Number, Insurer_Seq) VALUES ('P-2', ?), ('P-1', ?), "
                 "('P-3', 9999)",
                 insurer, other);
    SelectFromList pick(ReadPolicyPickList(file_));
    // P-3 points at key 9999, which has no card, so only two rows remain, ordered by policy
    // number.
    ASSERT_EQ(pick.List().rows.size(), 2u);  // a policy without its card is not listed
    EXPECT_EQ(pick.List().rows[0].cells, (std::vector<std::string>{"P-1", "Allianz"}));
    // Typing narrows by the insurer column. "zu" keeps P-2, and "P" matches no insurer name even
    // though every policy number starts with it.
    pick.LookFor("zu");
    EXPECT_EQ(ShownFirstCells(pick), std::vector<std::string>{"P-2"});
    pick.LookFor("P");
    EXPECT_TRUE(pick.Shown().empty());
}

TEST_F(PickListTest, AssetSevenIsFoundByIdNotSeventeenOrSeventy) {
    AddAsset(128, "17", "Seventeen");
    AddAsset(128, "0000000007", "Padded seven");
    AddAsset(128, "7", "Plain seven");
    AddAsset(128, "70", "Seventy");
    AddAsset(128, "7A", "Letters");
    AddAsset(128, "007", "Deleted seven", /*deleted=*/true);

    SelectAsset pick(file_, AssetPickMode::Detail);
    // Six rows were added, but the deleted one is left out.
    EXPECT_EQ(pick.Rows().size(), 5u);  // deleted assets are never listed
    // A number matches IDs of that value only: "0000000007" and "7". It does not match 17, 70 or
    // 7A.
    pick.LookFor("7");
    EXPECT_EQ(ShownDescriptions(pick), (std::vector<std::string>{"Padded seven", "Plain seven"}));
    // "007" has the same value, so it gives the same two rows.
    pick.LookFor("007");
    EXPECT_EQ(pick.Shown().size(), 2u);
    // Text that is not a number narrows by the start of the ID without leading zeros.
    pick.LookFor("7a");
    EXPECT_EQ(ShownDescriptions(pick), std::vector<std::string>{"Letters"});
    EXPECT_EQ(pick.CurrentRow()->asset_id, "7A");
    pick.LookFor("");
    // Numbers by value, each zero-padded as shown.
    std::vector<std::string> ids;
    for (size_t i : pick.Shown()) ids.push_back(pick.Rows()[i].asset_id);
    // With no text, the non-numeric 7A comes first, then numbers by value, each shown zero-padded
    // to ten digits. Plain 7 therefore shows as 0000000007.
    EXPECT_EQ(ids, (std::vector<std::string>{"7A", "0000000007", "0000000007", "0000000017",
                                             "0000000070"}));
}

TEST_F(PickListTest, TabletIsFoundAnywhereByNameInSelectAsset) {
    AddAsset(128, "1", "Tablet");
    AddAsset(128, "2", "Desk");
    AddAsset(128, "3", "Abacus", false, /*sold=*/true);
    SelectAsset pick(file_, AssetPickMode::Detail);
    pick.SetSearch(AssetPickSearch::Name);
    // Name search orders by description and includes the sold asset.
    EXPECT_EQ(ShownDescriptions(pick), (std::vector<std::string>{"Abacus", "Desk", "Tablet"}));
    // Rows()[0] is the sold Abacus, flagged so the caller can mark it.
    EXPECT_TRUE(pick.Rows()[0].sold_or_written_off);
    pick.LookFor("ab");
    EXPECT_EQ(ShownDescriptions(pick), (std::vector<std::string>{"Abacus", "Tablet"}));
    // By ID the same text finds nothing.
    pick.SetSearch(AssetPickSearch::AssetID);
    EXPECT_TRUE(pick.Shown().empty());
}

TEST_F(PickListTest, AssetModesAndTheirThirdColumn) {
    const int64_t header = AddAsset(0, "H1", "Head office");
    const int64_t detail = AddAsset(128, "5", "Printer");
    struct Case {
        AssetPickMode mode;
        std::vector<int64_t> keys;
        std::string heading;
        std::string third_of_first;
    };
    // Detail lists only the asset added with type 128 and Headers only the one with type 0; the
    // third column changes with the mode.
    const Case cases[] = {
        {AssetPickMode::Detail, {detail}, "Acquired", "01/08/2023"},
        {AssetPickMode::Headers, {header}, "", ""},
        // By ID: "H1" is not a number and comes before 5.
        {AssetPickMode::HeadersAndDetail, {header, detail}, "Asset Type", "Header"},
    };
    for (const Case& c : cases) {
        SelectAsset pick(file_, c.mode);
        std::vector<int64_t> keys;
        for (size_t i : pick.Shown()) keys.push_back(pick.Rows()[i].asset_seq);
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(AssetPickThirdHeading(c.mode), c.heading);
        EXPECT_EQ(AssetPickThirdCell(pick.Rows()[0], c.mode), c.third_of_first);
    }
    SelectAsset both(file_, AssetPickMode::HeadersAndDetail);
    ASSERT_TRUE(both.PositionOnKey(header));
    EXPECT_EQ(both.CurrentRow()->type_text, "Header");
    // Changing the search reorders or refilters the rows, but the header stays the current row.
    both.SetSearch(AssetPickSearch::Name);  // the current asset stays current
    EXPECT_EQ(both.CurrentRow()->asset_seq, header);
}

}  // namespace
}  // namespace quillfen

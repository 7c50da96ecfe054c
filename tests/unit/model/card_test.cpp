// Cards: names (with missing parts), type codes, location bar codes, identifiers, and
// the card screen's checks when saving and deleting.

#include "model/records/card.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/asset_list_queries.h"
#include "support/company_fixture.h"

namespace quillfen {
namespace {

using test::RecordingPrompter;

// Each test gets a fresh company file in a temporary folder. prompter_ is declared before file_
// because members are built in declaration order and file_ is constructed with prompter_.
class CardTest : public ::testing::Test {
  protected:
    void SetUp() override { test::CreateCompanyFile(folder_, file_); }

    sql::Database& Db() { return file_.Db(); }
    int64_t Count(const std::string& sql) { return Db().LookupInteger(sql); }
    // Builds a card from the few fields these tests vary and saves it through SaveCard. The
    // address type defaults to company and the detail list defaults to empty.
    RecordResult Save(int type, const std::string& name, const std::string& first = {},
                      int address_type = kCardCompany,
                      const std::vector<CardDetail>& details = {}) {
        TCard card;
        card.fCard_Type = type;
        card.fCard_Name = name;
        card.fCard_First_Name = first;
        card.fCard_Address_Type = address_type;
        return SaveCard(file_, card, details);
    }

    test::TempFolder folder_;
    RecordingPrompter prompter_;
    CompanyFile file_{prompter_};
};

// The full name is the name, then a space, then the first name, with the outer spaces trimmed. A
// missing part leaves no stray space, as in "Anne" and "Depot". The card's GetName must agree with
// CardFullName on every case.
TEST(CardNamesTest, FullNameJoinsNameAndFirstNameTrimmed) {
    struct Case {
        std::string name, first, full;
    };
    const Case cases[] = {
        {"Smith", "Anne", "Smith Anne"},  // name first
        {"Acme Pty Ltd", "", "Acme Pty Ltd"}, {"", "Anne", "Anne"}, {"", "", ""},
        {"  Depot  ", "", "Depot"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CardFullName(c.name, c.first), c.full) << c.name << "|" << c.first;
        TCard card;
        card.fCard_Name = c.name;
        card.fCard_First_Name = c.first;
        EXPECT_EQ(card.GetName(), c.full);
    }
}

TEST(CardNamesTest, TypeTextsAndCodes) {
    const std::vector<std::string> texts = {
        "",          "Location",         "Cost Centre", "Vendor",
        "Custodian", "Service Provider", "Online User", ""};
    // Codes 0 and 7 lie outside the six types and give empty text.
    for (int code = 0; code <= 7; ++code) {
        EXPECT_EQ(CardTypeText(code), texts[static_cast<size_t>(code)]);
    }
    struct Case {
        std::string text;
        int code;                 // CardTypeCode
        std::optional<int> name;  // CardTypeFromName
    };
    // CardTypeCode matches the exact text and falls back to 1 for anything else, including "Online
    // User" and lowercase "vendor". CardTypeFromName ignores case, knows all six types and returns
    // nullopt when the name is unknown.
    const Case cases[] = {
        {"Location", 1, 1},
        {"Cost Centre", 2, 2},
        {"Vendor", 3, 3},
        {"Custodian", 4, 4},
        {"Service Provider", 5, 5},
        {"Online User", 1, 6},  // the old conversion knows only the five asset cards
        {"vendor", 1, 3},
        {"Supplier", 1, std::nullopt},
        {"", 1, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CardTypeCode(c.text), c.code) << c.text;
        EXPECT_EQ(CardTypeFromName(c.text), c.name) << c.text;
    }
}

TEST(CardNamesTest, LocationBarCodeKeepsTheLastSevenDigits) {
    struct Case {
        int64_t key;
        std::string code;
    };
    // The key is zero-padded to seven digits after "L-". A longer key keeps only its last seven:
    // 12345678 gives "L-2345678".
    const Case cases[] = {
        {42, "L-0000042"},
        {1, "L-0000001"},
        {9999999, "L-9999999"},
        {12345678, "L-2345678"},
    };
    for (const Case& c : cases) EXPECT_EQ(LocationBarCode(c.key), c.code);
}

TEST(CardNamesTest, IdentifiersAreASetOfLetters) {
    // Identifiers are uppercased, deduplicated and sorted: "ZAza" becomes "AZ". Empty input stays
    // empty, while a digit or a space refuses the whole string with nullopt.
    EXPECT_EQ(NormalizeCardIdentifiers("cab"), "ABC");
    EXPECT_EQ(NormalizeCardIdentifiers("ZAza"), "AZ");
    EXPECT_EQ(NormalizeCardIdentifiers(""), "");
    EXPECT_EQ(NormalizeCardIdentifiers("A1"), std::nullopt);
    EXPECT_EQ(NormalizeCardIdentifiers("A B"), std::nullopt);

    // The selection has one instr clause per distinct letter, joined with OR. The letters come
    // back normalized and sorted ("ca" gives A then C), ready to bind to the ? placeholders in
    // order.
    const CardIdentifierCondition c = CardIdentifierSelection("ca");
    EXPECT_EQ(c.sql,
              "(instr(upper(tblCard.Card_Identifiers), ?) > 0) OR "
              "(instr(upper(tblCard.Card_Identifiers), ?) > 0)");
    EXPECT_EQ(c.letters, (std::vector<std::string>{"A", "C"}));
}

TEST_F(CardTest, AMissingFirstNameDoesNotBlankTheName) {
    // Cards written by older files and imports may have no first name at all.
    Db().Execute(
        "INSERT INTO tblCard (Card_Seq, Card_Type, Card_Name, Card_First_Name) VALUES "
        "(5, 1, 'Warehouse', NULL), (6, 3, NULL, 'Anne'), (7, 3, 'Smith', 'Anne')");
    TCard card;
    ASSERT_TRUE(card.LoadFromFile(file_, 5));
    EXPECT_EQ(card.GetName(), "Warehouse");
    EXPECT_EQ(card.GetCardTypeText(), "Location");
    // The optional type argument makes CardName return empty when the card has another type; an
    // unknown key also gives empty.
    EXPECT_EQ(CardName(file_, 5), "Warehouse");
    EXPECT_EQ(CardName(file_, 5, kCardLocation), "Warehouse");
    EXPECT_EQ(CardName(file_, 5, kCardVendor), "") << "not a vendor";
    EXPECT_EQ(CardName(file_, 6), "Anne");
    EXPECT_EQ(CardName(file_, 99), "");

    std::vector<std::string> names;
    for (const CardListRow& row : ReadCardList(file_)) names.push_back(row.name);
    // The card list is ordered by full name, so card 6, which has only a first name, sorts as
    // "Anne".
    EXPECT_EQ(names, (std::vector<std::string>{"Anne", "Smith Anne", "Warehouse"}));

    // The asset card query yields the full name in column 1. Here the rows come back in the order
    // of cards 5, 6 and 7.
    auto st = Db().Prepare(kQryAssetCardRecord);
    std::vector<std::string> records;
    while (st.Step()) records.push_back(st.Text(1));
    EXPECT_EQ(records, (std::vector<std::string>{"Warehouse", "Anne", "Smith Anne"}));
}

TEST_F(CardTest, ListShowsTypeBarCodeAndFiltersByType) {
    Db().Execute(
        "INSERT INTO tblCard (Card_Seq, Card_Type, Card_Name, Card_Identifiers) VALUES "
        "(42, 1, 'Depot', 'ab'), (43, 3, 'Acme', 'C'), (44, 1, 'Yard', '')");
    const std::vector<CardListRow> all = ReadCardList(file_);
    ASSERT_EQ(all.size(), 3u);
    // The list is ordered by name, so Acme comes before Depot and Yard. The identifiers column
    // shows the stored "ab" as it is, without normalizing it.
    EXPECT_EQ(all[0].name, "Acme");
    EXPECT_EQ(all[0].type_description, "Vendor");
    EXPECT_EQ(all[0].bar_code, "") << "only locations have bar codes";
    EXPECT_EQ(all[1].bar_code, "L-0000042");
    EXPECT_EQ(all[1].identifiers, "ab");

    const std::vector<CardListRow> locations = ReadCardList(file_, kCardLocation);
    ASSERT_EQ(locations.size(), 2u);
    // The location filter keeps only Depot (42) and Yard (44), still in name order.
    EXPECT_EQ(locations[1].card.fCard_Seq, 44);

    // Selecting by identifiers: any of the letters, whatever their case.
    const CardIdentifierCondition c = CardIdentifierSelection("BC");
    auto st = Db().Prepare("SELECT Card_Seq FROM tblCard WHERE " + c.sql + " ORDER BY Card_Seq");
    // SQLite placeholders are numbered from 1, hence i + 1.
    for (size_t i = 0; i < c.letters.size(); ++i) st.Bind(static_cast<int>(i + 1), c.letters[i]);
    std::vector<int64_t> keys;
    while (st.Step()) keys.push_back(st.Int(0));
    // Depot's "ab" holds B and Acme's "C" holds C, so both match. Yard's empty identifiers match
    // neither letter.
    EXPECT_EQ(keys, (std::vector<int64_t>{42, 43}));
}

TEST_F(CardTest, SavingChecksTheNameAndDuplicatesWithinAType) {
    // These two saves seed the duplicates that the cases below must meet.
    ASSERT_TRUE(Save(kCardVendor, "Smith", "Anne", kCardIndividual).ok);
    ASSERT_TRUE(Save(kCardVendor, "Acme").ok);
    struct Case {
        const char* what;
        int type;
        std::string name, first;
        int address_type;
        bool ok;
        std::string message;
    };
    const Case cases[] = {
        {"the same individual vendor", kCardVendor, "Smith", "Anne", kCardIndividual, false,
         "This Card already exists."},
        {"the same name in other case", kCardVendor, "SMITH", "anne", kCardIndividual, false,
         "This Card already exists."},
        {"the same company vendor", kCardVendor, "Acme", "", kCardCompany, false,
         "This Card already exists."},
        {"a custodian of the same name", kCardCustodian, "Smith", "Anne", kCardIndividual, true,
         ""},
        {"another first name", kCardVendor, "Smith", "Bob", kCardIndividual, true, ""},
        {"no name", kCardLocation, "  ", "", kCardCompany, false, "Please enter card name."},
        {"no last name", kCardCustodian, "", "Anne", kCardIndividual, false,
         "Please enter card name."},
        {"no type", 0, "Depot", "", kCardCompany, false, "Please choose the card type."},
        {"a name too long", kCardLocation, std::string(51, 'x'), "", kCardCompany, false,
         "Card_Name cannot be longer than 50 characters."},
    };
    // The cases run in order, and each one that saves adds a card that later cases see. Comparing
    // the row count before and after shows that a refused save writes nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int64_t before = Count("SELECT COUNT(*) FROM tblCard");
        const RecordResult result = Save(c.type, c.name, c.first, c.address_type);
        EXPECT_EQ(result.ok, c.ok);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tblCard"), before + (c.ok ? 1 : 0));
    }

    // A company card whose first name was never written is still the same card.
    Db().Execute(
        "INSERT INTO tblCard (Card_Type, Card_Name, Card_First_Name) VALUES (2, 'Sales', NULL)");
    // The stored NULL first name and the empty first name of the new save count as the same, so
    // the match on type and name refuses the save.
    EXPECT_EQ(Save(kCardCostCentre, "Sales").message, "This Card already exists.");
}

TEST_F(CardTest, SavingKeepsLocationsCompaniesAndStoresTheDetails) {
    // The location is asked for as an individual with a first name, and the details give their
    // column name in lowercase.
    const RecordResult saved = Save(kCardLocation, "Depot", "Anne", kCardIndividual,
                                    {{"Card_City", "Perth"}, {"card_identifiers", "zba"}});
    ASSERT_TRUE(saved.ok) << saved.message;
    auto st = Db().Prepare(
        "SELECT Card_Address_Type, Card_First_Name, Card_City, Card_Identifiers, "
        "Card_DateTime_Changed FROM tblCard WHERE Card_Seq = ?",
        saved.seq);
    ASSERT_TRUE(st.Step());
    // SaveCard stores the location as a company and drops the first name. The detail column was
    // matched despite its case, and "zba" was normalized to "ABZ".
    EXPECT_EQ(st.Int(0), kCardCompany);
    EXPECT_EQ(st.Text(1), "") << "a company has no first name";
    EXPECT_EQ(st.Text(2), "Perth");
    EXPECT_EQ(st.Text(3), "ABZ");
    EXPECT_TRUE(st.GetDate(4).IsEntered());

    const struct {
        CardDetail detail;
        std::string message;
    } refused[] = {
        {{"Card_Type", "3"}, "Unknown card field: Card_Type"},
        {{"Card_Identifiers", "A1"}, "Card identifiers are letters from A to Z."},
        {{"Card_State", "WESTERN"}, "Card_State cannot be longer than 5 characters."},
    };
    // Each refused detail (a column that is not a detail, bad identifiers, a State over 5
    // characters) stops the whole save, so no "New vendor" row is left behind.
    for (const auto& r : refused) {
        EXPECT_EQ(Save(kCardVendor, "New vendor", "", kCardCompany, {r.detail}).message, r.message);
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblCard WHERE Card_Name = 'New vendor'"), 0);
}

TEST_F(CardTest, RenamingACardRenamesItsAssetListHeadings) {
    const RecordResult depot = Save(kCardLocation, "Depot");
    ASSERT_TRUE(depot.ok);
    Db().Execute(
        "INSERT INTO tblAssetList (AssetList_ListType, AssetList_Type, AssetList_Location_Seq, "
        "AssetList_Description) VALUES (1, 'Location', ?, 'Depot'), (1, 'Group', ?, 'Tools')",
        depot.seq, depot.seq);

    TCard card;
    ASSERT_TRUE(card.LoadFromFile(file_, depot.seq));
    card.fCard_Name = "North Depot";
    // SaveCard restores the stored type onto the card it was given, as the check after the save
    // shows.
    card.fCard_Type = kCardVendor;  // the type of an existing card does not change
    ASSERT_TRUE(SaveCard(file_, card).ok);
    EXPECT_EQ(card.fCard_Type, kCardLocation);
    // Only the heading row of type 'Location' for this card takes the new name; the 'Tools' group
    // row is left as it is.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblAssetList WHERE AssetList_Description = 'North Depot' "
                    "AND AssetList_Type = 'Location'"),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblAssetList WHERE AssetList_Description = 'Tools'"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblCard WHERE Card_Type = 1"), 1);
}

TEST_F(CardTest, DeletingRefusesACardThatAssetsUse) {
    const RecordResult location = Save(kCardLocation, "Depot");
    const RecordResult user = Save(kCardOnlineUser, "Anne");
    // An asset at the location whose key happens to equal the online user's.
    Db().Execute(
        "INSERT INTO tblAsset (Asset_Asset_Type, Asset_ID, Asset_Location_Seq) VALUES (128, '1', "
        "?), "
        "(128, '2', ?)",
        location.seq, user.seq);

    // The answers are consumed in order, one per confirmation: Yes for Depot, then No and Yes for
    // the two tries at Anne.
    prompter_.Script({Prompter::Answer::Yes, Prompter::Answer::No, Prompter::Answer::Yes});
    // Depot is confirmed first and only then refused for its asset, which is why its question
    // appears among the confirmations below.
    const RecordResult used = DeleteCard(file_, location.seq);
    EXPECT_FALSE(used.ok);
    EXPECT_EQ(used.message, "This Card has Assets and cannot be deleted.");

    // Answering No refuses the delete with an empty message. The asset whose location key equals
    // Anne's key does not block her deletion.
    const RecordResult declined = DeleteCard(file_, user.seq);
    EXPECT_FALSE(declined.ok);
    EXPECT_EQ(declined.message, "");
    EXPECT_TRUE(DeleteCard(file_, user.seq).ok) << "online users are never used by assets";

    EXPECT_EQ(prompter_.Texts(RecordingPrompter::Kind::Confirm),
              (std::vector<std::string>{"Do you want to delete Card Depot?",
                                        "Do you want to delete Card Anne?",
                                        "Do you want to delete Card Anne?"}));
    // Only Depot is left.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblCard"), 1);
}

}  // namespace
}  // namespace quillfen

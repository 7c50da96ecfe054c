// The card entry window's rules: the name layout of each type and kind, the type a
// new card starts with, the names moving when the kind changes, and the details read
// back as saved.

#include "model/records/card_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/company_fixture.h"

namespace quillfen {
namespace {

// Each row gives a type, a kind and the layout expected for them. The location row passes the
// individual kind yet expects no individual layout, because a location is always laid out as a
// company.
TEST(CardFormTest, NameLayoutByTypeAndKind) {
    struct Case {
        int type, kind;
        bool choice, individual, online;
        std::string caption;
    };
    const Case cases[] = {
        // A location is a company whatever the kind says.
        {kCardLocation, kCardIndividual, false, false, false, "Location:"},
        {kCardCostCentre, kCardCompany, false, false, false, "Cost Centre:"},
        {kCardVendor, kCardIndividual, true, true, false, "Vendor:"},
        {kCardCustodian, kCardCompany, true, false, false, "Custodian:"},
        {kCardOnlineUser, kCardCompany, true, false, true, "Online User:"},
    };
    for (const Case& c : cases) {
        const CardNameLayout layout = CardNameLayoutOf(c.type, c.kind);
        EXPECT_EQ(layout.kind_choice, c.choice) << c.type;
        EXPECT_EQ(layout.individual, c.individual) << c.type;
        EXPECT_EQ(layout.online_panel, c.online) << c.type;
        EXPECT_EQ(layout.company_caption, c.caption) << c.type;
    }
    // CardKindForType keeps the kind it is asked for on a vendor, but forces a location to the
    // company kind.
    EXPECT_EQ(CardKindForType(kCardLocation, kCardIndividual), kCardCompany);
    EXPECT_EQ(CardKindForType(kCardVendor, kCardIndividual), kCardIndividual);
}

TEST(CardFormTest, NewCardTypeFollowsTheTab) {
    // Tab 0 has no type of its own, so a card started there begins as a location; any other tab
    // passes its type straight through.
    EXPECT_EQ(NewCardType(0), kCardLocation);  // "All Cards"
    EXPECT_EQ(NewCardType(kCardVendor), kCardVendor);
    EXPECT_EQ(NewCardType(kCardOnlineUser), kCardOnlineUser);
    // The tab list is indexed by type constant, which is why kCardVendor picks the "Vendor" tab.
    EXPECT_EQ(CardListTabs().size(), 7u);
    EXPECT_EQ(CardListTabs()[kCardVendor], "Vendor");
}

TEST(CardFormTest, SwitchingTheKindMovesTheName) {
    // Switching to an individual moves the initializer's first field, Smith, into last and keeps
    // Anne as first. Switching to a company lifts the second field, Jones, into company.
    const CardNames to_person = SwitchCardKind({"Smith", "", "Anne"}, kCardIndividual);
    EXPECT_EQ(to_person.last, "Smith");
    EXPECT_EQ(to_person.first, "Anne");
    const CardNames to_company = SwitchCardKind({"", "Jones", "Bo"}, kCardCompany);
    EXPECT_EQ(to_company.company, "Jones");
}

TEST(CardFormTest, DetailsAreReadBackAsSaved) {
    test::TempFolder folder;
    test::RecordingPrompter prompter;
    CompanyFile file(prompter);
    test::CreateCompanyFile(folder, file);
    TCard card;
    card.fCard_Type = kCardVendor;
    card.fCard_Name = "Acme";
    const RecordResult saved = SaveCard(
        file, card,
        {{"Card_Address", "1 High St\nLevel 2"}, {"Card_Phone", "02 9999 0000"},
         {"Card_Identifiers", "ba"}});
    ASSERT_TRUE(saved.ok) << saved.message;
    // ReadCardDetails returns one entry per column in CardDetailColumns, so columns never saved
    // still come back, with empty values.
    const std::vector<CardDetail> details = ReadCardDetails(file, saved.seq);
    ASSERT_EQ(details.size(), CardDetailColumns().size());
    // Returning "(missing)" keeps a column that is absent apart from one that was saved empty.
    auto value = [&](const std::string& column) {
        for (const CardDetail& d : details) {
            if (d.column == column) return d.value;
        }
        return std::string("(missing)");
    };
    EXPECT_EQ(value("Card_Address"), "1 High St\nLevel 2");
    EXPECT_EQ(value("Card_Phone"), "02 9999 0000");
    // The saved "ba" reads back as "AB" because identifiers are uppercased and sorted before they
    // are stored.
    EXPECT_EQ(value("Card_Identifiers"), "AB");
    EXPECT_EQ(value("Card_Email"), "");
    // A key with no card still yields every column entry, each one empty.
    for (const CardDetail& d : ReadCardDetails(file, 9999)) EXPECT_EQ(d.value, "");
}

}  // namespace
}  // namespace quillfen

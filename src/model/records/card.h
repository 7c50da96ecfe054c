#pragma once
// Cards: the company's address book of locations, cost centres, vendors, custodians,
// service providers and the users of the online service (tblCard). An asset refers
// to one card of each of the first five types.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/company_file.h"
#include "model/records/record_result.h"

namespace quillfen {

inline constexpr int kCardLocation = 1;
inline constexpr int kCardCostCentre = 2;
inline constexpr int kCardVendor = 3;
inline constexpr int kCardCustodian = 4;
inline constexpr int kCardServiceProvider = 5;
inline constexpr int kCardOnlineUser = 6;

// Card_Address_Type: a company keeps its whole name in Card_Name; an individual
// keeps the last name there and the first name in Card_First_Name.
inline constexpr int kCardCompany = 0;
inline constexpr int kCardIndividual = 1;

// "Location" ... "Online User"; empty for any other code.
std::string CardTypeText(int code);
// The five asset card names give their codes; every other text gives 1, as the
// import has always read it ("Online User" included).
int CardTypeCode(std::string_view text);
// Exactly one of the six names (any case); nullopt for anything else.
std::optional<int> CardTypeFromName(std::string_view text);

// Name and first name joined by a blank, trimmed: "Smith Anne", or "Acme" alone.
std::string CardFullName(std::string_view name, std::string_view first_name);
// A location's bar code: "L-" and the last seven digits of the key, zero-padded.
std::string LocationBarCode(int64_t card_seq);

// Card_Identifiers holds a set of letters A to Z. The letters upper-cased, each
// once, in order; nullopt when anything else is given.
std::optional<std::string> NormalizeCardIdentifiers(std::string_view letters);

// A selection of cards by identifiers: a card matches when it carries any of the
// letters. The letters are bound in order to the condition's parameters.
struct CardIdentifierCondition {
    std::string sql;  // "(instr(upper(tblCard.Card_Identifiers), ?) > 0) OR ..."
    std::vector<std::string> letters;
};
CardIdentifierCondition CardIdentifierSelection(std::string_view letters);

class TCard {
  public:
    int64_t fCard_Seq = 0;
    int fCard_Address_Type = kCardCompany;
    std::string fCard_Name;
    std::string fCard_First_Name;
    int fCard_Type = 0;

    void Clear();
    // Key 0 clears without reading; false when the card is not there (cleared) or
    // cannot be read.
    bool LoadFromFile(CompanyFile& file, int64_t card_seq);

    std::string GetName() const { return CardFullName(fCard_Name, fCard_First_Name); }
    std::string GetCardTypeText() const { return CardTypeText(fCard_Type); }
};

// The full name of a card, optionally only when it is of the type; empty when there
// is none.
std::string CardName(CompanyFile& file, int64_t card_seq, int card_type = 0);

// The columns of a card that the card screen edits besides its name and type.
const std::vector<std::string_view>& CardDetailColumns();
struct CardDetail {
    std::string column;  // one of CardDetailColumns()
    std::string value;
};

// Saves a card (a key of 0, or one not found, adds it) with the card screen's checks:
// a name, no second card of the same type and name. Locations and cost centres are
// always companies; an existing card keeps its type. Renaming a location, cost
// centre, vendor or custodian renames its headings in the asset list.
RecordResult SaveCard(CompanyFile& file, TCard& card, const std::vector<CardDetail>& details = {});

// Asks, then deletes the card unless assets use it.
RecordResult DeleteCard(CompanyFile& file, int64_t card_seq);

// The number of assets that refer to the card in the column of its type; online
// users are never referred to.
int64_t CardAssetCount(CompanyFile& file, int64_t card_seq, int card_type);

// The card list. The name joins with COALESCE: a card without a first name still has
// its name.
inline constexpr std::string_view kQryCardList =
    "SELECT tblCard.*, TRIM(COALESCE(Card_Name, '') || ' ' || COALESCE(Card_First_Name, '')) "
    "AS Name FROM tblCard ORDER BY Card_Name, Card_First_Name, Card_Seq";
inline constexpr std::string_view kQryCardListOfType =
    "SELECT tblCard.*, TRIM(COALESCE(Card_Name, '') || ' ' || COALESCE(Card_First_Name, '')) "
    "AS Name FROM tblCard WHERE Card_Type = ? ORDER BY Card_Name, Card_First_Name, Card_Seq";

struct CardListRow {
    TCard card;
    std::string name;
    std::string type_description;
    std::string bar_code;  // locations only
    std::string identifiers;
};
// Every card, or the cards of one type (1-6).
std::vector<CardListRow> ReadCardList(CompanyFile& file, int card_type = 0);

}  // namespace quillfen

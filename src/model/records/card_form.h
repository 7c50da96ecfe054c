#pragma once
// The "Card File Entry" window's rules besides saving (SaveCard): the name layout of
// each card type and kind, the type a new card starts with, how the names move when
// the kind changes, and the details of a card as the window reads them.

#include <cstdint>
#include <string>
#include <vector>

#include "model/records/card.h"

namespace quillfen {

// The tabs of the card list, in order: "All Cards" then the six types (tab n is type n).
const std::vector<std::string>& CardListTabs();

// What the entry window shows for a card type and kind.
struct CardNameLayout {
    bool kind_choice = false;      // "Company" / "Individual": not for locations, cost centres
    bool individual = false;       // "Last Name:" and "First Name:" in place of one name
    std::string company_caption;   // the type followed by ":", e.g. "Location:"
    bool online_panel = false;     // "Online Login:" and "Password:": online users only
};
CardNameLayout CardNameLayoutOf(int card_type, int address_type);

// The type a new card starts with: the list's tab type when it is filtered, else
// "Location".
int NewCardType(int tab_type);

// The kind after a type is chosen: locations and cost centres are always companies.
int CardKindForType(int card_type, int address_type);

// The names after the kind is switched: the company name becomes the last name (and
// back), the first name staying for an individual only.
struct CardNames {
    std::string company;
    std::string last;
    std::string first;
};
CardNames SwitchCardKind(const CardNames& names, int new_address_type);

// Every detail column of a card (CardDetailColumns) with its stored text; empty
// texts for a card that is not there. Throws sql::SqlError when the file cannot be
// read.
std::vector<CardDetail> ReadCardDetails(CompanyFile& file, int64_t card_seq);

}  // namespace quillfen

/*
 * Holds the card entry window's rules that need no saving: the tab captions, which name fields a
 * type and kind show, the type and kind a card falls back to, how names are copied when the kind
 * switches, and a card's detail texts read with one query.
 */
#include "model/records/card_form.h"

namespace quillfen {

const std::vector<std::string>& CardListTabs() {
    static const std::vector<std::string> tabs = {
        "All Cards", "Location", "Cost Centre", "Vendor", "Custodian", "Service Provider",
        "Online User"};
    return tabs;
}

CardNameLayout CardNameLayoutOf(int card_type, int address_type) {
    CardNameLayout layout;
    // Locations and cost centres offer no kind, so they never get the individual layout; type 1,
    // for example, is captioned "Location:".
    layout.kind_choice = card_type != kCardLocation && card_type != kCardCostCentre;
    layout.individual = layout.kind_choice && address_type == kCardIndividual;
    layout.company_caption = CardTypeText(card_type) + ":";
    layout.online_panel = card_type == kCardOnlineUser;
    return layout;
}

int NewCardType(int tab_type) {
    // Tab 0 ("All Cards") or any number outside 1-6 starts a Location card.
    return tab_type >= kCardLocation && tab_type <= kCardOnlineUser ? tab_type : kCardLocation;
}

int CardKindForType(int card_type, int address_type) {
    if (card_type == kCardLocation || card_type == kCardCostCentre) return kCardCompany;
    return address_type;
}

CardNames SwitchCardKind(const CardNames& names, int new_address_type) {
    CardNames out = names;
    if (new_address_type == kCardIndividual) {
        out.last = names.company;
    } else {
        out.company = names.last;
    }
    return out;
}

std::vector<CardDetail> ReadCardDetails(CompanyFile& file, int64_t card_seq) {
    std::vector<CardDetail> details;
    std::string columns;
    for (const std::string_view column : CardDetailColumns()) {
        if (!columns.empty()) columns += ", ";
        columns += column;
        // Each detail starts with an empty value, so a card that is not found yields the empties;
        // values are matched to columns by their position in the query.
        details.push_back({std::string(column), {}});
    }
    // The column names come from the fixed list; the key is bound.
    auto st = file.Db().Prepare("SELECT " + columns + " FROM tblCard WHERE Card_Seq = ?",
                                card_seq);
    if (st.Step()) {
        for (size_t i = 0; i < details.size(); ++i) {
            details[i].value = st.Text(static_cast<int>(i));
        }
    }
    return details;
}

}  // namespace quillfen

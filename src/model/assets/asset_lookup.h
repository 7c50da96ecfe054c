#pragma once
// The lookup fields of the asset entry screen: each remembers the key of the row it
// shows (0 for none). As a person types, the field is completed from the first row
// that matches; on leaving, the text a key shows is written back.
//
// Matching, case-insensitive: a header by its whole ID (digits by value, so "12"
// finds the header numbered 12, never "120"); a group, card, custom-list entry, tax
// code or policy by the leading part of its name or code (a card also by its full
// name either way round).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillfen {

class CompanyFile;

enum class AssetLookupKind { Header, Group, Card, CustomList, TaxCode, Policy };

struct AssetLookup {
    AssetLookupKind kind = AssetLookupKind::Group;
    int subtype = 0;  // the card type (1..5) or the custom list number (1..3)
};

struct AssetLookupEntry {
    int64_t key = 0;
    std::string text;  // what the field shows: a formatted ID, a name or a code
};

// The row the typed text finds; nullopt for an empty text or no match.
std::optional<AssetLookupEntry> FindAssetLookup(CompanyFile& file, const AssetLookup& lookup,
                                                std::string_view text);
// What the field shows for a key: empty for 0 or a key that names no row.
std::string AssetLookupText(CompanyFile& file, const AssetLookup& lookup, int64_t key);

}  // namespace quillfen

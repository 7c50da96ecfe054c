/*
 * Maps card type codes to names, builds card display names and location barcodes, turns identifier
 * letters into a search condition, and loads, saves, deletes and lists cards in tblCard. SaveCard
 * checks the caller's detail columns before any write. Then, inside WriteInTransaction, it reads
 * the stored card, fixes its type, validates name and duplicates, writes the main columns, then
 * each detail column, and renames the card's rows in tblAssetList. SaveCard and DeleteCard each
 * hold an AssetListUpkeep whose Done is reached only on success. Type codes are 1-based positions
 * in kCardTypeNames.
 */
#include "model/records/card.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "data/asset_list_state.h"
#include "model/records/row_reader.h"
#include "model/utc_time.h"

namespace quillfen {
namespace {

// Code n is stored at index n-1, so this order must stay in step with the kCard* codes.
constexpr std::array<std::string_view, 6> kCardTypeNames = {
    "Location", "Cost Centre", "Vendor", "Custodian", "Service Provider", "Online User"};

// Case-insensitive comparison of single bytes; strings of different lengths never match.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// Trims spaces only, not tabs; text made only of spaces becomes empty.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The asset column that refers to a card of the type; empty for online users.
std::string_view AssetColumnOfType(int card_type) {
    // Online users and unknown codes have no asset column, so CardAssetCount reports 0 for them.
    switch (card_type) {
        case kCardLocation:
            return "Asset_Location_Seq";
        case kCardCostCentre:
            return "Asset_CostCentre_Seq";
        case kCardVendor:
            return "Asset_Vendor_Seq";
        case kCardCustodian:
            return "Asset_Custodian_Seq";
        case kCardServiceProvider:
            return "Asset_ServiceProvider_Seq";
        default:
            return {};
    }
}

// The asset list column of the views that have a heading per card of the type.
std::string_view AssetListColumnOfType(int card_type) {
    // Service providers and online users have no heading column, so SaveCard skips the tree rename
    // for them.
    switch (card_type) {
        case kCardLocation:
            return "AssetList_Location_Seq";
        case kCardCostCentre:
            return "AssetList_CostCentre_Seq";
        case kCardVendor:
            return "AssetList_Vendor_Seq";
        case kCardCustodian:
            return "AssetList_Custodian_Seq";
        default:
            return {};
    }
}

// Returns a pointer into the static list so callers use its spelling: "card_city" yields
// "Card_City". The caller's text never reaches the SQL.
const std::string_view* FindDetailColumn(std::string_view column) {
    for (const std::string_view& known : CardDetailColumns()) {
        if (EqualsNoCase(known, column)) return &known;
    }
    return nullptr;
}

// Reads only the five main columns; detail columns are not held in TCard.
void ReadCard(const RowReader& row, TCard& card) {
    card.fCard_Seq = row.Int("Card_Seq");
    card.fCard_Address_Type = static_cast<int>(row.Int("Card_Address_Type"));
    card.fCard_Name = row.Text("Card_Name");
    card.fCard_First_Name = row.Text("Card_First_Name");
    card.fCard_Type = static_cast<int>(row.Int("Card_Type"));
}

}  // namespace

std::string CardTypeText(int code) {
    // Codes outside 1..6 give an empty string, which SaveCard treats as no type chosen.
    if (code < 1 || code > static_cast<int>(kCardTypeNames.size())) return {};
    return std::string(kCardTypeNames[static_cast<size_t>(code - 1)]);
}

int CardTypeCode(std::string_view text) {
    // Exact, case-sensitive match that stops at kCardServiceProvider; text that matches none falls
    // back to kCardLocation.
    for (int code = kCardLocation; code <= kCardServiceProvider; ++code) {
        if (text == kCardTypeNames[static_cast<size_t>(code - 1)]) return code;
    }
    return kCardLocation;
}

// Unlike CardTypeCode, this ignores case, covers all six names and reports no match as nullopt.
std::optional<int> CardTypeFromName(std::string_view text) {
    for (size_t i = 0; i < kCardTypeNames.size(); ++i) {
        if (EqualsNoCase(text, kCardTypeNames[i])) return static_cast<int>(i + 1);
    }
    return std::nullopt;
}

// Trim drops the joining space when a part is empty: "Smith" and "" give "Smith"; "Smith" and "Jo"
// give "Smith Jo".
std::string CardFullName(std::string_view name, std::string_view first_name) {
    std::string joined(name);
    joined += ' ';
    joined += first_name;
    return std::string(Trim(joined));
}

// Pads to at least seven digits and keeps the last seven: 42 gives "L-0000042". A key longer than
// seven digits keeps only its last seven.
std::string LocationBarCode(int64_t card_seq) {
    const std::string padded = "0000000" + std::to_string(card_seq);
    return "L-" + padded.substr(padded.size() - 7);
}

// Any character outside A-Z, a space included, rejects the whole input. Duplicates collapse and
// the result is sorted: "cBa" gives "ABC", and empty input gives an empty string.
std::optional<std::string> NormalizeCardIdentifiers(std::string_view letters) {
    std::array<bool, 26> chosen{};
    for (char c : letters) {
        const int upper = std::toupper(static_cast<unsigned char>(c));
        if (upper < 'A' || upper > 'Z') return std::nullopt;
        chosen[static_cast<size_t>(upper - 'A')] = true;
    }
    std::string out;
    for (size_t i = 0; i < chosen.size(); ++i) {
        if (chosen[i]) out += static_cast<char>('A' + i);
    }
    return out;
}

CardIdentifierCondition CardIdentifierSelection(std::string_view letters) {
    CardIdentifierCondition condition;
    // Invalid letters leave `chosen` empty, so the condition has no SQL at all.
    const std::string chosen = NormalizeCardIdentifiers(letters).value_or(std::string());
    for (char letter : chosen) {
        if (!condition.sql.empty()) condition.sql += " OR ";
        // Letters were always compared without regard to case.
        condition.sql += "(instr(upper(tblCard.Card_Identifiers), ?) > 0)";
        // One placeholder per clause, in the same order: "BA" gives two OR'ed clauses bound to "A"
        // and "B".
        condition.letters.emplace_back(1, letter);
    }
    return condition;
}

void TCard::Clear() {
    *this = TCard();
}

bool TCard::LoadFromFile(CompanyFile& file, int64_t card_seq) {
    Clear();
    // Key 0 succeeds with a cleared card. A missing row or SQL error returns false, also with a
    // cleared card.
    if (card_seq == 0) return true;
    try {
        auto st = file.Db().Prepare("SELECT * FROM tblCard WHERE Card_Seq = ?", card_seq);
        if (!st.Step()) return false;
        ReadCard(RowReader(st), *this);
        return true;
    } catch (const sql::SqlError&) {
        Clear();
        return false;
    }
}

std::string CardName(CompanyFile& file, int64_t card_seq, int card_type) {
    constexpr std::string_view kName =
        "SELECT TRIM(COALESCE(Card_Name, '') || ' ' || COALESCE(Card_First_Name, '')) FROM tblCard "
        "WHERE Card_Seq = ?";
    constexpr std::string_view kNameOfType =
        "SELECT TRIM(COALESCE(Card_Name, '') || ' ' || COALESCE(Card_First_Name, '')) FROM tblCard "
        "WHERE Card_Seq = ? AND Card_Type = ?";
    // Type 0 looks the card up by key alone, whatever its type.
    if (card_type == 0) return file.LookupString(kName, card_seq);
    return file.LookupString(kNameOfType, card_seq, card_type);
}

const std::vector<std::string_view>& CardDetailColumns() {
    static const std::vector<std::string_view> columns = {
        "Card_Address",    "Card_City",    "Card_State",  "Card_PostCode",     "Card_Country",
        "Card_Address2",   "Card_City2",   "Card_State2", "Card_PostCode2",    "Card_Country2",
        "Card_Phone",      "Card_Mobile",  "Card_Fax",    "Card_Email",        "Card_Identifiers",
        "Card_Salutation", "Card_Contact", "Card_Notes",  "Card_Mobile_Login", "Card_Password"};
    return columns;
}

int64_t CardAssetCount(CompanyFile& file, int64_t card_seq, int card_type) {
    const std::string_view column = AssetColumnOfType(card_type);
    // The column comes from the fixed switch above, so only known names are joined into the SQL.
    if (column.empty()) return 0;
    return file.Db().LookupInteger(
        "SELECT COUNT(*) FROM tblAsset WHERE " + std::string(column) + " = ?", card_seq);
}

RecordResult SaveCard(CompanyFile& file, TCard& card, const std::vector<CardDetail>& details) {
    // Check the given columns before anything is written.
    std::vector<std::pair<std::string_view, std::string>> columns;
    // Unknown columns, bad identifier letters or text too long for the column are refused here,
    // before the transaction starts.
    for (const CardDetail& detail : details) {
        const std::string_view* column = FindDetailColumn(detail.column);
        if (column == nullptr) return Refusal(file, "Unknown card field: " + detail.column);
        std::string value = detail.value;
        if (*column == "Card_Identifiers") {
            const auto letters = NormalizeCardIdentifiers(value);
            if (!letters) return Refusal(file, "Card identifiers are letters from A to Z.");
            value = *letters;
        }
        const std::string too_long = TextRefusal("tblCard", *column, value);
        if (!too_long.empty()) return Refusal(file, too_long);
        columns.emplace_back(*column, std::move(value));
    }

    return WriteInTransaction(file, [&]() -> RecordResult {
        sql::Database& db = file.Db();
        AssetListUpkeep upkeep(db);
        std::string old_name;
        bool editing = false;
        if (card.fCard_Seq != 0) {
            auto st = db.Prepare("SELECT * FROM tblCard WHERE Card_Seq = ?", card.fCard_Seq);
            if (st.Step()) {
                TCard stored;
                ReadCard(RowReader(st), stored);
                editing = true;
                old_name = stored.GetName();
                // The type of a card is fixed once it exists: assets refer to it by type.
                card.fCard_Type = stored.fCard_Type;
            }
        }
        // A nonzero key with no stored row is treated as a new card and gets a fresh key on
        // insert.
        if (!editing) card.fCard_Seq = 0;

        if (CardTypeText(card.fCard_Type).empty()) {
            return Refusal(file, "Please choose the card type.");
        }
        // Locations and cost centres are always companies; any address type other than individual
        // becomes company and loses its first name.
        if (card.fCard_Type == kCardLocation || card.fCard_Type == kCardCostCentre) {
            card.fCard_Address_Type = kCardCompany;
        }
        if (card.fCard_Address_Type != kCardIndividual) {
            card.fCard_Address_Type = kCardCompany;
            card.fCard_First_Name.clear();
        }
        if (Trim(card.fCard_Name).empty()) return Refusal(file, "Please enter card name.");
        std::string too_long = TextRefusal("tblCard", "Card_Name", card.fCard_Name);
        if (too_long.empty())
            too_long = TextRefusal("tblCard", "Card_First_Name", card.fCard_First_Name);
        if (!too_long.empty()) return Refusal(file, too_long);

        // A company's first name may be stored empty or missing: both are no first name.
        const int64_t duplicate = db.LookupInteger(
            "SELECT Card_Seq FROM tblCard WHERE Card_Type = ? AND Card_Name = ? "
            "AND COALESCE(Card_First_Name, '') = ? COLLATE NOCASE AND Card_Seq <> ?",
            card.fCard_Type, card.fCard_Name, card.fCard_First_Name, card.fCard_Seq);
        if (duplicate != 0) return Refusal(file, "This Card already exists.");

        // One timestamp serves both branches.
        const Date changed = NowUtc();
        if (editing) {
            db.Execute(
                "UPDATE tblCard SET Card_Address_Type = ?, Card_Name = ?, Card_First_Name = ?, "
                "Card_DateTime_Changed = ? WHERE Card_Seq = ?",
                card.fCard_Address_Type, card.fCard_Name, card.fCard_First_Name, changed,
                card.fCard_Seq);
        } else {
            db.Execute(
                "INSERT INTO tblCard (Card_Type, Card_Address_Type, Card_Name, Card_First_Name, "
                "Card_DateTime_Changed) VALUES (?, ?, ?, ?, ?)",
                card.fCard_Type, card.fCard_Address_Type, card.fCard_Name, card.fCard_First_Name,
                changed);
            card.fCard_Seq = db.LastInsertRowId();
        }
        // Detail columns are written one by one after the main row exists, so a new card already
        // has its key here.
        for (const auto& [column, value] : columns) {
            // The column name comes from the fixed list above.
            db.Execute("UPDATE tblCard SET " + std::string(column) + " = ? WHERE Card_Seq = ?",
                       value, card.fCard_Seq);
        }

        const std::string new_name = card.GetName();
        const std::string_view list_column = AssetListColumnOfType(card.fCard_Type);
        // Only an edit that changes the name of a type with a heading column touches tblAssetList.
        if (editing && new_name != old_name && !list_column.empty()) {
            // The card's rows carry its name as the tree writes it.
            const std::string tree_name = db.LookupString(
                "SELECT TRIM(COALESCE(Card_Name, '') || ' ' || COALESCE(Card_First_Name, '')) "
                "FROM tblCard WHERE Card_Seq = ?",
                card.fCard_Seq);
            // ?1 is bound once and written to all three name columns of the card's heading rows.
            db.Execute(
                "UPDATE tblAssetList SET AssetList_Description = ?1, "
                "AssetList_Asset_Description = ?1, AssetList_Parent_Asset_Name = ?1 "
                "WHERE AssetList_Type = ?2 AND " +
                    std::string(list_column) + " = ?3",
                tree_name, CardTypeText(card.fCard_Type), card.fCard_Seq);
        }
        // Reached only on success; every refusal above returns before Done.
        upkeep.Done();
        return {true, {}, card.fCard_Seq};
    });
}

RecordResult DeleteCard(CompanyFile& file, int64_t card_seq) {
    // Rights are checked before the card is loaded or the person is asked.
    if (!file.State().Rights.CanDelete) return Refusal(file, kNoDeleteRight);
    TCard card;
    if (card_seq == 0 || !card.LoadFromFile(file, card_seq)) {
        return Refusal(file, "There is no card with the key " + std::to_string(card_seq) + ".");
    }
    if (!file.prompter().Confirm("Do you want to delete Card " + card.GetName() + "?")) {
        // Answering No returns not-ok with the key and no message.
        return {false, {}, card_seq};
    }
    return WriteInTransaction(file, [&]() -> RecordResult {
        // Counted inside the transaction, so assets added since the prompt still block the delete.
        if (CardAssetCount(file, card_seq, card.fCard_Type) > 0) {
            return Refusal(file, "This Card has Assets and cannot be deleted.");
        }
        // No asset stands under it, so the tree has no row of it.
        AssetListUpkeep upkeep(file.Db());
        file.Db().Execute("DELETE FROM tblCard WHERE Card_Seq = ?", card_seq);
        upkeep.Done();
        return {true, {}, card_seq};
    });
}

std::vector<CardListRow> ReadCardList(CompanyFile& file, int card_type) {
    std::vector<CardListRow> rows;
    // Type 0 lists cards of every type.
    auto st = card_type == 0 ? file.Db().Prepare(kQryCardList)
                             : file.Db().Prepare(kQryCardListOfType, card_type);
    // One reader is built before stepping and reused for each row.
    const RowReader row(st);
    while (st.Step()) {
        CardListRow out;
        ReadCard(row, out.card);
        out.name = row.Text("Name");
        out.type_description = CardTypeText(out.card.fCard_Type);
        // Only locations get a barcode; other types leave it empty.
        if (out.card.fCard_Type == kCardLocation)
            out.bar_code = LocationBarCode(out.card.fCard_Seq);
        out.identifiers = row.Text("Card_Identifiers");
        rows.push_back(std::move(out));
    }
    return rows;
}

}  // namespace quillfen

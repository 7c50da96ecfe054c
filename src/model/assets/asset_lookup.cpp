/*
 * Turns text typed into an asset-screen lookup into the first matching record, and a stored key
 * back into its text. Headers are matched on the numeric form of the ID, or else on the exact ID
 * regardless of case. Groups and cards go through FindLookupEntry. Custom lists, tax codes and
 * policies are matched by a leading LIKE pattern, ordered by text and then key, so the
 * alphabetically first match wins. AssetLookupText runs one keyed query per kind. An SQL error
 * inside FirstRow gives the same result as no match.
 */
#include "model/assets/asset_lookup.h"

#include <string>

#include "data/asset_id.h"
#include "data/company_file.h"
#include "model/assets/asset_kind.h"
#include "model/records/card.h"
#include "model/views/asset_list_view.h"

namespace quillfen {
namespace {

// A LIKE pattern for text at the start, with the pattern's own characters escaped.
std::string LeadingPattern(std::string_view text) {
    // For example, "50%_a" becomes "50\%\_a%". The queries give ESCAPE '\', so those characters
    // match literally and only the final % is a wildcard.
    std::string out;
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') out += '\\';
        out += c;
    }
    out += '%';
    return out;
}

// Column 0 of the first row becomes the key and column 1 the text. A thrown SqlError is swallowed
// and gives nullopt, the same as an empty result.
template <typename... Args>
std::optional<AssetLookupEntry> FirstRow(CompanyFile& file, std::string_view sql,
                                         const Args&... args) {
    try {
        auto st = file.Db().Prepare(sql, args...);
        if (st.Step()) return AssetLookupEntry{st.Int(0), st.Text(1)};
    } catch (const sql::SqlError&) {
    }
    return std::nullopt;
}

std::optional<AssetLookupEntry> FindHeader(CompanyFile& file, std::string_view text) {
    // A positive numeric form searches Asset_ID_Numeric; otherwise the ID is compared exactly
    // after upper() on both sides. When IDs repeat, the lowest Asset_Seq wins, and the ID found is
    // shown through FormatAssetID.
    const int64_t number = AssetIDNumeric(text);
    std::optional<AssetLookupEntry> found =
        number > 0
            ? FirstRow(file,
                       "SELECT Asset_Seq, Asset_ID FROM tblAsset WHERE Asset_ID_Numeric = ?1 "
                       "AND Asset_Asset_Type = ?2 ORDER BY Asset_Seq LIMIT 1",
                       number, int64_t{kAssetHeader})
            : FirstRow(file,
                       "SELECT Asset_Seq, Asset_ID FROM tblAsset WHERE upper(Asset_ID) = "
                       "upper(?1) AND Asset_Asset_Type = ?2 ORDER BY Asset_Seq LIMIT 1",
                       std::string(text), int64_t{kAssetHeader});
    if (found) found->text = FormatAssetID(found->text);
    return found;
}

}  // namespace

std::optional<AssetLookupEntry> FindAssetLookup(CompanyFile& file, const AssetLookup& lookup,
                                                std::string_view text) {
    // Empty text matches nothing, and no query is run.
    if (text.empty()) return std::nullopt;
    const std::string pattern = LeadingPattern(text);
    switch (lookup.kind) {
        case AssetLookupKind::Header:
            return FindHeader(file, text);
        case AssetLookupKind::Group:
        case AssetLookupKind::Card: {
            // Groups are searched as card type 0. A card lookup whose subtype is 0 would therefore
            // search groups, so it returns nothing instead.
            const int card_type = lookup.kind == AssetLookupKind::Group ? 0 : lookup.subtype;
            if (lookup.kind == AssetLookupKind::Card && card_type == 0) return std::nullopt;
            const std::optional<AssetListLookupEntry> found =
                FindLookupEntry(file, card_type, text);
            if (!found) return std::nullopt;
            return AssetLookupEntry{found->key, found->name};
        }
        case AssetLookupKind::CustomList:
            return FirstRow(file,
                            "SELECT CustomList_Seq, CustomList_Description FROM tblCustomList "
                            "WHERE CustomList_Number = ?1 AND CustomList_Description LIKE ?2 "
                            "ESCAPE '\\' ORDER BY CustomList_Description, CustomList_Seq LIMIT 1",
                            int64_t{lookup.subtype}, pattern);
        case AssetLookupKind::TaxCode:
            return FirstRow(file,
                            "SELECT Tax_Seq, Tax_Code FROM tblTax WHERE Tax_Code LIKE ? "
                            "ESCAPE '\\' ORDER BY Tax_Code, Tax_Seq LIMIT 1",
                            pattern);
        case AssetLookupKind::Policy:
            return FirstRow(file,
                            "SELECT Policy_Seq, Policy_Number FROM tblPolicy WHERE Policy_Number "
                            "LIKE ? ESCAPE '\\' ORDER BY Policy_Number, Policy_Seq LIMIT 1",
                            pattern);
    }
    // Reached only for a kind value outside the cases above.
    return std::nullopt;
}

std::string AssetLookupText(CompanyFile& file, const AssetLookup& lookup, int64_t key) {
    // A key of 0 means nothing is chosen, so empty text is returned without a query.
    if (key == 0) return {};
    switch (lookup.kind) {
        case AssetLookupKind::Header: {
            const std::string id = file.LookupString(
                "SELECT Asset_ID FROM tblAsset WHERE Asset_Seq = ? AND Asset_Asset_Type = ?", key,
                int64_t{kAssetHeader});
            // An empty result, from no such row or a row that is not a header, is returned
            // unformatted.
            return id.empty() ? id : FormatAssetID(id);
        }
        case AssetLookupKind::Group:
            return file.LookupString("SELECT Group_Name FROM tblGroup WHERE Group_Seq = ?", key);
        case AssetLookupKind::Card:
            return CardName(file, key, lookup.subtype);
        case AssetLookupKind::CustomList:
            return file.LookupString(
                "SELECT CustomList_Description FROM tblCustomList WHERE CustomList_Seq = ? AND "
                "CustomList_Number = ?",
                key, int64_t{lookup.subtype});
        case AssetLookupKind::TaxCode:
            return file.LookupString("SELECT Tax_Code FROM tblTax WHERE Tax_Seq = ?", key);
        case AssetLookupKind::Policy:
            return file.LookupString("SELECT Policy_Number FROM tblPolicy WHERE Policy_Seq = ?",
                                     key);
    }
    return {};
}

}  // namespace quillfen

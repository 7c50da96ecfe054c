/*
 * Converts asset IDs between three forms: the text the user types, the zero-padded form shown, and
 * the integer kept in Asset_ID_Numeric. It also uses those forms to look assets up in the company
 * file's tblAsset. Lookup by ID and the next-number rule both depend on Asset_ID_Numeric holding
 * AssetIDNumeric of the ID.
 */
#include "data/asset_id.h"

#include "data/company_file.h"

namespace quillfen {

bool IsNumericAssetID(std::string_view id) {
    if (id.empty()) return false;
    for (char c : id) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

int64_t AssetIDNumeric(std::string_view id) {
    if (!IsNumericAssetID(id)) return 0;
    int64_t value = 0;
    for (char c : id) {
        // Stops before value * 10 + 9 could pass INT64_MAX; an ID too long to fit gives 0, the
        // same as a non-numeric one.
        if (value > (INT64_MAX - 9) / 10) return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string FormatAssetID(std::string_view id) {
    if (!IsNumericAssetID(id)) return std::string(id);
    const auto first = id.find_first_not_of('0');
    // An all-zero ID keeps one zero, so it pads to "0000000000"; an ID of 10 or more digits gets
    // no padding.
    const std::string_view digits = first == std::string_view::npos ? "0" : id.substr(first);
    std::string out(digits.size() < 10 ? 10 - digits.size() : 0, '0');
    out.append(digits);
    return out;
}

std::string UnformatAssetID(std::string_view id) {
    const auto first = id.find_first_not_of('0');
    const std::string_view stripped =
        first == std::string_view::npos ? std::string_view() : id.substr(first);
    // "000" strips to empty and "00A1" strips to "A1"; neither is numeric, so both come back
    // unchanged.
    return IsNumericAssetID(stripped) ? std::string(stripped) : std::string(id);
}

std::string AssetIDFromSeq(CompanyFile& file, int64_t asset_seq) {
    return FormatAssetID(
        file.LookupString("SELECT Asset_ID FROM tblAsset WHERE Asset_Seq = ?", asset_seq));
}

int64_t AssetSeqFromID(CompanyFile& file, std::string_view id) {
    if (IsNumericAssetID(id)) {
        // Non-numeric IDs keep 0 in Asset_ID_Numeric, so the ID itself must be
        // digits for a match by value.
        return file.LookupInteger(
            "SELECT Asset_Seq FROM tblAsset WHERE Asset_ID_Numeric = ? "
            "AND Asset_ID <> '' AND Asset_ID NOT GLOB '*[^0-9]*' ORDER BY Asset_Seq LIMIT 1",
            AssetIDNumeric(id));
    }
    // Any other ID must match the stored text exactly. ORDER BY Asset_Seq LIMIT 1 returns the
    // earliest asset when IDs repeat.
    return file.LookupInteger(
        "SELECT Asset_Seq FROM tblAsset WHERE Asset_ID = ? ORDER BY Asset_Seq LIMIT 1",
        std::string(id));
}

int64_t NextAssetNumber(CompanyFile& file) {
    // The count comes first because MAX over an empty table is NULL. A register whose IDs are all
    // non-numeric gives 0 + 1 = 1.
    if (file.LookupInteger("SELECT COUNT(*) FROM tblAsset") == 0) return 1;
    return file.LookupInteger("SELECT MAX(Asset_ID_Numeric) FROM tblAsset") + 1;
}

bool TaxCodeInUse(CompanyFile& file, int64_t tax_seq) {
    return file.LookupInteger("SELECT COUNT(*) FROM tblAsset WHERE Asset_Tax_Seq = ?", tax_seq) > 0 ||
           file.LookupInteger("SELECT COUNT(*) FROM tblTax WHERE Tax_Linked_LCT = ?", tax_seq) > 0 ||
           file.LookupInteger("SELECT COUNT(*) FROM tblTax WHERE Tax_Linked_GST = ?", tax_seq) > 0;
}

}  // namespace quillfen

#pragma once
// Asset numbers: the user's asset ID is text of up to 10 characters; an ID made of
// digits only is a number and is shown zero-padded to 10 digits.

#include <cstdint>
#include <string>
#include <string_view>

namespace quillfen {

class CompanyFile;

// True for a non-empty ID made of the digits 0-9 only.
bool IsNumericAssetID(std::string_view id);
// The numeric value of a numeric ID, else 0 (the value kept in Asset_ID_Numeric).
int64_t AssetIDNumeric(std::string_view id);
// A numeric ID written with at least 10 digits ("7" -> "0000000007"); any other
// ID unchanged.
std::string FormatAssetID(std::string_view id);
// Leading zeros removed when what remains is a number ("0000000007" -> "7"); any
// other ID unchanged.
std::string UnformatAssetID(std::string_view id);

// The key of the asset with this ID, 0 when there is none. A numeric ID matches
// by value ("007" finds "7"); "0" finds only an asset whose ID is zeros, never the
// assets whose IDs are not numbers.
int64_t AssetSeqFromID(CompanyFile& file, std::string_view id);
// The stored ID of an asset, formatted; empty when there is no such asset.
std::string AssetIDFromSeq(CompanyFile& file, int64_t asset_seq);
// 1 for an empty register, else one more than the largest numeric ID.
int64_t NextAssetNumber(CompanyFile& file);
// Whether an asset or another tax code refers to the tax code.
bool TaxCodeInUse(CompanyFile& file, int64_t tax_seq);

}  // namespace quillfen

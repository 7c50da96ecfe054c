#pragma once
// The columns of tblAsset and the TAsset fields that hold them. Loading, saving,
// the change test of a save and the command line's --set all go through this one
// list, so a column is tied to its field in one place.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/date.h"
#include "common/money.h"
#include "data/database.h"

namespace quillfen {

class TAsset;

using AssetFieldRef =
    std::variant<int64_t TAsset::*, int TAsset::*, double TAsset::*, Money TAsset::*,
                 Date TAsset::*, bool TAsset::*, std::string TAsset::*>;

struct AssetColumn {
    std::string_view name;
    AssetFieldRef field;
};

// Every column of tblAsset in the table's order, except Asset_ID_Numeric, which is
// worked out from the ID when the row is written.
const std::vector<AssetColumn>& AssetColumns();
// Case-insensitive; nullptr for a name that is not a column held by the record.
const AssetColumn* FindAssetColumn(std::string_view name);

// The field's value as written: integers as int64_t, rates, lives and percentages
// at 4 decimals, and the column's own types otherwise.
sql::Value GetAssetField(const TAsset& asset, const AssetColumn& column);
// Sets the field from a value of the column's kind (an int64_t for integer fields).
void SetAssetField(TAsset& asset, const AssetColumn& column, const sql::Value& value);

// "SELECT <every column> FROM tblAsset WHERE Asset_Seq = ?", columns in AssetColumns()
// order.
const std::string& SelectAssetRowSql();
// Reads column `index` of such a row as the field's value.
sql::Value ReadAssetField(const sql::Statement& row, int index, const AssetColumn& column);

}  // namespace quillfen

#pragma once
// The named statements that rebuild the asset list tree (tblAssetList) when a company file
// is linked and its stored tree is missing or out of date (see asset_list_state.h): one row per detail asset, one per header asset, and the
// rows of the five classification views (by group, location, cost centre, vendor
// and custodian), each counting the detail assets under it.

#include <string>
#include <string_view>
#include <vector>

namespace quillfen {

struct NamedStatement {
    std::string_view name;
    std::string_view sql;
};

// Each statement on its own, over the register; in the order they append their rows.
const std::vector<NamedStatement>& AssetListAppendStatements();

// The link's rebuild of the tree, run in order in one transaction. It leaves the same rows, in
// the same order, as clearing the tree, running AssetListAppendStatements() and then blanking
// the missing header IDs of the detail rows, at a fraction of the cost on a large register:
// - the tree's indexes are dropped first and built again at the end, one sorted pass each
//   instead of an index update per row;
// - the register is read once into scratch tables of the connection's temp database (the
//   header assets, the classification of each detail asset, and per view the number of assets
//   for each card, group and header); each view's rows are summed from its counts instead of
//   scanning and grouping the whole register again. The scratch tables are dropped at the end.
const std::vector<NamedStatement>& AssetListRebuildStatements();

// The same rows without touching the tree's indexes: for a tree of the connection's own temp
// database (a file opened read-only whose stored tree is out of date), which stands in for the
// stored one.
const std::vector<NamedStatement>& AssetListFillStatements();

// The statement of a named query, or empty when there is none by that name.
std::string_view AssetListStatement(std::string_view name);

// The detail rows of every asset as the link writes them (ending in its WHERE clause),
// for saving one asset's row: the caller appends " AND " and a condition on `a.`.
const std::string& AssetListDetailRowsStatement();

// Every card's key with its full name (name, a blank and first name, trimmed).
inline constexpr std::string_view kQryAssetCardRecord =
    "SELECT Card_Seq, TRIM(COALESCE(Card_Name, '') || ' ' || COALESCE(Card_First_Name, '')) AS Name "
    "FROM tblCard ORDER BY Card_Seq";

// The main asset list: detail rows and group rows that count assets.
inline constexpr std::string_view kQryAssetListDefault =
    "SELECT * FROM tblAssetList WHERE (AssetList_ListType = 128 OR AssetList_ListType = 10) "
    "AND AssetList_Asset_Count > 0 ORDER BY AssetList_ID";

}  // namespace quillfen

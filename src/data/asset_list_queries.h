#pragma once
// The named statements that rebuild the asset list tree (tblAssetList) each time a
// company file is linked: one row per detail asset, one per header asset, and the
// rows of the five classification views (by group, location, cost centre, vendor
// and custodian), each counting the detail assets under it.

#include <string_view>
#include <vector>

namespace quillfen {

struct NamedStatement {
    std::string_view name;
    std::string_view sql;
};

// In the order the link runs them.
const std::vector<NamedStatement>& AssetListAppendStatements();

// The statement of a named query, or empty when there is none by that name.
std::string_view AssetListStatement(std::string_view name);

// Every card's key with its full name (name, a blank and first name, trimmed).
inline constexpr std::string_view kQryAssetCardRecord =
    "SELECT Card_Seq, TRIM(COALESCE(Card_Name, '') || ' ' || COALESCE(Card_First_Name, '')) AS Name "
    "FROM tblCard ORDER BY Card_Seq";

// The main asset list: detail rows and group rows that count assets.
inline constexpr std::string_view kQryAssetListDefault =
    "SELECT * FROM tblAssetList WHERE (AssetList_ListType = 128 OR AssetList_ListType = 10) "
    "AND AssetList_Asset_Count > 0 ORDER BY AssetList_ID";

}  // namespace quillfen

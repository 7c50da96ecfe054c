#include "data/asset_list_queries.h"

#include <fmt/format.h>

#include <string>

namespace quillfen {
namespace {

// The sort key of an ID: ten zeros in front so numeric IDs of any length sort in
// numeric order within a fixed width.
constexpr std::string_view kPad = "'0000000000'";

const std::string kAppendAsset = fmt::format(
    "INSERT INTO tblAssetList (AssetList_ListType, AssetList_Type, AssetList_Asset_Seq, "
    "AssetList_Asset_ID, AssetList_Parent_Seq, AssetList_Parent_ID, AssetList_Description, "
    "AssetList_Asset_Description, AssetList_Group_Seq, AssetList_CostCentre_Seq, "
    "AssetList_Location_Seq, AssetList_Custodian_Seq, AssetList_Vendor_Seq, AssetList_Cost, "
    "AssetList_Book_OWDV, AssetList_Tax_OWDV, AssetList_Sale_Amount, AssetList_Date_Purchased, "
    "AssetList_In_Service, AssetList_Date_Acquired, AssetList_Date_Sold, AssetList_Asset_Count, "
    "AssetList_ID, AssetList_Pooled, AssetList_Sold, AssetList_Written_Off, "
    "AssetList_Parent_Asset_Name) "
    "SELECT a.Asset_Asset_Type, 'Detail', a.Asset_Seq, a.Asset_ID, a.Asset_Parent_Seq, p.Asset_ID, "
    "a.Asset_Description, a.Asset_Description, a.Asset_Group_Seq, a.Asset_CostCentre_Seq, "
    "a.Asset_Location_Seq, a.Asset_Custodian_Seq, a.Asset_Vendor_Seq, a.Asset_Cost, "
    "a.Asset_Book_OWDV, a.Asset_Tax_OWDV, a.Asset_Sale_Amount, a.Asset_Date_Purchased, "
    "a.Asset_In_Service, a.Asset_Date_Acquired, a.Asset_Date_Sold, 1, "
    "CASE WHEN p.Asset_Seq IS NULL "
    "THEN substr({0} || COALESCE(a.Asset_ID, '') || {0}, -20) "
    "ELSE substr({0} || COALESCE(p.Asset_ID, ''), -10) || substr({0} || COALESCE(a.Asset_ID, ''), -10) "
    "END, "
    "a.Asset_Pooled, a.Asset_Sold, a.Asset_Written_Off, "
    "CASE WHEN p.Asset_Seq IS NULL THEN a.Asset_Description "
    "ELSE COALESCE(p.Asset_Description, '') || '@@@@@@@@@@' || COALESCE(a.Asset_Description, '') "
    "END "
    "FROM tblAsset AS a LEFT JOIN tblAsset AS p ON a.Asset_Parent_Seq = p.Asset_Seq "
    "WHERE a.Asset_Asset_Type = 128",
    kPad);

const std::string kAppendParent = fmt::format(
    "INSERT INTO tblAssetList (AssetList_ListType, AssetList_Type, AssetList_Asset_Seq, "
    "AssetList_Parent_Seq, AssetList_Asset_ID, AssetList_Parent_ID, AssetList_Description, "
    "AssetList_Asset_Description, AssetList_Parent_Asset_Name, AssetList_Asset_Count, AssetList_ID) "
    "SELECT Asset_Asset_Type, 'Header', Asset_Seq, Asset_Seq, Asset_ID, Asset_ID, Asset_Description, "
    "Asset_Description, Asset_Description, 1, substr({0} || COALESCE(Asset_ID, '') || {0}, -20) "
    "FROM tblAsset WHERE Asset_Asset_Type = 0",
    kPad);

// A header row of a view: one per header asset within the view's grouping, counting
// the detail assets under it. `card_column` is empty for the group view.
std::string HeaderRows(int list_type, std::string_view card_column, std::string_view list_column) {
    const bool by_card = !card_column.empty();
    return fmt::format(
        "INSERT INTO tblAssetList (AssetList_ListType, AssetList_Type, {3}AssetList_Group_Seq, "
        "AssetList_Asset_Seq, AssetList_Parent_Seq, AssetList_Asset_ID, AssetList_Parent_ID, "
        "AssetList_Description, AssetList_Asset_Description, AssetList_Parent_Asset_Name, "
        "AssetList_Asset_Count, AssetList_ID) "
        "SELECT {0}, 'Header', {4}a.Asset_Group_Seq, p.Asset_Seq, p.Asset_Seq, p.Asset_ID, p.Asset_ID, "
        "p.Asset_Description, p.Asset_Description, p.Asset_Description, COUNT(*), "
        "substr({1} || COALESCE(p.Asset_ID, '') || {1}, -20) "
        "FROM (tblAsset AS a INNER JOIN tblAsset AS p ON a.Asset_Parent_Seq = p.Asset_Seq) "
        "INNER JOIN tblGroup AS g ON a.Asset_Group_Seq = g.Group_Seq{5} "
        "WHERE a.Asset_Asset_Type = 128 AND p.Asset_Asset_Type = 0 "
        "GROUP BY {4}a.Asset_Group_Seq, p.Asset_Seq",
        list_type, kPad, card_column, by_card ? fmt::format("{}, ", list_column) : "",
        by_card ? fmt::format("a.{}, ", card_column) : "",
        by_card ? fmt::format(" INNER JOIN tblCard AS c ON a.{} = c.Card_Seq", card_column) : "");
}

// A group row of a view: one per group (within the card for the card views).
std::string GroupRows(int list_type, std::string_view card_column, std::string_view list_column) {
    const bool by_card = !card_column.empty();
    return fmt::format(
        "INSERT INTO tblAssetList (AssetList_ListType, AssetList_Type, {1}AssetList_Group_Seq, "
        "AssetList_Asset_Seq, AssetList_Parent_Seq, AssetList_Description, "
        "AssetList_Asset_Description, AssetList_Parent_Asset_Name, AssetList_Asset_Count, "
        "AssetList_ID) "
        "SELECT {0}, 'Group', {2}g.Group_Seq, 0, 0, g.Group_Name, g.Group_Name, g.Group_Name, "
        "COUNT(*), '' "
        "FROM tblAsset AS a INNER JOIN tblGroup AS g ON a.Asset_Group_Seq = g.Group_Seq{3} "
        "WHERE a.Asset_Asset_Type = 128 "
        "GROUP BY {2}g.Group_Seq",
        list_type, by_card ? fmt::format("{}, ", list_column) : "",
        by_card ? fmt::format("a.{}, ", card_column) : "",
        by_card ? fmt::format(" INNER JOIN tblCard AS c ON a.{} = c.Card_Seq", card_column) : "");
}

// The top row of a card view: one per card that has assets.
std::string CardRows(int list_type, std::string_view type_text, std::string_view card_column,
                     std::string_view list_column) {
    return fmt::format(
        "INSERT INTO tblAssetList (AssetList_ListType, AssetList_Type, {2}, AssetList_Group_Seq, "
        "AssetList_Asset_Seq, AssetList_Parent_Seq, AssetList_Description, "
        "AssetList_Asset_Description, AssetList_Parent_Asset_Name, AssetList_Asset_Count, "
        "AssetList_ID) "
        "SELECT {0}, '{1}', c.Card_Seq, 0, 0, 0, "
        "TRIM(COALESCE(c.Card_Name, '') || ' ' || COALESCE(c.Card_First_Name, '')), "
        "TRIM(COALESCE(c.Card_Name, '') || ' ' || COALESCE(c.Card_First_Name, '')), "
        "TRIM(COALESCE(c.Card_Name, '') || ' ' || COALESCE(c.Card_First_Name, '')), "
        "COUNT(*), '' "
        "FROM tblAsset AS a INNER JOIN tblCard AS c ON a.{3} = c.Card_Seq "
        "WHERE a.Asset_Asset_Type = 128 "
        "GROUP BY c.Card_Seq",
        list_type, type_text, list_column, card_column);
}

struct CardView {
    int list_type;
    std::string_view type_text;
    std::string_view asset_column;
    std::string_view list_column;
};
constexpr CardView kLocation{1, "Location", "Asset_Location_Seq", "AssetList_Location_Seq"};
constexpr CardView kCostCentre{2, "Cost Centre", "Asset_CostCentre_Seq", "AssetList_CostCentre_Seq"};
constexpr CardView kVendor{3, "Vendor", "Asset_Vendor_Seq", "AssetList_Vendor_Seq"};
constexpr CardView kCustodian{4, "Custodian", "Asset_Custodian_Seq", "AssetList_Custodian_Seq"};

std::string Cards(const CardView& v) {
    return CardRows(v.list_type, v.type_text, v.asset_column, v.list_column);
}
std::string Groups(const CardView& v) { return GroupRows(v.list_type, v.asset_column, v.list_column); }
std::string Headers(const CardView& v) {
    return HeaderRows(v.list_type, v.asset_column, v.list_column);
}

struct OwnedStatement {
    std::string name;
    std::string sql;
};

const std::vector<OwnedStatement>& Owned() {
    static const std::vector<OwnedStatement> statements = {
        {"qryAppendAsset", kAppendAsset},
        {"qryAppendAssetGroupParent", HeaderRows(10, "", "")},
        {"qryAppendAssetGroup", GroupRows(10, "", "")},
        {"qryAppendAssetLocationGroupParent", Headers(kLocation)},
        {"qryAppendAssetLocation", Cards(kLocation)},
        {"qryAppendAssetLocationGroup", Groups(kLocation)},
        {"qryAppendAssetCustodian", Cards(kCustodian)},
        {"qryAppendAssetCustodianGroup", Groups(kCustodian)},
        {"qryAppendAssetCustodianGroupParent", Headers(kCustodian)},
        {"qryAppendAssetVendor", Cards(kVendor)},
        {"qryAppendAssetVendorGroup", Groups(kVendor)},
        {"qryAppendAssetVendorGroupParent", Headers(kVendor)},
        {"qryAppendAssetCostCentre", Cards(kCostCentre)},
        {"qryAppendAssetCostCentreGroup", Groups(kCostCentre)},
        {"qryAppendAssetCostCentreGroupParent", Headers(kCostCentre)},
        {"qryAppendParent", kAppendParent},
    };
    return statements;
}

}  // namespace

const std::vector<NamedStatement>& AssetListAppendStatements() {
    static const std::vector<NamedStatement> views = [] {
        std::vector<NamedStatement> out;
        for (const auto& s : Owned()) out.push_back({s.name, s.sql});
        return out;
    }();
    return views;
}

std::string_view AssetListStatement(std::string_view name) {
    for (const auto& s : AssetListAppendStatements()) {
        if (s.name == name) return s.sql;
    }
    return {};
}

}  // namespace quillfen

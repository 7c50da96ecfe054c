/*
 * Builds, as SQL text, the statements that fill tblAssetList, the flat table behind the asset tree
 * views. It writes detail rows for assets of type 128, header rows for assets of type 0, group
 * rows, and card rows for the four card views and the group view. There are two sets. The named
 * statements from Owned each group tblAsset directly. The rebuild from Fill copies headers and
 * details into temp tables, counts each view once and reads its header, group and card rows off
 * those counts; Rebuild wraps Fill in dropping and rebuilding the table's indexes. Each list is
 * built once into a function-local static, and its steps must run in the order given.
 */
#include "data/asset_list_queries.h"

#include <fmt/format.h>

#include <string>

#include "data/schema.h"

namespace quillfen {
namespace {

// The sort key of an ID: ten zeros in front so numeric IDs of any length sort in
// numeric order within a fixed width.
constexpr std::string_view kPad = "'0000000000'";

// Detail rows: one per asset of type 128, with the LEFT JOIN keeping assets that have no header.
// AssetList_ID is a 20-character sort key. A header-less "7" gives "0000000007" followed by ten
// zeros. An asset "12" under header "3" gives "0000000003" then "0000000012", which sorts after
// that header's key. With a header, the parent name is the header's description and the asset's
// own, joined by the run of '@'.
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

// One header row per asset of type 0, with list type 0, the asset as its own parent and a count of
// 1. Its key is its padded ID followed by ten zeros, so no detail row under it sorts before it.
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
    // Format slots: {0} is the list type, {1} the pad, {3} and {4} the card columns written and
    // read in a by-card view, and {5} the join to tblCard. The inner joins leave out details that
    // have no header, or whose group or card is missing from tblGroup or tblCard. For the location
    // view, grouping by a.Asset_Location_Seq, a.Asset_Group_Seq and p.Asset_Seq gives one row per
    // location, group and header.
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
    // Unlike HeaderRows, no header is required, so a group row also counts header-less details;
    // Asset_Seq and Parent_Seq are 0 and the sort key is empty.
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
    // The card name is Card_Name and Card_First_Name joined by a space and trimmed, so a card with
    // no first name shows just its name. The count covers every detail asset on the card, whatever
    // its group.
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

// One card view: its AssetList_ListType, the AssetList_Type text written on its card rows, the
// tblAsset column holding the card, and the tblAssetList column the card is copied to. type_text
// is placed in the SQL between quotes.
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
    // Built on the first call. The names are what AssetListStatement looks up, and Fill follows
    // the order of this list.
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

// ---------------------------------------------------------------- the rebuild

// Scratch tables of the rebuild, in the connection's temp database: never written to the
// company file and gone when the link ends.
constexpr std::string_view kHeaders = "temp.tmpAssetListHeader";
// Holds each type-128 asset's group, four card columns and header key, with the key NULL when the
// asset has no type-0 parent. Each view's counts are grouped from this narrow table instead of
// from a join of tblAsset to itself.
constexpr std::string_view kDetails = "temp.tmpAssetListDetail";

// qryAppendAsset with the blank header ID of an asset without a header written at once,
// rather than by a second pass over the whole tree.
std::string AppendAssetBlankParentID() {
    std::string sql = kAppendAsset;
    const std::string_view from = "a.Asset_Parent_Seq, p.Asset_ID, ";
    // Needs kAppendAsset to contain this text, and only its first occurrence is replaced. If the
    // text were absent, find would give npos and replace would throw std::out_of_range.
    sql.replace(sql.find(from), from.size(), "a.Asset_Parent_Seq, COALESCE(p.Asset_ID, ''), ");
    return sql;
}

// Per view, the number of detail assets for each card (by-card views), group and header
// (NULL for assets without a header), stored in key order: a view's header rows are then
// read off in the order their own grouping would give, without sorting again.
// `card_column` is empty for the group view.
std::string CountsTable(std::string_view counts, std::string_view card_column) {
    const std::string card =
        card_column.empty() ? std::string() : fmt::format("{} AS Card_Seq, ", card_column);
    const std::string key = card_column.empty() ? std::string() : fmt::format("{}, ", card_column);
    // For "temp.tmpAssetListByLocation" and Asset_Location_Seq, this creates
    // tmpAssetListByLocation with Card_Seq, Group_Seq, Header_Seq and Assets. CREATE TEMP TABLE
    // takes the bare name, so the prefix is cut here, while the readers use the qualified name.
    return fmt::format(
        "CREATE TEMP TABLE {0} AS SELECT {1}Group_Seq, Header_Seq, COUNT(*) AS Assets FROM {2} "
        "GROUP BY {3}Group_Seq, Header_Seq ORDER BY {3}Group_Seq, Header_Seq",
        counts.substr(counts.find('.') + 1), card, kDetails, key);
}

// HeaderRows, GroupRows and CardRows from a view's counts. A header row is one row of the
// counts, which are already one per card, group and header.
std::string HeaderRowsFromCounts(int list_type, std::string_view counts,
                                 std::string_view list_column) {
    // Here list_column decides whether the view is by card, since the counts already carry
    // Card_Seq. The inner join to the header copy drops counts rows whose Header_Seq is NULL, and
    // the joins to tblGroup and tblCard filter as HeaderRows does.
    const bool by_card = !list_column.empty();
    return fmt::format(
        "INSERT INTO tblAssetList (AssetList_ListType, AssetList_Type, {2}AssetList_Group_Seq, "
        "AssetList_Asset_Seq, AssetList_Parent_Seq, AssetList_Asset_ID, AssetList_Parent_ID, "
        "AssetList_Description, AssetList_Asset_Description, AssetList_Parent_Asset_Name, "
        "AssetList_Asset_Count, AssetList_ID) "
        "SELECT {0}, 'Header', {3}x.Group_Seq, h.Header_Seq, h.Header_Seq, "
        "h.Header_ID, h.Header_ID, h.Header_Description, h.Header_Description, "
        "h.Header_Description, x.Assets, "
        "substr({1} || COALESCE(h.Header_ID, '') || {1}, -20) "
        "FROM {4} AS x INNER JOIN {5} AS h ON x.Header_Seq = h.Header_Seq "
        "INNER JOIN tblGroup AS g ON x.Group_Seq = g.Group_Seq{6} "
        "ORDER BY x.rowid",
        list_type, kPad, by_card ? fmt::format("{}, ", list_column) : "",
        by_card ? "x.Card_Seq, " : "", counts, kHeaders,
        by_card ? " INNER JOIN tblCard AS c ON x.Card_Seq = c.Card_Seq" : "");
}

std::string GroupRowsFromCounts(int list_type, std::string_view counts,
                                std::string_view list_column) {
    const bool by_card = !list_column.empty();
    // Sums over every header of a group, including the NULL one. Counts rows (group 5, header 9,
    // 3) and (group 5, NULL, 2) give a header row of 3 and a group row of 5, as GroupRows would.
    return fmt::format(
        "INSERT INTO tblAssetList (AssetList_ListType, AssetList_Type, {1}AssetList_Group_Seq, "
        "AssetList_Asset_Seq, AssetList_Parent_Seq, AssetList_Description, "
        "AssetList_Asset_Description, AssetList_Parent_Asset_Name, AssetList_Asset_Count, "
        "AssetList_ID) "
        "SELECT {0}, 'Group', {2}g.Group_Seq, 0, 0, g.Group_Name, g.Group_Name, g.Group_Name, "
        "SUM(x.Assets), '' "
        "FROM {3} AS x INNER JOIN tblGroup AS g ON x.Group_Seq = g.Group_Seq{4} "
        "GROUP BY {2}g.Group_Seq",
        list_type, by_card ? fmt::format("{}, ", list_column) : "", by_card ? "x.Card_Seq, " : "",
        counts, by_card ? " INNER JOIN tblCard AS c ON x.Card_Seq = c.Card_Seq" : "");
}

std::string CardRowsFromCounts(int list_type, std::string_view type_text, std::string_view counts,
                               std::string_view list_column) {
    // Sums over all groups and headers of the card. The counts are not joined to tblGroup, so the
    // total matches CardRows, which counts details whatever their group.
    return fmt::format(
        "INSERT INTO tblAssetList (AssetList_ListType, AssetList_Type, {2}, AssetList_Group_Seq, "
        "AssetList_Asset_Seq, AssetList_Parent_Seq, AssetList_Description, "
        "AssetList_Asset_Description, AssetList_Parent_Asset_Name, AssetList_Asset_Count, "
        "AssetList_ID) "
        "SELECT {0}, '{1}', c.Card_Seq, 0, 0, 0, "
        "TRIM(COALESCE(c.Card_Name, '') || ' ' || COALESCE(c.Card_First_Name, '')), "
        "TRIM(COALESCE(c.Card_Name, '') || ' ' || COALESCE(c.Card_First_Name, '')), "
        "TRIM(COALESCE(c.Card_Name, '') || ' ' || COALESCE(c.Card_First_Name, '')), "
        "SUM(x.Assets), '' "
        "FROM {3} AS x INNER JOIN tblCard AS c ON x.Card_Seq = c.Card_Seq "
        "GROUP BY c.Card_Seq",
        list_type, type_text, list_column, counts);
}

// The counts of a card view, named after it: temp.tmpAssetListByLocation ...
std::string CountsOf(const CardView& v) {
    // asset_column must begin with "Asset_" and end with "_Seq": Asset_CostCentre_Seq gives
    // temp.tmpAssetListByCostCentre.
    std::string_view what = v.asset_column;  // Asset_Location_Seq -> Location
    what.remove_prefix(std::string_view("Asset_").size());
    what.remove_suffix(std::string_view("_Seq").size());
    return fmt::format("temp.tmpAssetListBy{}", what);
}

// Clearing and filling the tree, leaving its indexes alone.
const std::vector<OwnedStatement>& Fill() {
    static const std::vector<OwnedStatement> statements = [] {
        std::vector<OwnedStatement> out;
        out.push_back({"clear tblAssetList", "DELETE FROM tblAssetList"});
        // The blank-parent form, so a header-less detail gets '' as AssetList_Parent_ID rather
        // than NULL.
        out.push_back({"qryAppendAsset", AppendAssetBlankParentID()});

        out.push_back({std::string(kHeaders),
                       fmt::format("CREATE TEMP TABLE {} (Header_Seq INTEGER PRIMARY KEY, "
                                   "Header_ID TEXT, Header_Description TEXT)",
                                   kHeaders.substr(kHeaders.find('.') + 1))});
        out.push_back({fmt::format("fill {}", kHeaders),
                       fmt::format("INSERT INTO {} (Header_Seq, Header_ID, Header_Description) "
                                   "SELECT Asset_Seq, Asset_ID, Asset_Description FROM tblAsset "
                                   "WHERE Asset_Asset_Type = 0",
                                   kHeaders)});
        // Must follow the header fill: its LEFT JOIN sets Header_Seq to NULL for a detail whose
        // parent is missing or is not of type 0.
        out.push_back(
            {std::string(kDetails),
             fmt::format(
                 "CREATE TEMP TABLE {} AS SELECT a.Asset_Group_Seq AS Group_Seq, "
                 "a.Asset_Location_Seq, a.Asset_CostCentre_Seq, a.Asset_Vendor_Seq, "
                 "a.Asset_Custodian_Seq, h.Header_Seq "
                 "FROM tblAsset AS a LEFT JOIN {} AS h ON a.Asset_Parent_Seq = h.Header_Seq "
                 "WHERE a.Asset_Asset_Type = 128",
                 kDetails.substr(kDetails.find('.') + 1), kHeaders)});

        // The views in the order of the named statements.
        const std::string by_group = "temp.tmpAssetListByGroup";
        // The group view, list type 10: with no card column, its counts are keyed on group and
        // header only.
        out.push_back({by_group, CountsTable(by_group, "")});
        out.push_back({"qryAppendAssetGroupParent", HeaderRowsFromCounts(10, by_group, "")});
        out.push_back({"qryAppendAssetGroup", GroupRowsFromCounts(10, by_group, "")});
        const auto counts = [&](const CardView& v) {
            out.push_back({CountsOf(v), CountsTable(CountsOf(v), v.asset_column)});
        };
        const auto cards = [&](const char* name, const CardView& v) {
            out.push_back(
                {name, CardRowsFromCounts(v.list_type, v.type_text, CountsOf(v), v.list_column)});
        };
        const auto groups = [&](const char* name, const CardView& v) {
            out.push_back({name, GroupRowsFromCounts(v.list_type, CountsOf(v), v.list_column)});
        };
        const auto headers = [&](const char* name, const CardView& v) {
            out.push_back({name, HeaderRowsFromCounts(v.list_type, CountsOf(v), v.list_column)});
        };
        // Each view's counts table is created before the rows that read it. The location view
        // writes its header rows before its card rows, and the other three write theirs after
        // their group rows.
        counts(kLocation);
        headers("qryAppendAssetLocationGroupParent", kLocation);
        cards("qryAppendAssetLocation", kLocation);
        groups("qryAppendAssetLocationGroup", kLocation);
        counts(kCustodian);
        cards("qryAppendAssetCustodian", kCustodian);
        groups("qryAppendAssetCustodianGroup", kCustodian);
        headers("qryAppendAssetCustodianGroupParent", kCustodian);
        counts(kVendor);
        cards("qryAppendAssetVendor", kVendor);
        groups("qryAppendAssetVendorGroup", kVendor);
        headers("qryAppendAssetVendorGroupParent", kVendor);
        counts(kCostCentre);
        cards("qryAppendAssetCostCentre", kCostCentre);
        groups("qryAppendAssetCostCentreGroup", kCostCentre);
        headers("qryAppendAssetCostCentreGroupParent", kCostCentre);
        // Header rows of type 0 come straight from tblAsset and need no counts.
        out.push_back({"qryAppendParent", kAppendParent});
        for (const std::string& table :
             {std::string(kHeaders), std::string(kDetails), by_group, CountsOf(kLocation),
              CountsOf(kCustodian), CountsOf(kVendor), CountsOf(kCostCentre)}) {
            // Dropped at the end so a later run on the same connection can create them again;
            // CREATE TEMP TABLE without IF NOT EXISTS would fail on a leftover table.
            out.push_back({"drop " + table, "DROP TABLE " + table});
        }
        return out;
    }();
    return statements;
}

// The fill between dropping the tree's indexes and building them again.
const std::vector<OwnedStatement>& Rebuild() {
    static const std::vector<OwnedStatement> statements = [] {
        std::vector<OwnedStatement> out;
        // Requires tblAssetList to be defined in the schema.
        const schema::TableDef* tree = schema::FindTable("tblAssetList");
        for (const schema::IndexDef& index : tree->indexes) {
            // IF EXISTS keeps an index that is already missing from failing this step.
            out.push_back({fmt::format("drop {}", index.name),
                           fmt::format("DROP INDEX IF EXISTS \"{}\"", index.name)});
        }
        for (const OwnedStatement& statement : Fill()) out.push_back(statement);
        std::vector<std::string> builds = schema::CreateIndexSql(*tree);
        for (size_t i = 0; i < builds.size(); ++i) {
            // Pairs each build with tree->indexes[i] by position, so CreateIndexSql must return
            // one statement per index, in the same order. Each index is then built once over the
            // filled table instead of being updated for every inserted row.
            out.push_back({fmt::format("build {}", tree->indexes[i].name), std::move(builds[i])});
        }
        return out;
    }();
    return statements;
}

}  // namespace

const std::vector<NamedStatement>& AssetListRebuildStatements() {
    static const std::vector<NamedStatement> steps = [] {
        std::vector<NamedStatement> out;
        // The name and SQL are copied into NamedStatement once; every later call returns the same
        // vector.
        for (const auto& s : Rebuild()) out.push_back({s.name, s.sql});
        return out;
    }();
    return steps;
}

const std::vector<NamedStatement>& AssetListFillStatements() {
    static const std::vector<NamedStatement> steps = [] {
        std::vector<NamedStatement> out;
        for (const auto& s : Fill()) out.push_back({s.name, s.sql});
        return out;
    }();
    return steps;
}

const std::vector<NamedStatement>& AssetListAppendStatements() {
    static const std::vector<NamedStatement> views = [] {
        std::vector<NamedStatement> out;
        for (const auto& s : Owned()) out.push_back({s.name, s.sql});
        return out;
    }();
    return views;
}

const std::string& AssetListDetailRowsStatement() {
    // The same detail-row statement as Fill's qryAppendAsset step.
    static const std::string statement = AppendAssetBlankParentID();
    return statement;
}

std::string_view AssetListStatement(std::string_view name) {
    for (const auto& s : AssetListAppendStatements()) {
        // A linear search of the named statements. The returned view points into a static vector,
        // so it stays valid for the rest of the run; an unknown name gives an empty view.
        if (s.name == name) return s.sql;
    }
    return {};
}

}  // namespace quillfen

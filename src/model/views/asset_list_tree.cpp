/*
 * Keeps the tblAssetList rows in step with an asset's place in five views: the group view, and the
 * location, cost centre, vendor and custodian views, each split by card. ChangedListLevels
 * compares keys read by StoredListKeys before and after a change. LowerListCounts removes an
 * asset's share from the rows of those levels under a set of keys, and RaiseListCounts adds it.
 * Every view row counts the assets under it; it is inserted for its first asset and deleted when
 * its count reaches zero. Header rows (list type 0) and detail rows (list type 128) are instead
 * rebuilt wholesale by the Refresh and Remove functions.
 */
#include "model/views/asset_list_tree.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "data/asset_id.h"
#include "data/asset_list_queries.h"

namespace quillfen {
namespace {

// The sort key pads IDs with ten zeros on both sides, as the link does.
constexpr std::string_view kPad = "'0000000000'";

// Card rows head a card view. Group rows sit under a card, or head the group view. Header rows sit
// under a group for a parent asset.
enum class Level { Card, Group, Header };

// One of the five views: the group view has no card level.
struct View {
    // The AssetList_ListType value written into, and matched in, this view's rows.
    int list_type;
    std::string_view card_type;    // AssetList_Type of its top rows; empty for the group view
    std::string_view card_column;  // tblAssetList column of the card
    // Pointers to members let one loop read each view's key and set its flags. The group view's
    // card_key and card_flag are null, and every card-level step tests for that.
    int64_t AssetListKeys::*card_key;
    bool AssetListFlags::*card_flag;
    bool AssetListFlags::*group_flag;
    bool AssetListFlags::*header_flag;
};

const View kViews[] = {
    {10, "", "", nullptr, nullptr, &AssetListFlags::flgGroup, &AssetListFlags::flgGroupParent},
    {1, "Location", "AssetList_Location_Seq", &AssetListKeys::location,
     &AssetListFlags::flgLocation, &AssetListFlags::flgLocationGroup,
     &AssetListFlags::flgLocationGroupParent},
    {2, "Cost Centre", "AssetList_CostCentre_Seq", &AssetListKeys::cost_centre,
     &AssetListFlags::flgCostCentre, &AssetListFlags::flgCostCentreGroup,
     &AssetListFlags::flgCostCentreGroupParent},
    {3, "Vendor", "AssetList_Vendor_Seq", &AssetListKeys::vendor, &AssetListFlags::flgVendor,
     &AssetListFlags::flgVendorGroup, &AssetListFlags::flgVendorGroupParent},
    {4, "Custodian", "AssetList_Custodian_Seq", &AssetListKeys::custodian,
     &AssetListFlags::flgCustodian, &AssetListFlags::flgCustodianGroup,
     &AssetListFlags::flgCustodianGroupParent},
};

// A value bound into a statement: a key or a type text. (A plain struct rather than
// sql::Value keeps GCC 12 from false uninitialised-use warnings.)
struct Param {
    // The implicit constructors let keys and type texts be pushed straight into a Params list. The
    // list's order must be the order of the ? placeholders they fill.
    Param(int64_t n) : number(n) {}                              // NOLINT: keys and list types
    Param(std::string t) : is_text(true), text(std::move(t)) {}  // NOLINT
    bool is_text = false;
    int64_t number = 0;
    std::string text;
};
using Params = std::vector<Param>;

// One view row an asset counts towards.
struct ListRow {
    // card is 0 in the group view, group is 0 on Card rows, and parent is set only on Header rows.
    const View* view;
    Level level;
    int64_t card = 0;
    int64_t group = 0;
    int64_t parent = 0;
};

// The rows of the flagged levels that the keys place the asset under.
std::vector<ListRow> RowsFor(const AssetListFlags& flags, const AssetListKeys& keys) {
    // An asset with no card in a card view has no row anywhere in that view, and an asset with no
    // group gets at most its card row. For example, location 7, group 3 and parent 0 with every
    // flag set give the group view a Group row 3, and the location view a Card row 7 and a Group
    // row 7/3, with no Header rows.
    std::vector<ListRow> rows;
    for (const View& view : kViews) {
        const bool by_card = view.card_key != nullptr;
        const int64_t card = by_card ? keys.*view.card_key : 0;
        if (by_card && card == 0) continue;  // not in this view at all
        if (by_card && flags.*view.card_flag) rows.push_back({&view, Level::Card, card, 0, 0});
        if (keys.group == 0) continue;
        if (flags.*view.group_flag) rows.push_back({&view, Level::Group, card, keys.group, 0});
        if (keys.parent != 0 && flags.*view.header_flag) {
            rows.push_back({&view, Level::Header, card, keys.group, keys.parent});
        }
    }
    return rows;
}

// The condition that finds the row, with its values appended to `params`.
std::string Condition(const ListRow& row, Params& params) {
    const View& view = *row.view;
    // The fragment is always one parenthesised group so that several can be joined with OR. For
    // example, a Header row in the vendor view gives type, Vendor_Seq, Group_Seq and Parent_Seq
    // tests, with params 3, "Header", card, group and parent.
    std::string sql = "(AssetList_ListType = ? AND AssetList_Type = ?";
    params.emplace_back(int64_t{view.list_type});
    switch (row.level) {
        case Level::Card:
            params.push_back(std::string(view.card_type));
            break;
        case Level::Group:
            params.push_back(std::string("Group"));
            break;
        case Level::Header:
            params.push_back(std::string("Header"));
            break;
    }
    if (view.card_key != nullptr) {
        sql += fmt::format(" AND {} = ?", view.card_column);
        params.push_back(row.card);
    }
    if (row.level != Level::Card) {
        sql += " AND AssetList_Group_Seq = ?";
        params.push_back(row.group);
    }
    if (row.level == Level::Header) {
        sql += " AND AssetList_Parent_Seq = ?";
        params.push_back(row.parent);
    }
    return sql + ")";
}

void BindAll(sql::Statement& st, const Params& params) {
    for (size_t i = 0; i < params.size(); ++i) {
        // Statement parameters are numbered from 1, so the value at position 0 binds to index 1.
        const int index = static_cast<int>(i + 1);
        if (params[i].is_text) {
            st.Bind(index, params[i].text);
        } else {
            st.Bind(index, params[i].number);
        }
    }
}

void Run(sql::Database& db, const std::string& sql, const Params& params) {
    auto st = db.Prepare(sql);
    BindAll(st, params);
    st.Execute();
}

// Adds the missing view row with a count of 1, named as the link names it.
void InsertRow(sql::Database& db, const ListRow& row) {
    // Each level copies its names from the source table in one INSERT ... SELECT, so a missing
    // card, group or asset inserts nothing.
    const View& view = *row.view;
    const bool by_card = view.card_key != nullptr;
    // In the group view both strings are empty, which drops the card column and its placeholder.
    // That is why the card value is pushed into params only when by_card.
    const std::string card_column = by_card ? fmt::format("{}, ", view.card_column) : "";
    const std::string card_value = by_card ? "?, " : "";
    Params params;
    params.emplace_back(int64_t{view.list_type});
    switch (row.level) {
        case Level::Card:
            params.push_back(std::string(view.card_type));
            params.push_back(row.card);
            // The name is the card name and first name joined by a space and trimmed, so a card
            // with only Card_Name set gets no trailing space.
            Run(db,
                fmt::format(
                    "INSERT INTO tblAssetList (AssetList_ListType, AssetList_Type, {}, "
                    "AssetList_Group_Seq, AssetList_Asset_Seq, AssetList_Parent_Seq, "
                    "AssetList_Description, AssetList_Asset_Description, "
                    "AssetList_Parent_Asset_Name, AssetList_Asset_Count, AssetList_ID) "
                    "SELECT ?, ?, Card_Seq, 0, 0, 0, Name, Name, Name, 1, '' FROM "
                    "(SELECT Card_Seq, TRIM(COALESCE(Card_Name, '') || ' ' || "
                    "COALESCE(Card_First_Name, '')) AS Name FROM tblCard WHERE Card_Seq = ?)",
                    view.card_column),
                params);
            return;
        case Level::Group:
            if (by_card) params.push_back(row.card);
            params.push_back(row.group);
            Run(db,
                fmt::format("INSERT INTO tblAssetList (AssetList_ListType, AssetList_Type, {}"
                            "AssetList_Group_Seq, AssetList_Asset_Seq, AssetList_Parent_Seq, "
                            "AssetList_Description, AssetList_Asset_Description, "
                            "AssetList_Parent_Asset_Name, AssetList_Asset_Count, AssetList_ID) "
                            "SELECT ?, 'Group', {}Group_Seq, 0, 0, Group_Name, Group_Name, "
                            "Group_Name, 1, '' FROM tblGroup WHERE Group_Seq = ?",
                            card_column, card_value),
                params);
            return;
        case Level::Header: {
            // The ID is padded with ten zeros each side and the last 20 characters are kept. An ID
            // that FormatAssetID renders as 123 gives 00000001230000000000, so IDs of up to ten
            // characters line up on the right of the first ten places.
            const std::string id =
                db.LookupString("SELECT Asset_ID FROM tblAsset WHERE Asset_Seq = ?", row.parent);
            const std::string padded = "0000000000" + FormatAssetID(id) + "0000000000";
            if (by_card) params.push_back(row.card);
            params.push_back(row.group);
            params.push_back(padded.substr(padded.size() - 20));
            params.push_back(row.parent);
            Run(db,
                fmt::format("INSERT INTO tblAssetList (AssetList_ListType, AssetList_Type, {}"
                            "AssetList_Group_Seq, AssetList_Asset_Seq, AssetList_Parent_Seq, "
                            "AssetList_Asset_ID, AssetList_Parent_ID, AssetList_Description, "
                            "AssetList_Asset_Description, AssetList_Parent_Asset_Name, "
                            "AssetList_Asset_Count, AssetList_ID) "
                            "SELECT ?, 'Header', {}?, Asset_Seq, Asset_Seq, Asset_ID, Asset_ID, "
                            "Asset_Description, Asset_Description, Asset_Description, 1, ? "
                            "FROM tblAsset WHERE Asset_Seq = ?",
                            card_column, card_value),
                params);
            return;
        }
    }
}

// The detail rows of one asset (or of every asset under a header), as the link
// writes them.
std::string InsertDetailRows(std::string_view condition) {
    // The condition uses the alias a, so it is read against the statement's own asset table.
    return AssetListDetailRowsStatement() + " AND " + std::string(condition);
}

// Builds the list-type-0 header row in SQL, padding the raw Asset_ID with kPad rather than going
// through FormatAssetID. Only assets whose Asset_Asset_Type is 0 match, and that value is copied
// into AssetList_ListType.
const std::string kInsertHeaderRow = fmt::format(
    "INSERT INTO tblAssetList (AssetList_ListType, AssetList_Type, AssetList_Asset_Seq, "
    "AssetList_Parent_Seq, AssetList_Asset_ID, AssetList_Parent_ID, AssetList_Description, "
    "AssetList_Asset_Description, AssetList_Parent_Asset_Name, AssetList_Asset_Count, "
    "AssetList_ID) "
    "SELECT Asset_Asset_Type, 'Header', Asset_Seq, Asset_Seq, Asset_ID, Asset_ID, "
    "Asset_Description, Asset_Description, Asset_Description, 1, "
    "substr({0} || COALESCE(Asset_ID, '') || {0}, -20) "
    "FROM tblAsset WHERE Asset_Asset_Type = 0 AND Asset_Seq = ?",
    kPad);

}  // namespace

AssetListFlags AssetListFlags::All() {
    AssetListFlags all;
    for (const View& view : kViews) {
        // The group view has no card flag, so only its group and header flags are set.
        if (view.card_flag) all.*view.card_flag = true;
        all.*view.group_flag = true;
        all.*view.header_flag = true;
    }
    return all;
}

bool AssetListFlags::Any() const {
    for (const View& view : kViews) {
        if ((view.card_flag && this->*view.card_flag) || this->*view.group_flag ||
            this->*view.header_flag) {
            return true;
        }
    }
    return false;
}

// An unknown asset_seq leaves the keys as default-constructed.
AssetListKeys StoredListKeys(sql::Database& db, int64_t asset_seq) {
    AssetListKeys keys;
    auto st = db.Prepare(
        "SELECT Asset_Parent_Seq, Asset_Group_Seq, Asset_Location_Seq, Asset_CostCentre_Seq, "
        "Asset_Vendor_Seq, Asset_Custodian_Seq FROM tblAsset WHERE Asset_Seq = ?",
        asset_seq);
    if (st.Step()) {
        // Brace initialisation fills the members in declaration order, so the SELECT's column
        // order must match AssetListKeys.
        keys = {st.Int(0), st.Int(1), st.Int(2), st.Int(3), st.Int(4), st.Int(5)};
    }
    return keys;
}

// A changed card flags all three levels of its own view. A changed group flags the group and
// header levels of every view, and a changed parent flags only the headers. For example, moving an
// asset from vendor 5 to vendor 6 flags the vendor card, group and header levels and nothing in
// the other views.
AssetListFlags ChangedListLevels(const AssetListKeys& before, const AssetListKeys& after) {
    AssetListFlags flags;
    const bool group_changed = before.group != after.group;
    const bool parent_changed = before.parent != after.parent;
    for (const View& view : kViews) {
        const bool card_changed =
            view.card_key != nullptr && before.*view.card_key != after.*view.card_key;
        if (card_changed) flags.*view.card_flag = true;
        if (card_changed || group_changed) flags.*view.group_flag = true;
        if (card_changed || group_changed || parent_changed) flags.*view.header_flag = true;
    }
    return flags;
}

void LowerListCounts(sql::Database& db, const AssetListFlags& flags, const AssetListKeys& keys) {
    const std::vector<ListRow> rows = RowsFor(flags, keys);
    // With no rows there is no condition to join, and an empty WHERE would not be valid SQL.
    if (rows.empty()) return;
    Params params;
    std::string where;
    for (const ListRow& row : rows) {
        if (!where.empty()) where += " OR ";
        where += Condition(row, params);
    }
    // One UPDATE lowers every matched row. The DELETE reuses the same where text and params, so it
    // only removes rows of these conditions that reached zero or below.
    Run(db,
        "UPDATE tblAssetList SET AssetList_Asset_Count = AssetList_Asset_Count - 1 WHERE " + where,
        params);
    // A view row with no asset left under it goes, as the link would not write it.
    Run(db, "DELETE FROM tblAssetList WHERE AssetList_Asset_Count <= 0 AND (" + where + ")",
        params);
}

void RaiseListCounts(sql::Database& db, const AssetListFlags& flags, const AssetListKeys& keys) {
    Params params;
    std::string where;
    // Each row is looked up on its own. A missing row is inserted already at count 1, so it must
    // stay out of the UPDATE that adds 1 to the rest.
    for (const ListRow& row : RowsFor(flags, keys)) {
        Params row_params;
        const std::string condition = Condition(row, row_params);
        auto lookup = db.Prepare("SELECT COUNT(*) FROM tblAssetList WHERE " + condition);
        BindAll(lookup, row_params);
        const bool exists = lookup.Step() && lookup.Int(0) > 0;
        if (!exists) {
            InsertRow(db, row);
            continue;
        }
        if (!where.empty()) where += " OR ";
        where += condition;
        // The row's values are appended in the same order in which its condition was joined to the
        // where text, keeping the placeholders matched.
        params.insert(params.end(), row_params.begin(), row_params.end());
    }
    if (where.empty()) return;
    Run(db,
        "UPDATE tblAssetList SET AssetList_Asset_Count = AssetList_Asset_Count + 1 WHERE " + where,
        params);
}

void RefreshDetailListRow(sql::Database& db, int64_t asset_seq) {
    // Deleting before inserting keeps a refreshed asset from ending up with two detail rows.
    RemoveDetailListRow(db, asset_seq);
    db.Execute(InsertDetailRows("a.Asset_Seq = ?"), asset_seq);
}

void RefreshHeaderListRows(sql::Database& db, int64_t header_seq) {
    // The header's list-type-0 row is replaced first, then its Header rows in the views get the
    // current ID and name, and last every detail row of its children is rebuilt.
    db.Execute("DELETE FROM tblAssetList WHERE AssetList_ListType = 0 AND AssetList_Asset_Seq = ?",
               header_seq);
    db.Execute(kInsertHeaderRow, header_seq);

    std::string id;
    std::string description;
    {
        auto st = db.Prepare("SELECT Asset_ID, Asset_Description FROM tblAsset WHERE Asset_Seq = ?",
                             header_seq);
        if (st.Step()) {
            id = st.Text(0);
            description = st.Text(1);
        }
    }
    // Uses the same padding as InsertRow so that an updated Header row sorts like a newly inserted
    // one. If the header asset is missing, the id and description stay empty.
    const std::string padded = "0000000000" + FormatAssetID(id) + "0000000000";
    db.Execute(
        "UPDATE tblAssetList SET AssetList_Asset_ID = ?, AssetList_Parent_ID = ?, "
        "AssetList_Description = ?, AssetList_Asset_Description = ?, "
        "AssetList_Parent_Asset_Name = ?, AssetList_ID = ? "
        "WHERE AssetList_Type = 'Header' AND AssetList_ListType <> 0 AND AssetList_Parent_Seq = ?",
        id, id, description, description, description, padded.substr(padded.size() - 20),
        header_seq);

    // Deleting by parent removes the detail rows of all the header's children, and the one insert
    // below writes them again under the current header values.
    db.Execute(
        "DELETE FROM tblAssetList WHERE AssetList_ListType = 128 AND AssetList_Parent_Seq = ?",
        header_seq);
    db.Execute(InsertDetailRows("a.Asset_Parent_Seq = ?"), header_seq);
}

void RemoveHeaderFromList(sql::Database& db, int64_t header_seq) {
    // Every view row under this header goes except the detail rows, which are kept and detached
    // below.
    db.Execute(
        "DELETE FROM tblAssetList WHERE AssetList_Parent_Seq = ? AND AssetList_ListType <> 128",
        header_seq);
    // Children lose their parent in tblAsset as well, so both tables place them at the top level.
    db.Execute("UPDATE tblAsset SET Asset_Parent_Seq = 0 WHERE Asset_Parent_Seq = ?", header_seq);
    // The assets now sort by their own ID, under their own name.
    db.Execute(fmt::format("UPDATE tblAssetList SET AssetList_ID = "
                           "substr({0} || COALESCE(AssetList_Asset_ID, '') || {0}, -20), "
                           "AssetList_Parent_Seq = 0, AssetList_Parent_ID = '', "
                           "AssetList_Parent_Asset_Name = AssetList_Asset_Description "
                           "WHERE AssetList_ListType = 128 AND AssetList_Parent_Seq = ?",
                           kPad),
               header_seq);
}

// Only the asset's detail rows go. The view counts are left as they are.
void RemoveDetailListRow(sql::Database& db, int64_t asset_seq) {
    db.Execute(
        "DELETE FROM tblAssetList WHERE AssetList_ListType = 128 AND AssetList_Asset_Seq = ?",
        asset_seq);
}

}  // namespace quillfen

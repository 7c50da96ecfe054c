/*
 * Keeps a one-row state table and a set of triggers that tell whether the stored asset list tree
 * still matches the register. MarkAssetListRebuilt creates the table, recreates the insert, delete
 * and update triggers on the three watched tables, and writes row 1 with this build's format and
 * the flag down. From then on any watched change raises the flag through the triggers.
 * AssetListIsCurrent reads that row, and AssetListUpkeep notes at construction whether the tree
 * was current so that Done can lower the flag its own changes raised.
 */
#include "data/asset_list_state.h"

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace quillfen {
namespace {

// Gives 1 only when row 1 is unstale, carries this build's format and tblAssetList exists. A
// format stamped by another build, a raised flag or a missing tree all give 0.
constexpr std::string_view kCurrentQuery =
    "SELECT COUNT(*) FROM tblAssetListState "
    "WHERE AssetListState_Seq = 1 AND AssetListState_Stale = 0 AND AssetListState_Format = ? "
    "AND EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'tblAssetList')";

// Only the first change after the tree was current writes anything.
constexpr std::string_view kRaiseFlag =
    "UPDATE tblAssetListState SET AssetListState_Stale = 1 WHERE AssetListState_Stale = 0";

struct Watched {
    std::string_view table;
    std::string_view name;        // part of the trigger names
    std::string_view columns;     // the columns whose change the tree shows
};

// What the tree's rows are made of: the assets' own columns and the names of groups and cards
// (and the keys they are found by).
constexpr Watched kWatched[] = {
    {"tblAsset", "Asset",
     "Asset_Seq, Asset_Asset_Type, Asset_ID, Asset_Parent_Seq, Asset_Description, "
     "Asset_Group_Seq, Asset_CostCentre_Seq, Asset_Location_Seq, Asset_Custodian_Seq, "
     "Asset_Vendor_Seq, Asset_Cost, Asset_Book_OWDV, Asset_Tax_OWDV, Asset_Sale_Amount, "
     "Asset_Date_Purchased, Asset_In_Service, Asset_Date_Acquired, Asset_Date_Sold, "
     "Asset_Pooled, Asset_Sold, Asset_Written_Off"},
    {"tblGroup", "Group", "Group_Seq, Group_Name"},
    {"tblCard", "Card", "Card_Seq, Card_Name, Card_First_Name"},
};

// Gives three DROP and CREATE pairs (insert, delete, and update of the listed columns) for each
// watched table, 18 statements in all, with names such as trgAssetListStaleGroupUpdate. Dropping
// first replaces triggers that another build left with other columns or bodies.
std::vector<std::string> TriggerStatements() {
    std::vector<std::string> out;
    for (const Watched& w : kWatched) {
        const std::string body = fmt::format(" ON {} BEGIN {}; END", w.table, kRaiseFlag);
        for (const auto& [event, suffix] :
             {std::pair<std::string, std::string_view>{"INSERT", "Insert"},
              {"DELETE", "Delete"},
              {fmt::format("UPDATE OF {}", w.columns), "Update"}}) {
            const std::string name = fmt::format("trgAssetListStale{}{}", w.name, suffix);
            out.push_back(fmt::format("DROP TRIGGER IF EXISTS {}", name));
            out.push_back(fmt::format("CREATE TRIGGER {} AFTER {}{}", name, event, body));
        }
    }
    return out;
}

bool Current(sql::Database& db) {
    // Any SQL error counts as not current, so the file's tree gets rebuilt.
    try {
        return db.LookupInteger(kCurrentQuery, kAssetListFormat) == 1;
    } catch (const sql::SqlError&) {
        return false;  // no state table: a file never stamped
    }
}

}  // namespace

bool AssetListIsCurrent(sql::Database& db) { return Current(db); }

void MarkAssetListRebuilt(sql::Database& db) {
    db.ExecuteScript(
        "CREATE TABLE IF NOT EXISTS tblAssetListState (AssetListState_Seq INTEGER PRIMARY KEY, "
        "AssetListState_Format INTEGER NOT NULL, AssetListState_Stale YESNO NOT NULL)");
    for (const std::string& statement : TriggerStatements()) db.ExecuteScript(statement);
    // INSERT OR REPLACE keeps the table at its single row 1 however often the tree is rebuilt.
    db.Execute(
        "INSERT OR REPLACE INTO tblAssetListState (AssetListState_Seq, AssetListState_Format, "
        "AssetListState_Stale) VALUES (1, ?, 0)",
        kAssetListFormat);
}

// The state is read before the operation's changes fire the triggers; a tree already stale stays
// stale after Done.
AssetListUpkeep::AssetListUpkeep(sql::Database& db) : db_(db), was_current_(Current(db)) {}

void AssetListUpkeep::Done() {
    // Lowers the flag that this operation's own changes raised in the same transaction.
    if (was_current_) db_.Execute("UPDATE tblAssetListState SET AssetListState_Stale = 0");
}

}  // namespace quillfen

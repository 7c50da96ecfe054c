/*
 * Moves an asset to another group, lowering the asset list tree's counts under its old keys and
 * raising them under the new ones, for only the levels that change.
 */
#include "transactions/asset_group_move.h"

#include "model/views/asset_list_tree.h"

namespace quillfen {

void MoveAssetToGroup(sql::Database& db, int64_t asset_seq, int64_t group_seq) {
    const AssetListKeys before = StoredListKeys(db, asset_seq);
    AssetListKeys after = before;
    after.group = group_seq;
    const AssetListFlags levels = ChangedListLevels(before, after);
    LowerListCounts(db, levels, before);
    db.Execute("UPDATE tblAsset SET Asset_Group_Seq = ? WHERE Asset_Seq = ?", group_seq,
               asset_seq);
    RefreshDetailListRow(db, asset_seq);
    RaiseListCounts(db, levels, after);
}

}  // namespace quillfen

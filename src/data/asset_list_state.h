#pragma once
// Whether the stored asset list tree (tblAssetList) still shows the register, so that
// opening a file rebuilds the tree only when it has to.
//
// A one-row table of our own, tblAssetListState, holds the shape of the tree's rows (raised
// whenever the rebuild comes to give different rows) and a stale flag. Triggers on the
// register tables raise the flag on every change the tree shows. The operations that keep the
// tree in step themselves lower it again in the same transaction (AssetListUpkeep), so a
// change made any other way (an older build of ours, an operation that does not keep the
// tree, another tool) leaves the flag up and the next open rebuilds the tree. A file without
// the table has never been stamped and counts as stale.

#include "data/database.h"

namespace quillfen {

// The shape of the tree's rows that this build writes.
inline constexpr int kAssetListFormat = 1;

// The stored tree is this build's shape and nothing has changed behind its back since.
bool AssetListIsCurrent(sql::Database& db);

// After a rebuild, in its transaction: creates the state table and its triggers (again, so
// they are this build's) and marks the tree current.
void MarkAssetListRebuilt(sql::Database& db);

// An operation that keeps the tree in step with its own changes:
//   AssetListUpkeep upkeep(db);   // inside the operation's transaction, before its changes
//   ... changes to the register and to the tree ...
//   upkeep.Done();                // before the commit
// leaves the tree as current as it found it. Without Done() the changes mark it stale.
class AssetListUpkeep {
public:
    explicit AssetListUpkeep(sql::Database& db);
    void Done();

private:
    sql::Database& db_;
    bool was_current_;
};

}  // namespace quillfen

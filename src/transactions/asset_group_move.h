#pragma once
// Moving a stored asset into another group: only its group column changes (so no
// figure its journals were posted with can change under them), and the asset list
// tree follows it from the old group's view rows to the new one's.

#include <cstdint>

#include "data/database.h"

namespace quillfen {

// Throws sql::SqlError; runs inside the caller's transaction.
void MoveAssetToGroup(sql::Database& db, int64_t asset_seq, int64_t group_seq);

}  // namespace quillfen

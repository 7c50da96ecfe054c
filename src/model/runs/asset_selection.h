#pragma once
// Which assets a depreciation run works through. The kinds are fixed here, so no
// statement text ever comes from outside; the keys are read a batch at a time so that
// a run over a large register holds only one batch of keys.

#include <cstdint>
#include <optional>
#include <vector>

#include "data/database.h"

namespace quillfen {

struct AssetSelection {
    enum class Kind {
        AllDetailAssets,       // every detail asset (not headers)
        UnpooledDetailAssets,  // every detail asset not in a pool
        Keys,                  // the detail assets among the keys given
    };
    Kind kind = Kind::AllDetailAssets;
    std::vector<int64_t> keys;

    static AssetSelection All() { return {}; }
    static AssetSelection UnpooledDetailAssets() { return {Kind::UnpooledDetailAssets, {}}; }
    static AssetSelection Of(std::vector<int64_t> asset_seqs) {
        return {Kind::Keys, std::move(asset_seqs)};
    }
};

// Walks a selection in key order. Throws sql::SqlError.
class AssetCursor {
  public:
    AssetCursor(sql::Database& db, const AssetSelection& selection);

    // How many assets the walk gives.
    int64_t Count();
    // The next asset's key; none at the end.
    std::optional<int64_t> Next();
    // The keys not yet given of the batch in hand, else the next batch's (at most a
    // thousand, in key order); empty at the end.
    std::vector<int64_t> NextBatch();

  private:
    void ReadBatch();
    int64_t PooledToo() const;

    sql::Database& db_;
    const AssetSelection& selection_;
    std::vector<int64_t> sorted_keys_;
    std::vector<int64_t> batch_;
    size_t position_ = 0;
    int64_t last_seq_ = 0;
    size_t next_key_ = 0;
    bool exhausted_ = false;
};

}  // namespace quillfen

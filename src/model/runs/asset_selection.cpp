/*
 * Walks an AssetSelection in ascending key order, one batch of at most kBatchSize keys at a time.
 * For the two scanning kinds, each batch comes from a query that resumes after last_seq_. For a
 * list of keys, each sorted, de-duplicated key is checked against the table. Next and NextBatch
 * both hand out the batch in hand and read a new one only when it is used up. The selection is
 * held by reference, so it must outlive the cursor.
 */
#include "model/runs/asset_selection.h"

#include <algorithm>
#include <cstddef>

namespace quillfen {
namespace {

constexpr int64_t kDetailAsset = 128;
constexpr size_t kBatchSize = 1000;

}  // namespace

AssetCursor::AssetCursor(sql::Database& db, const AssetSelection& selection)
    : db_(db), selection_(selection) {
    // Sorting and dropping duplicates makes the walk run in key order and give each key once: keys
    // {7, 3, 7} become {3, 7}.
    if (selection_.kind == AssetSelection::Kind::Keys) {
        std::vector<int64_t> sorted = selection_.keys;
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        sorted_keys_ = std::move(sorted);
    }
}

int64_t AssetCursor::Count() {
    if (selection_.kind != AssetSelection::Kind::Keys) {
        // PooledToo is bound as a value rather than changing the statement text: with 1, "? <> 0"
        // holds for every row and pooled assets count too.
        return db_.LookupInteger(
            "SELECT COUNT(*) FROM tblAsset WHERE Asset_Asset_Type = ? AND (Asset_Pooled = 0 OR ? "
            "<> 0)",
            kDetailAsset, PooledToo());
    }
    int64_t count = 0;
    // One lookup per key, so a key not in the table, or of another asset type, adds 0, as
    // ReadBatch skips it.
    for (int64_t seq : sorted_keys_) {
        count += db_.LookupInteger(
            "SELECT COUNT(*) FROM tblAsset WHERE Asset_Seq = ? AND Asset_Asset_Type = ?", seq,
            kDetailAsset);
    }
    return count;
}

// 1 when pooled assets are selected too.
int64_t AssetCursor::PooledToo() const {
    return selection_.kind == AssetSelection::Kind::UnpooledDetailAssets ? 0 : 1;
}

std::optional<int64_t> AssetCursor::Next() {
    if (position_ >= batch_.size()) {
        ReadBatch();
        if (batch_.empty()) return std::nullopt;
    }
    return batch_[position_++];
}

std::vector<int64_t> AssetCursor::NextBatch() {
    if (position_ >= batch_.size()) ReadBatch();
    std::vector<int64_t> keys(batch_.begin() + static_cast<std::ptrdiff_t>(position_),
                              batch_.end());
    position_ = batch_.size();
    return keys;
}

void AssetCursor::ReadBatch() {
    batch_.clear();
    position_ = 0;
    if (exhausted_) return;
    if (selection_.kind != AssetSelection::Kind::Keys) {
        // Keys after the last one read: the run's own updates never move an asset.
        auto rows = db_.Prepare(
            "SELECT Asset_Seq FROM tblAsset WHERE Asset_Asset_Type = ? AND (Asset_Pooled = 0 OR ? "
            "<> 0) "
            "AND Asset_Seq > ? ORDER BY Asset_Seq LIMIT ?",
            kDetailAsset, PooledToo(), last_seq_, static_cast<int64_t>(kBatchSize));
        while (rows.Step()) batch_.push_back(rows.Int(0));
    } else {
        // Keys that fail the check do not count toward the batch size, so one batch may look up
        // more than a thousand keys before it fills.
        while (next_key_ < sorted_keys_.size() && batch_.size() < kBatchSize) {
            const int64_t seq = sorted_keys_[next_key_++];
            if (db_.LookupInteger(
                    "SELECT COUNT(*) FROM tblAsset WHERE Asset_Seq = ? AND Asset_Asset_Type = ?",
                    seq, kDetailAsset) > 0) {
                batch_.push_back(seq);
            }
        }
    }
    // An empty batch marks the end, and ReadBatch queries nothing more after it; with keys 1 to
    // 2500, batches hold 1–1000, 1001–2000 and 2001–2500, and the fourth read comes back empty.
    if (batch_.empty()) {
        exhausted_ = true;
    } else {
        last_seq_ = batch_.back();
    }
}

}  // namespace quillfen

#pragma once
// The assets of a depreciation run as the run works on them: the fields the engine
// reads, with each asset's transactions of the open year, its balancing sum and its
// latest freeze or unfreeze. They are read a batch at a time, with one statement for
// each kind of row over the whole batch rather than several for each asset, so a run
// over a large register is quick and holds only one batch.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/date.h"
#include "common/money.h"
#include "model/depreciation/depreciation_engine.h"
#include "model/runs/asset_selection.h"

namespace quillfen {

class CompanyFile;

struct RunAsset {
    int64_t seq = 0;
    std::string description;
    int64_t policy_seq = 0;
    int64_t cost_centre_seq = 0;
    bool sold = false;
    bool written_off = false;
    // As the asset record gives them to the engine.
    EngineAsset engine;
    // Revaluations, freezes, unfreezes and group changes dated from the start of the
    // open year, in key order.
    std::vector<EngineTransaction> transactions;
    // The sum of its tblBalance amounts; read only when asked for.
    Money balancing_sum;
    // Its latest freeze or unfreeze on or before the stream's freeze date: the
    // transaction type, or 0 for none (or when no date was given).
    int latest_freeze_change = 0;
};

// What a run needs beyond the asset rows and their transactions.
struct RunAssetNeeds {
    bool balancing_sums = false;
    // The date at which the run asks whether each asset is frozen.
    std::optional<Date> frozen_at;
};

// Walks a selection in key order. Throws RunFailure when the assets cannot be read.
class RunAssetStream {
  public:
    RunAssetStream(CompanyFile& file, const AssetSelection& selection, const RunAssetNeeds& needs);

    // How many assets the walk gives.
    int64_t Count();
    // The next asset; none at the end. It stays valid until the next call.
    const RunAsset* Next();

  private:
    void ReadBatch();
    void ReadAssets(const std::vector<int64_t>& keys);
    void ReadTransactions();
    void ReadFreezeChanges();
    void ReadBalancingSums();
    // The asset of the batch with the key, from `from` on (rows come in key order).
    RunAsset* Find(int64_t seq, size_t& from);

    CompanyFile& file_;
    AssetCursor cursor_;
    RunAssetNeeds needs_;
    std::vector<RunAsset> batch_;
    size_t position_ = 0;
};

// Whether the asset is frozen at the stream's freeze date: its latest change there,
// else the state it opened the year in.
bool FrozenAtStreamDate(const RunAsset& asset);

}  // namespace quillfen

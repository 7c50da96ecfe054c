/*
 * Feeds the depreciation runs their assets a batch at a time. RunAssetStream takes key batches
 * from an AssetCursor and fills a reused vector of RunAsset records: ReadAssets reads the asset
 * rows first, then transactions, freeze changes and balancing sums are each read with one range
 * query and matched to the records by Find. Next hands out pointers into that vector, so reading
 * the following batch overwrites what earlier pointers showed. A SqlError while filling a batch
 * becomes a RunFailure naming the batch's key range.
 */
#include "model/runs/run_asset_stream.h"

#include "data/company_file.h"
#include "model/depreciation/currency_round.h"
#include "model/runs/run_frame.h"

namespace quillfen {
namespace {

// The asset fields a run reads, in the order ReadAsset takes them.
constexpr const char* kAssetRows =
    "SELECT Asset_Seq, Asset_Description, Asset_Policy_Seq, Asset_Sold, Asset_Written_Off, "
    "Asset_Group_Seq, Asset_In_Service, Asset_Date_Purchased, Asset_Date_Acquired, "
    "Asset_Date_Sold, Asset_Cost, Asset_Cost_Limit, Asset_Private_Use, "
    "Asset_Book_Depreciation_Method, Asset_Book_Depreciation_Calculated, "
    "Asset_Book_Depreciation_Rate, Asset_Book_Depreciation_Life, "
    "Asset_Tax_Depreciation_Method, Asset_Tax_Depreciation_Calculated, "
    "Asset_Tax_Depreciation_Rate, Asset_Tax_Depreciation_Life, Asset_Book_OWDV, "
    "Asset_Tax_OWDV, Asset_Tax_OWDV_Notional, Asset_SEC_YTD, Asset_Adjustment_YTD, "
    "Asset_Open_Is_Frozen, Asset_Capital_Works, Asset_Use_Accelerated_Depreciation, "
    "Asset_Use_Energy_Incentive_Bonus, Asset_CostCentre_Seq "
    "FROM tblAsset WHERE Asset_Seq BETWEEN ? AND ? ORDER BY Asset_Seq";

// Each value converted as the asset record reads it, so the engine sees the same figures
// as it does for the asset screen.
void ReadAsset(const sql::Statement& row, RunAsset& asset) {
    // Real columns such as private use, rates and lives go through ThroughCurrency; integer codes
    // are narrowed to int.
    const auto number = [&](int column) { return ThroughCurrency(row.Real(column)); };
    const auto code = [&](int column) { return static_cast<int>(row.Int(column)); };
    asset.seq = row.Int(0);
    asset.description = row.Text(1);
    asset.policy_seq = row.Int(2);
    asset.sold = row.GetBool(3);
    asset.written_off = row.GetBool(4);
    EngineAsset& e = asset.engine;
    e.group_seq = row.Int(5);
    e.in_service = row.GetBool(6);
    e.date_purchased = row.GetDate(7);
    e.date_acquired = row.GetDate(8);
    e.date_sold = row.GetDate(9);
    e.cost = row.GetMoney(10);
    e.cost_limit = row.GetMoney(11);
    // A record without a cost limit is limited to its cost.
    if (e.cost_limit.IsZero()) e.cost_limit = e.cost;
    e.private_use = number(12);
    e.book = {code(13), code(14), number(15), number(16)};
    e.tax = {code(17), code(18), number(19), number(20)};
    e.book_owdv = row.GetMoney(21);
    e.tax_owdv = row.GetMoney(22);
    e.tax_owdv_notional = row.GetMoney(23);
    e.sec_ytd = row.GetMoney(24);
    e.adjustment_ytd = row.GetMoney(25);
    e.open_is_frozen = row.GetBool(26);
    e.capital_works = row.GetBool(27);
    e.use_accelerated = row.GetBool(28);
    e.use_energy_bonus = row.GetBool(29);
    asset.cost_centre_seq = row.Int(30);
    // The record may still hold an asset from the previous batch, so these are reset here. The
    // later reads set them only for assets that have rows, and the freeze read fills only a record
    // still at 0.
    asset.transactions.clear();
    asset.balancing_sum = Money();
    asset.latest_freeze_change = 0;
}

}  // namespace

RunAssetStream::RunAssetStream(CompanyFile& file, const AssetSelection& selection,
                               const RunAssetNeeds& needs)
    : file_(file), cursor_(file.Db(), selection), needs_(needs) {}

int64_t RunAssetStream::Count() {
    return cursor_.Count();
}

const RunAsset* RunAssetStream::Next() {
    // A new batch is read only when the current one is used up. An empty batch from the cursor
    // ends the walk.
    if (position_ >= batch_.size()) {
        ReadBatch();
        if (batch_.empty()) return nullptr;
    }
    return &batch_[position_++];
}

void RunAssetStream::ReadBatch() {
    position_ = 0;
    const std::vector<int64_t> keys = cursor_.NextBatch();
    if (keys.empty()) {
        batch_.clear();
        return;
    }
    try {
        // ReadAssets must come first: the other reads take their key range from batch_.front() and
        // back() and match their rows against its records.
        ReadAssets(keys);
        ReadTransactions();
        if (needs_.frozen_at) ReadFreezeChanges();
        if (needs_.balancing_sums) ReadBalancingSums();
    } catch (const sql::SqlError&) {
        // The message gives the batch's key range, not the asset that failed.
        throw RunFailure("The assets with keys " + std::to_string(keys.front()) + " to " +
                         std::to_string(keys.back()) + " or their transactions could not be read.");
    }
}

void RunAssetStream::ReadAssets(const std::vector<int64_t>& keys) {
    // The records are reused from batch to batch.
    batch_.resize(keys.size());
    // Keys and rows are both ascending. Keys 5 and 9 against rows 5, 6, 7, 9 skip rows 6 and 7;
    // keys 5 and 8 against rows 5, 6, 9 fail at 9, because key 8 has no row.
    size_t key = 0;
    auto rows = file_.Db().Prepare(kAssetRows, keys.front(), keys.back());
    while (key < keys.size() && rows.Step()) {
        // The range also holds headers and assets not selected.
        const int64_t seq = rows.Int(0);
        if (seq < keys[key]) continue;
        if (seq > keys[key]) FailToRead(keys[key]);
        ReadAsset(rows, batch_[key++]);
    }
    // A key still unmatched when the rows run out fails the read too.
    if (key < keys.size()) FailToRead(keys[key]);
}

RunAsset* RunAssetStream::Find(int64_t seq, size_t& from) {
    while (from < batch_.size() && batch_[from].seq < seq) ++from;
    return from < batch_.size() && batch_[from].seq == seq ? &batch_[from] : nullptr;
}

void RunAssetStream::ReadTransactions() {
    // Rows are ordered by transaction key within each asset, not by date, and only those dated
    // from the open year's start are read.
    auto rows = file_.Db().Prepare(
        "SELECT Transaction_Asset_Seq, Transaction_Seq, Transaction_Type, Transaction_Date, "
        "Transaction_Maintenance, Transaction_Revalue, Transaction_From_Group_Seq, "
        "Transaction_To_Group_Seq FROM tblTransaction "
        "WHERE Transaction_Asset_Seq BETWEEN ? AND ? AND Transaction_Type IN (?, ?, ?, ?) "
        "AND Transaction_Date >= ? ORDER BY Transaction_Asset_Seq, Transaction_Seq",
        batch_.front().seq, batch_.back().seq, kTransactionRevaluation, kTransactionFreeze,
        kTransactionUnfreeze, kTransactionGroupChange, file_.State().FinYearStart.DateOnly());
    size_t at = 0;
    while (rows.Step()) {
        RunAsset* asset = Find(rows.Int(0), at);
        if (!asset) continue;
        EngineTransaction t;
        t.seq = rows.Int(1);
        t.type = static_cast<int>(rows.Int(2));
        t.date = rows.GetDate(3);
        t.maintenance = rows.GetBool(4);
        t.revalue = rows.GetMoney(5);
        t.from_group_seq = rows.Int(6);
        t.to_group_seq = rows.Int(7);
        asset->transactions.push_back(t);
    }
}

void RunAssetStream::ReadFreezeChanges() {
    // Latest first for each asset: its first row decides.
    auto rows = file_.Db().Prepare(
        "SELECT Transaction_Asset_Seq, Transaction_Type FROM tblTransaction "
        "WHERE Transaction_Asset_Seq BETWEEN ? AND ? AND Transaction_Type IN (?, ?) "
        "AND Transaction_Date <= ? "
        "ORDER BY Transaction_Asset_Seq, Transaction_Date DESC, Transaction_Seq DESC",
        batch_.front().seq, batch_.back().seq, kTransactionFreeze, kTransactionUnfreeze,
        *needs_.frozen_at);
    size_t at = 0;
    while (rows.Step()) {
        RunAsset* asset = Find(rows.Int(0), at);
        // The first row for each asset is its latest by date and then key. Only that row is kept,
        // because ReadAsset reset the field to 0.
        if (asset && asset->latest_freeze_change == 0) {
            asset->latest_freeze_change = static_cast<int>(rows.Int(1));
        }
    }
}

void RunAssetStream::ReadBalancingSums() {
    auto rows = file_.Db().Prepare(
        "SELECT Balance_Asset_Seq, SUM(Balance_Amount) FROM tblBalance "
        "WHERE Balance_Asset_Seq BETWEEN ? AND ? "
        "GROUP BY Balance_Asset_Seq ORDER BY Balance_Asset_Seq",
        batch_.front().seq, batch_.back().seq);
    size_t at = 0;
    while (rows.Step()) {
        // An asset with no tblBalance rows keeps the Money() that ReadAsset set.
        if (RunAsset* asset = Find(rows.Int(0), at)) asset->balancing_sum = rows.GetMoney(1);
    }
}

bool FrozenAtStreamDate(const RunAsset& asset) {
    // 0 covers both no change by the date and a stream read without frozen_at; either falls back
    // to the opening state.
    if (asset.latest_freeze_change == 0) return asset.engine.open_is_frozen;
    return asset.latest_freeze_change == kTransactionFreeze;
}

}  // namespace quillfen

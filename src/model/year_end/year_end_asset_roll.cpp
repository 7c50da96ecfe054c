/*
 * Rolls each asset that is held, not written off and in service into the new year, reading them in
 * key order in batches and passing each with its engine data to AssetRoll. AssetRoll computes the
 * closing year's book and tax depreciation, writes history lines, may move a low-cost asset into
 * the low-value pool, and works out the new opening values and frozen state. It writes all of
 * these back with one held UPDATE per asset. The file state must still be the closing year's,
 * since the constructor takes the year's dates from it.
 */
#include "model/year_end/year_end_asset_roll.h"

#include <vector>

#include "common/fin_year.h"
#include "data/company_file.h"
#include "data/held_statement.h"
#include "model/assets/history.h"
#include "model/depreciation/depreciation_engine.h"
#include "model/depreciation/depreciation_settings.h"
#include "model/pools/low_value_pool_entry.h"
#include "model/runs/frozen_state.h"
#include "model/runs/run_asset_stream.h"
#include "model/runs/run_frame.h"

namespace quillfen {
namespace {

// HasFullDepreciationLine looks for this description too, so the line is added once per asset
// however many year ends it sees.
constexpr const char* kFullDepreciationLine = "Full Depreciation at Purchase";
// Rows per ReadBatch and keys per AssetSelection handed to the stream, which bounds how much is
// held in memory at once.
constexpr size_t kBatchSize = 1000;

// The columns of the roll beyond what the engine reads.
struct RollRow {
    int64_t seq = 0;
    bool pooled = false;
    int pool_type = 0;
    Date date_pooled;
    Money amount_pooled;
    bool pooled_in_future = false;
    Money book_prior_depn;
    Money tax_prior_depn;
    Money tax_prior_claimable;
    Money tax_owdv;
    Money tax_owdv_notional;
    Money cost;
    Money cost_limit;
    double private_use = 0;
    Date date_purchased;
    Date date_acquired;
    bool open_is_frozen = false;
    int64_t open_days_frozen = 0;
    int book_method = -1;
    int tax_method = -1;
    Date last_revalue_date;
    Money last_revalue;
};

// Uses the same filter as the COUNT in RollAssetsIntoNewYear, so the progress total matches. Rows
// are paged by key ("Asset_Seq > ?" plus LIMIT) rather than by offset, so updates made to earlier
// rows cannot shift later pages.
constexpr const char* kRollRows =
    "SELECT Asset_Seq, Asset_Pooled, Asset_Pool_Type, Asset_Date_Pooled, Asset_Amount_Pooled, "
    "Asset_Pooled_In_Future, Asset_Book_Prior_Depn, Asset_Tax_Prior_Depn, "
    "Asset_Tax_Prior_Claimable, Asset_Tax_OWDV, Asset_Tax_OWDV_Notional, Asset_Cost, "
    "Asset_Cost_Limit, Asset_Private_Use, Asset_Date_Purchased, Asset_Date_Acquired, "
    "Asset_Open_Is_Frozen, Asset_Open_Days_Frozen, Asset_Book_Depreciation_Method, "
    "Asset_Tax_Depreciation_Method, Asset_Last_Revalue_Date, Asset_Last_Revalue "
    "FROM tblAsset WHERE Asset_Asset_Type = 128 AND Asset_Sold = 0 AND Asset_Written_Off = 0 "
    "AND Asset_In_Service <> 0 AND Asset_Seq > ? ORDER BY Asset_Seq LIMIT ?";

// Returns up to kBatchSize rows with keys above `after`, in ascending key order; an empty result
// means every asset has been read.
std::vector<RollRow> ReadBatch(sql::Database& db, int64_t after) {
    std::vector<RollRow> rows;
    auto st = db.Prepare(kRollRows, after, static_cast<int64_t>(kBatchSize));
    while (st.Step()) {
        RollRow r;
        r.seq = st.Int(0);
        r.pooled = st.GetBool(1);
        r.pool_type = static_cast<int>(st.Int(2));
        r.date_pooled = st.GetDate(3);
        r.amount_pooled = st.GetMoney(4);
        r.pooled_in_future = st.GetBool(5);
        r.book_prior_depn = st.GetMoney(6);
        r.tax_prior_depn = st.GetMoney(7);
        r.tax_prior_claimable = st.GetMoney(8);
        r.tax_owdv = st.GetMoney(9);
        r.tax_owdv_notional = st.GetMoney(10);
        r.cost = st.GetMoney(11);
        r.cost_limit = st.GetMoney(12);
        r.private_use = st.Real(13);
        r.date_purchased = st.GetDate(14);
        r.date_acquired = st.GetDate(15);
        r.open_is_frozen = st.GetBool(16);
        r.open_days_frozen = st.Int(17);
        r.book_method = static_cast<int>(st.Int(18));
        r.tax_method = static_cast<int>(st.Int(19));
        r.last_revalue_date = st.GetDate(20);
        r.last_revalue = st.GetMoney(21);
        rows.push_back(r);
    }
    return rows;
}

// Engine results are doubles; this turns one into Money rounded to the cent.
Money Cents(double dollars) {
    return RoundToCents(Money::FromDouble(dollars));
}

// Per cent of an amount, to the cent.
Money PercentOf(Money rate, Money amount) {
    // For example, a rate of 37.5 on 1000.00 gives 1000.00 × 0.375 = 375.00.
    return RoundToCents(amount * (rate.ToLongDouble() / 100.0L));
}

// Holds the closing year's dates, the history writer and the prepared UPDATE, set once in the
// constructor and shared by every Roll call of the run.
class AssetRoll {
  public:
    // new_start_ is the day after the closing year ends, i.e. the new year's first day.
    // depreciation_to_ is the description given to every closing-year history line.
    AssetRoll(CompanyFile& file, const AssetRollSettings& settings)
        : file_(file),
          db_(file.Db()),
          settings_(settings),
          year_(EngineYearOf(file.State())),
          year_end_(file.State().FinYearEnd.DateOnly()),
          year_start_(file.State().FinYearStart.DateOnly()),
          new_start_(year_end_.AddDays(1)),
          depreciation_to_(DepreciationToDescription(year_end_)),
          history_(file),
          update_(db_,
                  "UPDATE tblAsset SET Asset_Last_Revalue_Date = ?, Asset_Last_Revalue = ?, "
                  "Asset_Pooled_In_Future = ?, Asset_Pooled = ?, Asset_Pool_Type = ?, "
                  "Asset_Date_Pooled = ?, Asset_Amount_Pooled = ?, "
                  "Asset_Tax_Depreciation_Method = ?, Asset_Book_Prior_Depn = ?, "
                  "Asset_Tax_Prior_Depn = ?, Asset_Tax_Prior_Claimable = ?, "
                  "Asset_Book_OWDV = ?, Asset_Tax_OWDV = ?, Asset_Tax_OWDV_Notional = ?, "
                  "Asset_Open_Is_Frozen = ?, Asset_Open_Days_Frozen = ? WHERE Asset_Seq = ?") {}

    void Roll(const RollRow& row, const RunAsset& asset);

  private:
    void LatestRevaluation(RollRow& row);
    // The year-of-purchase "Depreciation to" line that took the whole cost on a side
    // now depreciated in full at purchase gives way to "Full Depreciation at Purchase".
    void ClearPurchaseYearLine(const RollRow& row, bool book);
    // True if the asset has any line with the full-depreciation description, whatever its date or
    // amounts.
    bool HasFullDepreciationLine(int64_t seq);
    void AddLine(const RollRow& row, const std::string& description, Date date, Money book,
                 Money tax);

    CompanyFile& file_;
    sql::Database& db_;
    AssetRollSettings settings_;
    EngineYear year_;
    Date year_end_;
    Date year_start_;
    Date new_start_;
    std::string depreciation_to_;
    // A buffer reused for every asset. BuildBookPeriods and later BuildTaxPeriods refill it, so
    // the book results must be taken before the tax periods are built.
    TDepreciationForPeriodList periods_;
    HistoryLineWriter history_;
    sql::HeldStatement update_;
};

// Replaces the row's revaluation date and value only when a revaluation transaction exists.
void AssetRoll::LatestRevaluation(RollRow& row) {
    // The latest by date, then by key, with date and value from the same row.
    auto latest = db_.Prepare(
        "SELECT Transaction_Date, Transaction_Revalue FROM tblTransaction "
        "WHERE Transaction_Type = ? AND Transaction_Asset_Seq = ? "
        "ORDER BY Transaction_Date DESC, Transaction_Seq DESC LIMIT 1",
        kTransactionRevaluation, row.seq);
    // Without a revaluation this year the one recorded at an earlier year end stands:
    // its transaction went with that year's postings.
    if (!latest.Step()) return;
    row.last_revalue_date = latest.GetDate(0);
    row.last_revalue = latest.GetMoney(1);
}

void AssetRoll::ClearPurchaseYearLine(const RollRow& row, bool book) {
    // The end of the financial year that held the purchase, so the description matches the line
    // written at that year end.
    const Date purchase_year_end = FinYearOf(row.date_purchased, year_.first_month).end;
    const std::string description = DepreciationToDescription(purchase_year_end);
    const char* find =
        book ? "SELECT History_Seq FROM tblHistory WHERE History_Asset_Seq = ? AND "
               "History_Description = ? AND History_Book = ? ORDER BY History_Seq LIMIT 1"
             : "SELECT History_Seq FROM tblHistory WHERE History_Asset_Seq = ? AND "
               "History_Description = ? AND History_Tax = ? ORDER BY History_Seq LIMIT 1";
    // Only a line on that side carrying exactly minus the cost is matched; a result of 0 is taken
    // to mean no such line, and nothing changes.
    const int64_t line = db_.LookupInteger(find, row.seq, description, -row.cost);
    if (line == 0) return;
    // Zeroes only the one side's amount; the line itself and its other side stay.
    db_.Execute(book ? "UPDATE tblHistory SET History_Book = 0 WHERE History_Seq = ?"
                     : "UPDATE tblHistory SET History_Tax = 0 WHERE History_Seq = ?",
                line);
}

bool AssetRoll::HasFullDepreciationLine(int64_t seq) {
    return db_.LookupInteger(
               "SELECT History_Seq FROM tblHistory WHERE History_Asset_Seq = ? AND "
               "History_Description = ? LIMIT 1",
               seq, kFullDepreciationLine) != 0;
}

// History lines written here carry no transaction. A failed write throws RunFailure, which ends
// the whole roll.
void AssetRoll::AddLine(const RollRow& row, const std::string& description, Date date,
                        Money book, Money tax) {
    HistoryLine line;
    line.transaction_seq = kHistoryNoTransaction;
    line.asset_seq = row.seq;
    line.description = description;
    line.date = date;
    line.book = book;
    line.tax = tax;
    if (!history_.Add(line)) {
        throw RunFailure("A history line could not be written for the asset with key " +
                         std::to_string(row.seq) + ".");
    }
}

// Depreciation is taken in this order: book first, while periods_ holds the book periods, then
// tax. The history lines come next, then possible pool entry, the new opening values and the
// frozen state, and finally the write-back.
void AssetRoll::Roll(const RollRow& source, const RunAsset& asset) {
    RollRow row = source;
    const EngineAsset& engine = asset.engine;

    BuildBookPeriods(engine, year_, asset.transactions, periods_);
    const TDepreciationYTD book = YearToDateBook(periods_, year_end_, engine, year_);
    // book_ytd_total feeds the prior book depreciation, book_wdv becomes Asset_Book_OWDV, and
    // book_from_last is the book amount of the history line.
    const Money book_ytd_total = Cents(book.BookYTDTotal);
    const Money book_wdv = Cents(book.BookWDV);
    const Money book_from_last = Cents(book.BookFromLastTransaction);

    LatestRevaluation(row);

    Money o;  // the tax depreciation of the closing year
    Money t;  // the tax opening value of the new year
    // An asset pooled before this year takes pool_rate_3 on its opening tax value; one pooled this
    // year takes pool_rate_1 on its pooled amount. For example, 1000.00 pooled at a rate of 18.75
    // gives o = 187.50 and t = 812.50.
    if (row.pooled) {
        Money base;
        if (row.date_pooled.DateOnly() < year_start_) {
            o = PercentOf(settings_.pool_rate_3, row.tax_owdv);
            base = row.tax_owdv;
        } else {
            o = PercentOf(settings_.pool_rate_1, row.amount_pooled);
            base = row.amount_pooled;
        }
        t = base - o;
        // A pooled asset's closing-year line carries only the book amount.
        AddLine(row, depreciation_to_, year_end_, -book_from_last, Money());
    } else {
        const bool book_full = row.book_method == kMethodFullDepreciation;
        const bool tax_full = row.tax_method == kMethodFullDepreciation;
        if (book_full) ClearPurchaseYearLine(row, true);
        if (tax_full) ClearPurchaseYearLine(row, false);

        // The tax periods also take the asset's balancing sum, which RollAssetsIntoNewYear asks
        // the stream for.
        BuildTaxPeriods(engine, year_, asset.transactions, asset.balancing_sum, periods_);
        const TDepreciationYTD tax = YearToDateTax(periods_, year_end_, engine, year_);
        o = Money::FromDouble(tax.TaxYTDTotal);
        t = Money::FromDouble(tax.TaxWDV);

        // Added once, dated at acquisition, with minus the cost on each side that is depreciated
        // in full.
        if ((book_full || tax_full) && !HasFullDepreciationLine(row.seq)) {
            AddLine(row, kFullDepreciationLine, row.date_acquired,
                    book_full ? -row.cost : Money(), tax_full ? -row.cost : Money());
        }
        // The closing-year line carries only the side not depreciated in full; when both sides are
        // full, no line is written.
        if (book_full && !tax_full) {
            AddLine(row, depreciation_to_, year_end_, Money(), -o);
        } else if (tax_full && !book_full) {
            AddLine(row, depreciation_to_, year_end_, -book_ytd_total, Money());
        } else if (!book_full && !tax_full) {
            AddLine(row, depreciation_to_, year_end_, -book_from_last, -o);
        }

        // The same test decides entry to the pool in the pool roll's classification.
        LowValuePoolCandidate candidate{false,           false,          true,
                                        row.pooled,      row.pooled_in_future,
                                        row.tax_method,  t};
        // On entry the asset is pooled from the new year's first day. Its pooled amount is the tax
        // opening value less the private-use share: t = 1000.00 with 20% private use gives 800.00.
        if (settings_.low_value_pool_entry &&
            EntersLowValuePoolAtYearEnd(candidate, settings_.pooling_limit)) {
            row.pooled_in_future = false;
            row.pooled = true;
            row.pool_type = -1;
            row.date_pooled = new_start_;
            row.amount_pooled = RoundToCents(t - t * (row.private_use / 100.0L));
            row.tax_method = kMethodPooledLowValue;
        }
    }

    // Opening values of the new year.
    const bool has_cost = row.cost > Money();
    // With cost 80000 and cost limit 60000 the ratio is 0.75. With 10% private use,
    // claimable_share is 0.675. A zero or negative cost uses 1 for both.
    const long double limit_to_cost =
        has_cost ? row.cost_limit.ToLongDouble() / row.cost.ToLongDouble() : 1.0L;
    const long double claimable_share =
        has_cost ? limit_to_cost * (100.0L - row.private_use) / 100.0L : 1.0L;
    row.book_prior_depn += book_ytd_total;
    row.tax_prior_depn += o;
    row.tax_prior_claimable += o * claimable_share;
    // Continuing the example with o = 10000, tax_prior_claimable grows by 6750. An asset acquired
    // before this year has its notional value reduced by 7500; one acquired this year has it
    // restart at the cost limit less 7500.
    if (row.date_acquired.DateOnly() < year_start_) {
        row.tax_owdv_notional -= o * limit_to_cost;
    } else {
        row.tax_owdv_notional = row.cost_limit - o * limit_to_cost;
    }

    // Frozen at the year's end, and the days of the year spent frozen.
    bool frozen_at_end = row.open_is_frozen;
    int64_t days_frozen = row.open_days_frozen;
    bool freeze_changes = false;
    for (const EngineTransaction& tr : asset.transactions) {
        if (tr.type == kTransactionFreeze || tr.type == kTransactionUnfreeze) freeze_changes = true;
    }
    // The history is only queried when the asset opened frozen or had a freeze or unfreeze this
    // year; otherwise the flag and day count carry over unchanged.
    if (freeze_changes || row.open_is_frozen) {
        frozen_at_end = IsFrozenAt(file_, row.seq, row.open_is_frozen, year_end_);
        days_frozen += DaysFrozen(file_, row.seq, row.open_is_frozen, year_end_);
    }

    // t becomes the new Asset_Tax_OWDV.
    update_.Execute(row.last_revalue_date, row.last_revalue, row.pooled_in_future, row.pooled,
                    row.pool_type, row.date_pooled, row.amount_pooled, row.tax_method,
                    row.book_prior_depn, row.tax_prior_depn, row.tax_prior_claimable, book_wdv, t,
                    row.tax_owdv_notional, frozen_at_end, days_frozen, row.seq);
}

}  // namespace

// The count sets the progress total only. Each batch gets its own RunAssetStream over just its
// keys.
void RollAssetsIntoNewYear(CompanyFile& file, const AssetRollSettings& settings,
                           const AssetRollProgress& progress) {
    sql::Database& db = file.Db();
    const int64_t total = db.LookupInteger(
        "SELECT COUNT(*) FROM tblAsset WHERE Asset_Asset_Type = 128 AND Asset_Sold = 0 "
        "AND Asset_Written_Off = 0 AND Asset_In_Service <> 0");
    AssetRoll roll(file, settings);
    RunAssetNeeds needs;
    needs.balancing_sums = true;
    int64_t done = 0;
    int64_t last_seq = 0;
    for (;;) {
        const std::vector<RollRow> rows = ReadBatch(db, last_seq);
        if (rows.empty()) break;
        // Taken before processing, so the next ReadBatch starts after this batch's last key.
        last_seq = rows.back().seq;
        std::vector<int64_t> keys;
        keys.reserve(rows.size());
        for (const RollRow& r : rows) keys.push_back(r.seq);
        const AssetSelection batch = AssetSelection::Of(keys);
        RunAssetStream stream(file, batch, needs);
        size_t at = 0;
        while (const RunAsset* asset = stream.Next()) {
            // The stream gives the batch's keys in the same order.
            while (at < rows.size() && rows[at].seq != asset->seq) ++at;
            if (at == rows.size()) FailToRead(asset->seq);
            roll.Roll(rows[at], *asset);
            ++done;
            // The progress callback is optional and is skipped when empty.
            if (progress) progress(asset->description, done, total);
        }
    }
}

}  // namespace quillfen

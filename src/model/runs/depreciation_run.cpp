/*
 * Works out each selected asset's depreciation and writes it into tblAsset, one asset at a time.
 * Assets come from a RunAssetStream, and the engine builds each asset's periods of the open year
 * into a SideWork reused for every asset. The figures go out through a column writer that holds
 * one UPDATE for the whole run and also adds them into the RunResult. The runs to a date then add
 * temporary history lines through a HistoryLineWriter: a dated-at-acquisition line for full
 * depreciation, else a "Depreciation to" line when DepreciatesTo holds. All the work runs inside
 * RunAsOneUnit, so a RunFailure thrown by a history line or an unreadable batch leaves the file as
 * it was.
 */
#include "model/runs/depreciation_run.h"

#include "common/countries.h"
#include "data/company_file.h"
#include "data/held_statement.h"
#include "model/assets/asset.h"
#include "model/assets/history.h"
#include "model/depreciation/depreciation_settings.h"
#include "model/runs/frozen_state.h"
#include "model/runs/run_asset_stream.h"
#include "model/runs/run_frame.h"

namespace quillfen {
namespace {

// Description of the one history line a full-depreciation asset gets; it is dated at acquisition
// and carries the whole year-to-date depreciation.
constexpr const char* kFullDepreciationLine = "Full Depreciation at Purchase";

// Rounds to cents. The book runs pass their engine figures through here, while the tax and
// insurance runs use AsMoney and write the engine's figures unrounded.
Money Cents(double dollars) {
    return RoundToCents(Money::FromDouble(dollars));
}

Money AsMoney(double dollars) {
    return Money::FromDouble(dollars);
}

// Chooses the tax rule under which an asset is not depreciated in the year it is disposed of.
bool IsNewZealand(const CompanyFile& file) {
    return file.State().CountryIndex == kCountryNewZealand;
}

// Sold or written off on or before the date.
bool DisposedBy(const RunAsset& asset, Date date) {
    // The sale date must be entered, and only date parts are compared, so a sale on the date
    // itself counts: an asset sold on 30 June is disposed by 30 June. With neither flag set, the
    // sale date is ignored.
    return (asset.sold || asset.written_off) && asset.engine.date_sold.IsEntered() &&
           !(asset.engine.date_sold.DateOnly() > date.DateOnly());
}

// Sold or written off before the date.
bool DisposedBefore(const RunAsset& asset, Date date) {
    // The strict form: a sale on date_from itself is not before it, so the period runs still
    // depreciate an asset sold on the range's first day.
    return (asset.sold || asset.written_off) && asset.engine.date_sold.IsEntered() &&
           asset.engine.date_sold.DateOnly() < date.DateOnly();
}

// Throwing inside RunAsOneUnit's work is what takes the run back out, including the columns
// already written for earlier assets.
void WriteHistory(HistoryLineWriter& history, const HistoryLine& line) {
    // The writer has shown why; the run must not be reported as done.
    if (!history.Add(line)) {
        throw RunFailure(
            "The depreciation run was not saved: a history line could not be "
            "written for the asset with key " +
            std::to_string(line.asset_seq) + ".");
    }
}

// Every run line is temporary and tied to no transaction, so ClearTemporaryHistory removes it.
// Callers set the book or tax amount.
HistoryLine RunLine(const RunAsset& asset, const std::string& description, Date date) {
    HistoryLine line;
    line.transaction_seq = 0;
    line.asset_seq = asset.seq;
    line.description = description;
    line.date = date;
    line.temp = true;
    return line;
}

// "Depreciation to" lines go to assets that depreciated up to the date: `date` is the
// run's own unless each asset goes to its policy's expiry.
bool DepreciatesTo(CompanyFile& file, const RunAsset& asset, Date date,
                   const RunSettings& settings) {
    // With policy expiries each asset has its own date, so the stream read no freeze state and
    // IsFrozenAt queries each asset. Otherwise the stream already read the latest change at the
    // run's date (see NeedsToDate).
    const bool frozen = settings.use_policy_expiry
                            ? IsFrozenAt(file, asset.seq, asset.engine.open_is_frozen, date)
                            : FrozenAtStreamDate(asset);
    return !frozen && !DisposedBy(asset, date);
}

// One asset's book columns. The period run writes default values for an asset it skips.
struct BookFigures {
    Money ytd_total;
    Money ytd;
    Money wdv;
};

// The year-to-date columns of one side, written through one statement held for the
// whole run.
class BookColumnsWriter {
  public:
    explicit BookColumnsWriter(CompanyFile& file)
        : update_(file.Db(),
                  "UPDATE tblAsset SET Asset_Book_YTD_Total = ?, Asset_Book_YTD = ?, "
                  "Asset_Book_WDV = ? WHERE Asset_Seq = ?") {}

    // Counts every asset whose columns are written, whether or not it also gets a history line.
    void Write(int64_t seq, const BookFigures& f, RunResult& result) {
        update_.Execute(f.ytd_total, f.ytd, f.wdv, seq);
        result.ytd_total += f.ytd_total;
        result.ytd += f.ytd;
        result.wdv += f.wdv;
        ++result.assets;
    }

  private:
    sql::HeldStatement update_;
};

struct TaxFigures {
    Money ytd_total;
    Money ytd_claimable_total;
    Money ytd_notional_total;
    Money ytd;
    Money ytd_claimable;
    Money ytd_notional;
    Money wdv;
    Money wdv_notional;
};

TaxFigures TaxFiguresOf(const TDepreciationYTD& ytd) {
    return {AsMoney(ytd.TaxYTDTotal),
            AsMoney(ytd.TaxYTDClaimableTotal),
            AsMoney(ytd.TaxYTDNotionalTotal),
            AsMoney(ytd.TaxYTD),
            AsMoney(ytd.TaxYTDClaimable),
            AsMoney(ytd.TaxYTDNotional),
            AsMoney(ytd.TaxWDV),
            AsMoney(ytd.TaxWDVNotional)};
}

class TaxColumnsWriter {
  public:
    explicit TaxColumnsWriter(CompanyFile& file)
        : update_(file.Db(),
                  "UPDATE tblAsset SET Asset_Tax_YTD_Total = ?, "
                  "Asset_Tax_YTD_Claimable_Total = ?, Asset_Tax_YTD_Notional_Total = ?, "
                  "Asset_Tax_YTD = ?, Asset_Tax_YTD_Claimable = ?, Asset_Tax_YTD_Notional = ?, "
                  "Asset_Tax_WDV = ?, Asset_Tax_WDV_Notional = ? WHERE Asset_Seq = ?") {}

    void Write(int64_t seq, const TaxFigures& f, RunResult& result) {
        update_.Execute(f.ytd_total, f.ytd_claimable_total, f.ytd_notional_total, f.ytd,
                        f.ytd_claimable, f.ytd_notional, f.wdv, f.wdv_notional, seq);
        // Only five sums go into the result: the claimable and notional totals and the notional
        // WDV are written to the asset but not summed.
        result.ytd_total += f.ytd_total;
        result.ytd += f.ytd;
        result.ytd_claimable += f.ytd_claimable;
        result.ytd_notional += f.ytd_notional;
        result.wdv += f.wdv;
        ++result.assets;
    }

  private:
    sql::HeldStatement update_;
};

// The date each asset of a run is depreciated to: the run's, or its policy's expiry.
std::optional<Date> RunDateFor(CompanyFile& file, const RunAsset& asset, Date date,
                               const RunSettings& settings) {
    // Without policy expiry every asset goes to the run's date. A missing policy row, or one with
    // no expiry, gives nullopt, and the caller then skips the asset entirely: no columns, no
    // history, not counted.
    if (!settings.use_policy_expiry) return date;
    auto policy = file.Db().Prepare("SELECT Policy_Expiry_Date FROM tblPolicy WHERE Policy_Seq = ?",
                                    asset.policy_seq);
    if (!policy.Step() || policy.IsNull(0)) return std::nullopt;
    return policy.GetDate(0).DateOnly();
}

// Walks the selection's assets as the runs read them.
void ForEachAsset(CompanyFile& file, const AssetSelection& selection, const RunAssetNeeds& needs,
                  const std::function<void(const RunAsset&)>& work) {
    // The stream's count is the progress total. Each asset steps the progress with its description
    // before it is worked on.
    RunAssetStream stream(file, selection, needs);
    RunProgress progress(file.prompter(), stream.Count());
    while (const RunAsset* asset = stream.Next()) {
        progress.Step(asset->description);
        work(*asset);
    }
}

// What the runs to a date read: the freeze state at the date, unless each asset goes to
// its own policy's expiry.
RunAssetNeeds NeedsToDate(Date date, const RunSettings& settings, bool tax) {
    RunAssetNeeds needs;
    // Balancing sums feed only BuildTaxPeriods, so only tax runs read them. frozen_at stays empty
    // when per-asset dates differ, because one stream date cannot serve them all.
    needs.balancing_sums = tax;
    if (!settings.use_policy_expiry) needs.frozen_at = date;
    return needs;
}

// The periods of the open year on one side, reused from asset to asset.
struct SideWork {
    EngineYear year;
    TDepreciationForPeriodList periods;
};

// The "Depreciation to" text, worked out once for a run to one date.
class DepreciationToText {
  public:
    const std::string& For(Date date) {
        // Rebuilds only when the date differs from the previous call. Policy expiries met in the
        // order A, A, B, A build the text three times; a run to one date builds it once.
        if (!date_ || *date_ != date) {
            date_ = date;
            text_ = DepreciationToDescription(date);
        }
        return text_;
    }

  private:
    std::optional<Date> date_;
    std::string text_;
};

// What a run started with "NODEPCALC" reports.
RunResult NothingDone() {
    // ok with no assets and zero sums. No unit of work is opened and nothing is written.
    RunResult result;
    result.ok = true;
    return result;
}

}  // namespace

void ClearTemporaryHistory(CompanyFile& file) {
    file.Db().Execute("DELETE FROM tblHistory WHERE History_Temp <> 0");
}

RunResult BookDepreciationRun(CompanyFile& file, const AssetSelection& selection, Date date,
                              const RunSettings& settings) {
    // Checked before RunAsOneUnit, so a NODEPCALC run touches nothing.
    if (settings.no_depreciation_calculation) return NothingDone();
    return RunAsOneUnit(file, kBookRunCaption, [&](RunResult& result) {
        SideWork book{EngineYearOf(file.State()), {}};
        DepreciationToText line_text;
        BookColumnsWriter columns(file);
        HistoryLineWriter history(file);
        const RunAssetNeeds needs = NeedsToDate(date, settings, false);
        ForEachAsset(file, selection, needs, [&](const RunAsset& asset) {
            const std::optional<Date> to = RunDateFor(file, asset, date, settings);
            if (!to) return;
            // BuildBookPeriods refills book.periods for this asset; YearToDateBook then reads them
            // up to *to.
            BuildBookPeriods(asset.engine, book.year, asset.transactions, book.periods);
            const TDepreciationYTD ytd = YearToDateBook(book.periods, *to, asset.engine, book.year);
            // The figures are rounded before they are written, summed and used for the
            // full-depreciation amount.
            const BookFigures figures{Cents(ytd.BookYTDTotal), Cents(ytd.BookYTD),
                                      Cents(ytd.BookWDV)};
            columns.Write(asset.seq, figures, result);

            // Full depreciation writes a line only when the rounded YTD is above zero, negated: a
            // YTD of 1,200.00 gives a book amount of -1,200.00. Other methods get the negated
            // depreciation since the last transaction, rounded on its own, dated *to.
            if (asset.engine.book.method == kMethodFullDepreciation) {
                if (figures.ytd > Money()) {
                    HistoryLine line =
                        RunLine(asset, kFullDepreciationLine, asset.engine.date_acquired);
                    line.book = -figures.ytd;
                    WriteHistory(history, line);
                }
            } else if (DepreciatesTo(file, asset, *to, settings)) {
                HistoryLine line = RunLine(asset, line_text.For(*to), *to);
                line.book = -Cents(ytd.BookFromLastTransaction);
                WriteHistory(history, line);
            }
        });
    });
}

RunResult TaxDepreciationRun(CompanyFile& file, const AssetSelection& selection, Date date,
                             const RunSettings& settings) {
    if (settings.no_depreciation_calculation) return NothingDone();
    return RunAsOneUnit(file, kTaxRunCaption, [&](RunResult& result) {
        SideWork tax{EngineYearOf(file.State()), {}};
        DepreciationToText line_text;
        // Read once per run. In a New Zealand file, an asset disposed of by its date skips the
        // engine and has ytd written as declared.
        const bool new_zealand = IsNewZealand(file);
        TaxColumnsWriter columns(file);
        HistoryLineWriter history(file);
        const RunAssetNeeds needs = NeedsToDate(date, settings, true);
        ForEachAsset(file, selection, needs, [&](const RunAsset& asset) {
            const std::optional<Date> to = RunDateFor(file, asset, date, settings);
            if (!to) return;
            TDepreciationYTD ytd;
            // A New Zealand asset is not depreciated in the year it is disposed of.
            if (!(new_zealand && DisposedBy(asset, *to))) {
                // The balancing sum is there because NeedsToDate asks the stream for it on the tax
                // side.
                BuildTaxPeriods(asset.engine, tax.year, asset.transactions, asset.balancing_sum,
                                tax.periods);
                ytd = YearToDateTax(tax.periods, *to, asset.engine, tax.year);
            }
            const TaxFigures figures = TaxFiguresOf(ytd);
            columns.Write(asset.seq, figures, result);

            // This is the same choice as in the book run, except that the "Depreciation to" line
            // carries the negated unrounded tax YTD rather than a from-last-transaction amount.
            if (asset.engine.tax.method == kMethodFullDepreciation) {
                if (figures.ytd > Money()) {
                    HistoryLine line =
                        RunLine(asset, kFullDepreciationLine, asset.engine.date_acquired);
                    line.tax = -figures.ytd;
                    WriteHistory(history, line);
                }
            } else if (DepreciatesTo(file, asset, *to, settings)) {
                HistoryLine line = RunLine(asset, line_text.For(*to), *to);
                line.tax = -figures.ytd;
                WriteHistory(history, line);
            }
        });
    });
}

// The period runs take no settings: no NODEPCALC check, no policy expiry, no freeze state and no
// history. Every selected asset's columns are written.
RunResult BookDepreciationPeriodRun(CompanyFile& file, const AssetSelection& selection,
                                    Date date_from, Date date_to) {
    return RunAsOneUnit(file, kBookRunCaption, [&](RunResult& result) {
        SideWork book{EngineYearOf(file.State()), {}};
        BookColumnsWriter columns(file);
        ForEachAsset(file, selection, {}, [&](const RunAsset& asset) {
            BookFigures figures;
            // Only an asset disposed of before the range starts gets default figures; one disposed
            // of inside the range is still passed to the engine.
            if (!DisposedBefore(asset, date_from)) {
                BuildBookPeriods(asset.engine, book.year, asset.transactions, book.periods);
                const TDepreciationYTD ytd = BookDepreciationForRange(
                    book.periods, date_from, date_to, asset.engine, book.year);
                figures = {Cents(ytd.BookYTDTotal), Cents(ytd.BookYTD), Cents(ytd.BookWDV)};
            }
            columns.Write(asset.seq, figures, result);
        });
    });
}

RunResult TaxDepreciationPeriodRun(CompanyFile& file, const AssetSelection& selection,
                                   Date date_from, Date date_to) {
    return RunAsOneUnit(file, kTaxRunCaption, [&](RunResult& result) {
        SideWork tax{EngineYearOf(file.State()), {}};
        const bool new_zealand = IsNewZealand(file);
        TaxColumnsWriter columns(file);
        RunAssetNeeds needs;
        needs.balancing_sums = true;
        ForEachAsset(file, selection, needs, [&](const RunAsset& asset) {
            TDepreciationYTD ytd;
            // Besides the strict before-the-range test, a New Zealand file also skips an asset
            // disposed of by the range's end. For a range of 1 April to 31 March, a sale on 15
            // March is skipped only there.
            const bool disposed =
                DisposedBefore(asset, date_from) || (new_zealand && DisposedBy(asset, date_to));
            if (!disposed) {
                BuildTaxPeriods(asset.engine, tax.year, asset.transactions, asset.balancing_sum,
                                tax.periods);
                ytd = TaxDepreciationForRange(tax.periods, date_from, date_to, true, asset.engine,
                                              tax.year);
            }
            columns.Write(asset.seq, TaxFiguresOf(ytd), result);
        });
    });
}

// This run takes no selection. It covers the assets of the type in kInsured whose policy expires
// within the range, both ends included.
RunResult InsuranceDepreciationRun(CompanyFile& file, Date date_from, Date date_to) {
    return RunAsOneUnit(file, kInsuranceRunCaption, [&](RunResult& result) {
        constexpr const char* kInsured =
            "FROM tblAsset a INNER JOIN tblPolicy p ON a.Asset_Policy_Seq = p.Policy_Seq "
            "WHERE a.Asset_Asset_Type = 128 AND p.Policy_Expiry_Date >= ? AND "
            "p.Policy_Expiry_Date <= ?";
        // The count uses the same FROM clause and bounds as the batches, so the progress total
        // matches the rows walked.
        const int64_t count =
            file.Db().LookupInteger(std::string("SELECT COUNT(*) ") + kInsured, date_from, date_to);
        RunProgress progress(file.prompter(), count);
        SideWork book{EngineYearOf(file.State()), {}};
        sql::HeldStatement update(file.Db(),
                                  "UPDATE tblAsset SET Asset_Book_WDV = ? WHERE Asset_Seq = ?");
        // Each query starts above the previous batch's last key and is ordered by key, so batches
        // follow one another through the keys. The loop ends at the first empty batch.
        int64_t last_seq = 0;
        for (;;) {
            // A batch of keys at a time, each with its own policy's expiry date.
            std::vector<int64_t> keys;
            std::vector<Date> expiries;
            {
                auto rows = file.Db().Prepare(
                    std::string("SELECT a.Asset_Seq, p.Policy_Expiry_Date ") + kInsured +
                        " AND a.Asset_Seq > ? ORDER BY a.Asset_Seq LIMIT 1000",
                    date_from, date_to, last_seq);
                while (rows.Step()) {
                    keys.push_back(rows.Int(0));
                    expiries.push_back(rows.GetDate(1).DateOnly());
                }
            }
            if (keys.empty()) break;
            last_seq = keys.back();
            const AssetSelection batch = AssetSelection::Of(keys);
            // Empty needs: the book WDV reads no balancing sums or freeze state.
            RunAssetStream stream(file, batch, {});
            size_t at = 0;
            while (const RunAsset* asset = stream.Next()) {
                // The stream gives the batch's keys in the same order.
                while (at < keys.size() && keys[at] != asset->seq) ++at;
                // An asset the stream gives whose key is not found from `at` onward in the batch
                // fails the run.
                if (at == keys.size()) FailToRead(asset->seq);
                const Date expiry = expiries[at];
                progress.Step(asset->description);
                Money wdv;
                // The expiry is also the disposal cutoff. An asset sold on or before its policy's
                // expiry has Money() written as its WDV and is still counted.
                if (!DisposedBy(*asset, expiry)) {
                    BuildBookPeriods(asset->engine, book.year, asset->transactions, book.periods);
                    wdv = AsMoney(
                        YearToDateBook(book.periods, expiry, asset->engine, book.year).BookWDV);
                }
                // Only Asset_Book_WDV changes; the YTD columns written by a book run are left as
                // they were.
                update.Execute(wdv, asset->seq);
                result.wdv += wdv;
                ++result.assets;
            }
        }
    });
}

}  // namespace quillfen

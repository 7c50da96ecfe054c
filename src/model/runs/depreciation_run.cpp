#include "model/runs/depreciation_run.h"

#include "common/countries.h"
#include "data/company_file.h"
#include "model/assets/asset.h"
#include "model/assets/history.h"
#include "model/depreciation/depreciation_settings.h"
#include "model/runs/frozen_state.h"
#include "model/runs/run_frame.h"

namespace quillfen {
namespace {

constexpr const char* kFullDepreciationLine = "Full Depreciation at Purchase";

Money Cents(double dollars) {
    return RoundToCents(Money::FromDouble(dollars));
}

Money AsMoney(double dollars) {
    return Money::FromDouble(dollars);
}

bool IsNewZealand(const CompanyFile& file) {
    return file.State().CountryIndex == kCountryNewZealand;
}

// Sold or written off on or before the date.
bool DisposedBy(const TAsset& asset, Date date) {
    return (asset.fAsset_Sold || asset.fAsset_Written_Off) && asset.fAsset_Date_Sold.IsEntered() &&
           !(asset.fAsset_Date_Sold.DateOnly() > date.DateOnly());
}

// Sold or written off before the date.
bool DisposedBefore(const TAsset& asset, Date date) {
    return (asset.fAsset_Sold || asset.fAsset_Written_Off) && asset.fAsset_Date_Sold.IsEntered() &&
           asset.fAsset_Date_Sold.DateOnly() < date.DateOnly();
}

void Load(TAsset& asset, int64_t seq) {
    if (!asset.LoadFromFileForTransaction(seq, false)) FailToRead(seq);
}

void WriteHistory(CompanyFile& file, const HistoryLine& line) {
    // AddHistoryLine has shown why; the run must not be reported as done.
    if (!AddHistoryLine(file, line)) {
        throw RunFailure(
            "The depreciation run was not saved: a history line could not be "
            "written for the asset with key " +
            std::to_string(line.asset_seq) + ".");
    }
}

HistoryLine RunLine(const TAsset& asset, const std::string& description, Date date) {
    HistoryLine line;
    line.transaction_seq = 0;
    line.asset_seq = asset.fAsset_Seq;
    line.description = description;
    line.date = date;
    line.temp = true;
    return line;
}

// "Depreciation to" lines go to assets that depreciated up to the date.
bool DepreciatesTo(CompanyFile& file, const TAsset& asset, Date date) {
    return !IsFrozenAt(file, asset.fAsset_Seq, asset.fAsset_Open_Is_Frozen, date) &&
           !DisposedBy(asset, date);
}

struct BookFigures {
    Money ytd_total;
    Money ytd;
    Money wdv;
};

void WriteBookColumns(CompanyFile& file, int64_t seq, const BookFigures& f, RunResult& result) {
    file.Db().Execute(
        "UPDATE tblAsset SET Asset_Book_YTD_Total = ?, Asset_Book_YTD = ?, Asset_Book_WDV = ? "
        "WHERE Asset_Seq = ?",
        f.ytd_total, f.ytd, f.wdv, seq);
    result.ytd_total += f.ytd_total;
    result.ytd += f.ytd;
    result.wdv += f.wdv;
    ++result.assets;
}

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

void WriteTaxColumns(CompanyFile& file, int64_t seq, const TaxFigures& f, RunResult& result) {
    file.Db().Execute(
        "UPDATE tblAsset SET Asset_Tax_YTD_Total = ?, Asset_Tax_YTD_Claimable_Total = ?, "
        "Asset_Tax_YTD_Notional_Total = ?, Asset_Tax_YTD = ?, Asset_Tax_YTD_Claimable = ?, "
        "Asset_Tax_YTD_Notional = ?, Asset_Tax_WDV = ?, Asset_Tax_WDV_Notional = ? "
        "WHERE Asset_Seq = ?",
        f.ytd_total, f.ytd_claimable_total, f.ytd_notional_total, f.ytd, f.ytd_claimable,
        f.ytd_notional, f.wdv, f.wdv_notional, seq);
    result.ytd_total += f.ytd_total;
    result.ytd += f.ytd;
    result.ytd_claimable += f.ytd_claimable;
    result.ytd_notional += f.ytd_notional;
    result.wdv += f.wdv;
    ++result.assets;
}

// The date each asset of a run is depreciated to: the run's, or its policy's expiry.
std::optional<Date> RunDateFor(CompanyFile& file, const TAsset& asset, Date date,
                               const RunSettings& settings) {
    if (!settings.use_policy_expiry) return date;
    auto policy = file.Db().Prepare("SELECT Policy_Expiry_Date FROM tblPolicy WHERE Policy_Seq = ?",
                                    asset.fAsset_Policy_Seq);
    if (!policy.Step() || policy.IsNull(0)) return std::nullopt;
    return policy.GetDate(0).DateOnly();
}

// Walks the selection, loading each asset into one reused record.
void ForEachAsset(CompanyFile& file, const AssetSelection& selection,
                  const std::function<void(TAsset&)>& work) {
    AssetCursor cursor(file.Db(), selection);
    RunProgress progress(file.prompter(), cursor.Count());
    TAsset asset(file);
    while (const std::optional<int64_t> seq = cursor.Next()) {
        Load(asset, *seq);
        progress.Step(asset.fAsset_Description);
        work(asset);
    }
}

// What a run started with "NODEPCALC" reports.
RunResult NothingDone() {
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
    if (settings.no_depreciation_calculation) return NothingDone();
    return RunAsOneUnit(file, kBookRunCaption, [&](RunResult& result) {
        ForEachAsset(file, selection, [&](TAsset& asset) {
            const std::optional<Date> to = RunDateFor(file, asset, date, settings);
            if (!to) return;
            if (!asset.GetAssetDepreciationForFinYearBook()) FailToRead(asset.fAsset_Seq);
            const TDepreciationYTD ytd = asset.GetAssetDepreciationYTDBook(*to);
            const BookFigures figures{Cents(ytd.BookYTDTotal), Cents(ytd.BookYTD),
                                      Cents(ytd.BookWDV)};
            WriteBookColumns(file, asset.fAsset_Seq, figures, result);

            if (asset.fAsset_Book_Depreciation_Method == kMethodFullDepreciation) {
                if (figures.ytd > Money()) {
                    HistoryLine line =
                        RunLine(asset, kFullDepreciationLine, asset.fAsset_Date_Acquired);
                    line.book = -figures.ytd;
                    WriteHistory(file, line);
                }
            } else if (DepreciatesTo(file, asset, *to)) {
                HistoryLine line = RunLine(asset, DepreciationToDescription(*to), *to);
                line.book = -Cents(ytd.BookFromLastTransaction);
                WriteHistory(file, line);
            }
        });
    });
}

RunResult TaxDepreciationRun(CompanyFile& file, const AssetSelection& selection, Date date,
                             const RunSettings& settings) {
    if (settings.no_depreciation_calculation) return NothingDone();
    return RunAsOneUnit(file, kTaxRunCaption, [&](RunResult& result) {
        ForEachAsset(file, selection, [&](TAsset& asset) {
            const std::optional<Date> to = RunDateFor(file, asset, date, settings);
            if (!to) return;
            TDepreciationYTD ytd;
            // A New Zealand asset is not depreciated in the year it is disposed of.
            if (!(IsNewZealand(file) && DisposedBy(asset, *to))) {
                if (!asset.GetAssetDepreciationForFinYearTax()) FailToRead(asset.fAsset_Seq);
                ytd = asset.GetAssetDepreciationYTDTax(*to);
            }
            const TaxFigures figures = TaxFiguresOf(ytd);
            WriteTaxColumns(file, asset.fAsset_Seq, figures, result);

            if (asset.fAsset_Tax_Depreciation_Method == kMethodFullDepreciation) {
                if (figures.ytd > Money()) {
                    HistoryLine line =
                        RunLine(asset, kFullDepreciationLine, asset.fAsset_Date_Acquired);
                    line.tax = -figures.ytd;
                    WriteHistory(file, line);
                }
            } else if (DepreciatesTo(file, asset, *to)) {
                HistoryLine line = RunLine(asset, DepreciationToDescription(*to), *to);
                line.tax = -figures.ytd;
                WriteHistory(file, line);
            }
        });
    });
}

RunResult BookDepreciationPeriodRun(CompanyFile& file, const AssetSelection& selection,
                                    Date date_from, Date date_to) {
    return RunAsOneUnit(file, kBookRunCaption, [&](RunResult& result) {
        ForEachAsset(file, selection, [&](TAsset& asset) {
            BookFigures figures;
            if (!DisposedBefore(asset, date_from)) {
                if (!asset.GetAssetDepreciationForFinYearBook()) FailToRead(asset.fAsset_Seq);
                const TDepreciationYTD ytd = asset.GetAssetDepreciationYTDBook(date_from, date_to);
                figures = {Cents(ytd.BookYTDTotal), Cents(ytd.BookYTD), Cents(ytd.BookWDV)};
            }
            WriteBookColumns(file, asset.fAsset_Seq, figures, result);
        });
    });
}

RunResult TaxDepreciationPeriodRun(CompanyFile& file, const AssetSelection& selection,
                                   Date date_from, Date date_to) {
    return RunAsOneUnit(file, kTaxRunCaption, [&](RunResult& result) {
        ForEachAsset(file, selection, [&](TAsset& asset) {
            TDepreciationYTD ytd;
            const bool disposed = DisposedBefore(asset, date_from) ||
                                  (IsNewZealand(file) && DisposedBy(asset, date_to));
            if (!disposed) {
                if (!asset.GetAssetDepreciationForFinYearTax()) FailToRead(asset.fAsset_Seq);
                ytd = asset.GetAssetDepreciationYTDTax(date_from, date_to);
            }
            WriteTaxColumns(file, asset.fAsset_Seq, TaxFiguresOf(ytd), result);
        });
    });
}

RunResult InsuranceDepreciationRun(CompanyFile& file, Date date_from, Date date_to) {
    return RunAsOneUnit(file, kInsuranceRunCaption, [&](RunResult& result) {
        constexpr const char* kInsured =
            "FROM tblAsset a INNER JOIN tblPolicy p ON a.Asset_Policy_Seq = p.Policy_Seq "
            "WHERE a.Asset_Asset_Type = 128 AND p.Policy_Expiry_Date >= ? AND "
            "p.Policy_Expiry_Date <= ?";
        const int64_t count =
            file.Db().LookupInteger(std::string("SELECT COUNT(*) ") + kInsured, date_from, date_to);
        RunProgress progress(file.prompter(), count);
        TAsset asset(file);
        int64_t last_seq = 0;
        for (;;) {
            // A batch of keys at a time, each with its own policy's expiry date.
            std::vector<std::pair<int64_t, Date>> batch;
            {
                auto rows = file.Db().Prepare(
                    std::string("SELECT a.Asset_Seq, p.Policy_Expiry_Date ") + kInsured +
                        " AND a.Asset_Seq > ? ORDER BY a.Asset_Seq LIMIT 1000",
                    date_from, date_to, last_seq);
                while (rows.Step()) batch.emplace_back(rows.Int(0), rows.GetDate(1).DateOnly());
            }
            if (batch.empty()) break;
            last_seq = batch.back().first;
            for (const auto& [seq, expiry] : batch) {
                Load(asset, seq);
                progress.Step(asset.fAsset_Description);
                Money wdv;
                if (!DisposedBy(asset, expiry)) {
                    if (!asset.GetAssetDepreciationForFinYearBook()) FailToRead(seq);
                    wdv = AsMoney(asset.GetAssetDepreciationYTDBook(expiry).BookWDV);
                }
                file.Db().Execute("UPDATE tblAsset SET Asset_Book_WDV = ? WHERE Asset_Seq = ?", wdv,
                                  seq);
                result.wdv += wdv;
                ++result.assets;
            }
        }
    });
}

}  // namespace quillfen

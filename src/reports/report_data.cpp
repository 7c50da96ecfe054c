#include "reports/report_data.h"

#include <algorithm>
#include <stdexcept>

#include "common/clock.h"
#include "data/company_file.h"
#include "model/runs/depreciation_run.h"
#include "reports/apply_report_filter.h"
#include "reports/asset_depreciation_table.h"
#include "reports/report_placeholders.h"
#include "reports/report_table_reader.h"
#include "reports/special_cases.h"

namespace quillfen::reports {

namespace {


// A step of the fill that failed, with the error to show under the title.
struct FillFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string NothingMessage(ReportMode mode) {
    switch (mode) {
        case ReportMode::Print: return "Nothing to print";
        case ReportMode::Excel: return "Nothing to extract";
        case ReportMode::Preview: break;
    }
    return "Nothing to display";
}

// The level a report is read at: the one chosen, within the levels the report has.
int LevelOf(const AReportList& report, const ReportFilter& filter) {
    if (!report.Asks(Ask::ReportLevel)) return 1;
    const int level = std::max(filter.ReportLevel, 1);
    return report.DATAReportLevels > 0 ? std::min(level, report.DATAReportLevels) : level;
}

std::string ExcelStatement(const ReportStatements& statements, int level) {
    const size_t index = static_cast<size_t>(level - 1);
    return index < statements.excel.size() ? statements.excel[index] : std::string();
}

// The statement the report starts from in this mode. An asset depreciation report always
// builds its work table from its report statement; its Excel statement reads the table.
std::string ChooseStatement(const AReportList& report, const ReportStatements& statements,
                            const ReportFilter& filter, ReportMode mode) {
    if (mode != ReportMode::Excel || report.DATASpecialCase == 10) return statements.report;
    return ExcelStatement(statements, LevelOf(report, filter));
}

// The general placeholders win over a special case's, and "@UserCode@" is the last word.
PlaceholderValues CombinedPlaceholders(PlaceholderValues general, const PlaceholderValues& special) {
    for (const auto& [name, value] : special) general.emplace(name, value);
    general.emplace("@UserCode@", "'RK'");
    return general;
}

void Check(bool ok, const std::string& error) {
    if (!ok) throw FillFailure(error);
}

// Reports the read of a long report through the file's progress window, shown only once a
// read has gone on for a while.
class FillProgress {
  public:
    FillProgress(CompanyFile& file, std::string title) : file_(file), title_(std::move(title)) {}
    ~FillProgress() {
        if (shown_) file_.prompter().EndProgress();
    }
    FillProgress(const FillProgress&) = delete;
    FillProgress& operator=(const FillProgress&) = delete;

    // The main rows: their number is not known ahead, so the register's size stands in.
    bool MasterRows(int64_t rows) {
        if (estimate_ < 0) {
            estimate_ = file_.Db().LookupInteger("SELECT COUNT(*) FROM tblAsset");
        }
        const int64_t percent = estimate_ > 0 ? std::min<int64_t>(99, rows * 100 / estimate_) : 0;
        return Show(static_cast<int>(percent), std::to_string(rows) + " rows read");
    }
    bool SubreportRows(int64_t done, int64_t total) {
        const int64_t percent = total > 0 ? done * 100 / total : 100;
        return Show(static_cast<int>(percent), std::to_string(done) + " of " +
                                                   std::to_string(total) + " rows completed");
    }

  private:
    bool Show(int percent, const std::string& label) {
        if (!shown_) {
            file_.prompter().BeginProgress("Reading report data", title_);
            shown_ = true;
        }
        return file_.prompter().SetProgress(percent, label);
    }

    CompanyFile& file_;
    std::string title_;
    bool shown_ = false;
    int64_t estimate_ = -1;
};

}  // namespace

FillResult FillReportData(CompanyFile& file, const ReportDefinitions& definitions,
                          std::string_view title, ReportFilter& filter,
                          const ReportOptions& options) {
    FillResult result;
    const AReportList* report = definitions.Find(title);
    const std::optional<ReportStatements> statements =
        report ? definitions.Statements(title) : std::nullopt;
    if (!report || !statements) {
        result.message = "Report not found: " + std::string(title);
        return result;
    }
    const CompanyFileState& state = file.State();
    if (!state.Rights.CanReport) {
        result.message = kNoReportRight;
        return result;
    }
    if (options.mode == ReportMode::Excel && !state.Rights.CanExport) {
        result.message = kNoExportRight;
        return result;
    }

    ReportData& data = result.data;
    data.title = report->sTitle;
    data.heading = report->sHeader.empty() ? report->sTitle : report->sHeader;
    data.printed = options.today.IsEntered() ? options.today : Today();

    ReportContext context{file, *report, filter, options};
    try {
        if (!statements->layout.empty()) {
            std::string layout_error;
            std::optional<ReportLayout> layout = ParseReportLayout(statements->layout, layout_error);
            Check(layout.has_value(), "The report's layout cannot be read: " + layout_error);
            data.layout = std::move(*layout);
        }

        sql::Transaction transaction(file.Db());
        ClearTemporaryHistory(file);

        if (filter.ReportLevel <= 0) {
            filter.ReportLevel = report->Asks(Ask::ReportLevel) ? report->DATAReportLevels : 1;
        }
        const std::string statement = ChooseStatement(*report, *statements, filter, options.mode);
        Check(!statement.empty(), "The report has no statement for this output.");

        const FilteredReportSql filtered = ApplyReportFilter(*report, filter, state, statement);
        Check(filtered.ok, filtered.error);
        std::string error;
        Check(RunDepreciationPreparations(context, filtered.preparations, error), error);

        const SystemTexts system = ReadSystemTexts(file);
        data.company_name = system.company_name;
        PlaceholderValues general = GeneralPlaceholders(*report, filter, state, system);
        // Once per report: a preparation may drop and refill a table the sub-reports read.
        const SpecialCaseResult special = RunSpecialCase(context);
        Check(special.ok, special.error);
        const PlaceholderValues placeholders = CombinedPlaceholders(std::move(general), special.placeholders);

        data.sql = ExpandPlaceholders(filtered.sql, placeholders);
        if (report->DATASpecialCase == 10) {
            const std::string excel = ExcelStatement(*statements, LevelOf(*report, filter));
            Check(options.mode != ReportMode::Excel || !excel.empty(),
                  "The report has no statement for this output.");
            BuildAssetDepreciationTable(context, data.sql);
            data.sql = options.mode == ReportMode::Excel ? ExpandPlaceholders(excel, placeholders)
                                                         : AssetDepreciationDataSql(*report, filter);
        }
        for (int s = 0; s < 2; ++s) {
            if (!statements->subreport[s].empty()) {
                data.subreport_sql[s] = ExpandPlaceholders(statements->subreport[s], placeholders);
            }
        }
        if (options.statement_only) {
            // The work tables stay, as after any run, for the statement to be run later.
            transaction.Commit();
            result.ok = true;
            return result;
        }

        FillProgress progress(file, data.title);
        {
            sql::Statement rows = file.Db().PrepareOnce(data.sql);
            ReadReportTable(rows, data.layout, data.master,
                            [&](int64_t read) { return progress.MasterRows(read); });
        }
        if (data.master.rows.empty()) {
            transaction.Rollback();
            result.no_rows = true;
            result.message = NothingMessage(options.mode);
            return result;
        }
        // An extract is the main rows alone.
        for (int s = 0; s < 2 && options.mode != ReportMode::Excel; ++s) {
            if (data.subreport_sql[s].empty()) continue;
            sql::Statement rows = file.Db().PrepareOnce(data.subreport_sql[s]);
            const int64_t total = static_cast<int64_t>(data.master.rows.size());
            ReadSubreportTable(rows, data.master, data.layout, s + 1, data.sub[s],
                               [&](int64_t done) { return progress.SubreportRows(done, total); });
        }
        transaction.Commit();
        result.ok = true;
    } catch (const std::exception& e) {
        // The transaction has rolled back: no work table or temporary history is left.
        result.ok = false;
        result.message = ReportDataError(data.title, e.what());
    }
    return result;
}

}  // namespace quillfen::reports

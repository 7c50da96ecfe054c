/*
 * Loads the list of reports from the shipped reports database, opened read-only, and sorts it by
 * title. Each report's statements and layout are read only when asked for, by reopening the file
 * at the path the last successful load kept, so Load must succeed before Statements is used. The
 * question flags map to tblReport columns by their position in kAskNames. The list query puts
 * eight fixed columns first, and the ask columns follow from kFirstAskColumn.
 * SharedReportDefinitions gives one process-wide list, loaded on first use under a mutex.
 */
#include "reports/report_definition.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "data/database.h"

namespace quillfen::reports {
namespace {

namespace fs = std::filesystem;

// Indexed by the Ask value, so entries must follow the enum's order; AskColumn builds each column
// name from them, e.g. DateRange becomes Report_ASKDateRange.
constexpr std::array<std::string_view, kAskCount> kAskNames = {
    "BookTax",
    "Journals",
    "Transactions",
    "DepreciatedTo",
    "DepreciatedPeriod",
    "MonthTo",
    "SelectedGroup",
    "AssetListSelectAssets",
    "SelectedCard",
    "CardType",
    "CardTypeIdentifiers",
    "CardIdentifiersCardType",
    "CardIdentifiersCardIdentifiers",
    "CardIdentifiersCardPostCode",
    "SelectedAsset",
    "DateRange",
    "Months",
    "ReportLevel",
    "AssetListSelectedAssetOrderBy",
    "AssetListSelectedAssetsSort",
    "AssetListSelectedHeaderSort",
    "SelectedLocation",
    "DepnMethod",
    "Reconciliation",
    "SCanned",
    "AsAtDate",
};

// The questions for which the Reports screen offers its filter button.
constexpr Ask kFilterQuestions[] = {
    Ask::SelectedAsset,     Ask::SelectedGroup,
    Ask::AssetListSelectAssets, Ask::SelectedCard,
    Ask::BookTax,           Ask::Journals,
    Ask::Transactions,      Ask::DepreciatedTo,
    Ask::DepreciatedPeriod, Ask::MonthTo,
    Ask::ReportLevel,       Ask::CardType,
    Ask::DateRange,         Ask::Months,
    Ask::AssetListSelectedHeaderSort, Ask::SelectedLocation,
    Ask::CardTypeIdentifiers, Ask::Reconciliation,
    Ask::SCanned,           Ask::AsAtDate,
};

// Several programs may read the shipped file at once, and it is never written: no lock
// is held beyond each read.
sql::OpenOptions DefinitionsOpenOptions() {
    sql::OpenOptions options;
    options.read_only = true;
    options.exclusive = false;
    options.application_id = kReportsFileApplicationId;
    return options;
}

std::string ListStatement() {
    std::string sql =
        "SELECT Report_Title, Report_Description, Report_Type, Report_LargeBusiness, "
        "Report_Header, Report_SQL_Excel_1, Report_DATASpecialCase, Report_DATAReportLevels";
    // Ask columns go in enum order after the fixed ones, so result column 8 + i holds ask i.
    for (int i = 0; i < kAskCount; ++i) sql += ", " + AskColumn(static_cast<Ask>(i));
    return sql + " FROM tblReport";
}

// Must equal the number of fixed columns selected in ListStatement; otherwise every ask flag is
// read from the wrong column.
constexpr int kFirstAskColumn = 8;

}  // namespace

std::string_view AskName(Ask ask) { return kAskNames[static_cast<int>(ask)]; }

std::string AskColumn(Ask ask) {
    // The one column whose name is not the prefix plus the ask's name: it is spelt with a single
    // capital.
    if (ask == Ask::SCanned) return "Report_ASKScanned";
    return "Report_ASK" + std::string(AskName(ask));
}

// Exact, case-sensitive match against kAskNames; nullopt when no name matches.
std::optional<Ask> AskFromName(std::string_view name) {
    for (int i = 0; i < kAskCount; ++i) {
        if (kAskNames[i] == name) return static_cast<Ask>(i);
    }
    return std::nullopt;
}

// Only the questions in kFilterQuestions count, so a report asking only, say,
// CardIdentifiersCardType has no filter button.
bool AReportList::AsksAnyFilter() const {
    return std::any_of(std::begin(kFilterQuestions), std::end(kFilterQuestions),
                       [this](Ask ask) { return Asks(ask); });
}

// Reads into a local list and sets path_ and list_ only on success, so a failed load leaves any
// earlier list in place; an SQL error and an empty table give the same message.
bool ReportDefinitions::Load(const std::string& path, std::string& error) {
    std::vector<AReportList> list;
    try {
        sql::Database db;
        db.Open(path, DefinitionsOpenOptions());
        auto st = db.PrepareOnce(ListStatement());
        while (st.Step()) {
            AReportList report;
            report.sTitle = st.Text(0);
            report.sDescription = st.Text(1);
            report.sType = st.Text(2);
            report.flgLargeBusiness = st.Int(3) != 0;
            report.sHeader = st.Text(4);
            // Whether an Excel extract exists is judged by the first Excel statement alone.
            report.flgExcel = !st.Text(5).empty();
            report.DATASpecialCase = static_cast<int>(st.Int(6));
            report.DATAReportLevels = static_cast<int>(st.Int(7));
            for (int i = 0; i < kAskCount; ++i) report.asks[i] = st.Int(kFirstAskColumn + i) != 0;
            list.push_back(std::move(report));
        }
    } catch (const sql::SqlError&) {
        error = kReportsDamagedMessage;
        return false;
    }
    // A shipped file always holds reports: an empty one is not ours.
    if (list.empty()) {
        error = kReportsDamagedMessage;
        return false;
    }
    // Ordinal order of the titles; stable, so equal titles keep the file's order.
    std::stable_sort(list.begin(), list.end(),
                     [](const AReportList& a, const AReportList& b) { return a.sTitle < b.sTitle; });
    path_ = path;
    list_ = std::move(list);
    error.clear();
    return true;
}

// Linear search that returns the first match; after the stable sort, that is the first of equal
// titles in file order.
int ReportDefinitions::FindReport(std::string_view title) const {
    for (size_t i = 0; i < list_.size(); ++i) {
        if (list_[i].sTitle == title) return static_cast<int>(i);
    }
    return -1;
}

const AReportList* ReportDefinitions::Find(std::string_view title) const {
    const int index = FindReport(title);
    return index < 0 ? nullptr : &list_[index];
}

// Opens the file anew on each call; a missing title and an SQL error both give nullopt, so callers
// cannot tell them apart.
std::optional<ReportStatements> ReportDefinitions::Statements(std::string_view title) const {
    try {
        sql::Database db;
        db.Open(path_, DefinitionsOpenOptions());
        auto st = db.PrepareOnce(
            "SELECT Report_SQL_Report, Report_SQL_Excel_1, Report_SQL_Excel_2, "
            "Report_SQL_Excel_3, Report_SQL_Excel_4, Report_SQL_Excel_5, "
            "Report_SQL_Subreport_1, Report_SQL_Subreport_2, Report_Template "
            "FROM tblReport WHERE Report_Title = ?");
        st.Bind(1, title);
        if (!st.Step()) return std::nullopt;
        ReportStatements statements;
        statements.report = st.Text(0);
        // Always five entries, empty where the column is empty; the fill picks one by report level
        // minus one.
        for (int i = 0; i < kMaxExcelStatements; ++i) statements.excel.push_back(st.Text(1 + i));
        statements.subreport[0] = st.Text(6);
        statements.subreport[1] = st.Text(7);
        statements.layout = st.Text(8);
        return statements;
    } catch (const sql::SqlError&) {
        return std::nullopt;
    }
}

// First, the environment directory if set and non-empty, used without checking that the file
// exists; next, ../share/quillfen beside the running program if a regular file is there; else the
// build's share directory.
std::string ReportsFilePath() {
    if (const char* dir = std::getenv("QUILLFEN_SHARE_DIR"); dir != nullptr && *dir != '\0') {
        return (fs::path(dir) / kReportsFileName).string();
    }
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed =
            (program.parent_path() / ".." / "share" / "quillfen" / kReportsFileName)
                .lexically_normal();
        if (fs::is_regular_file(installed, ec)) return installed.string();
    }
    return (fs::path(QUILLFEN_BUILD_SHARE_DIR) / kReportsFileName).string();
}

// A failed load returns nullptr with the error and is tried again on the next call; the mutex
// guards only the load, not later reads of the list.
const ReportDefinitions* SharedReportDefinitions(std::string& error) {
    static std::mutex mutex;
    static ReportDefinitions definitions;
    std::lock_guard lock(mutex);
    if (!definitions.Loaded() && !definitions.Load(ReportsFilePath(), error)) return nullptr;
    return &definitions;
}

// With months 1 to 12, true from June 2002: year 2002 with month 6 gives true, month 5 gives
// false, and any later year gives true.
bool ReportRegimeTest(int current_year, int system_month) {
    return current_year > 2002 || (current_year == 2002 && system_month > 5);
}

bool ShowsLargeBusinessReports(bool is_large_business, int current_year, int system_month) {
    return is_large_business || ReportRegimeTest(current_year, system_month);
}

}  // namespace quillfen::reports

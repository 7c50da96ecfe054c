#pragma once
// The report definitions: one record per report of the shipped definitions file
// "Reports.000" (table tblReport), loaded once and kept sorted by title.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillfen::reports {

inline constexpr std::string_view kReportsFileName = "Reports.000";
// Marks an SQLite database as our definitions file (PRAGMA application_id).
inline constexpr int32_t kReportsFileApplicationId = 0x51465244;
inline constexpr std::string_view kReportsDamagedMessage =
    "Installation damaged. Error 4005. Contact Support.";

// The Reports screen's tab captions, in their order; a definition's sType is one of them.
inline constexpr std::string_view kReportTypes[] = {"Asset", "Card File", "Journal",
                                                   "Pools", "Maintenance", "Tax"};

// The filter questions a report asks, in the order of the Report_ASK... columns. The
// column of question q is "Report_ASK" + its name, except ASKSCanned whose column is
// "Report_ASKScanned".
enum class Ask {
    BookTax,
    Journals,
    Transactions,
    DepreciatedTo,
    DepreciatedPeriod,
    MonthTo,
    SelectedGroup,
    AssetListSelectAssets,
    SelectedCard,
    CardType,
    CardTypeIdentifiers,
    CardIdentifiersCardType,
    CardIdentifiersCardIdentifiers,
    CardIdentifiersCardPostCode,
    SelectedAsset,
    DateRange,
    Months,
    ReportLevel,
    AssetListSelectedAssetOrderBy,
    AssetListSelectedAssetsSort,
    AssetListSelectedHeaderSort,
    SelectedLocation,
    DepnMethod,
    Reconciliation,
    SCanned,
    AsAtDate,
};
inline constexpr int kAskCount = 26;

// "BookTax" ... "AsAtDate" (the names above), and the column that holds each.
std::string_view AskName(Ask ask);
std::string AskColumn(Ask ask);
std::optional<Ask> AskFromName(std::string_view name);

// The most Excel statements a definition holds (Report_SQL_Excel_1 ... _5).
inline constexpr int kMaxExcelStatements = 5;

struct AReportList {
    std::string sTitle;
    std::string sDescription;
    std::string sType;
    std::string sHeader;  // Report_Header
    bool flgLargeBusiness = false;
    bool flgExcel = false;  // Report_SQL_Excel_1 is not empty
    bool asks[kAskCount] = {};
    int DATASpecialCase = 0;
    int DATAReportLevels = 0;

    bool Asks(Ask ask) const { return asks[static_cast<int>(ask)]; }
    // The report asks one of the questions for which the Reports screen shows "Fi&lters"
    // (and the filter dialog is shown at all).
    bool AsksAnyFilter() const;
};

// The statements and layout of one definition, read from the definitions file when a
// report runs.
struct ReportStatements {
    std::string report;                          // Report_SQL_Report
    std::vector<std::string> excel;              // Report_SQL_Excel_1 ... (may be empty texts)
    std::string subreport[2];                    // Report_SQL_Subreport_1, _2
    std::string layout;                          // Report_Template
};

class ReportDefinitions {
public:
    // Reads every row of tblReport from the definitions file at `path`, opened read-only,
    // and sorts the list by title in code-unit order. False (with kReportsDamagedMessage
    // in `error`) when the file is missing, unreadable or not a definitions file.
    bool Load(const std::string& path, std::string& error);
    bool Loaded() const { return !list_.empty(); }

    const std::vector<AReportList>& List() const { return list_; }
    // Exact, case-sensitive title; -1 when absent.
    int FindReport(std::string_view title) const;
    const AReportList* Find(std::string_view title) const;

    // The statements and layout of a title; none when the file has no such row.
    std::optional<ReportStatements> Statements(std::string_view title) const;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::vector<AReportList> list_;
};

// Where the shipped definitions file is: in $QUILLFEN_SHARE_DIR when that is set; else in
// share/quillfen beside the running program's folder; else the build tree's share folder
// (as the template company file is found).
std::string ReportsFilePath();

// The process's definitions, loaded on first use from ReportsFilePath(). Null (and the
// message in `error`) when they cannot be loaded.
const ReportDefinitions* SharedReportDefinitions(std::string& error);

// Whether the Reports screen lists reports of the large-business kind and the "Pools" tab
// for this file: a large business, or the file's current year after 2002 (or 2002 with
// System_Month above 5).
bool ReportRegimeTest(int current_year, int system_month);
bool ShowsLargeBusinessReports(bool is_large_business, int current_year, int system_month);

}  // namespace quillfen::reports

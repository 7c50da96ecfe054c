#include "reports/asset_depreciation_table.h"

#include <sqlite3.h>

#include <utility>

#include "data/company_file.h"

namespace quillfen::reports {

namespace {

// A numeric asset ID sorts by its number, any other by its text.
constexpr std::string_view kAssetIdOrder =
    "CASE WHEN [Asset ID] GLOB '[0-9]*' AND [Asset ID] NOT GLOB '*[^0-9]*' "
    "THEN HIDDEN_AssetList_ID ELSE [Asset ID] END";

// A report of a period works its opening value back from the closing one, so that assets
// bought, sold or adjusted within the period read right; a row of an asset (sort order 0)
// shows no disposal and a row of a disposal (4) no depreciation.
constexpr std::string_view kPeriodCorrections[] = {
    "UPDATE tmpAssetDepreciationReport SET [Opening Value] = [Closing Value] + [Disposal Value] "
    "+ [Depreciation] - [Additions Value] - [Adjustments]",
    "UPDATE tmpAssetDepreciationReport SET [Prior Depreciation] = [Acquisition Cost] - "
    "[Opening Value] + [Prior Adjustments] WHERE [Opening Value] > 0",
    "UPDATE tmpAssetDepreciationReport SET [Disposal Value] = 0 WHERE HIDDEN_AssetSortOrder = 0",
    "UPDATE tmpAssetDepreciationReport SET [Depreciation] = 0 WHERE HIDDEN_AssetSortOrder = 4",
};

// The work table's money and date columns that its statement computes: declared so, they
// read back as money and dates like the columns they are made of.
constexpr std::string_view kMoneyColumns[] = {
    "Opening Value", "Closing Value", "Disposal Value", "Depreciation", "Additions Value",
    "Adjustments", "Prior Depreciation", "Acquisition Cost", "Prior Adjustments",
    "Depreciation Limit", "Claimable", "Unclaimable", "Additions", "Additions_Sold",
    "Adjustments_Sold", "Additions_Moved", "Adjustments_Moved", "HIDDEN_AcquisitionCost",
    "HIDDEN_AcquisitionCost_Moved", "HIDDEN_AcquisitionCost_NotMoved", "HIDDEN_PriorDepreciation",
    "HIDDEN_PriorDepreciation_Moved", "HIDDEN_PriorDepreciation_NotMoved",
};
constexpr std::string_view kDateColumns[] = {"Depreciation Start Date", "Purchase Date",
                                             "Transaction Date"};

std::string ColumnType(const sql::Statement& select, int column) {
    const std::string declared = select.DeclaredType(column);
    if (!declared.empty()) return declared;
    const std::string name = select.ColumnName(column);
    for (std::string_view money : kMoneyColumns) {
        if (name == money) return "CURRENCY";
    }
    for (std::string_view date : kDateColumns) {
        if (name == date) return "DATETIME";
    }
    return "";
}

std::string QuotedName(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        out.push_back(c);
        if (c == '"') out.push_back('"');
    }
    return out + "\"";
}

// The table made with the SELECT's columns, each declared as the column it comes from
// (or as the work table's money and date columns are), then filled by it.
void CreateFromSelect(sql::Database& db, std::string_view select_sql) {
    std::string create = "CREATE TABLE tmpAssetDepreciationReport (";
    {
        sql::Statement select = db.PrepareOnce(select_sql);
        for (int c = 0; c < select.ColumnCount(); ++c) {
            if (c > 0) create += ", ";
            create += QuotedName(select.ColumnName(c));
            const std::string type = ColumnType(select, c);
            if (!type.empty()) create += " " + type;
        }
    }
    db.ExecuteScript(create + ")");
    db.PrepareOnce("INSERT INTO tmpAssetDepreciationReport " + std::string(select_sql)).Execute();
}

// The text's first statement (with its semicolon) and the statements after it.
std::pair<std::string, std::string> SplitFirstStatement(sql::Database& db, std::string_view text) {
    const std::string owned(text);
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db.handle(), owned.c_str(), static_cast<int>(owned.size()),
                                      &statement, &tail);
    sqlite3_finalize(statement);
    // A statement that cannot be prepared is left whole: running it tells what is wrong.
    if (rc != SQLITE_OK || tail == nullptr) return {owned, {}};
    const size_t end = static_cast<size_t>(tail - owned.c_str());
    return {owned.substr(0, end), owned.substr(end)};
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n;") == std::string_view::npos; }

bool StartsWithSelect(std::string_view sql) {
    const size_t first = sql.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && sql.substr(first, 6) == "SELECT";
}

}  // namespace

void BuildAssetDepreciationTable(ReportContext& context, std::string_view expanded_sql) {
    sql::Database& db = context.file.Db();
    db.Execute("UPDATE tblSystem SET System_Depreciation_On_Reports_Option = ?",
               context.options.depreciation_on_reports_option);
    db.ExecuteScript("DROP TABLE IF EXISTS tmpAssetDepreciationReport");
    if (StartsWithSelect(expanded_sql)) {
        // The SELECT makes the table; any statements after it (corrections of its rows) run
        // in turn.
        const auto [select, rest] = SplitFirstStatement(db, expanded_sql);
        CreateFromSelect(db, select);
        if (!IsBlank(rest)) db.ExecuteScript(rest);
    } else {
        db.ExecuteScript(expanded_sql);
    }
    if (context.report.Asks(Ask::DepreciatedPeriod)) {
        for (std::string_view correction : kPeriodCorrections) db.Execute(correction);
    }
}

std::string AssetDepreciationDataSql(const AReportList& report, const ReportFilter& filter) {
    const std::string order =
        filter.AssetListOrder == 1 ? "HIDDEN_Asset_Description" : std::string(kAssetIdOrder);
    std::string sql = "SELECT * FROM tmpAssetDepreciationReport ORDER BY ";
    if (!report.Asks(Ask::DepreciatedPeriod)) sql += "[HIDDEN_Card_Name], [Asset Group], ";
    sql += order + ", " + std::string(kAssetIdOrder) + ", HIDDEN_AssetSortOrder";
    return sql;
}

}  // namespace quillfen::reports

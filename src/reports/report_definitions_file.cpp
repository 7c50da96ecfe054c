/*
 * Reads one folder per report into ReportSource records, checks each folder, and writes the
 * results into an SQLite definitions file. ReadReportSources lists the subfolders in sorted name
 * order, passes each to ReadReportSource and refuses a second folder with the same title.
 * ReadReportSource refuses unknown files, parses report.json through ReadSettings, reads the SQL
 * texts through ReadText and validates the layout. WriteReportsFile hands Build to
 * WriteShippedFile; Build creates tblReport from ReportTableColumns and inserts one row per source
 * by position, so that column order and Build's bind order must stay in step. Every refusal throws
 * ReportSourceError through Refuse.
 */
#include "reports/report_definitions_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <system_error>

#include "data/database.h"
#include "data/shipped_file.h"
#include "reports/report_layout.h"

namespace quillfen::reports {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// These fixed names, together with the numbered names below, are the only files KnownFile accepts.
constexpr std::string_view kSettingsFile = "report.json";
constexpr std::string_view kReportFile = "report.sql";
constexpr std::string_view kLayoutFile = "layout.json";

// For example, ExcelFile(3) gives "excel_3.sql" and SubreportFile(2) gives "subreport_2.sql".
std::string ExcelFile(int n) { return fmt::format("excel_{}.sql", n); }
std::string SubreportFile(int n) { return fmt::format("subreport_{}.sql", n); }

[[noreturn]] void Refuse(const fs::path& folder, std::string_view file, std::string_view why) {
    throw ReportSourceError(fmt::format("{}: {}", (folder / file).string(), why));
}

// Returns none when the path is not a regular file (absent, a folder, or the check fails), so
// callers can tell a missing file from an empty one. A file that exists but cannot be opened is
// refused instead. The file is read in binary, so line breaks inside the text stay as written.
std::optional<std::string> ReadText(const fs::path& folder, std::string_view name) {
    const fs::path path = folder / name;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) Refuse(folder, name, "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    // The files end with a line break; the statement does not.
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

// The files a report folder may hold; anything else is most likely a misspelt name.
bool KnownFile(const std::string& name) {
    if (name == kSettingsFile || name == kReportFile || name == kLayoutFile) return true;
    // Only excel_1 to excel_5 are known, so an excel_6.sql is refused as an unknown file.
    for (int n = 1; n <= kMaxExcelStatements; ++n) {
        if (name == ExcelFile(n)) return true;
    }
    return name == SubreportFile(1) || name == SubreportFile(2);
}

// Editors' scratch files are not part of the sources.
bool Ignored(const std::string& name) {
    // The empty-name test guards front() and back(). Names starting with "." or ending in "~" are
    // skipped both as files and as report folders.
    return name.empty() || name.front() == '.' || name.back() == '~';
}

// Any JSON value that is not a string, including null or a number, is refused. An empty string
// passes.
std::string TextSetting(const fs::path& folder, const json& value, std::string_view key) {
    if (!value.is_string()) Refuse(folder, kSettingsFile, fmt::format("\"{}\" must be text", key));
    return value.get<std::string>();
}

// The range is checked on the 64-bit value before narrowing to int, so a huge number is refused
// rather than wrapped. A value written as 2.0 parses as a float and is refused.
int IntegerSetting(const fs::path& folder, const json& value, std::string_view key, int low,
                   int high) {
    if (!value.is_number_integer() || value.get<int64_t>() < low || value.get<int64_t>() > high) {
        Refuse(folder, kSettingsFile,
               fmt::format("\"{}\" must be a whole number from {} to {}", key, low, high));
    }
    return value.get<int>();
}

// Any key other than the seven handled here is refused, so a misspelt key cannot silently drop a
// setting. Parsing without exceptions yields a discarded value on bad syntax. For example,
// {"title":"X","type":"Tax","asks":["BookTax"]} gives sTitle "X", sType "Tax" and asks[0] true.
AReportList ReadSettings(const fs::path& folder) {
    const std::optional<std::string> text = ReadText(folder, kSettingsFile);
    if (!text) Refuse(folder, kSettingsFile, "missing");
    const json settings = json::parse(*text, nullptr, false);
    if (settings.is_discarded() || !settings.is_object()) {
        Refuse(folder, kSettingsFile, "not a JSON object");
    }
    AReportList report;
    bool has_title = false;
    bool has_type = false;
    for (const auto& [key, value] : settings.items()) {
        if (key == "title") {
            report.sTitle = TextSetting(folder, value, key);
            // An empty title counts as no title and fails the check after the loop.
            has_title = !report.sTitle.empty();
        } else if (key == "description") {
            report.sDescription = TextSetting(folder, value, key);
        } else if (key == "type") {
            report.sType = TextSetting(folder, value, key);
            has_type = true;
            // The type is checked as soon as it is read, so an empty string is refused as an
            // unknown type.
            if (std::find(std::begin(kReportTypes), std::end(kReportTypes), report.sType) ==
                std::end(kReportTypes)) {
                Refuse(folder, kSettingsFile, fmt::format("unknown type \"{}\"", report.sType));
            }
        } else if (key == "header") {
            report.sHeader = TextSetting(folder, value, key);
        } else if (key == "large_business") {
            if (!value.is_boolean()) {
                Refuse(folder, kSettingsFile, "\"large_business\" must be true or false");
            }
            report.flgLargeBusiness = value.get<bool>();
        } else if (key == "special_case") {
            // special_case must be 0 to 12 and report_levels 0 to kMaxExcelStatements; anything
            // else is refused.
            report.DATASpecialCase = IntegerSetting(folder, value, key, 0, 12);
        } else if (key == "report_levels") {
            report.DATAReportLevels = IntegerSetting(folder, value, key, 0, kMaxExcelStatements);
        } else if (key == "asks") {
            if (!value.is_array()) Refuse(folder, kSettingsFile, "\"asks\" must be a list of names");
            // A name listed twice just sets the same flag again.
            for (const json& name : value) {
                if (!name.is_string()) Refuse(folder, kSettingsFile, "\"asks\" must be a list of names");
                const std::optional<Ask> ask = AskFromName(name.get<std::string>());
                if (!ask) {
                    Refuse(folder, kSettingsFile,
                           fmt::format("unknown ask \"{}\"", name.get<std::string>()));
                }
                report.asks[static_cast<int>(*ask)] = true;
            }
        } else {
            Refuse(folder, kSettingsFile, fmt::format("unknown key \"{}\"", key));
        }
    }
    // These checks run after the loop because keys may come in any order. Description, header,
    // flags and asks that are not given keep AReportList's defaults.
    if (!has_title) Refuse(folder, kSettingsFile, "no \"title\"");
    if (!has_type) Refuse(folder, kSettingsFile, "no \"type\"");
    return report;
}

void CheckLayout(const fs::path& folder, const std::string& layout) {
    std::string error;
    // The parse only validates the layout; its result is dropped, and the raw text is what
    // ReadReportSource stores.
    if (!ParseReportLayout(layout, error)) Refuse(folder, kLayoutFile, error);
}

// The type is chosen by column name: large-business and ask columns are YESNO with default 0,
// Report_DATA columns are INTEGER, the title is the primary key, and the rest are TEXT. The
// closing parenthesis goes after Report_DATAReportLevels, which must stay the last column
// ReportTableColumns returns.
std::string CreateTableStatement() {
    std::string sql = "CREATE TABLE tblReport (";
    for (const std::string& column : ReportTableColumns()) {
        std::string type = "TEXT";
        if (column == "Report_LargeBusiness" || column.starts_with("Report_ASK")) type = "YESNO NOT NULL DEFAULT 0";
        if (column.starts_with("Report_DATA")) type = "INTEGER NOT NULL DEFAULT 0";
        if (column == "Report_Title") type = "TEXT NOT NULL PRIMARY KEY";
        sql += column + " " + type + (column == "Report_DATAReportLevels" ? ")" : ", ");
    }
    return sql;
}

void Build(const std::vector<ReportSource>& sources, const std::string& path) {
    sql::Database db;
    sql::OpenOptions options;
    options.create = true;
    db.Open(path, options);
    // A pragma takes no parameters; the value is the program's own constant.
    db.ExecuteScript(fmt::format("PRAGMA application_id = {}", kReportsFileApplicationId));

    // The table and all rows are committed together. A throw from any insert leaves Commit
    // unreached.
    sql::Transaction work(db);
    db.ExecuteScript(CreateTableStatement());
    const std::vector<std::string> columns = ReportTableColumns();
    std::string insert = "INSERT INTO tblReport (";
    std::string values;
    // This builds one placeholder per column: 14 fixed columns, 26 asks and 2 DATA values, 42 in
    // all.
    for (size_t i = 0; i < columns.size(); ++i) {
        insert += (i ? ", " : "") + columns[i];
        values += i ? ", ?" : "?";
    }
    insert += ") VALUES (" + values + ")";
    for (const ReportSource& source : sources) {
        const AReportList& r = source.list;
        const ReportStatements& s = source.statements;
        // A definition may hold fewer Excel statements than the file has columns.
        std::vector<std::string> excel = s.excel;
        // Pads or cuts the list to exactly five, so excel[0] through excel[4] can always be
        // indexed.
        excel.resize(kMaxExcelStatements);
        // The fourteen values given here match the first fourteen columns in order; Report_Header
        // is the fifth column, so sHeader comes before the statements.
        auto st = db.Prepare(insert, r.sTitle, r.sDescription, r.sType, r.flgLargeBusiness,
                             r.sHeader, s.report, excel[0], excel[1], excel[2], excel[3],
                             excel[4], s.subreport[0], s.subreport[1], s.layout);
        // Parameters are numbered from 1, so the asks take 15 to 40, the special case 41 and the
        // report levels 42.
        int index = 15;
        for (int i = 0; i < kAskCount; ++i) st.Bind(index++, r.asks[i]);
        st.Bind(index++, r.DATASpecialCase);
        st.Bind(index++, r.DATAReportLevels);
        st.Execute();
    }
    work.Commit();
    // The check runs on the committed file, and a failure throws out of Build.
    if (db.LookupString("PRAGMA integrity_check") != "ok") {
        throw std::runtime_error("integrity check failed");
    }
    db.Close();
}

}  // namespace

// This order defines both CREATE TABLE and the positional INSERT in Build, so reordering here
// means reordering the binds there. For example, the fifteenth column is AskColumn(Ask::BookTax).
std::vector<std::string> ReportTableColumns() {
    std::vector<std::string> columns = {
        "Report_Title",       "Report_Description",   "Report_Type",
        "Report_LargeBusiness", "Report_Header",      "Report_SQL_Report",
    };
    for (int n = 1; n <= kMaxExcelStatements; ++n) columns.push_back(fmt::format("Report_SQL_Excel_{}", n));
    columns.push_back("Report_SQL_Subreport_1");
    columns.push_back("Report_SQL_Subreport_2");
    columns.push_back("Report_Template");
    for (int i = 0; i < kAskCount; ++i) columns.push_back(AskColumn(static_cast<Ask>(i)));
    columns.push_back("Report_DATASpecialCase");
    columns.push_back("Report_DATAReportLevels");
    return columns;
}

ReportSource ReadReportSource(const std::string& folder_name) {
    const fs::path folder(folder_name);
    std::error_code ec;
    // The folder is scanned before anything is parsed, so an unknown file is reported first.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!Ignored(name) && !KnownFile(name)) Refuse(folder, name, "unknown file");
    }
    // A folder that cannot be listed leaves ec set and the loop empty; it is refused here.
    if (ec) Refuse(folder, "", "cannot be read");

    ReportSource source;
    source.folder = folder_name;
    source.list = ReadSettings(folder);

    std::optional<std::string> report = ReadText(folder, kReportFile);
    // A report.sql that is empty after trimming counts as missing.
    if (!report || report->empty()) Refuse(folder, kReportFile, "missing");
    source.statements.report = std::move(*report);

    // gap becomes true at the first Excel file that is absent or empty. For example, with excel_1
    // present, excel_2 absent and excel_3 present, excel_3 is refused; an existing excel_3, even
    // an empty one, is refused after an empty excel_2.
    bool gap = false;
    for (int n = 1; n <= kMaxExcelStatements; ++n) {
        std::optional<std::string> excel = ReadText(folder, ExcelFile(n));
        if (excel && gap) Refuse(folder, ExcelFile(n), fmt::format("comes after a missing {}", ExcelFile(n - 1)));
        gap = gap || !excel || excel->empty();
        // The list always gets five entries, with absent files as empty text.
        source.statements.excel.push_back(excel.value_or(""));
    }
    source.list.flgExcel = !source.statements.excel[0].empty();
    for (int n = 1; n <= 2; ++n) {
        // Subreports are optional, and absent ones are stored as empty text.
        source.statements.subreport[n - 1] = ReadText(folder, SubreportFile(n)).value_or("");
    }

    std::optional<std::string> layout = ReadText(folder, kLayoutFile);
    if (!layout) Refuse(folder, kLayoutFile, "missing");
    CheckLayout(folder, *layout);
    source.statements.layout = std::move(*layout);
    return source;
}

std::vector<ReportSource> ReadReportSources(const std::string& source_dir) {
    std::vector<fs::path> folders;
    std::error_code ec;
    // Only directories directly under source_dir count; loose files there are passed over without
    // a refusal.
    for (const fs::directory_entry& entry : fs::directory_iterator(source_dir, ec)) {
        if (entry.is_directory() && !Ignored(entry.path().filename().string())) {
            folders.push_back(entry.path());
        }
    }
    if (ec) throw ReportSourceError(fmt::format("{}: cannot be read: {}", source_dir, ec.message()));
    // Sorting gives a stable name order, independent of the order the directory listing returns.
    std::sort(folders.begin(), folders.end());

    std::vector<ReportSource> sources;
    std::map<std::string, std::string> folder_of_title;
    for (const fs::path& folder : folders) {
        ReportSource source = ReadReportSource(folder.string());
        // Each title maps to the first folder that used it, so the refusal can name both folders.
        auto [it, added] = folder_of_title.emplace(source.list.sTitle, source.folder);
        if (!added) {
            Refuse(folder, kSettingsFile,
                   fmt::format("the title \"{}\" is also the title of {}", source.list.sTitle,
                               it->second));
        }
        sources.push_back(std::move(source));
    }
    // A source tree with no report folders is an error rather than an empty file.
    if (sources.empty()) throw ReportSourceError(fmt::format("{}: no report folders", source_dir));
    return sources;
}

void WriteReportsFile(const std::vector<ReportSource>& sources, const std::string& path) {
    // The lambda builds at the path WriteShippedFile gives it, and anything Build throws
    // propagates out.
    WriteShippedFile(path, [&](const std::string& new_path) { Build(sources, new_path); });
}

}  // namespace quillfen::reports

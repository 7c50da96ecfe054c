/*
 * Fills a ReportTable from a prepared statement. Column names come first, each paired with the
 * format ReportFieldFormat finds for it, and every row stepped is converted value by value through
 * ConvertByFormat. A sub-report read reruns one statement for each master row, binds its named
 * parameters from that row's columns, and records in master_row which master row each result row
 * came from. Both reads call the optional progress callback, which can stop the read by throwing
 * ReportReadCancelled.
 */
#include "reports/report_table_reader.h"

#include <sqlite3.h>

#include <cmath>
#include <string>

namespace quillfen::reports {

namespace {

// How often a long read reports how far it has got.
constexpr int64_t kProgressEvery = 2000;

// Only A-Z are folded to lower case, so bytes outside ASCII must match exactly.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
        if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Replaces the table's column names with the statement's and returns a parallel vector of formats,
// so formats[c] always belongs to columns[c].
std::vector<std::optional<FieldFormat>> ReadColumns(sql::Statement& statement,
                                                    const ReportLayout& layout, int sub_report,
                                                    ReportTable& table) {
    std::vector<std::optional<FieldFormat>> formats;
    table.columns.clear();
    for (int c = 0; c < statement.ColumnCount(); ++c) {
        table.columns.push_back(statement.ColumnName(c));
        formats.push_back(ReportFieldFormat(layout, sub_report, table.columns.back()));
    }
    return formats;
}

std::vector<sql::Value> ReadRow(sql::Statement& statement,
                                const std::vector<std::optional<FieldFormat>>& formats) {
    std::vector<sql::Value> row;
    row.reserve(formats.size());
    for (size_t c = 0; c < formats.size(); ++c) {
        row.push_back(ConvertByFormat(statement.GetValue(static_cast<int>(c)), formats[c]));
    }
    return row;
}

void Report(const ReadProgress& progress, int64_t rows) {
    // Fires only when rows is a multiple of kProgressEvery (2000, 4000, ...). A false answer
    // aborts through the exception, not through a return value.
    if (progress && rows % kProgressEvery == 0 && !progress(rows)) throw ReportReadCancelled();
}

}  // namespace

int ReportTable::ColumnIndex(std::string_view name) const {
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i] == name) return static_cast<int>(i);
    }
    // A case-insensitive match is tried only after no exact match is found, so with columns
    // "amount" and "Amount" the name "Amount" finds index 1, not 0.
    for (size_t i = 0; i < columns.size(); ++i) {
        if (SameName(columns[i], name)) return static_cast<int>(i);
    }
    return -1;
}

std::optional<FieldFormat> ReportFieldFormat(const ReportLayout& layout, int sub_report,
                                             std::string_view field) {
    // The first column of the matching sub-report that names the field wins. Otherwise the lookup
    // falls through to LayoutFormatOf.
    for (const LayoutSubreport& sub : layout.subreports) {
        if (sub.index != sub_report) continue;
        for (const LayoutColumn& column : sub.columns) {
            if (column.field == field) return column.format;
        }
    }
    return LayoutFormatOf(layout, field);
}

sql::Value ConvertByFormat(sql::Value value, std::optional<FieldFormat> format) {
    if (!format) return value;
    const bool is_int = std::holds_alternative<int64_t>(value);
    const bool is_real = std::holds_alternative<double>(value);
    if (!is_int && !is_real) return value;  // typed by its column, text or NULL
    switch (*format) {
        case FieldFormat::Money:
        case FieldFormat::MoneyBlankZero:
            // Computed money keeps the ten-thousandths of the columns it is made of.
            if (is_int) return Money::FromRaw(std::get<int64_t>(value));
            return Money::FromRawRounded(std::get<double>(value));
        case FieldFormat::Date:
            // Integers are widened to double so both kinds go through the same day-number
            // conversion.
            return Date::FromSerial(is_int ? static_cast<double>(std::get<int64_t>(value))
                                           : std::get<double>(value));
        case FieldFormat::YesNo:
            // Any non-zero number, such as 0.5 or -1, reads as yes.
            return is_int ? std::get<int64_t>(value) != 0 : std::get<double>(value) != 0;
        default:
            return value;
    }
}

void ReadReportTable(sql::Statement& statement, const ReportLayout& layout, ReportTable& table,
                     const ReadProgress& progress) {
    const auto formats = ReadColumns(statement, layout, 0, table);
    table.rows.clear();
    // Master rows belong to no other row, so master_row is emptied and stays empty.
    table.master_row.clear();
    while (statement.Step()) {
        table.rows.push_back(ReadRow(statement, formats));
        Report(progress, static_cast<int64_t>(table.rows.size()));
    }
}

void ReadSubreportTable(sql::Statement& statement, const ReportTable& master,
                        const ReportLayout& layout, int sub_report, ReportTable& table,
                        const ReadProgress& progress) {
    const auto formats = ReadColumns(statement, layout, sub_report, table);
    table.rows.clear();
    table.master_row.clear();

    // Each parameter's master column, found once.
    sqlite3_stmt* handle = statement.handle();
    std::vector<int> sources;
    for (int p = 1; p <= sqlite3_bind_parameter_count(handle); ++p) {
        const char* name = sqlite3_bind_parameter_name(handle, p);
        // SQLite gives the name with its prefix character, so name + 1 drops the ':' of
        // ":Asset_Seq" before the lookup. An unnamed "?" parameter has no name and throws here.
        const int column = name ? master.ColumnIndex(name + 1) : -1;
        if (column < 0) {
            throw std::runtime_error(std::string("The sub-report's parameter ") +
                                     (name ? name : "?") + " names no column of the report's rows.");
        }
        sources.push_back(column);
    }

    for (size_t m = 0; m < master.rows.size(); ++m) {
        // The statement must be rewound before it can be stepped again for the next master row.
        // Its bindings are overwritten just below.
        sqlite3_reset(handle);
        for (size_t p = 0; p < sources.size(); ++p) {
            statement.Bind(static_cast<int>(p + 1), master.rows[m][static_cast<size_t>(sources[p])]);
        }
        while (statement.Step()) {
            table.rows.push_back(ReadRow(statement, formats));
            table.master_row.push_back(static_cast<int>(m));
        }
        // Progress counts the master rows done, not the sub-report rows read.
        Report(progress, static_cast<int64_t>(m + 1));
    }
    // Leaves the statement rewound once the last master row is done.
    sqlite3_reset(handle);
}

}  // namespace quillfen::reports

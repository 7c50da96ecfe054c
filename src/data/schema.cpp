/*
 * Turns the table definitions into SQLite DDL, and a declared type back into the kind of value it
 * holds. ColumnSql assembles one column's clauses, and CreateTableSql joins them with the table's
 * key. CreateIndexSql adds the indexes, and SchemaStatements puts the tables before all the
 * indexes. KindOfDeclaredType reads any declared type, ours or SQLite's, as a ValueKind. Name
 * lookups ignore ASCII case.
 */
#include "data/schema.h"

#include <algorithm>
#include <charconv>

namespace quillfen::schema {
namespace {

char AsciiUpper(char c) {
    // Only ASCII letters are folded; every other byte, including the bytes of UTF-8 characters,
    // compares exactly.
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiUpper(x) == AsciiUpper(y);
           });
}

// "  DECIMAL \n" gives "DECIMAL"; text made only of blanks gives an empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Doubles any quote inside the name, so a"b becomes "a""b" and the name cannot end the quoting
// early.
std::string Quote(std::string_view identifier) {
    std::string out = "\"";
    for (char c : identifier) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string QuotedList(const std::vector<std::string_view>& names) {
    std::string out;
    for (std::string_view name : names) {
        if (!out.empty()) out += ", ";
        out += Quote(name);
    }
    return out;
}

// A Counter that is the table's only key is written as INTEGER PRIMARY KEY AUTOINCREMENT, a form
// SQLite accepts only on an integer primary key and which keeps numbers of deleted rows from being
// reused.
bool IsRowidCounter(const TableDef& table, const ColumnDef& column) {
    return column.type == ColumnType::Counter && table.primary_key.size() == 1 &&
           EqualsNoCase(table.primary_key.front(), column.name);
}

bool InCompositeKey(const TableDef& table, const ColumnDef& column) {
    return table.primary_key.size() > 1 &&
           std::any_of(table.primary_key.begin(), table.primary_key.end(),
                       [&](std::string_view key) { return EqualsNoCase(key, column.name); });
}

std::string ColumnSql(const TableDef& table, const ColumnDef& column) {
    std::string sql = Quote(column.name) + " " + DeclaredType(column);
    // A Counter named Asset_Seq gives "Asset_Seq" INTEGER PRIMARY KEY AUTOINCREMENT, and
    // CreateTableSql then writes no separate key line.
    if (IsRowidCounter(table, column)) sql += " PRIMARY KEY AUTOINCREMENT";
    // SQLite lets NULL into a key of several columns, and NULLs never clash: the key would not
    // hold. The original engine refuses empty key values.
    if (InCompositeKey(table, column)) sql += " NOT NULL";
    if (!column.default_sql.empty()) sql += " DEFAULT " + std::string(column.default_sql);
    // NOCASE makes comparisons, sorting and indexes on these columns fold ASCII case, so "abc" and
    // "ABC" are equal.
    if (column.type == ColumnType::Text || column.type == ColumnType::Memo) {
        sql += " COLLATE NOCASE";
    }
    // The original engine refuses text longer than the column on every write; so do we.
    if (column.type == ColumnType::Text) {
        // A Text column Asset_ID of length 10 becomes "Asset_ID" TEXT(10) COLLATE NOCASE CHECK
        // (length("Asset_ID") <= 10), so an 11-character value is refused on insert and on update.
        sql +=
            " CHECK (length(" + Quote(column.name) + ") <= " + std::to_string(column.length) + ")";
    }
    return sql;
}

// The scale of "DECIMAL(p,s)": 0 when absent, -1 when it cannot be read.
int DecimalScale(std::string_view declared) {
    // "DECIMAL" and "DECIMAL(10)" give 0 and "DECIMAL(10,2)" gives 2; "DECIMAL(10,2" and
    // "DECIMAL(10,x)" give -1.
    const auto open = declared.find('(');
    if (open == std::string_view::npos) return 0;
    std::string_view args = declared.substr(open + 1);
    const auto close = args.find(')');
    if (close == std::string_view::npos) return -1;
    args = args.substr(0, close);
    const auto comma = args.find(',');
    if (comma == std::string_view::npos) return 0;
    const std::string_view text = Trim(args.substr(comma + 1));
    int scale = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), scale);
    // The whole trimmed scale must be a non-negative number; "-1" and "2x" both give -1.
    if (ec != std::errc() || end != text.data() + text.size() || scale < 0) return -1;
    return scale;
}

}  // namespace

// A linear search on each call; the pointer stays valid because CompanyTables is built once and
// never changed.
const TableDef* FindTable(std::string_view name) {
    for (const TableDef& table : CompanyTables()) {
        if (EqualsNoCase(table.name, name)) return &table;
    }
    return nullptr;
}

const ColumnDef* FindColumn(const TableDef& table, std::string_view column) {
    for (const ColumnDef& def : table.columns) {
        if (EqualsNoCase(def.name, column)) return &def;
    }
    return nullptr;
}

std::string DeclaredType(const ColumnDef& column) {
    switch (column.type) {
        case ColumnType::Counter:
        case ColumnType::Long:
            return "INTEGER";
        case ColumnType::Byte:
            return "TINYINT";
        case ColumnType::Short:
            return "SMALLINT";
        case ColumnType::Single:
            return "FLOAT";
        case ColumnType::Double:
            return "DOUBLE";
        case ColumnType::Decimal:
            return "DECIMAL(" + std::to_string(column.precision) + "," +
                   std::to_string(column.scale) + ")";
        case ColumnType::Currency:
            return "CURRENCY";
        case ColumnType::DateTime:
            return "DATETIME";
        case ColumnType::YesNo:
            return "YESNO";
        case ColumnType::Text:
            return "TEXT(" + std::to_string(column.length) + ")";
        case ColumnType::Memo:
            return "LONGTEXT";
        case ColumnType::LongBinary:
            return "BLOB";
    }
    // Reached only for a value outside the enum, since every enumerator returns above; the type is
    // then empty.
    return {};
}

std::string CreateTableSql(const TableDef& table) {
    std::string sql = "CREATE TABLE " + Quote(table.name) + " (";
    const char* separator = "\n    ";
    for (const ColumnDef& column : table.columns) {
        sql += separator + ColumnSql(table, column);
        separator = ",\n    ";
    }
    // The key goes inline only when it is a single Counter column. A single ordinary column, or
    // several columns, get a PRIMARY KEY line after the columns, in the key's own order.
    const bool key_inline = table.primary_key.size() == 1 &&
                            FindColumn(table, table.primary_key.front()) &&
                            IsRowidCounter(table, *FindColumn(table, table.primary_key.front()));
    if (!table.primary_key.empty() && !key_inline) {
        sql += separator + std::string("PRIMARY KEY (") + QuotedList(table.primary_key) + ")";
    }
    sql += "\n)";
    return sql;
}

// Index names share one namespace across the whole file, so a name used by two tables makes the
// second CREATE INDEX fail.
std::vector<std::string> CreateIndexSql(const TableDef& table) {
    std::vector<std::string> statements;
    for (const IndexDef& index : table.indexes) {
        statements.push_back(std::string(index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                             Quote(index.name) + " ON " + Quote(table.name) + " (" +
                             QuotedList(index.columns) + ")");
    }
    return statements;
}

// All tables come first, in CompanyTables order, so each CREATE INDEX runs against a table that
// already exists.
std::vector<std::string> SchemaStatements() {
    std::vector<std::string> statements;
    for (const TableDef& table : CompanyTables()) statements.push_back(CreateTableSql(table));
    for (const TableDef& table : CompanyTables()) {
        for (std::string& sql : CreateIndexSql(table)) statements.push_back(std::move(sql));
    }
    return statements;
}

ValueKind KindOfDeclaredType(std::string_view declared_type) {
    const std::string_view trimmed = Trim(declared_type);
    // An expression column has no declared type and so gives Unknown.
    if (trimmed.empty()) return ValueKind::Unknown;
    std::string upper(trimmed);
    std::transform(upper.begin(), upper.end(), upper.begin(), AsciiUpper);
    // The base is the name before any parenthesis, so "text(10)" gives "TEXT".
    const std::string_view base = Trim(std::string_view(upper).substr(0, upper.find('(')));

    if (base == "CURRENCY") return ValueKind::Money;
    if (base == "DATETIME") return ValueKind::Date;
    if (base == "YESNO") return ValueKind::YesNo;
    // A whole-number DECIMAL (an asset number's numeric value) reads as an integer; one with
    // decimals, or one whose scale cannot be read, as a real so nothing is cut off.
    if (base == "DECIMAL") return DecimalScale(upper) == 0 ? ValueKind::Integer : ValueKind::Real;

    // Anything else (scratch tables made by CREATE TABLE AS ...) by SQLite's affinity rules.
    const auto has = [&](std::string_view part) { return upper.find(part) != std::string::npos; };
    // INT is tested first, so "FLOATING POINT" reads as Integer. Our TINYINT and SMALLINT read as
    // Integer, TEXT(n) and LONGTEXT as Text, and FLOAT and DOUBLE as Real.
    if (has("INT")) return ValueKind::Integer;
    if (has("CHAR") || has("CLOB") || has("TEXT")) return ValueKind::Text;
    if (has("BLOB")) return ValueKind::Blob;
    if (has("REAL") || has("FLOA") || has("DOUB")) return ValueKind::Real;
    // A type such as NUMERIC or DATE contains none of the parts and is Unknown.
    return ValueKind::Unknown;
}

}  // namespace quillfen::schema

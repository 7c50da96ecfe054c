#pragma once
// The layout of a company file: every table, column, key and index, in one place.
//
// The DDL of new files, the template and the type conversion of the data layer all come from
// these definitions, so a column is described once. Declared types carry the original engine's
// type names (CURRENCY, DATETIME, YESNO ...) so that a value read back can be converted by the
// declared type of its column alone.

#include <string>
#include <string_view>
#include <vector>

namespace quillfen::schema {

enum class ColumnType {
    Counter,     // auto-numbered 32-bit key; numbers are never handed out twice
    Byte,        // 0..255
    Short,       // 16-bit signed
    Long,        // 32-bit signed
    Single,      // 32-bit float
    Double,      // 64-bit float
    Decimal,     // DECIMAL(precision, scale)
    Currency,    // money: INTEGER ten-thousandths of a dollar
    DateTime,    // REAL day number since 30/12/1899
    YesNo,       // 0/1, never empty
    Text,        // at most `length` characters
    Memo,        // long text without a limit
    LongBinary,  // binary data
};

struct ColumnDef {
    std::string_view name;
    ColumnType type;
    int length = 0;                     // Text: max characters
    int precision = 0, scale = 0;       // Decimal
    std::string_view default_sql = {};  // a literal; empty = none
};

struct IndexDef {
    std::string_view name;  // index names are shared by the whole file, not per table
    std::vector<std::string_view> columns;
    bool unique = false;
};

struct TableDef {
    std::string_view name;
    std::vector<ColumnDef> columns;
    std::vector<std::string_view> primary_key;
    std::vector<IndexDef> indexes;
};

// Every table of a company file, in a stable order. Scratch tables of reports are not part of it.
const std::vector<TableDef>& CompanyTables();
// Case-insensitive, as the file's own names are; nullptr when unknown.
const TableDef* FindTable(std::string_view name);
const ColumnDef* FindColumn(const TableDef& table, std::string_view column);

// The SQLite declared type: "INTEGER", "TEXT(10)", "DECIMAL(10,0)", "CURRENCY" ...
std::string DeclaredType(const ColumnDef& column);
std::string CreateTableSql(const TableDef& table);
std::vector<std::string> CreateIndexSql(const TableDef& table);
// Every CREATE TABLE, then every CREATE INDEX, of a new company file.
std::vector<std::string> SchemaStatements();

enum class ValueKind { Integer, Real, Text, Money, Date, YesNo, Blob, Unknown };

// How to read a value, from the declared type of its column (sqlite3_column_decltype). Types
// that are not ours follow SQLite's affinity rules; empty (an expression) is Unknown.
ValueKind KindOfDeclaredType(std::string_view declared_type);

}  // namespace quillfen::schema

#pragma once
// A thin RAII layer over SQLite for the company file.
//
// Every value goes into a statement as a bound parameter. Statements are prepared
// once and cached by their text. Values are read back by the declared type of the
// column they come from, so a CURRENCY column reads as Money, a DATETIME column as
// Date and a YESNO column as bool.
//
// Failures inside this layer throw SqlError; the operations built on it catch the
// error, roll back and report it as a result.

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/schema.h"
#include "data/sql_value.h"

namespace quillfen::sql {

// Why a write was refused on a file that another program replaced meanwhile.
inline constexpr const char* kFileReplacedMessage =
    "the company file was replaced by another program; open it again";

class SqlError : public std::runtime_error {
public:
    SqlError(const std::string& message, int code) : std::runtime_error(message), code_(code) {}
    int code() const { return code_; }
    // The primary result code, without the extended detail (SQLITE_BUSY for SQLITE_BUSY_RECOVERY).
    int primary_code() const { return code_ & 0xff; }

private:
    int code_;
};

// A database that is not marked with the application id that was asked for.
class WrongApplicationError : public SqlError {
public:
    WrongApplicationError() : SqlError("not a company file", SQLITE_NOTADB) {}
};

class Database;

// A prepared statement in use. Resets and clears its bindings when it goes out of
// scope so the cached statement can be used again.
class Statement {
public:
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    ~Statement();

    Statement& Bind(int index, Null);
    Statement& Bind(int index, int value) { return Bind(index, static_cast<int64_t>(value)); }
    Statement& Bind(int index, int64_t value);
    Statement& Bind(int index, double value);
    Statement& Bind(int index, bool value);
    Statement& Bind(int index, Money value);
    Statement& Bind(int index, Date value);  // a date not entered binds as -700000
    Statement& Bind(int index, std::string_view value);
    Statement& Bind(int index, const char* value) { return Bind(index, std::string_view(value)); }
    Statement& Bind(int index, const std::string& value) { return Bind(index, std::string_view(value)); }
    Statement& Bind(int index, const Blob& value);
    Statement& Bind(int index, const Value& value);

    template <typename... Args>
    Statement& BindAll(const Args&... args) {
        int index = 1;
        (Bind(index++, args), ...);
        return *this;
    }

    // Advances to the next row: true while there is one.
    bool Step();
    // Runs a statement that returns no rows; gives the number of rows changed.
    int Execute();

    int ColumnCount() const;
    std::string ColumnName(int column) const;
    // The declared type of a result column, empty for an expression.
    std::string DeclaredType(int column) const;
    schema::ValueKind Kind(int column) const;
    bool IsNull(int column) const;

    int64_t Int(int column) const;           // NULL -> 0
    double Real(int column) const;           // NULL -> 0
    std::string Text(int column) const;      // NULL -> ""
    Money GetMoney(int column) const;        // NULL -> 0
    Date GetDate(int column) const;          // NULL -> not entered
    bool GetBool(int column) const;          // NULL -> false
    Blob GetBlob(int column) const;
    // The value converted by the column's declared type (raw storage for expressions).
    Value GetValue(int column) const;

    bool ReadOnly() const;
    sqlite3_stmt* handle() const { return stmt_; }

private:
    friend class Database;
    Statement(Database& db, sqlite3_stmt* stmt, bool cached);
    void Check(int rc) const;

    Database* db_;
    sqlite3_stmt* stmt_;
    bool cached_;
};

struct OpenOptions {
    // Opens the file without write access: nothing can be written to it, and it may lie in a
    // folder or on a disk that cannot be written to.
    bool read_only = false;
    // Takes and keeps the write lock for as long as the connection is open, so no
    // other program instance can use the file meanwhile. A read-only connection keeps
    // its read lock instead, so it reads one consistent file from start to end.
    bool exclusive = true;
    // How long to wait for another program to let go of the file before giving up with
    // SQLITE_BUSY.
    int busy_timeout_ms = 2000;
    // When set, the file must carry this application id.
    std::optional<int32_t> application_id;
    // Create the file when missing (only for building new files and tests).
    bool create = false;
};

class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens a database file; throws SqlError when it cannot be opened as asked.
    void Open(const std::string& path, const OpenOptions& options);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    const std::string& Path() const { return path_; }

    // A cached prepared statement for the text, with the values bound in order.
    template <typename... Args>
    Statement Prepare(std::string_view sql, const Args&... args) {
        Statement st = PrepareStatement(sql);
        st.BindAll(args...);
        return st;
    }
    // Runs one statement with its values; returns the number of rows changed.
    template <typename... Args>
    int Execute(std::string_view sql, const Args&... args) {
        return Prepare(sql, args...).Execute();
    }
    // Runs a script of statements without values (schema, fixed maintenance).
    void ExecuteScript(std::string_view sql);

    // Prepares a statement outside the cache (a one-off query of a person's): only one
    // statement, though comments and blanks may follow it.
    Statement PrepareOnce(std::string_view sql);

    // First column of the first row; "no row" and NULL give 0, empty or false.
    template <typename... Args>
    int64_t LookupInteger(std::string_view sql, const Args&... args) {
        auto st = Prepare(sql, args...);
        return st.Step() ? st.Int(0) : 0;
    }
    template <typename... Args>
    std::string LookupString(std::string_view sql, const Args&... args) {
        auto st = Prepare(sql, args...);
        return st.Step() ? st.Text(0) : std::string();
    }
    template <typename... Args>
    Money LookupCurrency(std::string_view sql, const Args&... args) {
        auto st = Prepare(sql, args...);
        return st.Step() ? st.GetMoney(0) : Money();
    }
    template <typename... Args>
    bool LookupBoolean(std::string_view sql, const Args&... args) {
        auto st = Prepare(sql, args...);
        return st.Step() ? st.GetBool(0) : false;
    }
    template <typename... Args>
    Date LookupDate(std::string_view sql, const Args&... args) {
        auto st = Prepare(sql, args...);
        return st.Step() && !st.IsNull(0) ? st.GetDate(0) : Date::FromSerial(0);
    }

    // True when the path no longer names the file this connection has open (another
    // program renamed a new file over it, as compacting does).
    bool FileHasMoved() const;

    int64_t LastInsertRowId() const;
    bool InTransaction() const;
    int Changes() const;
    std::string ErrorMessage() const;
    sqlite3* handle() const { return db_; }

private:
    friend class Statement;
    Statement PrepareStatement(std::string_view sql);
    sqlite3_stmt* PrepareSingle(const std::string& sql, unsigned flags);
    void Release(sqlite3_stmt* stmt, bool cached);
    [[noreturn]] void Throw(int rc, std::string_view context) const;

    sqlite3* db_ = nullptr;
    std::string path_;
    struct CacheEntry {
        sqlite3_stmt* stmt = nullptr;
        bool in_use = false;
    };
    std::unordered_map<std::string, CacheEntry> cache_;
};

// One unit of work. The outermost is a database transaction, nested ones are
// savepoints. Rolls back unless Commit() is called.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();
    void Rollback();

private:
    Database& db_;
    std::string savepoint_;  // empty for the outermost transaction
    bool done_ = false;
};

}  // namespace quillfen::sql

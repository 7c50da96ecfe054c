#include "data/database.h"

#include <fmt/format.h>

#include <atomic>
#include <cmath>

namespace quillfen::sql {

// ---------------------------------------------------------------- Statement

Statement::Statement(Database& db, sqlite3_stmt* stmt, bool cached)
    : db_(&db), stmt_(stmt), cached_(cached) {}

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(other.stmt_), cached_(other.cached_) {
    other.stmt_ = nullptr;
}

Statement::~Statement() {
    if (stmt_) db_->Release(stmt_, cached_);
}

void Statement::Check(int rc) const {
    if (rc != SQLITE_OK) db_->Throw(rc, sqlite3_sql(stmt_));
}

Statement& Statement::Bind(int index, Null) {
    Check(sqlite3_bind_null(stmt_, index));
    return *this;
}
Statement& Statement::Bind(int index, int64_t value) {
    Check(sqlite3_bind_int64(stmt_, index, value));
    return *this;
}
Statement& Statement::Bind(int index, double value) {
    Check(sqlite3_bind_double(stmt_, index, value));
    return *this;
}
Statement& Statement::Bind(int index, bool value) {
    Check(sqlite3_bind_int(stmt_, index, value ? 1 : 0));
    return *this;
}
Statement& Statement::Bind(int index, Money value) {
    Check(sqlite3_bind_int64(stmt_, index, value.Raw()));
    return *this;
}
Statement& Statement::Bind(int index, Date value) {
    Check(sqlite3_bind_double(stmt_, index, value.Serial()));
    return *this;
}
Statement& Statement::Bind(int index, std::string_view value) {
    Check(sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                            SQLITE_TRANSIENT));
    return *this;
}
Statement& Statement::Bind(int index, const Blob& value) {
    Check(sqlite3_bind_blob(stmt_, index, value.data(), static_cast<int>(value.size()),
                            SQLITE_TRANSIENT));
    return *this;
}
Statement& Statement::Bind(int index, const Value& value) {
    std::visit([&](const auto& v) { Bind(index, v); }, value);
    return *this;
}

bool Statement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    db_->Throw(rc, sqlite3_sql(stmt_));
}

int Statement::Execute() {
    while (Step()) {
    }
    return sqlite3_changes(db_->handle());
}

int Statement::ColumnCount() const { return sqlite3_column_count(stmt_); }

std::string Statement::ColumnName(int column) const {
    const char* name = sqlite3_column_name(stmt_, column);
    return name ? name : "";
}

std::string Statement::DeclaredType(int column) const {
    const char* type = sqlite3_column_decltype(stmt_, column);
    return type ? type : "";
}

schema::ValueKind Statement::Kind(int column) const {
    return schema::KindOfDeclaredType(DeclaredType(column));
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

int64_t Statement::Int(int column) const {
    if (sqlite3_column_type(stmt_, column) == SQLITE_FLOAT) {
        return static_cast<int64_t>(std::llround(sqlite3_column_double(stmt_, column)));
    }
    return sqlite3_column_int64(stmt_, column);
}

double Statement::Real(int column) const { return sqlite3_column_double(stmt_, column); }

std::string Statement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!text) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

Money Statement::GetMoney(int column) const {
    // A money column holds ten-thousandths. An expression over money (a SUM, say)
    // keeps that unit; a plain number from elsewhere is taken as it is stored.
    if (sqlite3_column_type(stmt_, column) == SQLITE_FLOAT) {
        return Money::FromRaw(static_cast<int64_t>(std::nearbyint(sqlite3_column_double(stmt_, column))));
    }
    return Money::FromRaw(sqlite3_column_int64(stmt_, column));
}

Date Statement::GetDate(int column) const {
    if (IsNull(column)) return Date::NotEntered();
    return Date::FromSerial(sqlite3_column_double(stmt_, column));
}

bool Statement::GetBool(int column) const { return Int(column) != 0; }

Blob Statement::GetBlob(int column) const {
    const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    return data ? Blob(data, data + size) : Blob();
}

Value Statement::GetValue(int column) const {
    const int storage = sqlite3_column_type(stmt_, column);
    if (storage == SQLITE_NULL) return Null{};
    switch (Kind(column)) {
        case schema::ValueKind::Integer: return Int(column);
        case schema::ValueKind::Real: return Real(column);
        case schema::ValueKind::Text: return Text(column);
        case schema::ValueKind::Money: return GetMoney(column);
        case schema::ValueKind::Date: return GetDate(column);
        case schema::ValueKind::YesNo: return GetBool(column);
        case schema::ValueKind::Blob: return GetBlob(column);
        case schema::ValueKind::Unknown: break;
    }
    switch (storage) {
        case SQLITE_INTEGER: return static_cast<int64_t>(sqlite3_column_int64(stmt_, column));
        case SQLITE_FLOAT: return Real(column);
        case SQLITE_BLOB: return GetBlob(column);
        default: return Text(column);
    }
}

bool Statement::ReadOnly() const { return sqlite3_stmt_readonly(stmt_) != 0; }

// ---------------------------------------------------------------- Database

Database::~Database() { Close(); }

void Database::Throw(int rc, std::string_view context) const {
    std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    if (!context.empty()) message += fmt::format(" [{}]", context);
    throw SqlError(message, rc);
}

void Database::Open(const std::string& path, const OpenOptions& options) {
    Close();
    int flags = options.read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (options.create && !options.read_only) flags |= SQLITE_OPEN_CREATE;
    flags |= SQLITE_OPEN_NOMUTEX;
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
        sqlite3_close_v2(handle);
        throw SqlError(message, rc);
    }
    db_ = handle;
    path_ = path;
    try {
        sqlite3_extended_result_codes(db_, 1);
        // Another program may hold the file for a moment (a save, a compact): wait for it
        // rather than fail at once.
        sqlite3_busy_timeout(db_, options.busy_timeout_ms);
        // A reader keeps the read lock it takes with its first read. A writer takes no lock
        // before it asks for the write lock: holding a read lock while waiting for the write
        // lock would keep two writers waiting on each other until both gave up.
        if (options.exclusive && options.read_only) ExecuteScript("PRAGMA locking_mode=EXCLUSIVE;");
        // Reading the header proves it is a database at all.
        const int64_t app_id = LookupInteger("PRAGMA application_id");
        if (options.application_id && app_id != *options.application_id) {
            throw WrongApplicationError();
        }
        // Large registers sort and join 100,000 rows at a time: keep that in memory
        // instead of spilling to temporary files.
        ExecuteScript("PRAGMA cache_size=-65536; PRAGMA temp_store=MEMORY;");
        // A reader maps the file instead of copying each page it passes into the cache:
        // a scan of a large register then costs a few milliseconds, not a page fault and
        // a read call per page.
        if (options.read_only) ExecuteScript("PRAGMA mmap_size=1073741824;");
        if (!options.read_only) {
            ExecuteScript("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;");
            if (options.exclusive) {
                ExecuteScript("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;");
                if (FileHasMoved()) throw SqlError(kFileReplacedMessage, SQLITE_BUSY);
            }
        }
    } catch (...) {
        Close();
        throw;
    }
}

void Database::Close() {
    for (auto& [sql, entry] : cache_) sqlite3_finalize(entry.stmt);
    cache_.clear();
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    path_.clear();
}

sqlite3_stmt* Database::PrepareSingle(const std::string& sql, unsigned flags) {
    if (!db_) throw SqlError("no company file is open", SQLITE_MISUSE);
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc =
        sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), flags, &stmt, &tail);
    if (rc != SQLITE_OK) Throw(rc, sql);
    if (!stmt) throw SqlError("empty statement", SQLITE_MISUSE);
    // Only one statement at a time: a second one hidden behind a ';' would run unchecked.
    // What follows may only be blanks, semicolons and comments, which prepare to nothing.
    const char* const end = sql.c_str() + sql.size();
    while (tail && tail < end) {
        sqlite3_stmt* next = nullptr;
        const char* rest = nullptr;
        const int next_rc = sqlite3_prepare_v2(db_, tail, static_cast<int>(end - tail), &next,
                                               &rest);
        if (next_rc != SQLITE_OK || next != nullptr || rest == tail) {
            sqlite3_finalize(next);
            sqlite3_finalize(stmt);
            throw SqlError("only one statement may be run at a time", SQLITE_MISUSE);
        }
        tail = rest;
    }
    return stmt;
}

Statement Database::PrepareStatement(std::string_view sql) {
    if (!db_) throw SqlError("no company file is open", SQLITE_MISUSE);
    const std::string key(sql);
    auto it = cache_.find(key);
    if (it != cache_.end() && !it->second.in_use) {
        it->second.in_use = true;
        return Statement(*this, it->second.stmt, true);
    }
    sqlite3_stmt* stmt = PrepareSingle(key, SQLITE_PREPARE_PERSISTENT);
    if (it == cache_.end()) {
        cache_.emplace(key, CacheEntry{stmt, true});
        return Statement(*this, stmt, true);
    }
    // The cached one is busy (a nested use of the same text): use a private copy.
    return Statement(*this, stmt, false);
}

Statement Database::PrepareOnce(std::string_view sql) {
    return Statement(*this, PrepareSingle(std::string(sql), 0), false);
}

void Database::Release(sqlite3_stmt* stmt, bool cached) {
    if (!cached) {
        sqlite3_finalize(stmt);
        return;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    auto it = cache_.find(sqlite3_sql(stmt));
    if (it != cache_.end() && it->second.stmt == stmt) it->second.in_use = false;
}

void Database::ExecuteScript(std::string_view sql) {
    if (!db_) throw SqlError("no company file is open", SQLITE_MISUSE);
    char* error = nullptr;
    const std::string text(sql);
    const int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throw SqlError(message, rc);
    }
}

int64_t Database::LastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }
bool Database::FileHasMoved() const {
    int moved = 0;
    if (!db_ || sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK) {
        return false;
    }
    return moved != 0;
}

bool Database::InTransaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }
int Database::Changes() const { return sqlite3_changes(db_); }
std::string Database::ErrorMessage() const { return db_ ? sqlite3_errmsg(db_) : ""; }

// ---------------------------------------------------------------- Transaction

namespace {
std::atomic<int> g_savepoint_counter{0};
}

Transaction::Transaction(Database& db) : db_(db) {
    if (db_.InTransaction()) {
        savepoint_ = fmt::format("sp{}", ++g_savepoint_counter);
        db_.ExecuteScript("SAVEPOINT " + savepoint_);
    } else {
        db_.ExecuteScript("BEGIN IMMEDIATE");
        if (db_.FileHasMoved()) {
            // The file was replaced (compacted) while this connection waited: what it
            // wrote would go to a file nobody can find any more.
            db_.ExecuteScript("ROLLBACK");
            throw SqlError(kFileReplacedMessage, SQLITE_BUSY);
        }
    }
}

Transaction::~Transaction() {
    if (!done_) {
        try {
            Rollback();
        } catch (...) {
            // Nothing more can be done from a destructor.
        }
    }
}

void Transaction::Commit() {
    if (done_) return;
    // A COMMIT that fails (a deferred constraint, a busy disk) leaves the transaction
    // open: it stays ours to roll back.
    db_.ExecuteScript(savepoint_.empty() ? std::string("COMMIT") : "RELEASE " + savepoint_);
    done_ = true;
}

void Transaction::Rollback() {
    if (done_) return;
    done_ = true;
    if (savepoint_.empty()) {
        if (db_.InTransaction()) db_.ExecuteScript("ROLLBACK");
    } else {
        db_.ExecuteScript("ROLLBACK TO " + savepoint_ + "; RELEASE " + savepoint_);
    }
}

}  // namespace quillfen::sql

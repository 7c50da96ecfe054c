#pragma once
// The open company file: its one connection, the open sequence with its checks,
// linking (rebuilding the asset list tree when it is out of date), read-only opening,
// the open-file state and the shared execute and lookup helpers every record class uses.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/prompter.h"
#include "data/company_file_state.h"
#include "data/database.h"
#include "data/system_display.h"

namespace quillfen {

// Marks an SQLite database as one of our company files.
inline constexpr int32_t kCompanyFileApplicationId = 0x51465052;
// The layout version this program reads and writes.
inline constexpr Money kCurrentDataVersion = Money::FromDollars(76);

// How a company file is opened: read-write, never created, ours only, and held
// for this program alone unless `shared` (debug mode).
sql::OpenOptions CompanyFileOpenOptions(bool shared = false);

// What the program means to do with a file it opens.
enum class OpenMode {
    ReadWrite,  // the file is linked, held for this program alone, and may be changed
    ReadOnly,   // the file is only read: opened without write access, nothing is written
};

// The messages of the open sequence, as the user sees them.
namespace open_messages {
inline constexpr std::string_view kBeta = "This file was created in earlier release of version 3.0 BETA.";
inline constexpr std::string_view kReadOnly =
    "Selected file is flagged Read-Only and cannot be opened.";
inline constexpr std::string_view kOpenFailed =
    "Error opening Quillfen Company File.\nThe file may be in use or is not an Quillfen Company File";
inline constexpr std::string_view kLaterVersion =
    "This Company File was created for a later version of Quillfen and cannot be opened.";
inline constexpr std::string_view kConnectFailed = "Error connecting Company File ";
inline constexpr std::string_view kLinkFailed = "Error connecting to database. \n";
inline constexpr std::string_view kLoading = "Loading Quillfen Pro Company File ...";
// Why a file could not be opened, where more can be told than kOpenFailed says.
inline constexpr std::string_view kMissing =
    "Error opening Quillfen Company File.\nThe file does not exist.";
inline constexpr std::string_view kInUse =
    "Error opening Quillfen Company File.\nThe file is in use by another program. "
    "Close it there, or wait for that program to finish, and try again.";
inline constexpr std::string_view kDamaged =
    "Error opening Quillfen Company File.\nThe file is damaged: it is not a readable database.";
inline constexpr std::string_view kSettingsDamaged =
    "Error opening Quillfen Company File.\nThe file is damaged: its settings record (tblSystem) "
    "is missing or cannot be read.";
inline constexpr std::string_view kNoAccess =
    "Error opening Quillfen Company File.\nThe file cannot be read: you may not have permission "
    "to open it.";
inline constexpr std::string_view kUnfinishedWrite =
    "Error opening Quillfen Company File.\nA program stopped while writing to the file, and it "
    "cannot be put right from here because the file cannot be written to. Open it where it can "
    "be written to.";
// A file of the first two product generations (below layout 3.0).
std::string OldFormatMessage();
// A file of an earlier layout that this program does not bring up to date.
std::string EarlierLayoutMessage(Money version);
}  // namespace open_messages

class CompanyFile {
public:
    explicit CompanyFile(Prompter& prompter);
    ~CompanyFile();
    CompanyFile(const CompanyFile&) = delete;
    CompanyFile& operator=(const CompanyFile&) = delete;

    // Debug mode: files are opened shared and failing statements are shown.
    void SetDebug(bool debug) { debug_ = debug; }
    bool Debug() const { return debug_; }
    // The user's preference for currency symbols in money fields.
    void SetCurrencySymbol(bool on) { currency_symbol_ = on; }

    // The whole open sequence: connect, check the layout version and the file's
    // attributes, then link. Refusals are told through the prompter; false means
    // no file is open. Read-only, the file is read as it is: no link writes, no date
    // stamp, and an out-of-date asset list tree is built in memory instead.
    bool OpenFile(const std::string& path, OpenMode mode = OpenMode::ReadWrite);
    // (Re)connects to the path read-write, rebuilds the asset list tree when it is
    // missing or out of date and loads the open-file state. The last open date is
    // written with the rebuild, or else when the session first saves something (at
    // close), so that opening a file and only looking at it changes no byte of it.
    bool LinkCompanyFile(const std::string& path);
    // Fills the open-file state from the system record.
    void LoadSystemSettings();
    // Releases the file (and its lock).
    void Close();

    bool IsOpen() const { return db_.IsOpen(); }
    bool IsReadOnly() const { return read_only_; }
    const CompanyFileState& State() const { return state_; }
    CompanyFileState& MutableState() { return state_; }
    SystemDisplayFields DisplayFields() const { return ComputeSystemDisplayFields(state_); }
    sql::Database& Db() { return db_; }
    Prompter& prompter() { return prompter_; }

    // Runs one statement with bound values. A failure returns false; in debug mode
    // the failing statement is also shown.
    template <typename... Args>
    bool ExecuteSQL(std::string_view sql, const Args&... args) {
        try {
            db_.Execute(sql, args...);
            return true;
        } catch (const sql::SqlError& e) {
            ReportFailedStatement(sql, e.what());
            return false;
        }
    }

    // First column of the first row; no row, a NULL or a failing statement give
    // 0, empty or false.
    template <typename... Args>
    int64_t LookupInteger(std::string_view sql, const Args&... args) {
        return Guard(sql, [&] { return db_.LookupInteger(sql, args...); }, int64_t{0});
    }
    template <typename... Args>
    std::string LookupString(std::string_view sql, const Args&... args) {
        return Guard(sql, [&] { return db_.LookupString(sql, args...); }, std::string());
    }
    template <typename... Args>
    Money LookupCurrency(std::string_view sql, const Args&... args) {
        return Guard(sql, [&] { return db_.LookupCurrency(sql, args...); }, Money());
    }
    template <typename... Args>
    bool LookupBoolean(std::string_view sql, const Args&... args) {
        return Guard(sql, [&] { return db_.LookupBoolean(sql, args...); }, false);
    }
    template <typename... Args>
    Date LookupDate(std::string_view sql, const Args&... args) {
        return Guard(sql, [&] { return db_.LookupDate(sql, args...); }, Date::FromSerial(0));
    }

private:
    template <typename F, typename T>
    T Guard(std::string_view sql, F&& lookup, T fallback) {
        try {
            return lookup();
        } catch (const sql::SqlError& e) {
            ReportFailedStatement(sql, e.what());
            return fallback;
        }
    }
    void ReportFailedStatement(std::string_view sql, const std::string& error);
    // Connects and reads the layout version; throws what kept it from either.
    Money ConnectAndReadVersion(const std::string& path, OpenMode mode);
    // The read-only end of the open sequence: the state, and a tree that shows the register.
    void PrepareReadOnly();
    // Counts the session's saves, for the last open date.
    void WatchCommits();
    void WriteLastOpenDate();
    static int OnCommit(void* self);

    Prompter& prompter_;
    sql::Database db_;
    CompanyFileState state_;
    bool debug_ = false;
    bool currency_symbol_ = false;
    bool read_only_ = false;
    Date opened_at_;
    bool saved_since_open_ = false;
};

}  // namespace quillfen

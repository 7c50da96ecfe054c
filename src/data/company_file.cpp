#include "data/company_file.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "common/clock.h"
#include "common/display_format.h"
#include "common/fin_year.h"
#include "data/asset_list_queries.h"
#include "data/asset_list_state.h"
#include "data/schema.h"

namespace quillfen {

namespace open_messages {

std::string OldFormatMessage() {
    return "This Company File was created with Quillfen version 1 or Quillfen Pro version 2.\n"
           "It cannot be migrated directly to Quillfen Pro 1.0. "
           "Please contact Quillfen support, who will convert the file for you.";
}

std::string EarlierLayoutMessage(Money version) {
    return fmt::format(
        "This Company File was created by an earlier version of Quillfen (file version {}) "
        "and cannot be opened.\nThis version opens Company Files of version {} only. "
        "Please contact Quillfen support, who will bring the file up to date for you.",
        version.ToFixedString(2), kCurrentDataVersion.ToFixedString(2));
}

}  // namespace open_messages

std::string FinancialYearPanelText(int current_year) {
    return current_year < 1 ? std::string() : fmt::format("Financial Year: {}", current_year);
}

std::string AssetFilePanelText(const std::string& path) {
    return "Asset File: " + std::filesystem::path(path).filename().string();
}

namespace {

// The file carries no write permission for anybody (the read-only attribute).
bool FlaggedReadOnly(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

const Money kFirstSupportedGeneration = Money::FromDollars(3);
const Money kFirstRelease = Money::FromRaw(31100);  // 3.11

}  // namespace

sql::OpenOptions CompanyFileOpenOptions(bool shared) {
    sql::OpenOptions options;
    options.exclusive = !shared;
    options.application_id = kCompanyFileApplicationId;
    return options;
}

namespace {

// The settings record could not be read: the file is ours but damaged, which is not the
// same as a file of an old version (whose record reads as a version below 3.0).
class SettingsRecordError : public sql::SqlError {
public:
    explicit SettingsRecordError(const std::string& detail) : SqlError(detail, SQLITE_CORRUPT) {}
};

// A read-only connection cannot roll back what a program left half-written when it stopped.
bool NeedsRollback(const sql::SqlError& e) {
    return e.code() == SQLITE_READONLY_ROLLBACK || e.code() == SQLITE_READONLY_RECOVERY;
}

// Rolls back a write that a stopped program left unfinished, as opening the file for
// writing does on its own; false when the file cannot be written to.
bool RollBackUnfinishedWrite(const std::string& path) {
    try {
        sql::Database db;
        sql::OpenOptions options;
        options.exclusive = false;
        db.Open(path, options);
        db.LookupInteger("SELECT COUNT(*) FROM sqlite_master");
        return true;
    } catch (const sql::SqlError&) {
        return false;
    }
}

std::string OpenFailureMessage(const sql::SqlError& e, const std::string& path) {
    if (dynamic_cast<const sql::WrongApplicationError*>(&e)) {
        return std::string(open_messages::kOpenFailed);
    }
    if (dynamic_cast<const SettingsRecordError*>(&e)) {
        return std::string(open_messages::kSettingsDamaged);
    }
    if (NeedsRollback(e)) return std::string(open_messages::kUnfinishedWrite);
    switch (e.primary_code()) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return std::string(open_messages::kInUse);
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_IOERR:
            return std::string(open_messages::kDamaged);
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            if (::access(path.c_str(), R_OK) != 0) return std::string(open_messages::kNoAccess);
            break;
        default:
            break;
    }
    return std::string(open_messages::kOpenFailed);
}

bool FileIsMissing(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) != 0 && errno == ENOENT;
}

// A tree of the connection's temp database, shaped as the stored one, which it hides.
std::string TemporaryTreeSql() {
    std::string sql = schema::CreateTableSql(*schema::FindTable("tblAssetList"));
    const std::string_view create = "CREATE TABLE ";
    return sql.replace(0, create.size(), "CREATE TEMP TABLE ");
}

}  // namespace

CompanyFile::CompanyFile(Prompter& prompter) : prompter_(prompter) {}

CompanyFile::~CompanyFile() { Close(); }

void CompanyFile::Close() {
    if (db_.IsOpen() && !read_only_ && saved_since_open_ && !db_.InTransaction()) {
        WriteLastOpenDate();
    }
    db_.Close();
    state_ = CompanyFileState{};
    read_only_ = false;
    saved_since_open_ = false;
}

void CompanyFile::ReportFailedStatement(std::string_view sql, const std::string& error) {
    if (debug_) prompter_.Inform(fmt::format("Error: \n{}\n{}", error, sql));
}

int CompanyFile::OnCommit(void* self) {
    static_cast<CompanyFile*>(self)->saved_since_open_ = true;
    return 0;  // let the commit go ahead
}

void CompanyFile::WatchCommits() {
    saved_since_open_ = false;
    if (db_.IsOpen()) sqlite3_commit_hook(db_.handle(), &CompanyFile::OnCommit, this);
}

void CompanyFile::WriteLastOpenDate() {
    try {
        db_.Execute("UPDATE tblSystem SET System_Last_Open_Date = ?", opened_at_);
    } catch (const sql::SqlError&) {
        // Only a record of when the file was used: never worth failing over.
    }
}

Money CompanyFile::ConnectAndReadVersion(const std::string& path, OpenMode mode) {
    sql::OpenOptions options = CompanyFileOpenOptions(debug_);
    options.read_only = mode == OpenMode::ReadOnly;
    db_.Open(path, options);
    // A file of ours that has no settings table, no layout version in it or a settings page
    // that cannot be read is damaged; a damaged schema is told by the prepare.
    std::optional<sql::Statement> row;
    try {
        row.emplace(db_.Prepare("SELECT System_Data_Version FROM tblSystem ORDER BY System_Seq LIMIT 1"));
    } catch (const sql::SqlError& e) {
        if (e.primary_code() == SQLITE_ERROR) throw SettingsRecordError(e.what());
        throw;
    }
    try {
        if (!row->Step()) throw SettingsRecordError("the settings record is missing");
    } catch (const SettingsRecordError&) {
        throw;
    } catch (const sql::SqlError& e) {
        if (e.primary_code() == SQLITE_CORRUPT) throw SettingsRecordError(e.what());
        throw;
    }
    const int type = sqlite3_column_type(row->handle(), 0);
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) {
        throw SettingsRecordError("the settings record has no layout version");
    }
    return row->GetMoney(0);
}

bool CompanyFile::OpenFile(const std::string& path, OpenMode mode) {
    Close();
    if (FileIsMissing(path)) {
        prompter_.Inform(std::string(open_messages::kMissing));
        return false;
    }

    std::string failure;
    Money version;
    for (bool retried = false;;) {
        try {
            version = ConnectAndReadVersion(path, mode);
            failure.clear();
        } catch (const sql::SqlError& e) {
            db_.Close();
            failure = OpenFailureMessage(e, path);
            if (!retried && NeedsRollback(e) && RollBackUnfinishedWrite(path)) {
                retried = true;
                continue;
            }
        }
        break;
    }
    read_only_ = mode == OpenMode::ReadOnly;
    const bool connected = failure.empty();

    if (connected && version < kFirstSupportedGeneration) {
        Close();
        prompter_.Inform(open_messages::OldFormatMessage());
        return false;
    }
    if (connected && version < kFirstRelease) {
        Close();
        prompter_.Inform(std::string(open_messages::kBeta));
        return false;
    }
    // Reading needs no write access; only a file to be changed must be writable.
    if (mode == OpenMode::ReadWrite && FlaggedReadOnly(path)) {
        Close();
        prompter_.Inform(std::string(open_messages::kReadOnly));
        return false;
    }
    if (!connected) {
        prompter_.Inform(failure);
        return false;
    }
    if (version > kCurrentDataVersion) {
        Close();
        prompter_.Inform(std::string(open_messages::kLaterVersion));
        return false;
    }
    if (version < kCurrentDataVersion) {
        // Earlier layouts are not brought up to date by this program.
        Close();
        prompter_.Inform(open_messages::EarlierLayoutMessage(version));
        return false;
    }

    // Every right is granted until the file carries passwords.
    state_.Rights = AccessRights{};
    state_.FileName = path;

    if (mode == OpenMode::ReadOnly) {
        try {
            PrepareReadOnly();
        } catch (const sql::SqlError& e) {
            prompter_.EndProgress();
            Close();
            prompter_.Inform(std::string(open_messages::kLinkFailed) + e.what());
            return false;
        }
        state_.FileName = path;
        return true;
    }
    if (!LinkCompanyFile(path)) {
        prompter_.Inform(std::string(open_messages::kConnectFailed) + path);
        return false;
    }
    return true;
}

void CompanyFile::PrepareReadOnly() {
    LoadSystemSettings();
    if (AssetListIsCurrent(db_)) return;
    // The stored tree is out of date and may not be written: build the tree the link would
    // build, for this connection only.
    const auto& statements = AssetListFillStatements();
    const int total = static_cast<int>(statements.size());
    prompter_.BeginProgress("Quillfen Pro", std::string(open_messages::kLoading));
    db_.ExecuteScript(TemporaryTreeSql());
    int done = 0;
    for (const auto& statement : statements) {
        db_.Execute(statement.sql);
        prompter_.SetProgress(++done * 100 / total);
    }
    prompter_.EndProgress();
}

bool CompanyFile::LinkCompanyFile(const std::string& path) {
    const std::string previous_path = db_.IsOpen() ? db_.Path() : std::string();
    const AccessRights rights = state_.Rights;
    const auto& statements = AssetListRebuildStatements();
    const int total = static_cast<int>(statements.size());

    prompter_.BeginProgress("Quillfen Pro", std::string(open_messages::kLoading));
    try {
        if (!db_.IsOpen() || db_.Path() != path || read_only_) {
            read_only_ = false;
            db_.Open(path, CompanyFileOpenOptions(debug_));
        }
        opened_at_ = Now();
        if (AssetListIsCurrent(db_)) {
            prompter_.SetProgress(100);
        } else {
            sql::Transaction work(db_);
            // The tree only repeats what the register holds, so the pages it frees need no
            // scrubbing: overwriting them all would cost more than the rest of the rebuild.
            const bool secure_delete = db_.LookupInteger("PRAGMA secure_delete") != 0;
            db_.ExecuteScript("PRAGMA secure_delete = OFF");
            int done = 0;
            for (const auto& statement : statements) {
                db_.Execute(statement.sql);
                prompter_.SetProgress(++done * 100 / total);
            }
            if (secure_delete) db_.ExecuteScript("PRAGMA secure_delete = ON");
            MarkAssetListRebuilt(db_);
            db_.Execute("UPDATE tblSystem SET System_Last_Open_Date = ?", opened_at_);
            work.Commit();
        }
        LoadSystemSettings();
    } catch (const sql::SqlError& e) {
        prompter_.EndProgress();
        db_.Close();
        state_ = CompanyFileState{};
        prompter_.Inform(std::string(open_messages::kLinkFailed) + e.what());
        if (!previous_path.empty() && previous_path != path) {
            try {
                db_.Open(previous_path, CompanyFileOpenOptions(debug_));
                LoadSystemSettings();
                state_.FileName = previous_path;
                WatchCommits();
            } catch (const sql::SqlError&) {
                db_.Close();
            }
        }
        return false;
    }
    prompter_.EndProgress();
    state_.FileName = path;
    state_.Rights = rights;
    WatchCommits();
    return true;
}

void CompanyFile::LoadSystemSettings() {
    auto row = db_.Prepare(
        "SELECT System_Data_Version, System_Business_Size, System_Rolled, System_Month, "
        "System_Current_Year, System_STS, System_Pooling, System_Fin_Year_Start, "
        "System_Pooling_Start_Year, System_Country_Index, System_Pooling_Limit, System_RateBefore99 "
        "FROM tblSystem ORDER BY System_Seq LIMIT 1");
    if (!row.Step()) throw sql::SqlError("the company file has no system record", SQLITE_CORRUPT);

    CompanyFileState& s = state_;
    s.DataVersion = row.GetMoney(0);
    s.IsLargeBusiness = row.Int(1) == 1;
    s.Rolled = row.GetBool(2);
    s.EndMonth = static_cast<int>(row.Int(3));
    s.FirstMonth = FirstMonthOf(s.EndMonth);
    s.CurrentYear = static_cast<int>(row.Int(4));
    s.Regime = RegimeFlagsFor(s.CurrentYear, s.EndMonth, s.IsLargeBusiness);
    s.STS = row.GetBool(5);
    s.Pooling = row.GetBool(6);
    s.FinYearStart = row.GetDate(7);
    s.FinYearEnd = DateAdd("y", 1, s.FinYearStart).AddDays(-1);
    s.PoolingStartDate = Date::NotEntered();
    if (s.Pooling) {
        s.PoolingStartDate =
            DateAdd("y", static_cast<int>(row.Int(8)) - s.CurrentYear, s.FinYearStart);
    }
    s.CountryIndex = static_cast<int>(row.Int(9));
    s.PoolingLimit = row.GetMoney(10);
    s.RateBefore99 = row.GetBool(11);
    // The currency-symbol preference is the user's (settings file), not the file's.
    s.MoneyFormat = MoneyFormatPattern(currency_symbol_);
    s.MoneyFormatBlankZero = BlankZeroPattern(s.MoneyFormat);
}

}  // namespace quillfen

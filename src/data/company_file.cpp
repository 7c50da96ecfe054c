#include "data/company_file.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "common/clock.h"
#include "common/display_format.h"
#include "common/fin_year.h"
#include "data/asset_list_queries.h"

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

CompanyFile::CompanyFile(Prompter& prompter) : prompter_(prompter) {}

CompanyFile::~CompanyFile() { Close(); }

void CompanyFile::Close() {
    db_.Close();
    state_ = CompanyFileState{};
}

void CompanyFile::ReportFailedStatement(std::string_view sql, const std::string& error) {
    if (debug_) prompter_.Inform(fmt::format("Error: \n{}\n{}", error, sql));
}

bool CompanyFile::OpenFile(const std::string& path) {
    Close();

    bool connected = false;
    bool old_format = false;
    Money version;
    try {
        db_.Open(path, CompanyFileOpenOptions(debug_));
        version = db_.LookupCurrency("SELECT System_Data_Version FROM tblSystem");
        connected = true;
        if (version < kFirstSupportedGeneration) {
            old_format = true;
            connected = false;
        }
    } catch (const sql::SqlError&) {
        connected = false;
    }
    if (!connected) db_.Close();

    if (old_format) {
        prompter_.Inform(open_messages::OldFormatMessage());
        return false;
    }
    if (connected && version >= kFirstSupportedGeneration && version < kFirstRelease) {
        db_.Close();
        prompter_.Inform(std::string(open_messages::kBeta));
        return false;
    }
    if (FlaggedReadOnly(path)) {
        db_.Close();
        prompter_.Inform(std::string(open_messages::kReadOnly));
        return false;
    }
    if (!connected) {
        prompter_.Inform(std::string(open_messages::kOpenFailed));
        return false;
    }
    if (version > kCurrentDataVersion) {
        db_.Close();
        prompter_.Inform(std::string(open_messages::kLaterVersion));
        return false;
    }
    if (version < kCurrentDataVersion) {
        // Earlier layouts are not brought up to date by this program.
        db_.Close();
        prompter_.Inform(open_messages::EarlierLayoutMessage(version));
        return false;
    }

    // Every right is granted until the file carries passwords.
    state_.Rights = AccessRights{};
    state_.FileName = path;

    if (!LinkCompanyFile(path)) {
        prompter_.Inform(std::string(open_messages::kConnectFailed) + path);
        return false;
    }
    return true;
}

bool CompanyFile::LinkCompanyFile(const std::string& path) {
    const std::string previous_path = db_.IsOpen() ? db_.Path() : std::string();
    const AccessRights rights = state_.Rights;
    const auto& statements = AssetListRebuildStatements();
    const int total = static_cast<int>(statements.size());

    prompter_.BeginProgress("Quillfen Pro", std::string(open_messages::kLoading));
    try {
        if (!db_.IsOpen() || db_.Path() != path) {
            db_.Open(path, CompanyFileOpenOptions(debug_));
        }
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
        db_.Execute("UPDATE tblSystem SET System_Last_Open_Date = ?", Now());
        work.Commit();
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
            } catch (const sql::SqlError&) {
                db_.Close();
            }
        }
        return false;
    }
    prompter_.EndProgress();
    state_.FileName = path;
    state_.Rights = rights;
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

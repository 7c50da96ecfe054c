/*
 * Creates a company file in steps. The settings are checked in a fixed order, and a path that
 * already exists is refused. The shipped template is copied into a private work folder beside the
 * target. WriteSystemRecord then fills the copy's system, pooling and tax rows in one transaction.
 * The built file is flushed to disk and given the target name without replacing anything. Finally
 * it is linked into the caller's CompanyFile. The pooling helpers decide whether the low-value
 * pooling question applies; the input form uses them too.
 */
#include "data/new_company_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include <filesystem>
#include <system_error>

#include "common/fin_year.h"
#include "common/countries.h"
#include "common/limits.h"
#include "common/stored_text.h"
#include "common/tax_regime.h"
#include "data/company_file.h"
#include "data/private_folder.h"
#include "data/template_file.h"

namespace quillfen {
namespace {

namespace fs = std::filesystem;

// Software pool rates for years 1 to 5 in the pool: cut to four years from 2016.
struct SoftwareRates {
    // Index 0 to 4 holds the rates for years 1 to 5 in the pool, written as whole dollars through
    // Money::FromDollars.
    int rates[5];
};
constexpr SoftwareRates kSoftwareRatesTo2015{{0, 40, 40, 20, 0}};
constexpr SoftwareRates kSoftwareRatesFrom2016{{0, 30, 30, 30, 10}};

void WriteSystemRecord(sql::Database& db, const NewCompanyFileSettings& s, int year) {
    // SBE rules are tested first. When they apply, the STS flag follows the answer and
    // business_size stays 0. Under large/small rules instead, business_size is 1 for a large
    // business. Under neither, both stay false and 0.
    const RegimeFlags regime = RegimeFlagsFor(year, s.end_month, s.large_business);
    bool sts = false;
    int business_size = 0;
    if (SBERulesApply(year, s.end_month)) {
        sts = s.small_business_entity;
    } else if (LargeSmallRulesApply(year, s.end_month)) {
        business_size = s.large_business ? 1 : 0;
    }
    const Date start = FinYearStartOf(year, s.end_month + 1);
    // This update resets pooling to off and Rolled to 0. The pooling update below must run after
    // it, or its values would be overwritten.
    db.Execute(
        "UPDATE tblSystem SET System_Company_Name = ?, System_Country_Index = ?, "
        "System_Current_Year = ?, System_Month = ?, System_Fin_Year_Start = ?, System_STS = ?, "
        "System_Business_Size = ?, System_Pooling = 0, System_RateBefore99 = 1, System_Rolled = 0",
        s.company_name, s.country_index, year, s.end_month, start, sts, business_size);
    // Pooling is turned on only when the question applies and was answered yes. The start year is
    // then the chosen year, or the file's year when none was chosen.
    if (AsksAboutPooling(s, year) && s.pooling) {
        db.Execute("UPDATE tblSystem SET System_Pooling = 1, System_Pooling_Start_Year = ?",
                   PoolHistoryStartYear(s, year));
    }

    // Years 2016 and later take the second table. The same five rates go into the system record
    // and any software pool row below.
    const SoftwareRates& software = year > 2015 ? kSoftwareRatesFrom2016 : kSoftwareRatesTo2015;
    db.Execute(
        "UPDATE tblSystem SET System_SoftwarePooling_Year_1_Rate = ?, "
        "System_SoftwarePooling_Year_2_Rate = ?, System_SoftwarePooling_Year_3_Rate = ?, "
        "System_SoftwarePooling_Year_4_Rate = ?, System_SoftwarePooling_Year_5_Rate = ?",
        Money::FromDollars(software.rates[0]), Money::FromDollars(software.rates[1]),
        Money::FromDollars(software.rates[2]), Money::FromDollars(software.rates[3]),
        Money::FromDollars(software.rates[4]));

    // business_size is 1 only under large/small rules, so a business under SBE rules always passes
    // false here.
    if (SoftwarePoolApplies(year, s.end_month, business_size == 1)) {
        db.Execute(
            "INSERT INTO tblSoftwarePooling (SoftwarePooling_Fin_Year, SoftwarePooling_Assets_Pooled, "
            "SoftwarePooling_Depreciation_1, SoftwarePooling_Depreciation_2, "
            "SoftwarePooling_Depreciation_3, SoftwarePooling_Depreciation_4, "
            "SoftwarePooling_Depreciation_5, SoftwarePooling_Year_In_Pool, "
            "SoftwarePooling_Year_1_Rate, SoftwarePooling_Year_2_Rate, SoftwarePooling_Year_3_Rate, "
            "SoftwarePooling_Year_4_Rate, SoftwarePooling_Year_5_Rate) "
            "VALUES (?, 0, 0, 0, 0, 0, 0, 0, ?, ?, ?, ?, ?)",
            year, Money::FromDollars(software.rates[0]), Money::FromDollars(software.rates[1]),
            Money::FromDollars(software.rates[2]), Money::FromDollars(software.rates[3]),
            Money::FromDollars(software.rates[4]));
    }
    // The pool history step, if one was given, runs inside the caller's transaction before the
    // general and long-life pool rows for the year are added. An empty step is skipped.
    if (regime.LargeSmallRules || regime.SBERules || regime.Post2001) {
        if (s.pool_history) s.pool_history(db, s, year);
        db.Execute("INSERT INTO tblGeneralPooling VALUES (?, 0, 0, 0, 0, 0)", year);
        db.Execute("INSERT INTO tblLongLifePooling VALUES (?, 0, 0, 0, 0, 0)", year);
    }
    // Outside Australia rates are entered, not derived from lives.
    if (s.country_index != 0) {
        // Any non-zero country index sets both rate types of every group to 0.
        db.Execute("UPDATE tblGroup SET Group_Book_Rate_Type = 0, Group_Tax_Rate_Type = 0");
    }
    // Both thresholds are taken at the financial year's start date. The false and true arguments
    // fill the plain and the _E column respectively.
    db.Execute("UPDATE tblTax SET Tax_LCT_Threshold = ? WHERE Tax_Type = 1",
               LCTThreshold(false, start));
    db.Execute("UPDATE tblTax SET Tax_LCT_Threshold_E = ? WHERE Tax_Type = 1",
               LCTThreshold(true, start));
    db.Execute("UPDATE tblSystem SET System_Program_Version_Created = ?", ProgramVersionText());
    // The layout version is money (ten-thousandths); the created version a whole number.
    db.Execute("UPDATE tblSystem SET System_Data_Version_Created = System_Data_Version / 10000");
}

// Gives `built` the name `path` unless something already has that name; 0 or the
// errno of the failure (EEXIST when the name is taken).
int PutInPlaceWithoutReplacing(const std::string& built, const std::string& path) {
    // A hard link fails with EEXIST when the name is taken. That is reported at once, without
    // trying the rename.
    if (::link(built.c_str(), path.c_str()) == 0) return 0;
    const int link_error = errno;
    if (link_error == EEXIST) return EEXIST;
    // A file system without hard links: a rename that refuses to replace.
    if (::renameat2(AT_FDCWD, built.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return 0;
    const int rename_error = errno;
    return rename_error == EINVAL || rename_error == ENOSYS ? link_error : rename_error;
}

size_t Utf8Length(const std::string& text) {
    size_t count = 0;
    // Counts every byte that is not a UTF-8 continuation byte, so each character counts once. For
    // example, "Café" is 5 bytes but counts as 4.
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

}  // namespace

std::string ProgramVersionText() { return QUILLFEN_VERSION; }

bool AsksAboutPooling(const NewCompanyFileSettings& settings, int year) {
    // Only Australian businesses are asked. Under SBE rules, the question goes to any business
    // that is not an SBE. Otherwise it needs large/small rules, a large business and post-2001
    // rules.
    if (settings.country_index != kCountryAustralia) return false;
    if (SBERulesApply(year, settings.end_month)) return !settings.small_business_entity;
    return LargeSmallRulesApply(year, settings.end_month) && settings.large_business &&
           Post2001Rules(year, settings.end_month);
}

int PoolHistoryStartYear(const NewCompanyFileSettings& settings, int year) {
    // For example, a file for 2020 with pool_start_year 0 starts its history in 2020. When the
    // question is not asked, it starts at kDefaultPoolStartYear whatever was typed.
    if (!AsksAboutPooling(settings, year)) return kDefaultPoolStartYear;
    return settings.pool_start_year > 0 ? settings.pool_start_year : year;
}

std::string PoolStartYearFault(const NewCompanyFileSettings& settings, int year) {
    if (!AsksAboutPooling(settings, year)) return {};
    // The year itself is always allowed, even before the earliest year.
    const int first = PoolHistoryStartYear(settings, year);
    // For example, year 2008 allows 2008 only, since earliest becomes 2008. Year 2020 with a
    // chosen 2005 is refused with the range 2010 to 2020.
    const int earliest = std::min(kEarliestPoolStartYear, year);
    if (first >= earliest && first <= year) return {};
    return fmt::format("The first year of Low-Value Pooling must be from {} to {}.", earliest, year);
}

std::optional<int> NormalizeFinancialYear(int typed) {
    // For example, 25 becomes 2025, 45 becomes 1945 and 2024 stays 2024. Zero, negatives and 100
    // to 1899 give no year.
    if (typed >= 1 && typed <= 29) return 2000 + typed;
    if (typed >= 30 && typed <= 99) return 1900 + typed;
    if (typed >= 1900 && typed <= 9998) return typed;
    return std::nullopt;
}

NewCompanyFileResult NewCompanyFile(const std::string& path, const NewCompanyFileSettings& settings,
                                    CompanyFile& file) {
    // Checks run in this order and the first failure is returned, so the user sees one message at
    // a time. Only a fully valid form reaches the file system.
    if (settings.company_name.empty()) return {false, "Please enter your Company Name."};
    const std::string name_fault = TextFaultMessage("The Company Name", settings.company_name, false);
    if (!name_fault.empty()) return {false, name_fault};
    // The limit counts characters, not bytes.
    if (Utf8Length(settings.company_name) > 50) {
        return {false, "The Company Name can be at most 50 characters long."};
    }
    const std::optional<int> year = NormalizeFinancialYear(settings.current_year);
    if (!year) return {false, "Please enter Current Financial Year."};
    if (settings.end_month < 1 || settings.end_month > 12) {
        return {false, "Please choose the Last Month of Financial Year."};
    }
    if (settings.country_index < 0 || settings.country_index > 268) {
        return {false, "Please choose the Country."};
    }
    if (std::string fault = PoolStartYearFault(settings, *year); !fault.empty()) {
        return {false, std::move(fault)};
    }
    if (settings.pool_opening_balance < Money()) {
        return {false, "The Low-Value Pool Opening Balance cannot be negative."};
    }
    std::error_code ec;
    // The overload taking an error code returns false when the check itself fails, so such a path
    // is not refused here.
    if (fs::exists(path, ec)) return {false, fmt::format("The file {} already exists.", path)};

    const std::string template_path = TemplatePath();
    if (template_path.empty() || !fs::exists(template_path, ec)) {
        return {false, "Installation damaged. Error 4002. Contact Support."};
    }

    // The file is built in a private folder beside the target and appears under its
    // name in one step that never replaces anything: a second run on the same name, or
    // a file that appeared meanwhile, makes this run refuse and leave nothing behind.
    PrivateFolder work(path);
    // From here on, every failure returns before the rename step, so the target name is never
    // created.
    if (!work.Ok()) return {false, fmt::format("Cannot create {}: {}", path, work.Error())};
    const std::string built = work.WorkFile();
    fs::copy_file(template_path, built, ec);
    if (ec) return {false, fmt::format("Cannot create {}: {}", path, ec.message())};
    fs::permissions(built, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                               fs::perms::others_read,
                    ec);
    // Any SQL failure while opening the copy, writing or committing returns an error before
    // anything is put in place.
    try {
        sql::Database db;
        db.Open(built, CompanyFileOpenOptions());
        sql::Transaction work_done(db);
        WriteSystemRecord(db, settings, *year);
        work_done.Commit();
        db.Close();
    } catch (const sql::SqlError& e) {
        return {false, fmt::format("Cannot create {}: {}", path, e.what())};
    }
    // The built file is flushed before it gets the target name, so the name never points at
    // unwritten data.
    if (!SyncToDisk(built)) return {false, fmt::format("Cannot create {}: {}", path, ErrnoText(errno))};
    // EEXIST means another file took the name after the check at the top. It gets the same message
    // as that check.
    if (const int error = PutInPlaceWithoutReplacing(built, path); error != 0) {
        if (error == EEXIST) return {false, fmt::format("The file {} already exists.", path)};
        return {false, fmt::format("Cannot create {}: {}", path, ErrnoText(error))};
    }
    SyncToDisk(FolderOf(path));

    // The caller's current file is closed before the new one is linked. A link failure therefore
    // leaves the new file on disk but not open.
    file.Close();
    if (!file.LinkCompanyFile(path)) return {false, fmt::format("Error connecting Company File {}", path)};
    return {true, {}};
}

}  // namespace quillfen

/*
 * Loads the system record into CompanySettings, checks the edited values part by part against the
 * copy taken at load, and writes back only the parts that differ. The loaded_ copy is the baseline
 * for both Check and Save, and it is replaced only after a successful save, so a second Save with
 * no edits writes nothing. The column names come from fixed prefixes and counts, built by the
 * helpers below that Load, Check and Save share. Each helper pairs a column with the value it
 * reads or writes.
 */
#include "model/settings/company_settings.h"

#include <cctype>
#include <string_view>
#include <utility>
#include <vector>

namespace quillfen {
namespace {

constexpr std::string_view kSystem = "tblSystem";


// Returns true for an empty string as well as for one of only whitespace. Each char goes through
// unsigned char so that std::isspace never receives a negative value.
bool Blank(const std::string& text) {
    for (unsigned char c : text) {
        if (!std::isspace(c)) return false;
    }
    return true;
}

// Numbered("System_Custom_List_", 2) gives System_Custom_List_2.
std::string Numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

// The text columns of each part with their values, in the order of the screen.
std::vector<std::pair<std::string, const std::string*>> InformationTexts(const CompanyInformation& i) {
    // The pointers refer into i, so the list must not outlive the values it was built from.
    return {{"System_Company_Name", &i.company_name}, {"System_Address", &i.address},
            {"System_Phone", &i.phone},               {"System_ABN", &i.abn},
            {"System_ABN_Branch", &i.abn_branch},     {"System_ACN", &i.acn},
            {"System_TFN", &i.tfn}};
}

std::vector<std::pair<std::string, const std::string*>> NameTexts(const CustomNames& n) {
    std::vector<std::pair<std::string, const std::string*>> texts;
    // Fields come before lists, so a refusal on a field caption is reported before any on a list
    // caption.
    for (int k = 0; k < 3; ++k) texts.emplace_back(Numbered("System_Custom_Field_", k + 1), &n.fields[k]);
    for (int k = 0; k < 3; ++k) texts.emplace_back(Numbered("System_Custom_List_", k + 1), &n.lists[k]);
    return texts;
}

std::vector<std::pair<std::string, const std::string*>> IdentifierTexts(const CardIdentifiers& ids) {
    std::vector<std::pair<std::string, const std::string*>> texts;
    for (int k = 0; k < 26; ++k) {
        // Index k maps to the letter 'A' + k. For example, k 2 gives the column System_C.
        texts.emplace_back(IdentifierColumn(static_cast<char>('A' + k)), &ids[k]);
    }
    return texts;
}

// Gives eleven rates, in the order general, long life, software. Check reports the first
// out-of-range rate in this order.
std::vector<std::pair<std::string, Money>> RateColumns(const PoolRateSettings& p) {
    std::vector<std::pair<std::string, Money>> rates;
    for (int k = 0; k < 3; ++k) rates.emplace_back(Numbered("System_GeneralPool_Rate_", k + 1), p.general_rates[k]);
    for (int k = 0; k < 3; ++k) rates.emplace_back(Numbered("System_LongLifePool_Rate_", k + 1), p.long_life_rates[k]);
    for (int k = 0; k < 5; ++k) {
        rates.emplace_back("System_SoftwarePooling_Year_" + std::to_string(k + 1) + "_Rate",
                           p.software_rates[k]);
    }
    return rates;
}

// Returns the first non-empty refusal from TextRefusal against tblSystem, together with its column
// so that the screen can point at the field. Returns nullopt when every text passes.
std::optional<SettingsProblem> FirstTextRefusal(
    const std::vector<std::pair<std::string, const std::string*>>& texts) {
    for (const auto& [column, text] : texts) {
        std::string refusal = TextRefusal(kSystem, column, *text);
        if (!refusal.empty()) return SettingsProblem{std::move(refusal), column};
    }
    return std::nullopt;
}

// Each UPDATE has no WHERE clause, so it sets the column in every tblSystem row.
void WriteTexts(sql::Database& db, const std::vector<std::pair<std::string, const std::string*>>& texts) {
    // Column names come from the fixed lists above, never from input.
    for (const auto& [column, text] : texts) db.Execute("UPDATE tblSystem SET " + column + " = ?", *text);
}

}  // namespace

std::string IdentifierColumn(char letter) { return std::string("System_") + letter; }

CompanySettings CompanySettings::Load(CompanyFile& file) {
    sql::Database& db = file.Db();
    // SELECT * with lookup by column name finds each column wherever it sits in the table. The row
    // with the lowest System_Seq is the one read.
    auto st = db.Prepare("SELECT * FROM tblSystem ORDER BY System_Seq LIMIT 1");
    CompanySettings settings;
    if (!st.Step()) throw sql::SqlError("the company file has no system record", SQLITE_NOTFOUND);
    // Scans the result's column names on every call. A missing column throws SQLITE_ERROR, so a
    // record lacking any expected column fails the whole load.
    auto column_of = [&st](std::string_view name) {
        for (int i = 0; i < st.ColumnCount(); ++i) {
            if (st.ColumnName(i) == name) return i;
        }
        throw sql::SqlError("the system record has no column " + std::string(name), SQLITE_ERROR);
    };
    CompanySettingsValues& v = settings.values;
    auto text = [&](std::string_view name) { return st.Text(column_of(name)); };
    v.information.company_name = text("System_Company_Name");
    v.information.address = text("System_Address");
    v.information.phone = text("System_Phone");
    v.information.abn = text("System_ABN");
    v.information.abn_branch = text("System_ABN_Branch");
    v.information.acn = text("System_ACN");
    v.information.tfn = text("System_TFN");
    v.information.epoch = static_cast<int>(st.Int(column_of("System_Epoch")));
    for (int k = 0; k < 3; ++k) {
        v.names.fields[k] = text(Numbered("System_Custom_Field_", k + 1));
        v.names.lists[k] = text(Numbered("System_Custom_List_", k + 1));
    }
    for (int k = 0; k < 26; ++k) v.identifiers[k] = text(IdentifierColumn(static_cast<char>('A' + k)));
    // Only a stored 1 counts as on, and Save writes 1 or 0 to match.
    v.preferences.system_numbering = st.Int(column_of("System_Auto_Numbering")) == 1;
    v.preferences.master_password_only = st.GetBool(column_of("System_Open_Password"));
    for (int k = 0; k < 3; ++k) {
        v.pools.general_rates[k] = st.GetMoney(column_of(Numbered("System_GeneralPool_Rate_", k + 1)));
        v.pools.long_life_rates[k] = st.GetMoney(column_of(Numbered("System_LongLifePool_Rate_", k + 1)));
    }
    for (int k = 0; k < 5; ++k) {
        v.pools.software_rates[k] = st.GetMoney(
            column_of("System_SoftwarePooling_Year_" + std::to_string(k + 1) + "_Rate"));
    }
    v.pools.general_full = st.GetBool(column_of("System_GeneralPool_Full"));
    v.pools.long_life_full = st.GetBool(column_of("System_LongLifePool_Full"));
    // loaded_ starts equal to values, so Changed is false and Check and Save find nothing to do
    // until a field is edited.
    settings.loaded_ = v;
    return settings;
}

std::optional<SettingsProblem> CompanySettings::Check() const {
    const CompanySettingsValues& v = values;
    // Within this part the blank name is tested first, then the texts, then the epoch. With a
    // blank name and an epoch of 150, only the name is reported.
    if (!(v.information == loaded_.information)) {
        if (Blank(v.information.company_name)) {
            return SettingsProblem{kEnterCompanyNameInformation, "System_Company_Name"};
        }
        if (auto problem = FirstTextRefusal(InformationTexts(v.information))) return problem;
        if (v.information.epoch < 0 || v.information.epoch > 99) {
            return SettingsProblem{"The two-digit year rule takes a year from 0 to 99.", "System_Epoch"};
        }
    }
    if (!(v.names == loaded_.names)) {
        // All three field captions are tested for blanks before any list caption, and the blank
        // tests on all six come before TextRefusal.
        for (int k = 0; k < 3; ++k) {
            if (Blank(v.names.fields[k])) {
                return SettingsProblem{kCustomFieldBlank, Numbered("System_Custom_Field_", k + 1)};
            }
        }
        for (int k = 0; k < 3; ++k) {
            if (Blank(v.names.lists[k])) {
                return SettingsProblem{kCustomListBlank, Numbered("System_Custom_List_", k + 1)};
            }
        }
        if (auto problem = FirstTextRefusal(NameTexts(v.names))) return problem;
    }
    if (!(v.identifiers == loaded_.identifiers)) {
        if (auto problem = FirstTextRefusal(IdentifierTexts(v.identifiers))) return problem;
    }
    if (!(v.pools == loaded_.pools)) {
        // A rate outside 0 to 100 per cent would take more than the pool holds.
        for (const auto& [column, rate] : RateColumns(v.pools)) {
            // Rates are percentages held as Money, so 100 per cent is Money::FromDollars(100). A
            // rate of 12.5 passes, while -0.01 and 100.01 are refused.
            if (rate < Money() || rate > Money::FromDollars(100)) {
                return SettingsProblem{"A pool rate must be from 0 to 100 per cent.", column};
            }
        }
    }
    return std::nullopt;
}

RecordResult CompanySettings::Save(CompanyFile& file) {
    // A problem ends the save before any transaction starts, so nothing is written.
    if (const auto problem = Check()) return Refusal(file, problem->message);
    const CompanySettingsValues& v = values;
    // All updates share one WriteInTransaction, so a failing statement in a later part also drops
    // the earlier parts' writes.
    RecordResult result = WriteInTransaction(file, [&]() -> RecordResult {
        sql::Database& db = file.Db();
        if (!(v.information == loaded_.information)) {
            WriteTexts(db, InformationTexts(v.information));
            // The epoch is a number rather than text, so it is written apart from WriteTexts.
            db.Execute("UPDATE tblSystem SET System_Epoch = ?", v.information.epoch);
        }
        if (!(v.names == loaded_.names)) WriteTexts(db, NameTexts(v.names));
        if (!(v.identifiers == loaded_.identifiers)) WriteTexts(db, IdentifierTexts(v.identifiers));
        // Preferences have no test in Check, so they are written whenever they differ from the
        // loaded copy.
        if (!(v.preferences == loaded_.preferences)) {
            db.Execute("UPDATE tblSystem SET System_Auto_Numbering = ?, System_Open_Password = ?",
                       v.preferences.system_numbering ? 1 : 0, v.preferences.master_password_only);
        }
        if (!(v.pools == loaded_.pools)) {
            for (const auto& [column, rate] : RateColumns(v.pools)) {
                db.Execute("UPDATE tblSystem SET " + column + " = ?", rate);
            }
            // The two full-write-off flags are written with the rates whenever any pool value
            // changed.
            db.Execute("UPDATE tblSystem SET System_GeneralPool_Full = ?, System_LongLifePool_Full = ?",
                       v.pools.general_full, v.pools.long_life_full);
        }
        return {true, {}, 1};
    });
    // loaded_ moves only on success, so after a failed save Changed stays true and a retry writes
    // the same parts again. The file then reloads its system settings so that it sees the new
    // values.
    if (result.ok) {
        loaded_ = v;
        file.LoadSystemSettings();
    }
    return result;
}

}  // namespace quillfen

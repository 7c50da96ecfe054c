#pragma once
// The company's own settings kept in the system record, as the company information,
// custom names, identifiers, preferences and pool information screens edit them. A
// screen (or the command line) loads them, changes its part, asks Check() for the
// first thing to correct and saves; only the parts that changed are checked and
// written, so a screen is never refused over another screen's fields.

#include <array>
#include <optional>
#include <string>

#include "common/money.h"
#include "data/company_file.h"
#include "model/records/record_result.h"

namespace quillfen {

struct CompanyInformation {
    std::string company_name;
    std::string address;
    std::string phone;
    std::string abn;
    std::string abn_branch;
    std::string acn;
    std::string tfn;
    int epoch = 0;  // two-digit years above it belong to the previous century
    bool operator==(const CompanyInformation&) const = default;
};

struct CustomNames {
    std::array<std::string, 3> fields;  // captions of the asset's custom text fields
    std::array<std::string, 3> lists;   // captions of the custom lists
    bool operator==(const CustomNames&) const = default;
};

// The meanings of the card identifier letters A to Z.
using CardIdentifiers = std::array<std::string, 26>;

struct CompanyPreferences {
    bool system_numbering = false;      // the program numbers new assets
    bool master_password_only = false;  // only the master password opens the file
    bool operator==(const CompanyPreferences&) const = default;
};

// Rates are percentages.
struct PoolRateSettings {
    std::array<Money, 3> general_rates;
    bool general_full = false;  // written off in full below the limit
    std::array<Money, 3> long_life_rates;
    bool long_life_full = false;
    std::array<Money, 5> software_rates;
    bool operator==(const PoolRateSettings&) const = default;
};

struct CompanySettingsValues {
    CompanyInformation information;
    CustomNames names;
    CardIdentifiers identifiers;
    CompanyPreferences preferences;
    PoolRateSettings pools;
    bool operator==(const CompanySettingsValues&) const = default;
};

// The refusal and the system-record column of the field to correct.
struct SettingsProblem {
    std::string message;
    std::string column;
};

inline constexpr const char* kEnterCompanyNameInformation = "Please enter your Company Name";
inline constexpr const char* kCustomFieldBlank = "This Custom Field cannot be left blank";
inline constexpr const char* kCustomListBlank = "This Custom List cannot be left blank";

class CompanySettings {
  public:
    // Throws sql::SqlError when the system record cannot be read.
    static CompanySettings Load(CompanyFile& file);

    CompanySettingsValues values;

    // The first problem of the changed parts, in the order of their screens' fields.
    std::optional<SettingsProblem> Check() const;
    bool Changed() const { return !(values == loaded_); }

    // Checks, then writes the changed parts in one database transaction and reloads
    // the file's settings. A refusal is told through the file's prompter.
    RecordResult Save(CompanyFile& file);

  private:
    CompanySettingsValues loaded_;
};

// The system-record column of a card identifier letter ('A' to 'Z').
std::string IdentifierColumn(char letter);

}  // namespace quillfen

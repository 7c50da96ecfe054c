#pragma once
// Creating a company file: a copy of the shipped template with the business's
// name, financial year, country and tax status written into its system record.

#include <functional>
#include <optional>
#include <string>

#include "common/money.h"
#include "common/prompter.h"
#include "data/database.h"

namespace quillfen {

class CompanyFile;
struct NewCompanyFileSettings;

// Work of a higher layer on the file being built (the low-value pool history), run in
// the build's database transaction; a throw abandons the file.
using NewFileBuildStep =
    std::function<void(sql::Database& db, const NewCompanyFileSettings& settings, int year)>;

// The first year of low-value pooling when the question is never asked.
inline constexpr int kDefaultPoolStartYear = 2015;
// The earliest first year of low-value pooling that can be chosen.
inline constexpr int kEarliestPoolStartYear = 2010;

struct NewCompanyFileSettings {
    std::string company_name;
    int current_year = 0;  // the calendar year in which the financial year ends
    int end_month = 6;     // 1..12
    int country_index = 0;
    bool small_business_entity = false;  // only where small-business-entity rules apply
    bool large_business = false;         // only where the business size changes the rules

    // Low-value pooling, asked only of a business that may choose it (AsksAboutPooling).
    bool pooling = false;
    int pool_start_year = 0;     // 0: the financial year of the file
    Money pool_opening_balance;  // the pool's balance at the start of its first year

    // Run where the pool years are made; the model layer fills it (WithPoolHistory).
    NewFileBuildStep pool_history;
};

// The low-value pooling question is part of creating a file with these answers: an
// Australian business outside the small business entity rules that may pool.
bool AsksAboutPooling(const NewCompanyFileSettings& settings, int year);
// The first year of the pool history: the one chosen when the question is asked,
// else 2015.
int PoolHistoryStartYear(const NewCompanyFileSettings& settings, int year);
// The refusal of a first year of pooling outside the years allowed; empty when it is
// allowed or not asked.
std::string PoolStartYearFault(const NewCompanyFileSettings& settings, int year);

// The year as typed: 1..29 mean 2001..2029, 30..99 mean 1930..1999, 1900 and later
// stand as they are; 0 and 100..1899 are refused.
std::optional<int> NormalizeFinancialYear(int typed);

struct NewCompanyFileResult {
    bool ok = false;
    std::string message;  // the refusal or failure, as shown to the user
};

// Creates the file at `path` (which must not exist yet) and leaves it open and
// linked in `file`. Nothing is left behind when it fails.
NewCompanyFileResult NewCompanyFile(const std::string& path, const NewCompanyFileSettings& settings,
                                    CompanyFile& file);

// The program's version as written into the files it creates ("1.0.0.0").
std::string ProgramVersionText();

}  // namespace quillfen

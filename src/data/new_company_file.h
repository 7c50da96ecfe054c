#pragma once
// Creating a company file: a copy of the shipped template with the business's
// name, financial year, country and tax status written into its system record.

#include <optional>
#include <string>

#include "common/prompter.h"

namespace quillfen {

class CompanyFile;

struct NewCompanyFileSettings {
    std::string company_name;
    int current_year = 0;  // the calendar year in which the financial year ends
    int end_month = 6;     // 1..12
    int country_index = 0;
    bool small_business_entity = false;  // only where small-business-entity rules apply
    bool large_business = false;         // only where the business size changes the rules
};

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

#pragma once
// The desktop's dialog for a new company file: the company's name, its financial
// year and end month, its country and the business type the rules of that year ask
// about. It checks what was typed and proposes the file name.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/date.h"
#include "data/new_company_file.h"

namespace quillfen {

struct NewFileCountry {
    std::string_view name;
    int index;  // in the fixed country list
};
// "Australia", "New Zealand", "Other".
const std::vector<NewFileCountry>& NewFileCountries();

inline constexpr std::string_view kEnterCompanyName = "Please enter your Company Name.";
inline constexpr std::string_view kEnterFinancialYear = "Please enter Current Financial Year.";

// Which business type the chosen year asks about.
enum class BusinessTypeQuestion {
    None,
    SmallBusinessEntity,  // "Small Business Entity (SBE) Taxpayer" or not
    LargeOrSmall,         // "Large Business Taxpayer" or "Small Business Taxpayer"
};

enum class NewFileField { CompanyName, Year, PoolStartYear };

// What the low-value pooling choice shows, read-only: the threshold below which an
// asset is low-cost and the pool's rates.
inline constexpr Money kNewFilePoolThreshold = Money::FromDollars(1'000);
inline constexpr double kNewFilePoolRateLowCost = 18.75;   // first year, low-cost assets
inline constexpr double kNewFilePoolRateLowValue = 37.5;   // first year, low-value assets
inline constexpr double kNewFilePoolRateLaterYears = 37.5;  // from the second year
struct NewFileProblem {
    std::string message;
    NewFileField field;
};

struct NewFileForm {
    std::string company_name;
    std::string year_text;  // as typed
    int end_month = 6;
    int country_index = 0;
    bool small_business_entity = false;  // "Non SBE" is preselected
    bool large_business = true;          // "Large Business Taxpayer" is preselected

    // Low-value pooling, kept only when the business type chosen asks about it.
    bool pooling = false;  // "Pool all new Low Cost assets ..." is unticked
    int pool_start_year = 0;  // 0: the financial year
    Money pool_opening_balance;

    // A form for today: the financial year that ends next June.
    static NewFileForm ForToday(Date today);

    // The year as typed, brought to four digits; nothing when it is not a valid year.
    std::optional<int> Year() const;
    BusinessTypeQuestion Question() const;
    // The choices made ask whether to pool low-cost assets.
    bool AsksAboutPooling() const;
    // The first thing to correct, in the order of the fields.
    std::optional<NewFileProblem> Check() const;
    NewCompanyFileSettings Settings() const;
    // The company name kept to letters, digits and blanks, with ".DAT".
    std::string ProposedFileName() const;
};

}  // namespace quillfen

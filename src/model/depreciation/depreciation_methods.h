#pragma once
// Which tax depreciation methods an asset is offered, and which one it gets by
// default. The asset record rebuilds the list whenever the group, dates, cost, life or
// private use change; a screen only shows the list and the chosen entry.

#include <optional>
#include <vector>

#include "common/countries.h"
#include "common/date.h"
#include "common/money.h"
#include "data/company_file_state.h"
#include "model/depreciation/depreciation_settings.h"

namespace quillfen {

// What the open company file contributes.
struct MethodFileSettings {
    int country_index = kCountryAustralia;  // CountryIndex
    bool sts = false;                       // System_STS: a small business entity
    bool large_business = false;            // System_Business_Size = 1
    bool sbe_rules = false;                 // SBERulesApply for the current year
    bool pooling = false;                   // System_Pooling: low-value pooling
    Money pooling_limit;                    // System_Pooling_Limit
    Date fin_year_start;                    // FinYearStart
};

// The open file's settings. The pooling limit is passed in because only tblSystem
// keeps it.
MethodFileSettings MethodFileSettingsFor(const CompanyFileState& state, Money pooling_limit);

// What the offered list and the default choice depend on.
struct MethodContext {
    MethodFileSettings file;
    int group_type = kGroupGeneral;           // Group_Type of the asset's group
    int group_tax_method = kMethodNotChosen;  // Group_Tax_Method of the asset's group
    bool capital_works = false;               // fAsset_Capital_Works
    Date in_service;                          // fAsset_Date_Acquired
    Money cost;                               // fAsset_Cost
    double tax_life = 0;                      // fAsset_Tax_Depreciation_Life
    int current_method = kMethodNotChosen;    // fAsset_Tax_Depreciation_Method
    // The tax method the record remembers: the stored one of a loaded asset, or the
    // one the user picked; not chosen for a new asset.
    int remembered_method = kMethodNotChosen;
};

// The tax methods offered, in the order they are shown. Empty for a group type
// outside 0..3.
std::vector<int> OfferedTaxMethods(const MethodContext& context);

// The book methods are always the same four, in this order.
std::vector<int> OfferedBookMethods();

// The default tax method among `offered`. While the cost is 0 nothing is chosen anew
// and the current method comes back. A remembered method wins even when it is not
// offered (the caller then shows it after the offered ones; AssignTaxMethod does).
// Not chosen when nothing is offered.
int ChooseTaxMethod(const MethodContext& context, const std::vector<int>& offered);

// The list shown in the tax method choice and the entry selected in it.
struct TaxMethodChoice {
    std::vector<int> methods;
    int method = kMethodNotChosen;
};

// Builds the list and chooses from it; nothing while the cost is 0.
std::optional<TaxMethodChoice> AssignTaxMethod(const MethodContext& context);

}  // namespace quillfen

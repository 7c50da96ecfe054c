#pragma once
// Switching the low-value pool on and off, with the pool information screen's checks.

#include <optional>
#include <string>

#include "common/money.h"

namespace quillfen {

class CompanyFile;

// The screen offers the switch only to a large business under the rules from 2001, or
// to a business outside the simplified tax system while the small-business rules apply.
bool LowValuePoolSwitchOffered(const CompanyFile& file);

struct LowValuePoolActivation {
    int start_year = 0;  // the financial year pooling starts in
    Money limit;         // assets costing less are pooled
    Money rates[3];      // first year new, first year old, later years
};

// The settings the activation starts from: the stored limit and rates, the open year.
LowValuePoolActivation LowValuePoolActivationDefaults(CompanyFile& file);

// Empty when done; otherwise the refusal, and nothing changed.
std::string ActivateLowValuePool(CompanyFile& file, const LowValuePoolActivation& activation);
std::string DeactivateLowValuePool(CompanyFile& file);

}  // namespace quillfen

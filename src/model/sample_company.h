#pragma once
// The sample company offered on the welcome screen: a small business's register with
// a handful of assets bought early in the current financial year, in two forms: as a
// small business entity and as a business that is not one.

#include <string>

#include "common/date.h"
#include "data/new_company_file.h"

namespace quillfen {

// Writes a fresh sample company at `path` (replacing one already there, unless it is
// in use) for the financial year that contains `today`, ending in June. The file is
// left closed.
NewCompanyFileResult CreateSampleCompany(const std::string& path, bool small_business_entity,
                                         Date today);

}  // namespace quillfen

#pragma once
// The calculated display fields of the system record: the type of business and the
// state of each pool, as the settings and company information screens show them.

#include <string>

#include "data/company_file_state.h"

namespace quillfen {

struct SystemDisplayFields {
    std::string TypeOfBusiness;
    std::string PoolStatus_General = "Not Active";
    std::string PoolStatus_LongLife = "Not Active";
    std::string PoolStatus_LowValue = "Not Active";
    std::string PoolStatus_Software = "Not Active";
    std::string Pooled;
    std::string PoolSettings_LowValue;
    std::string LastMonth;
    std::string Country;
};

SystemDisplayFields ComputeSystemDisplayFields(const CompanyFileState& state);

}  // namespace quillfen

#pragma once
// The system record of the open company file and the state derived from it.

#include <nlohmann/json.hpp>

#include "data/company_file.h"

namespace quillfen::cli {

nlohmann::ordered_json CompanyInfoJson(CompanyFile& file);
void PrintCompanyInfo(CompanyFile& file, bool json);

}  // namespace quillfen::cli

#pragma once
// The open company file described: a short summary (company, financial year, rules,
// what the register holds), or with `all` every field of the system record and the
// state derived from it.

#include <nlohmann/json.hpp>

#include "data/company_file.h"

namespace quillfen::cli {

nlohmann::ordered_json CompanySummaryJson(CompanyFile& file);
nlohmann::ordered_json CompanyInfoJson(CompanyFile& file);
void PrintCompanyInfo(CompanyFile& file, bool json, bool all);

}  // namespace quillfen::cli

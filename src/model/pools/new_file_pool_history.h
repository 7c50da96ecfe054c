#pragma once
// The low-value pool history a new company file starts with: a pool row and a year-end
// depreciation for each year from the first year of pooling to the file's year, taken
// from the opening balance the business carries in.

#include "data/database.h"
#include "data/new_company_file.h"

namespace quillfen {

// Writes the history inside the build's database transaction (`year` is the file's
// financial year). Throws sql::SqlError, which abandons the file.
void WriteNewFilePoolHistory(sql::Database& db, const NewCompanyFileSettings& settings, int year);

// The settings with the pool history attached to the build.
NewCompanyFileSettings WithPoolHistory(NewCompanyFileSettings settings);

}  // namespace quillfen

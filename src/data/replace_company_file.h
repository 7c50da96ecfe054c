#pragma once
// Creating a company file where the person chose, even over a file already there:
// the new file is built beside the target and put in its place in one rename once it
// is complete, so a failure leaves the old file as it was. A file another program
// has open is never replaced.

#include <functional>
#include <string>

#include "data/new_company_file.h"

namespace quillfen {

class CompanyFile;

// True when another program (or another CompanyFile) holds the company file open.
bool CompanyFileInUse(const std::string& path);

// Adds the new file's contents before it is put in place; false abandons it.
using FillNewCompanyFile = std::function<bool(CompanyFile&)>;

// Creates the file at `path` and leaves it open and linked in `file`. Whatever was
// open in `file` is closed first.
NewCompanyFileResult CreateCompanyFileReplacing(const std::string& path,
                                                const NewCompanyFileSettings& settings,
                                                CompanyFile& file,
                                                const FillNewCompanyFile& fill = {});

}  // namespace quillfen

#pragma once
// Compacting a company file: a clean copy is written beside it, checked, and then
// put in its place in one rename, so a failure at any point leaves the original
// as it was.

#include <string>

namespace quillfen {

class CompanyFile;

struct CompactResult {
    bool ok = false;
    std::string message;  // why it failed
};

// Compacts the file at `path`. When `open_file` holds that file it is closed first
// and, when `reopen` is set, linked again afterwards.
CompactResult CompactCompanyFile(const std::string& path, CompanyFile* open_file, bool reopen);

}  // namespace quillfen

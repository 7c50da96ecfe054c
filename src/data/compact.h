#pragma once
// Compacting a company file: a clean copy is written in a private folder beside it,
// checked, given the original's owner, group and mode, and put in its place in one
// rename, all while the original stays locked, so no other program can write to a
// file that is about to be replaced. A failure at any point leaves the original as it
// was and nothing else behind.
//
// A symbolic link stays a link: the file it points to is compacted. A file with more
// than one hard link is refused, since the rename would leave its other names on the
// old contents.

#include <string>

namespace quillfen {

class CompanyFile;

struct CompactResult {
    bool ok = false;
    std::string message;  // why it failed
};

// Compacts the file at `path`. When `open_file` holds that file its connection is used
// and closed afterwards and, when `reopen` is set, the file is linked again.
CompactResult CompactCompanyFile(const std::string& path, CompanyFile* open_file, bool reopen);

}  // namespace quillfen

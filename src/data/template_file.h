#pragma once
// The template company file shipped with the program. Every new company file starts as a
// copy of it; it is built when the program is built, from the layout in code and a seed
// script that holds its rows (default accounts, groups, tax codes, the system record).

#include <string>
#include <string_view>

namespace quillfen {

inline constexpr std::string_view kTemplateFileName = "QUILF.000";

// Builds a template at `path`: a fresh file marked as a company file, every table of the
// layout and then `seed_sql`, in one transaction, checked for integrity and for a system
// record at the current layout version. The file is built beside `path` and renamed over it
// only when complete, so a failure leaves `path` as it was. Throws std::runtime_error
// (sql::SqlError for the database's own failures) saying what went wrong.
void CreateTemplateFile(const std::string& path, std::string_view seed_sql);

// Where the shipped template is: in $QUILLFEN_SHARE_DIR when that is set; else in
// share/quillfen beside the folder of the running program when it is there; else in the
// build tree's share folder.
std::string TemplatePath();

}  // namespace quillfen

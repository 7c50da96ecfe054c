#pragma once
// The main window's file dialogs: title, filters and default extension. Filters are
// written as the program keeps them ("Quillfen Files|*.dat"); on this system file
// names are case-sensitive, so each pattern is offered in both cases.

#include <string>
#include <string_view>
#include <vector>

namespace quillfen {

struct FileFilter {
    std::string name;                   // "Quillfen Files"
    std::vector<std::string> patterns;  // "*.dat", "*.DAT"
};

struct FileDialogSetup {
    std::string title;
    std::vector<FileFilter> filters;
    std::string default_suffix;  // without the dot; empty for none
};

// "Name|pattern;pattern|Name|pattern": each pattern in lower and upper case, "*.*"
// as "*" (files without an extension too), and a list of patterns in the name dropped.
std::vector<FileFilter> ParseFileFilter(std::string_view filter);
// "Name (p1 p2)", as dialogs list a filter.
std::string FilterLabel(const FileFilter& filter);
// Whether a file name matches a filter ("*" and "?" wildcards, any case).
bool MatchesFileFilter(const FileFilter& filter, std::string_view file_name);

FileDialogSetup OpenCompanyFileDialog();
FileDialogSetup SaveCompanyFileDialog();
FileDialogSetup NewCompanyFileDialog();
FileDialogSetup BackupFileDialog();
FileDialogSetup RestoreFileDialog();
FileDialogSetup ImportFileDialog();
FileDialogSetup ExportFileDialog();

}  // namespace quillfen

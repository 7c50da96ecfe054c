#pragma once
// What the main window shows about the open company file outside its screens: the
// status bar's two panels and, in the empty workspace, the company and its year.

#include <string>

namespace quillfen {

class CompanyFile;

struct ShellStatus {
    std::string year_panel;  // "Financial Year: 2025"; empty without a year
    std::string file_panel;  // "Asset File: ACME.DAT"
    std::string company_name;
    std::string year_range;               // "Financial year 01/07/2024 to 30/06/2025"
    bool show_rates_before_1999 = false;  // System_444
};

// Everything empty when no file is open.
ShellStatus ShellStatusOf(CompanyFile& file);

}  // namespace quillfen

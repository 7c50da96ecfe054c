/*
 * Fills the shell's status from an open company file, taking the year and file name from its state
 * and the company name and System_444 flag from tblSystem.
 */
#include "data/shell_status.h"

#include "common/display_format.h"
#include "data/company_file.h"

namespace quillfen {

ShellStatus ShellStatusOf(CompanyFile& file) {
    ShellStatus status;
    if (!file.IsOpen()) return status;
    const CompanyFileState& state = file.State();
    status.year_panel = FinancialYearPanelText(state.CurrentYear);
    status.file_panel = AssetFilePanelText(state.FileName);
    status.company_name = file.LookupString("SELECT System_Company_Name FROM tblSystem");
    // Without an entered start date, year_range stays empty and the end date is not formatted.
    if (state.FinYearStart.IsEntered()) {
        status.year_range = "Financial year " + FormatDisplayDate(state.FinYearStart) + " to " +
                            FormatDisplayDate(state.FinYearEnd);
    }
    status.show_rates_before_1999 = file.LookupBoolean("SELECT System_444 FROM tblSystem");
    return status;
}

}  // namespace quillfen

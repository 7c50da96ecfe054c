#pragma once
// The steps before the open company file is closed (by Open, New, Exit and the year
// end): the session report is offered, the transactions entered are marked as
// reported, and a backup is offered.

#include <string_view>

namespace quillfen {

class CompanyFile;

inline constexpr std::string_view kSessionReportQuestion =
    "You may produce session report before closing this Asset file.\nPrint Session Report?";
inline constexpr std::string_view kNothingToPrint = "Nothing to print.";

// What the closing steps need from the program around them.
class CloseFileHooks {
  public:
    virtual ~CloseFileHooks() = default;
    // Prints the "Session Report"; false when it was not printed.
    virtual bool PrintSessionReport() = 0;
    // The backup with its confirmation screen and file-name dialog; the file is not
    // opened again afterwards.
    virtual void OfferBackup() = 0;
};

struct CloseFilePreferences {
    bool prompt_session = true;  // "Prompt for Session Report when Closing"
    bool prompt_backup = true;   // "Prompt for Data Backup when Closing"
};

// False when the file must stay open: the person cancelled, there was nothing to
// print, or the report they asked for was not printed (the transactions then stay
// unreported for the next session report). True with no file open.
bool CloseFileSteps(CompanyFile& file, const CloseFilePreferences& preferences,
                    CloseFileHooks& hooks);

}  // namespace quillfen

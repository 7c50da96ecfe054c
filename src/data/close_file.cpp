/*
 * Runs the steps before an open company file closes: an optional session-report prompt, then
 * marking every transaction as reported, then an optional backup offer; a false result keeps the
 * file open.
 */
#include "data/close_file.h"

#include <string>

#include "data/company_file.h"

namespace quillfen {

bool CloseFileSteps(CompanyFile& file, const CloseFilePreferences& preferences,
                    CloseFileHooks& hooks) {
    if (!file.IsOpen()) return true;
    Prompter& prompter = file.prompter();
    if (preferences.prompt_session) {
        switch (prompter.YesNoCancel(std::string(kSessionReportQuestion))) {
            case Prompter::Answer::Cancel:
                return false;
            case Prompter::Answer::Yes:
                // Counts transactions not yet reported; with none, the person is told so and
                // closing stops.
                if (file.LookupInteger(
                        "SELECT COUNT(*) FROM tblTransaction WHERE Transaction_Saved = 0") == 0) {
                    prompter.Inform(std::string(kNothingToPrint));
                    return false;
                }
                // Returning here skips the update below, so the transactions stay unreported.
                if (!hooks.PrintSessionReport()) return false;
                break;
            case Prompter::Answer::No:
                break;
        }
    }
    // Everything entered since the file was opened now counts as reported.
    file.ExecuteSQL("UPDATE tblTransaction SET Transaction_Saved = 1");
    // Reached after either answer, or with no prompt at all.
    if (preferences.prompt_backup) hooks.OfferBackup();
    return true;
}

}  // namespace quillfen

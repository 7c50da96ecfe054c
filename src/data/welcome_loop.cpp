/*
 * Runs the welcome screen loop and builds its texts. RunWelcomeLoop shows the screen again after
 * any action that leaves no file open, so a cancelled dialog or a failed open comes back to it.
 * The loop ends when the person leaves, or with a file open. For a file created with accounts, it
 * also asks for the account list to be opened. The sample company goes through OpenSampleCompany,
 * which may put a fresh copy in place before opening it.
 */
#include "data/welcome_loop.h"

#include <filesystem>

#include "data/new_company_file.h"

namespace quillfen {
namespace {

namespace fs = std::filesystem;

// An error, such as a missing path, reads as false instead of throwing.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// The sample company: a fresh copy when asked for (or when missing), else the one
// the person already has; the open dialog when it still is not there.
bool OpenSampleCompany(WelcomeActions& actions, WelcomePlace place,
                       const SampleCompanyPlace& sample) {
    const std::optional<bool> sbe = actions.AskSampleKind();
    if (!sbe) return false;
    std::string path = (fs::path(sample.documents_folder) / SampleCompanyFileName(*sbe)).string();
    // With reset set, the sample is replaced even when a copy exists.
    if (!Exists(path) || sample.reset) {
        // A failed preparation is only reported; a copy already there may still be opened below.
        if (!actions.PrepareSampleCompany(path, *sbe)) {
            actions.Inform(SampleCompanyFailedMessage(place));
        }
    }
    // If the file is still missing after preparing, the person may pick a file themselves.
    if (!Exists(path)) {
        const std::optional<std::string> chosen = actions.ChooseFileToOpen();
        if (!chosen) return false;
        path = *chosen;
    }
    return actions.OpenFile(path);
}

}  // namespace

std::string WelcomeVersionText() {
    const std::string version = ProgramVersionText();
    return "Version " + version.substr(0, version.find('.'));
}

std::string WelcomeBuildText() {
    return "Build " + ProgramVersionText();
}

std::string SampleCompanyFileName(bool sbe) {
    return std::string(kSampleCompanyName) + (sbe ? " SBE.DAT" : " Non-SBE.DAT");
}

std::string SampleCompanyFailedMessage(WelcomePlace place) {
    switch (place) {
        case WelcomePlace::StartUp:
            return "Installation damaged. Error 4001. Contact Support.";
        case WelcomePlace::AfterCancelledNew:
            return "Installation damaged. Error 4003. Contact Support.";
        case WelcomePlace::AfterYearEnd:
            return "Installation damaged. Error 4004. Contact Support.";
    }
    // Reached only for a value outside the enum.
    return {};
}

WelcomeOutcome RunWelcomeLoop(WelcomeActions& actions, WelcomePlace place,
                              const SampleCompanyPlace& sample) {
    for (;;) {
        switch (actions.ShowWelcome()) {
            case WelcomeResult::Exit:
            case WelcomeResult::None:  // the screen closed without a choice
                return {};
            case WelcomeResult::Open:
                if (const auto path = actions.ChooseFileToOpen()) {
                    if (actions.OpenFile(*path)) return {true, false};
                }
                break;
            case WelcomeResult::SampleCompany:
                if (OpenSampleCompany(actions, place, sample)) return {true, false};
                break;
            case WelcomeResult::Create:
            case WelcomeResult::CreateWithAccounts: {
                // CreateNewFile returns the result as its enum number. 1004 asks for the account
                // list, any other non-zero value means a file is open, and 0 shows the screen
                // again.
                const int created = actions.CreateNewFile();
                if (created == static_cast<int>(WelcomeResult::CreateWithAccounts)) {
                    return {true, true};
                }
                if (created != 0) return {true, false};
                break;
            }
            case WelcomeResult::Restored:
                return {true, false};
        }
    }
}

}  // namespace quillfen

#pragma once
// The welcome screen and the loop around it: shown whenever no company file is open,
// until the person opens or creates one, or leaves the program. The screen ends with
// a result; the loop acts on it through WelcomeActions, which the desktop fills in
// with its dialogs and tests with scripted answers.

#include <optional>
#include <string>
#include <string_view>

namespace quillfen {

enum class WelcomeResult {
    None = 0,
    Exit = 1000,
    Open = 1001,
    SampleCompany = 1002,
    Create = 1003,
    CreateWithAccounts = 1004,  // a new file that wants its account list set up
    Restored = 1005,            // a backup was restored and is open
};

// Where the loop runs; a missing sample company is reported with its own number.
enum class WelcomePlace { StartUp, AfterCancelledNew, AfterYearEnd };

inline constexpr std::string_view kWelcomeTitle = "Welcome to Quillfen Pro";
inline constexpr std::string_view kSampleQuestion = "Explore the sample company";
inline constexpr std::string_view kSampleSbeChoice = "&Small Business Entity (SBE)";
inline constexpr std::string_view kSampleNonSbeChoice = "&Non Small Business Entity (Non SBE)";
inline constexpr std::string_view kSampleCompanyName = "Mossgate Pty Ltd";

// "Version 1" and "Build 1.0.0.0", as the welcome screen and the about box show them.
std::string WelcomeVersionText();
std::string WelcomeBuildText();

// "Mossgate Pty Ltd SBE.DAT" or "Mossgate Pty Ltd Non-SBE.DAT".
std::string SampleCompanyFileName(bool sbe);
// The message when the sample company cannot be put in place.
std::string SampleCompanyFailedMessage(WelcomePlace place);

class WelcomeActions {
  public:
    virtual ~WelcomeActions() = default;
    // Shows the welcome screen until one of its buttons ends it.
    virtual WelcomeResult ShowWelcome() = 0;
    // The open dialog; nothing when cancelled.
    virtual std::optional<std::string> ChooseFileToOpen() = 0;
    // The whole open sequence; true when the file is open.
    virtual bool OpenFile(const std::string& path) = 0;
    // Which sample company: true for the small business entity; nothing when cancelled.
    virtual std::optional<bool> AskSampleKind() = 0;
    // Puts a fresh copy of the sample company at `path`; false when it failed.
    virtual bool PrepareSampleCompany(const std::string& path, bool sbe) = 0;
    // Creates a company file; 0 when none was created, else Create or
    // CreateWithAccounts as a number. The new file is then open.
    virtual int CreateNewFile() = 0;
    virtual void Inform(const std::string& text) = 0;
};

struct SampleCompanyPlace {
    std::string documents_folder;
    bool reset = true;  // "Reset Sample Company files to their original form"
};

struct WelcomeOutcome {
    bool file_open = false;  // false: the person chose to leave the program
    bool open_account_list = false;
};

WelcomeOutcome RunWelcomeLoop(WelcomeActions& actions, WelcomePlace place,
                              const SampleCompanyPlace& sample);

}  // namespace quillfen

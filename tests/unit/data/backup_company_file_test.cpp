// The backup's conversation: the confirmation screen, the backup dialog and its replace
// question, then the archive and the file opened again.

#include "data/backup_company_file.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <set>

#include "common/clock.h"
#include "support/company_fixture.h"
#include "support/file_bytes.h"
#include "support/zip_contents.h"

namespace quillfen {
namespace {

namespace fs = std::filesystem;
using test::FileBytes;
using test::RecordingPrompter;
using test::TempFolder;
using Answer = Prompter::Answer;

// Answers the screens from a script and notes what they were shown.
class ScriptedScreens final : public BackupScreens {
public:
    // What ConfirmBackup returns; the value is only read when the request asks for confirmation.
    bool confirm_answer = true;
    bool ready = true;
    // Each dialog call takes the front path. An empty queue also cancels, and a "" entry is not
    // popped, so later calls cancel as well.
    std::deque<std::string> choices;  // "" cancels the dialog
    int confirm_shown = 0;
    // Every proposed path the dialog was shown, in order, for comparison with each row's offered
    // list.
    std::vector<std::string> offered;

    bool ConfirmBackup() override {
        ++confirm_shown;
        return confirm_answer;
    }
    std::optional<std::string> ChooseBackupFile(const std::string& proposed) override {
        offered.push_back(proposed);
        if (choices.empty() || choices.front().empty()) return std::nullopt;
        std::string chosen = choices.front();
        choices.pop_front();
        return chosen;
    }
    // Returned unchanged. The test with false expects the backup to stop as Cancelled with nothing
    // written.
    bool ReadyToLetGo() override { return ready; }
};

// Fixes today's date for its lifetime and clears it in the destructor, so other tests get the real
// clock back. The default name QUILF0305.ZIP comes from this date.
class FixedToday {
public:
    explicit FixedToday(Date today) { SetFixedToday(today); }
    ~FixedToday() { SetFixedToday(std::nullopt); }
};

std::set<std::string> Listing(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

TEST(BackupCompanyFile, FollowsThePersonsAnswersToTheRightArchive) {
    const FixedToday today(Date::FromYMD(2025, 3, 5));
    // Each row gives the request settings, the scripted screen choices and replace answers, and
    // the expected outcome, written archive, dialog proposals and replace questions. All names are
    // relative to the backups folder.
    const struct Case {
        std::string name;
        bool confirm;
        bool confirm_answer;
        bool ask_for_name;
        std::string file_name;              // relative to the backups folder
        std::vector<std::string> choices;   // relative; "" cancels
        std::vector<Answer> replace_answers;
        BackupOutcome outcome;
        std::string written;                // relative; "" when nothing is written
        std::vector<std::string> offered;   // relative
        std::vector<std::string> questions; // relative names asked about
    } cases[] = {
        {"File menu: the default name taken as offered", false, true, true, "", {"QUILF0305.ZIP"}, {},
         BackupOutcome::Written, "QUILF0305.ZIP", {"QUILF0305.ZIP"}, {}},
        {"No to replacing, then a new name", false, true, true, "", {"OLD.ZIP", "NEW.ZIP"}, {Answer::No},
         BackupOutcome::Written, "NEW.ZIP", {"QUILF0305.ZIP", "OLD.ZIP"}, {"OLD.ZIP"}},
        {"No to replacing, then cancel", false, true, true, "", {"OLD.ZIP", ""}, {Answer::No},
         BackupOutcome::Cancelled, "", {"QUILF0305.ZIP", "OLD.ZIP"}, {"OLD.ZIP"}},
        {"Yes to replacing", false, true, true, "", {"OLD.ZIP"}, {Answer::Yes}, BackupOutcome::Written,
         "OLD.ZIP", {"QUILF0305.ZIP"}, {"OLD.ZIP"}},
        {"the dialog cancelled", false, true, true, "", {""}, {}, BackupOutcome::Cancelled, "",
         {"QUILF0305.ZIP"}, {}},
        {"closing the file: confirmed", true, true, true, "", {"QUILF0305.ZIP"}, {},
         BackupOutcome::Written, "QUILF0305.ZIP", {"QUILF0305.ZIP"}, {}},
        {"closing the file: No on the confirmation screen", true, false, true, "", {"QUILF0305.ZIP"}, {},
         BackupOutcome::Cancelled, "", {}, {}},
        {"silent, over an existing name: no question", false, true, false, "OLD.ZIP", {}, {},
         BackupOutcome::Written, "OLD.ZIP", {}, {}},
        {"a folder that is gone", false, true, true, "", {"gone/QUILF0305.ZIP"}, {}, BackupOutcome::Failed,
         "", {"QUILF0305.ZIP"}, {}},
    };

    // Each case builds its own folder, company file, and backups folder holding OLD.ZIP, so no
    // case sees another's files.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        RecordingPrompter prompter;
        CompanyFile file(prompter);
        const std::string company = test::CreateCompanyFile(folder, file);
        fs::create_directory(folder.File("backups"));
        const auto in_backups = [&](const std::string& name) { return folder.File("backups/" + name); };
        std::ofstream(in_backups("OLD.ZIP")) << "old backup";

        ScriptedScreens screens;
        screens.confirm_answer = c.confirm_answer;
        // Names become full paths under backups, while "" stays empty so it still cancels the
        // dialog.
        for (const auto& choice : c.choices) screens.choices.push_back(choice.empty() ? "" : in_backups(choice));
        // No row has more than one replace answer, so each is scripted on its own.
        for (const Answer answer : c.replace_answers) prompter.Script({answer});
        BackupRequest request;
        request.company_path = company;
        // An empty file_name leaves the name to the dialog. The silent row names OLD.ZIP directly
        // with ask_for_name off, so it is overwritten without a question.
        request.file_name = c.file_name.empty() ? "" : in_backups(c.file_name);
        request.backup_folder = folder.File("backups");
        request.confirm = c.confirm;
        request.ask_for_name = c.ask_for_name;
        request.reopen = true;
        const std::string company_bytes = FileBytes(company);

        const BackupResult result = BackupCompanyFile(file, request, screens);

        EXPECT_EQ(result.outcome, c.outcome);
        // The confirmation screen appears only when the request asks for it. A No there stops
        // before the dialog, so nothing is offered.
        EXPECT_EQ(screens.confirm_shown, c.confirm ? 1 : 0);
        std::vector<std::string> offered;
        for (const auto& name : c.offered) offered.push_back(in_backups(name));
        // The first proposal is the default name in the backups folder. After a No to replacing,
        // the dialog is offered again, proposing the refused name.
        EXPECT_EQ(screens.offered, offered);
        std::vector<std::string> questions;
        // Only Confirm messages are gathered, and these are compared with the replace questions
        // each row expects.
        for (const auto& message : prompter.messages) {
            if (message.kind == RecordingPrompter::Kind::Confirm) questions.push_back(message.text);
        }
        std::vector<std::string> expected_questions;
        for (const auto& name : c.questions) expected_questions.push_back(ReplaceBackupQuestion(in_backups(name)));
        EXPECT_EQ(questions, expected_questions);

        std::set<std::string> files = {"OLD.ZIP"};
        if (!c.written.empty()) {
            files.insert(c.written);
            EXPECT_EQ(result.archive_path, in_backups(c.written));
            const auto entries = test::ZipContents(in_backups(c.written));
            ASSERT_EQ(entries.size(), 1u);
            EXPECT_TRUE(entries[0].bytes == company_bytes);
        }
        EXPECT_EQ(Listing(folder.File("backups")), files);
        // Unless the row wrote OLD.ZIP, it must still hold "old backup", whatever was answered or
        // cancelled.
        if (c.written != "OLD.ZIP") {
            EXPECT_EQ(FileBytes(in_backups("OLD.ZIP")), "old backup");
        }
        // A failure is told through the prompter as its last message, with the system error text.
        if (c.outcome == BackupOutcome::Failed) {
            ASSERT_FALSE(prompter.messages.empty());
            EXPECT_EQ(prompter.messages.back().text, "Cannot write the backup " + in_backups("gone/QUILF0305.ZIP") +
                                                         ": No such file or directory");
        }
        // Opened again when written or failed; never closed when the person stopped first.
        EXPECT_TRUE(file.IsOpen());
        EXPECT_EQ(file.State().FileName, company);
    }
}

// Here reopen is left unset, and after a written backup the file is expected to stay closed.
TEST(BackupCompanyFile, WithoutReopenLeavesTheFileClosed) {
    TempFolder folder;
    RecordingPrompter prompter;
    CompanyFile file(prompter);
    BackupRequest request;
    request.company_path = test::CreateCompanyFile(folder, file);
    request.file_name = folder.File("QUILF0305.ZIP");
    ScriptedScreens screens;

    EXPECT_EQ(BackupCompanyFile(file, request, screens).outcome, BackupOutcome::Written);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(test::ZipContents(request.file_name).size(), 1u);
}

// The dialog does pick a name, but screens that are not ready stop the backup. Nothing is written
// and the file is still open.
TEST(BackupCompanyFile, ScreensThatWillNotLetGoStopItWithNothingWritten) {
    TempFolder folder;
    RecordingPrompter prompter;
    CompanyFile file(prompter);
    BackupRequest request;
    request.company_path = test::CreateCompanyFile(folder, file);
    request.backup_folder = folder.Path();
    request.ask_for_name = true;
    ScriptedScreens screens;
    screens.choices = {folder.File("QUILF0305.ZIP")};
    screens.ready = false;

    EXPECT_EQ(BackupCompanyFile(file, request, screens).outcome, BackupOutcome::Cancelled);
    EXPECT_FALSE(fs::exists(folder.File("QUILF0305.ZIP")));
    EXPECT_TRUE(file.IsOpen());
}

// The path comes first and the question follows on a new line.
TEST(ReplaceBackupQuestion, NamesThePathOnItsOwnLine) {
    EXPECT_EQ(ReplaceBackupQuestion("/home/kim/QUILF0305.ZIP"),
              "/home/kim/QUILF0305.ZIP already exists.\nDo you want to replace it?");
}

}  // namespace
}  // namespace quillfen

// Backing up and restoring from the File menu, the close-file question and the welcome
// screen.

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <fstream>

#include "app/backup_confirm_dialog.h"
#include "common/clock.h"
#include "data/backup_archive.h"
#include "data/backup_company_file.h"
#include "data/welcome_loop.h"
#include "gui/gui_test.h"
#include "gui/shell_fixture.h"
#include "support/file_bytes.h"
#include "support/zip_contents.h"

namespace quillfen::test {

namespace {
// Drives the main window through the File menu's Backup and Restore commands, the backup question
// asked when a file is closed, and the welcome screen's backup and restore commands, then checks
// the archives written, the messages shown and which company file is left open. Each test builds a
// Shell whose scripted dialogs hand out file names in the order the window asks for them, and
// whose recording prompter keeps every message and answer. The lists set before a trigger
// therefore fix the path the command takes. FixedToday pins the date so the proposed archive name
// can be predicted, and Q and InUse build the expected strings.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The Inform text expected when the chosen save name belongs to an existing file; the restore test
// compares it whole, so it must match the window's message word for word.
std::string InUse(const std::string& name) {
    return "You cannot use file with the name \"" + name +
           "\" because that file name is already in use. Please select a different file name.";
}

// Pins the clock's today for the lifetime of the object and clears it on destruction, so later
// tests see the real date again; declared first in a test, it is destroyed last.
class FixedToday {
  public:
    explicit FixedToday(Date today) { SetFixedToday(today); }
    ~FixedToday() { SetFixedToday(std::nullopt); }
};
}  // namespace

class BackupRestoreTest : public QObject {
    Q_OBJECT

  private slots:
    // No to replacing an archive offers the dialog again; the file is open again afterwards.
    void fileBackupAsksBeforeReplacingAndReopens() {
        // With today fixed at 5 March 2025, the first proposed archive name is QUILF0305.ZIP, as
        // checked below.
        const FixedToday today(Date::FromYMD(2025, 3, 5));
        GuiTempFolder folder;
        const std::string company = MakeCompanyFile(folder.File("My Company.DAT"));
        const std::string old_zip = folder.File("OLD.ZIP");
        // An archive that already holds known text lets the test prove that answering No leaves it
        // untouched.
        std::ofstream(old_zip) << "last week's backup";
        Shell shell;
        shell.settings.Settings().backup_folder = folder.File("");
        QVERIFY(shell.window->OpenFile(Q(company)));
        shell.window->Screens().Register("Company Information",
                                         [](app::ScreenContext&) { return new TestScreen; });
        shell.window->DisplayForm("Company Information");
        // Read before the backup so the archived entry can be compared with the file's bytes as
        // they were.
        const std::string company_bytes = FileBytes(company);

        // The name dialog returns OLD.ZIP first, which raises the replace question, then NEW.ZIP
        // after the No; the second proposal is therefore the refused name itself.
        shell.dialogs.name_files = {Q(old_zip), Q(folder.File("NEW.ZIP"))};
        // The single No answers the replace question, so the name dialog must be offered a second
        // time.
        shell.prompter.Script({Prompter::Answer::No});
        shell.window->Action(MenuCommand::Backup)->trigger();

        QCOMPARE(shell.dialogs.name_titles.front(), std::string("Backup Quillfen Pro Company File"));
        QCOMPARE(shell.dialogs.name_proposals,
                 (std::vector<QString>{Q(folder.File("QUILF0305.ZIP")), Q(old_zip)}));
        QCOMPARE(shell.prompter.Texts(RecordingPrompter::Kind::Confirm),
                 std::vector<std::string>{old_zip + " already exists.\nDo you want to replace it?"});
        QCOMPARE(FileBytes(old_zip), std::string("last week's backup"));
        const auto entries = ZipContents(folder.File("NEW.ZIP"));
        QCOMPARE(entries.size(), size_t{1});
        QCOMPARE(entries[0].name, std::string("My Company.DAT"));
        QVERIFY(entries[0].bytes == company_bytes);
        // After the backup the same file is open again, but the Company Information form opened
        // before is not, so the window count is 0.
        QVERIFY(shell.file.IsOpen());
        QCOMPARE(shell.file.State().FileName, company);
        QCOMPARE(shell.window->StatusText(1), QString("Asset File: My Company.DAT"));
        QCOMPARE(shell.OpenWindowCount(), 0);
        // A menu backup ends without an Inform message, while the welcome-screen backup below
        // shows Backup Completed.
        QVERIFY(shell.prompter.Texts(RecordingPrompter::Kind::Inform).empty());
    }

    // Cancelling the dialog writes nothing, and the open windows stay.
    void fileBackupCancelledChangesNothing() {
        GuiTempFolder folder;
        const std::string company = MakeCompanyFile(folder.File("A.DAT"));
        Shell shell;
        shell.settings.Settings().backup_folder = folder.File("");
        QVERIFY(shell.window->OpenFile(Q(company)));
        shell.window->Screens().Register("Company Information",
                                         [](app::ScreenContext&) { return new TestScreen; });
        shell.window->DisplayForm("Company Information");

        // No name is scripted, so the name dialog comes back cancelled; one proposal shows it was
        // asked only once.
        shell.window->Action(MenuCommand::Backup)->trigger();
        QCOMPARE(shell.dialogs.name_proposals.size(), size_t{1});
        // The form is still open and the folder holds only A.DAT, so no archive was written.
        QCOMPARE(shell.OpenWindowCount(), 1);
        QVERIFY(shell.file.IsOpen());
        QCOMPARE(QDir(Q(folder.File(""))).entryList(QDir::Files), QStringList{"A.DAT"});
    }

    // A backup that cannot be written says why, and the file is open again.
    void aFailedBackupIsToldAndTheFileReopened() {
        GuiTempFolder folder;
        const std::string company = MakeCompanyFile(folder.File("A.DAT"));
        Shell shell;
        QVERIFY(shell.window->OpenFile(Q(company)));
        // The gone sub-folder does not exist, so writing fails and the system's No such file or
        // directory text is added to the message.
        const std::string archive = folder.File("gone/A.ZIP");
        shell.dialogs.name_files = {Q(archive)};
        shell.window->Action(MenuCommand::Backup)->trigger();
        QCOMPARE(shell.prompter.Texts(RecordingPrompter::Kind::Inform),
                 std::vector<std::string>{"Cannot write the backup " + archive + ": No such file or directory"});
        QVERIFY(shell.file.IsOpen());
        QCOMPARE(shell.file.State().FileName, company);
    }

    // Closing a file with the backup setting on shows the confirmation screen first.
    void closingAFileOffersABackup() {
        GuiTempFolder folder;
        const std::string a = MakeCompanyFile(folder.File("A.DAT"));
        const std::string b = MakeCompanyFile(folder.File("B.DAT"));
        Shell shell;
        // With prompt_backup on, the close done by Open shows the confirmation screen before the
        // open dialog.
        shell.settings.Settings().prompt_backup = true;
        QVERIFY(shell.window->OpenFile(Q(a)));

        // Yes, then a name: the backup is written, then B opens.
        shell.dialogs.backup_confirm_answers = {true};
        // The three scripted lists answer, in order, the confirmation, the archive name and the
        // file to open next.
        shell.dialogs.name_files = {Q(folder.File("A.ZIP"))};
        shell.dialogs.open_files = {Q(b)};
        shell.window->Action(MenuCommand::Open)->trigger();
        QCOMPARE(shell.dialogs.backup_confirm_shown, 1);
        // B is open, so A was closed after its backup was written.
        QCOMPARE(shell.file.State().FileName, b);
        // A as it was closed, the transactions marked as reported.
        QVERIFY(ZipContents(folder.File("A.ZIP")).at(0).bytes == FileBytes(a));

        // No: nothing written; and cancelling the open dialog leaves B open and usable.
        shell.dialogs.backup_confirm_answers = {false};
        // No open file is scripted this time, so after the No the open dialog is cancelled.
        shell.window->Action(MenuCommand::Open)->trigger();
        QCOMPARE(shell.dialogs.backup_confirm_shown, 2);
        // The confirmation count rises to 2 while the name proposals stay at 1, so No skipped the
        // archive-name dialog.
        QCOMPARE(shell.dialogs.name_proposals.size(), size_t{1});
        QVERIFY(shell.file.IsOpen());
        QCOMPARE(shell.file.State().FileName, b);
        QCOMPARE(shell.window->StatusText(1), QString("Asset File: B.DAT"));

        // Yes and a name, then the open dialog cancelled: B was backed up and is still open.
        shell.dialogs.backup_confirm_answers = {true};
        shell.dialogs.name_files = {Q(folder.File("B.ZIP"))};
        shell.window->Action(MenuCommand::Open)->trigger();
        QCOMPARE(ZipContents(folder.File("B.ZIP")).size(), size_t{1});
        QVERIFY(shell.file.IsOpen());
        QCOMPARE(shell.file.State().FileName, b);
        // A query on B proves it was reopened and can be read, not only that its name is in the
        // state.
        QCOMPARE(shell.file.LookupInteger("SELECT COUNT(*) FROM tblSystem"), int64_t{1});
    }

    // A name in use is told and the save-as dialog offered again; then the copy is open.
    void restoreRefusesATakenNameThenOpensTheCopy() {
        GuiTempFolder folder;
        // The company name given here is read back after the restore to prove the open copy came
        // from the archive.
        const std::string company = MakeCompanyFile(folder.File("My Company.DAT"), 2025, true, "Restored Pty Ltd");
        const std::string other = MakeCompanyFile(folder.File("Other.DAT"), 2024);
        const std::string archive = folder.File("QUILF0305.ZIP");
        // The archive holds My Company.DAT, which still exists in the folder, so saving the
        // restored file under that name is refused.
        WriteBackupArchive(company, archive);
        Shell shell;
        shell.settings.Settings().backup_folder = folder.File("");
        shell.settings.Settings().recent_folder = folder.File("");
        QVERIFY(shell.window->OpenFile(Q(other)));

        const std::string target = folder.File("Restored.DAT");
        shell.dialogs.open_files = {Q(archive)};
        // The first save name is the taken one and the second is free; both proposals are the
        // archived file's own path.
        shell.dialogs.name_files = {Q(company), Q(target)};
        shell.window->Action(MenuCommand::Restore)->trigger();

        QCOMPARE(shell.dialogs.open_titles.back(), std::string("Restore Quillfen Pro Company File"));
        QCOMPARE(shell.dialogs.name_titles.front(), std::string("Save Quillfen Pro Company File"));
        QCOMPARE(shell.dialogs.name_proposals, (std::vector<QString>{Q(company), Q(company)}));
        QCOMPARE(shell.prompter.Texts(RecordingPrompter::Kind::Inform),
                 std::vector<std::string>{InUse("My Company.DAT")});
        // The restored copy replaces Other.DAT as the open file.
        QCOMPARE(shell.file.State().FileName, target);
        QCOMPARE(shell.file.LookupString("SELECT System_Company_Name FROM tblSystem"),
                 std::string("Restored Pty Ltd"));
        QCOMPARE(shell.window->StatusText(1), QString("Asset File: Restored.DAT"));
    }

    // A damaged archive is told, and the file open before stays open.
    void aDamagedBackupLeavesTheOpenFileOpen() {
        GuiTempFolder folder;
        const std::string company = MakeCompanyFile(folder.File("A.DAT"));
        const std::string archive = folder.File("BAD.ZIP");
        // Plain text under a .ZIP name makes the reader fail with Not a zip archive.
        std::ofstream(archive) << "not a zip archive";
        Shell shell;
        QVERIFY(shell.window->OpenFile(Q(company)));
        shell.dialogs.open_files = {Q(archive)};
        shell.window->Action(MenuCommand::Restore)->trigger();
        QCOMPARE(shell.prompter.Texts(RecordingPrompter::Kind::Inform),
                 std::vector<std::string>{"The backup " + archive + " cannot be read: Not a zip archive"});
        // No save-as dialog was shown, so the failure ends the restore before a target name is
        // asked for.
        QVERIFY(shell.dialogs.name_proposals.empty());
        QCOMPARE(shell.file.State().FileName, company);
    }

    // The welcome screen backs up a file it does not open, and restores one it does.
    void welcomeScreenBacksUpAndRestores() {
        GuiTempFolder folder;
        const std::string company = MakeCompanyFile(folder.File("A.DAT"));
        Shell shell;
        shell.settings.Settings().backup_folder = folder.File("");
        // The welcome command records its outcome in this dialog's result, which is checked after
        // the restore.
        QDialog welcome;

        shell.dialogs.open_files = {Q(company)};
        shell.dialogs.name_files = {Q(folder.File("A.ZIP"))};
        // From the welcome screen, the file to back up is picked with an open dialog and no
        // confirmation screen is shown.
        shell.window->RunWelcomeCommand(app::WelcomeCommand::BackupAssetFile, welcome);
        QCOMPARE(shell.dialogs.open_titles.back(), std::string("Open Quillfen Pro Company File"));
        QCOMPARE(shell.dialogs.backup_confirm_shown, 0);
        QCOMPARE(shell.prompter.Texts(RecordingPrompter::Kind::Inform),
                 std::vector<std::string>{"Backup Completed"});
        QCOMPARE(ZipContents(folder.File("A.ZIP")).size(), size_t{1});
        // The backed-up file is not left open.
        QVERIFY(!shell.file.IsOpen());

        shell.dialogs.open_files = {Q(folder.File("A.ZIP"))};
        shell.dialogs.name_files = {Q(folder.File("B.DAT"))};
        // Restoring A.ZIP into B.DAT opens B.DAT and ends the welcome dialog with the Restored
        // result.
        shell.window->RunWelcomeCommand(app::WelcomeCommand::OpenFromBackup, welcome);
        QCOMPARE(welcome.result(), static_cast<int>(WelcomeResult::Restored));
        QCOMPARE(shell.file.State().FileName, folder.File("B.DAT"));
    }

    // Checks the confirmation screen on its own: its title, texts and button captions, and that
    // Yes is the default button.
    void confirmationScreenHasItsTextsAndYesByDefault() {
        app::BackupConfirmDialog dialog;
        QCOMPARE(dialog.windowTitle(), QString("Back Up Quillfen Company File"));
        QCOMPARE(dialog.findChild<QLabel*>("warning")->text(),
                 QString("If this Company File becomes damaged in some way, everything you've entered "
                         "since your last backup willl need to be reentered."));
        QCOMPARE(dialog.findChild<QLabel*>("question")->text(), QString("\nDo you wish to backup at this time?"));
        auto* yes = dialog.findChild<QPushButton*>("yes");
        auto* no = dialog.findChild<QPushButton*>("no");
        QCOMPARE(yes->text(), QString("&Yes"));
        QCOMPARE(no->text(), QString("&No"));
        QVERIFY(yes->isDefault());

        dialog.show();
        // Escape rejects a QDialog, which also hides it, so the dialog is shown again before the
        // next key press.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), static_cast<int>(QDialog::Rejected));
        dialog.show();
        // Return clicks the default button, Yes, which accepts.
        QTest::keyClick(&dialog, Qt::Key_Return);
        QCOMPARE(dialog.result(), static_cast<int>(QDialog::Accepted));
    }
};

QUILLFEN_GUI_TEST(BackupRestoreTest)

}  // namespace quillfen::test

#include "backup_restore_test.moc"

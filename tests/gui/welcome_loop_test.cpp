// The welcome screen's results and what the loop does with each, through the main
// window with scripted dialogs and real company files.

#include <QtTest>

#include <fstream>

#include "data/company_file.h"
#include "data/shell_status.h"
#include "gui/gui_test.h"
#include "gui/shell_fixture.h"

namespace quillfen::test {

// Each slot builds a Shell and queues the answers its scripted dialogs give, in the order the
// welcome loop asks for them. It then runs RunWelcome and checks the file left open, the status
// bar, how often the welcome screen appeared and every Inform message.
class WelcomeLoopTest : public QObject {
    Q_OBJECT

  private slots:
    // Each row has a space-separated script of steps, whether a file ends open (also what
    // RunWelcome must return), the open file's name without its folder, how many times the welcome
    // screen is shown, and the Inform texts in order. A cancelled choice sends the loop back to
    // the welcome screen, so "open: open:A.DAT" shows it twice.
    void results_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("file_open");
        QTest::addColumn<QString>("open_file");  // name of the open file
        QTest::addColumn<int>("welcome_shown");
        QTest::addColumn<QStringList>("messages");

        // A text file is no database at all.
        const QString open_failed = QString::fromUtf8(open_messages::kDamaged.data());
        QTest::newRow("exit") << "exit" << false << "" << 1 << QStringList();
        QTest::newRow("open cancelled, then a file")
            << "open: open:A.DAT" << true << "A.DAT" << 2 << QStringList();
        QTest::newRow("not a company file, then exit")
            << "open:junk.DAT exit" << false << "" << 2 << QStringList{open_failed};
        QTest::newRow("sample company, small business entity")
            << "sample:sbe" << true << "Mossgate Pty Ltd SBE.DAT" << 1 << QStringList();
        QTest::newRow("sample company, not an SBE")
            << "sample:nonsbe" << true << "Mossgate Pty Ltd Non-SBE.DAT" << 1 << QStringList();
        QTest::newRow("sample question cancelled, then new file")
            << "sample:cancel new:C.DAT" << true << "C.DAT" << 2 << QStringList();
        QTest::newRow("new file cancelled, then exit")
            << "new:cancel exit" << false << "" << 2 << QStringList();
        // save-cancel fills the new-file dialog and then cancels its save dialog. The new-file
        // dialog comes back and is cancelled, and only then does the loop return to the welcome
        // screen for exit.
        QTest::newRow("new file's save dialog cancelled returns to its dialog")
            << "new:save-cancel exit" << false << "" << 2 << QStringList();
        // WelcomeResult::None ends the loop at once, with no file and no message.
        QTest::newRow("screen closed without a choice leaves")
            << "none" << false << "" << 1 << QStringList();
    }

    void results() {
        QFETCH(QString, script);
        QFETCH(bool, file_open);
        QFETCH(QString, open_file);
        QFETCH(int, welcome_shown);
        QFETCH(QStringList, messages);

        GuiTempFolder folder;
        MakeCompanyFile(folder.File("A.DAT"));
        // A plain text file with a company file's extension, which the open path reports with
        // kDamaged.
        std::ofstream(folder.File("junk.DAT")) << "not a company file";
        Shell shell;
        ScriptedDialogs& d = shell.dialogs;
        // base followed by a step's argument is the path handed to the scripted dialogs, so an
        // argument names a file in the temporary folder.
        const QString base = QString::fromStdString(folder.File(""));
        for (const QString& step : script.split(' ')) {
            // section(':', 0, 0) is the text before the first colon and section(':', 1) is
            // everything after it: "new:save-cancel" gives kind "new" and arg "save-cancel", while
            // "open:" and "exit" give an empty arg.
            const QString kind = step.section(':', 0, 0);
            const QString arg = step.section(':', 1);
            if (kind == "exit") {
                d.welcome.push_back(WelcomeResult::Exit);
            } else if (kind == "none") {
                d.welcome.push_back(WelcomeResult::None);
            } else if (kind == "open") {
                d.welcome.push_back(WelcomeResult::Open);
                // An empty arg queues a null name, which the scripted open dialog gives back as a
                // cancel.
                d.open_files.push_back(arg.isEmpty() ? QString() : base + arg);
            } else if (kind == "sample") {
                d.welcome.push_back(WelcomeResult::SampleCompany);
                // nullopt answers the sample question with a cancel; otherwise only "sbe" gives
                // true, so "nonsbe" gives false.
                d.sample_kinds.push_back(arg == "cancel" ? std::nullopt
                                                         : std::optional<bool>(arg == "sbe"));
            } else if (kind == "new") {
                d.welcome.push_back(WelcomeResult::Create);
                if (arg == "cancel") {
                    d.new_files.push_back(std::nullopt);
                    // A cancelled new-file dialog needs neither a form nor a save name, so nothing
                    // more is queued for this step.
                    continue;
                }
                NewFileForm form;
                form.company_name = "Acme Pty Ltd";
                form.year_text = "2025";
                d.new_files.push_back(form);
                if (arg == "save-cancel") {
                    d.save_files.push_back(QString());  // back to the dialog, which is cancelled
                    // The new-file dialog is shown a second time, and this entry cancels it.
                    d.new_files.push_back(std::nullopt);
                } else {
                    d.save_files.push_back(base + arg);
                }
            }
        }

        // RunWelcome's return must agree with whether a file is open afterwards.
        QCOMPARE(shell.window->RunWelcome(WelcomePlace::StartUp), file_open);
        QCOMPARE(shell.file.IsOpen(), file_open);
        if (file_open) {
            // Only the file name is compared, since the folder is made afresh for each run.
            QCOMPARE(QFileInfo(QString::fromStdString(shell.file.State().FileName)).fileName(),
                     open_file);
            QCOMPARE(shell.window->StatusText(1), "Asset File: " + open_file);
        }
        QCOMPARE(d.welcome_shown, welcome_shown);
        QStringList told;
        // The Inform texts are turned into a QStringList in the order they were recorded, so both
        // their count and their order are compared.
        for (const auto& text : shell.prompter.Texts(RecordingPrompter::Kind::Inform)) {
            told << QString::fromStdString(text);
        }
        QCOMPARE(told, messages);
    }

    // The sample company is written afresh unless the setting keeps the person's copy.
    void sampleCompanyResetSetting() {
        // Both values of the setting are run against a sample that already holds a changed company
        // name.
        for (const bool reset : {true, false}) {
            const std::string sample =
                (std::filesystem::path(DocumentsFolder()) / "Mossgate Pty Ltd SBE.DAT").string();
            // Removing the file first makes the file written next the one each pass starts from.
            std::filesystem::remove(sample);
            EnsureFolder(DocumentsFolder());
            MakeCompanyFile(sample, 2025, true, "Changed by the person");

            Shell shell;
            // With the setting on, choosing the sample rewrites the file and the changed name is
            // lost; with it off, the existing copy is opened as it is.
            shell.settings.Settings().reset_sample_company = reset;
            shell.dialogs.welcome = {WelcomeResult::SampleCompany};
            // true asks for the SBE sample, whose file name is the one prepared above.
            shell.dialogs.sample_kinds = {true};
            QVERIFY(shell.window->RunWelcome(WelcomePlace::StartUp));
            QCOMPARE(
                ShellStatusOf(shell.file).company_name,
                reset ? std::string("Mossgate Pty Ltd") : std::string("Changed by the person"));
        }
    }

    // A sample company that cannot be written is reported with the number of the place
    // the loop runs in, and the person may look for the file.
    void sampleCompanyThatCannotBeWritten() {
        const std::string sample =
            (std::filesystem::path(DocumentsFolder()) / "Mossgate Pty Ltd Non-SBE.DAT").string();
        std::filesystem::remove(sample);
        // Another program holds the sample open, so it cannot be replaced.
        MakeCompanyFile(sample, 2025, false, "Held open");
        // A second CompanyFile with a prompter that shows nothing keeps the sample open for the
        // rest of the test, so the loop's attempt to rewrite it fails.
        SilentPrompter silent;
        CompanyFile other(silent);
        QVERIFY(other.OpenFile(sample));

        Shell shell;
        // After the failed sample the loop shows the welcome screen again and takes Exit, so
        // RunWelcome returns false.
        shell.dialogs.welcome = {WelcomeResult::SampleCompany, WelcomeResult::Exit};
        shell.dialogs.sample_kinds = {false};
        QVERIFY(!shell.window->RunWelcome(WelcomePlace::AfterCancelledNew));
        // Why it failed, the message of the place, and (the file being there but in
        // use) the refusal to open it.
        const auto told = shell.prompter.Texts(RecordingPrompter::Kind::Inform);
        QCOMPARE(told.size(), size_t{3});
        // Only this phrase is checked; the rest of the first message is left free.
        QVERIFY(told[0].find("is in use and cannot be replaced") != std::string::npos);
        QCOMPARE(told[1], std::string("Installation damaged. Error 4003. Contact Support."));
        QCOMPARE(told[2], std::string(open_messages::kInUse));
    }
};

QUILLFEN_GUI_TEST(WelcomeLoopTest)

}  // namespace quillfen::test

#include "welcome_loop_test.moc"

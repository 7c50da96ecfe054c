// Opening, creating and closing company files from the File menu.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include <fstream>

#include "app/new_file_dialog.h"
#include "app/widgets/money_edit.h"
#include "data/close_file.h"
#include "data/shell_status.h"
#include "gui/gui_test.h"
#include "gui/shell_fixture.h"

namespace quillfen::test {

namespace {
// Converts the std::string paths the helpers return into the QString form that the scripted
// dialogs and MainWindow::OpenFile take.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
}  // namespace

// Each private slot is one QtTest case. Every case builds its own GuiTempFolder and Shell, so no
// open file, window or scripted answer carries from one case to the next.
class FileCommandsTest : public QObject {
    Q_OBJECT

  private slots:
    void openingASecondFileReleasesTheFirst() {
        GuiTempFolder folder;
        const std::string a = MakeCompanyFile(folder.File("A.DAT"), 2025);
        const std::string b = MakeCompanyFile(folder.File("B.DAT"), 2024);
        Shell shell;
        app::MainWindow& window = *shell.window;
        // The scripted open dialog answers in order: the first Open trigger gets A.DAT and the
        // second gets B.DAT.
        shell.dialogs.open_files = {Q(a), Q(b)};
        window.Action(MenuCommand::Open)->trigger();
        QCOMPARE(shell.file.State().FileName, a);
        // Two screens that return a plain TestScreen are registered so that DisplayForm can open
        // two windows on the first file; the second Open must close both of them.
        window.Screens().Register("Company Information",
                                  [](app::ScreenContext&) { return new TestScreen; });
        window.Screens().Register("Account List",
                                  [](app::ScreenContext&) { return new TestScreen; });
        window.DisplayForm("Company Information");
        window.DisplayForm("Account List");

        window.Action(MenuCommand::Open)->trigger();
        QCOMPARE(shell.file.State().FileName, b);
        // After the switch no window is left, and the window counter is back at zero rather than
        // continuing from the two windows opened before.
        QCOMPARE(shell.OpenWindowCount(), 0);
        QCOMPARE(window.Windows().Count(), size_t{0});
        QCOMPARE(window.Windows().Counter(), 0);
        // Status slot 0 carries the financial year and slot 1 the file name, both read from the
        // file now open (B.DAT, made for 2024).
        QCOMPARE(window.StatusText(0), QString("Financial Year: 2024"));
        QCOMPARE(window.StatusText(1), QString("Asset File: B.DAT"));
        // The first file is free for another program; the second is not.
        SilentPrompter silent;
        // A second CompanyFile with a silent prompter stands for another program: it can open
        // A.DAT only if the shell let go of it, and it fails on B.DAT because the shell holds that
        // file.
        CompanyFile other(silent);
        QVERIFY(other.OpenFile(a));
        QVERIFY(!other.OpenFile(b));
        // The open dialog started in the company files folder, then in the folder used.
        QCOMPARE(shell.dialogs.open_titles.front(), std::string("Open Quillfen Pro Company File"));
        QCOMPARE(shell.dialogs.open_folders.back(), QFileInfo(Q(a)).absolutePath());
    }

    void aFileThatDoesNotOpenLeavesTheOpenOneOpen() {
        GuiTempFolder folder;
        const std::string a = MakeCompanyFile(folder.File("A.DAT"));
        // Plain text under a .DAT name gives a file that exists but is not a company file, so the
        // open fails after the dialog has answered.
        std::ofstream(folder.File("junk.DAT")) << "not a company file";
        Shell shell;
        QVERIFY(shell.window->OpenFile(Q(a)));
        shell.dialogs.open_files = {Q(folder.File("junk.DAT"))};
        shell.window->Action(MenuCommand::Open)->trigger();
        // Exactly one Inform message is expected, and it is the damaged-file text; no other
        // question or notice comes with it.
        QCOMPARE(shell.prompter.Texts(RecordingPrompter::Kind::Inform),
                 std::vector<std::string>{std::string(open_messages::kDamaged)});
        // The failed open leaves A.DAT open, with its name and status line unchanged.
        QVERIFY(shell.file.IsOpen());
        QCOMPARE(shell.file.State().FileName, a);
        QCOMPARE(shell.window->StatusText(1), QString("Asset File: A.DAT"));
    }

    // A screen that will not close (its changes are not settled) keeps its file open.
    void aWindowThatWillNotCloseStopsTheOpen() {
        GuiTempFolder folder;
        const std::string a = MakeCompanyFile(folder.File("A.DAT"));
        const std::string b = MakeCompanyFile(folder.File("B.DAT"));
        Shell shell;
        QVERIFY(shell.window->OpenFile(Q(a)));
        shell.window->Screens().Register("Company Information", [](app::ScreenContext&) {
            // The second constructor argument gives the screen that refuses to close, as the
            // comment above the test describes.
            return new TestScreen(nullptr, true);
        });
        shell.window->DisplayForm("Company Information");
        // OpenFile returns false because the open screen blocks closing the current file, so A.DAT
        // stays open and its one window survives.
        QVERIFY(!shell.window->OpenFile(Q(b)));
        QCOMPARE(shell.file.State().FileName, a);
        QCOMPARE(shell.OpenWindowCount(), 1);
    }

    void newCommandCreatesAndOpensTheFile() {
        GuiTempFolder folder;
        const std::string a = MakeCompanyFile(folder.File("A.DAT"));
        Shell shell;
        // A file is open before New so that the check at the end can show that New released it.
        QVERIFY(shell.window->OpenFile(Q(a)));
        NewFileForm form;
        form.company_name = "Brand New Pty Ltd";
        form.year_text = "26";  // two digits: 2026
        // new_files scripts what the New dialog returns, and save_files scripts the path the save
        // dialog returns.
        shell.dialogs.new_files = {form};
        shell.dialogs.save_files = {Q(folder.File("NEW.DAT"))};
        shell.window->Action(MenuCommand::New)->trigger();

        // The new file becomes the open one, with the year and company name taken from the form.
        QCOMPARE(shell.file.State().FileName, folder.File("NEW.DAT"));
        QCOMPARE(shell.file.State().CurrentYear, 2026);
        QCOMPARE(ShellStatusOf(shell.file).company_name, std::string("Brand New Pty Ltd"));
        QCOMPARE(shell.window->StatusText(0), QString("Financial Year: 2026"));
        // The save dialog proposed the company's name in the company files folder.
        QCOMPARE(QFileInfo(shell.dialogs.save_proposals.front()).fileName(),
                 QString("Brand New Pty Ltd.DAT"));
        SilentPrompter silent;
        CompanyFile other(silent);
        // Another CompanyFile can open A.DAT, so New closed the file that was open before it.
        QVERIFY(other.OpenFile(a));
    }

    // Replacing a file another program has open is refused; the file open before
    // carries on.
    void newFileDoesNotReplaceAFileInUse() {
        GuiTempFolder folder;
        const std::string a = MakeCompanyFile(folder.File("A.DAT"));
        // This file is named "Busy" so that the last check can show its contents were not
        // replaced.
        const std::string busy = MakeCompanyFile(folder.File("BUSY.DAT"), 2025, true, "Busy");
        SilentPrompter silent;
        CompanyFile other(silent);
        // Holding BUSY.DAT open in a separate CompanyFile plays the other program that has the
        // file in use.
        QVERIFY(other.OpenFile(busy));
        Shell shell;
        QVERIFY(shell.window->OpenFile(Q(a)));
        NewFileForm form;
        form.company_name = "Replacement";
        form.year_text = "2025";
        // The second scripted entry, std::nullopt, is the answer for a New dialog shown again
        // after the first form; it carries no form.
        shell.dialogs.new_files = {form, std::nullopt};
        shell.dialogs.save_files = {Q(busy)};
        shell.window->Action(MenuCommand::New)->trigger();

        const auto told = shell.prompter.Texts(RecordingPrompter::Kind::Inform);
        // Only one Inform message is expected, and it contains the in-use wording.
        QCOMPARE(told.size(), size_t{1});
        QVERIFY(told[0].find("is in use and cannot be replaced") != std::string::npos);
        QCOMPARE(shell.file.State().FileName, a);
        // Reading the busy file through the other CompanyFile still gives "Busy", so it was not
        // overwritten.
        QCOMPARE(ShellStatusOf(other).company_name, std::string("Busy"));
    }

    void newFileDialogChecksWhatWasTyped() {
        RecordingPrompter prompter;
        NewFileForm initial;
        initial.year_text = "2025";
        // The dialog is built without a Shell; its checks report through the RecordingPrompter
        // given here.
        app::NewFileDialog dialog(initial, prompter);
        // The preselected choices are shown ticked.
        for (QRadioButton* choice : dialog.findChildren<QRadioButton*>()) {
            // Exactly the two named radio buttons start ticked, and every other radio button
            // starts clear.
            const bool preselected =
                choice->text() == "Non Small Business Entity (Non SBE) Taxpayer" ||
                choice->text() == "Large Business Taxpayer";
            QCOMPARE(choice->isChecked(), preselected);
        }
        // A blank company name makes accept() leave the dialog Rejected.
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        dialog.CompanyNameField()->setText("Acme Pty Ltd");
        // A year of "0" is refused after the name is filled in. Each refused accept adds one
        // message, so the two messages arrive in this order.
        dialog.YearField()->setText("0");
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(prompter.Texts(RecordingPrompter::Kind::Inform),
                 (std::vector<std::string>{std::string(kEnterCompanyName),
                                           std::string(kEnterFinancialYear)}));
        // Two digits are accepted and written back out in full: "24" becomes "2024" in the field
        // and 2024 in the form.
        dialog.YearField()->setText("24");
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.YearField()->text(), QString("2024"));
        QCOMPARE(*dialog.Form().Year(), 2024);
    }

    // The pooling choice is offered only where the year and business type ask it.
    void newFileDialogOffersPoolingWhereAsked_data() {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("business");  // the radio button to choose
        QTest::addColumn<bool>("offered");
        QTest::newRow("non SBE") << "2025" << "Australia" << "Non Small Business Entity (Non SBE) Taxpayer"
                                 << true;
        QTest::newRow("SBE") << "2025" << "Australia" << "Small Business Entity (SBE) Taxpayer" << false;
        QTest::newRow("large business") << "2001" << "Australia" << "Large Business Taxpayer" << true;
        QTest::newRow("small business") << "2001" << "Australia" << "Small Business Taxpayer" << false;
        // An empty business text matches no radio button, so the loop in the test ticks nothing
        // for the 1999 and New Zealand rows.
        QTest::newRow("before the business types") << "1999" << "Australia" << "" << false;
        QTest::newRow("New Zealand") << "2025" << "New Zealand" << "" << false;
    }
    void newFileDialogOffersPoolingWhereAsked() {
        QFETCH(QString, year);
        QFETCH(QString, country);
        QFETCH(QString, business);
        QFETCH(bool, offered);
        RecordingPrompter prompter;
        NewFileForm initial;
        initial.company_name = "Acme Pty Ltd";
        initial.year_text = "2025";
        // The dialog is never shown, so every visibility check uses isVisibleTo(&dialog), which
        // tests visibility relative to the dialog.
        app::NewFileDialog dialog(initial, prompter);
        dialog.YearField()->setText(year);
        auto* countries = dialog.findChild<QComboBox*>();
        countries->setCurrentIndex(countries->findText(country));
        for (QRadioButton* choice : dialog.findChildren<QRadioButton*>()) {
            if (choice->text() == business) choice->setChecked(true);
        }
        QCOMPARE(dialog.PoolingBox()->isVisibleTo(&dialog), offered);
        // Before anything is ticked, the check box is clear and the panel of figures is hidden in
        // every row.
        QVERIFY(!dialog.PoolingCheck()->isChecked());
        QVERIFY(!dialog.PoolingPanel()->isVisibleTo(&dialog));
        // The box is ticked even where it is not offered. The last check shows that a tick on a
        // hidden box does not reach Settings().pooling.
        dialog.PoolingCheck()->setChecked(true);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Form().Settings().pooling, offered);
    }

    // Ticked, the pool's figures show; the first year runs up to the financial year and
    // names the opening balance; the file made has the pool's history from that year.
    void newFileWithALowValuePool() {
        RecordingPrompter prompter;
        NewFileForm initial;
        initial.company_name = "Pooling Pty Ltd";
        initial.year_text = "2025";
        app::NewFileDialog dialog(initial, prompter);
        dialog.PoolingCheck()->setChecked(true);
        QVERIFY(dialog.PoolingPanel()->isVisibleTo(&dialog));
        QStringList figures;
        // Only the read-only fields are collected, in the order findChildren returns them, so the
        // figures below follow that order.
        for (QLineEdit* field : dialog.PoolingPanel()->findChildren<QLineEdit*>()) {
            if (field->isReadOnly()) figures << field->text();
        }
        QCOMPARE(figures, (QStringList{"1,000.00", "18.75", "37.50", "37.50"}));
        QSpinBox* first = dialog.PoolStartYearField();
        // The first year starts at the financial year, 2025, and may run from 2010 up to that
        // year.
        QCOMPARE(first->value(), 2025);
        QCOMPARE(first->minimum(), 2010);
        QCOMPARE(first->maximum(), 2025);
        // The opening-balance label names the chosen first year and follows it when the spin box
        // changes.
        QCOMPARE(dialog.PoolOpeningBalanceLabel()->text(), QString("2025 Low-Value Pool Opening Balance:"));
        first->setValue(2024);
        QCOMPARE(dialog.PoolOpeningBalanceLabel()->text(), QString("2024 Low-Value Pool Opening Balance:"));
        // The $1,000 entered here is the opening balance that the database checks at the end
        // trace.
        dialog.PoolOpeningBalanceField()->SetValue(Money::FromDollars(1'000));
        // Another financial year starts the first year again.
        dialog.YearField()->setText("2026");
        // Changing the financial year to 2026 resets the first year to 2026 and raises the maximum
        // with it.
        QCOMPARE(first->value(), 2026);
        QCOMPARE(first->maximum(), 2026);
        // Two digits are the same year written out: the first year chosen stays.
        dialog.YearField()->setText("25");
        // The 2024 set after typing "25" survives accept(). Accept writes the field out as "2025",
        // the same year, so the first year is not reset.
        first->setValue(2024);
        dialog.accept();
        QCOMPARE(dialog.YearField()->text(), QString("2025"));
        QCOMPARE(first->value(), 2024);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // No message of any kind was raised by the whole sequence.
        QCOMPARE(prompter.messages.size(), size_t{0});

        GuiTempFolder folder;
        Shell shell;
        // The accepted form is replayed through the shell's New command, so the file is built from
        // exactly what the dialog produced.
        shell.dialogs.new_files = {dialog.Form()};
        shell.dialogs.save_files = {Q(folder.File("POOL.DAT"))};
        shell.window->Action(MenuCommand::New)->trigger();
        QCOMPARE(shell.file.State().FileName, folder.File("POOL.DAT"));
        sql::Database& db = shell.file.Db();
        // The pooling switch and the first year of 2024 are stored in tblSystem.
        QVERIFY(db.LookupBoolean("SELECT System_Pooling FROM tblSystem"));
        QCOMPARE(db.LookupInteger("SELECT System_Pooling_Start_Year FROM tblSystem"), int64_t{2024});
        // $1,000 from 2024: $375.00 of depreciation, then $234.38 on the $625.00 left.
        struct Year {
            int year;
            Money opening;
            Money depreciation;
        };
        const Year expected[] = {{2024, Money::FromDollars(1'000), *Money::Parse("375.00")},
                                 {2025, Money::FromDollars(625), *Money::Parse("234.38")}};
        // Each expected year is looked up with the year bound to the query's "?" and compared for
        // both the opening balance and the depreciation.
        for (const Year& y : expected) {
            QCOMPARE(db.LookupCurrency("SELECT Pooling_Open_Balance FROM tblPooling WHERE Pooling_Fin_Year = ?",
                                    y.year),
                     y.opening);
            QCOMPARE(db.LookupCurrency("SELECT Pooling_Depreciation FROM tblPooling WHERE Pooling_Fin_Year = ?",
                                    y.year),
                     y.depreciation);
        }
    }

    // Exit asks for the session report; Cancel keeps the program and the file open.
    void exitAnsweredCancelKeepsRunning() {
        GuiTempFolder folder;
        // Default startup options are used, with the session-report question turned on.
        Shell shell({}, /*prompt_session=*/true);
        QVERIFY(shell.window->OpenFile(Q(MakeCompanyFile(folder.File("A.DAT")))));
        // The window is shown so that isVisible() can tell whether Exit closed it.
        shell.window->show();
        // Script queues the answers the prompter will give; this Cancel answers the session-report
        // question.
        shell.prompter.Script({Prompter::Answer::Cancel});
        shell.window->Action(MenuCommand::Exit)->trigger();
        QVERIFY(shell.window->isVisible());
        QVERIFY(shell.file.IsOpen());
        QCOMPARE(shell.prompter.Texts(RecordingPrompter::Kind::YesNoCancel),
                 std::vector<std::string>{std::string(kSessionReportQuestion)});

        // No closes without a second question; the settings file keeps the window's place.
        shell.prompter.Script({Prompter::Answer::No});
        shell.window->Action(MenuCommand::Exit)->trigger();
        QVERIFY(!shell.window->isVisible());
        // Two YesNoCancel questions in all, one per Exit, so the No answer led to no further
        // question.
        QCOMPARE(shell.prompter.Texts(RecordingPrompter::Kind::YesNoCancel).size(), size_t{2});
        IniFile saved;
        // The settings file written on exit holds a non-empty WindowGeometry entry under Desktop.
        QVERIFY(saved.Load(SettingsFilePath()));
        QVERIFY(!saved.GetString("Desktop", "WindowGeometry", "").empty());
    }
};

QUILLFEN_GUI_TEST(FileCommandsTest)

}  // namespace quillfen::test

#include "file_commands_test.moc"

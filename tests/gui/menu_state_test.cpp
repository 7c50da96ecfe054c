// The menus follow the open file, the user's rights and the command line.

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

#include "data/main_menu_state.h"
#include "gui/gui_test.h"
#include "gui/shell_fixture.h"

namespace quillfen::test {

// Checks the menus built by the main window: their visibility under the user's rights, the tax
// year's pool rules and the maintenance switch, and the enabled state of the Edit menu and of the
// commands that need a file.
class MenuStateTest : public QObject {
    Q_OBJECT

  private slots:
    // Each row withholds one right, or none, or all five at once.
    void rightsDecideEntries_data() {
        QTest::addColumn<QString>("withheld");
        for (const char* right : {"none", "CanStartNewYear", "CanImport", "CanDelete", "CanReport",
                                  "CanExport", "all"}) {
            QTest::newRow(right) << right;
        }
    }

    void rightsDecideEntries() {
        QFETCH(QString, withheld);
        GuiTempFolder folder;
        Shell shell;
        app::MainWindow& window = *shell.window;
        QVERIFY(window.OpenFile(QString::fromStdString(MakeCompanyFile(folder.File("A.DAT")))));
        // A window whose rows the Edit menu can delete.
        window.Screens().Register("Asset Group List",
                                  [](app::ScreenContext&) { return new TestScreen; });
        QVERIFY(window.DisplayForm("Asset Group List"));

        AccessRights& rights = shell.file.MutableState().Rights;
        const bool all = withheld == "all";
        // Each right stays granted unless this row names it or withholds all.
        rights.CanStartNewYear = !(all || withheld == "CanStartNewYear");
        rights.CanImport = !(all || withheld == "CanImport");
        rights.CanDelete = !(all || withheld == "CanDelete");
        rights.CanReport = !(all || withheld == "CanReport");
        rights.CanExport = !(all || withheld == "CanExport");
        window.FixMenu();

        QCOMPARE(window.Action(MenuCommand::StartNewYear)->isVisible(), rights.CanStartNewYear);
        QCOMPARE(window.Menu(MenuId::FileImport)->menuAction()->isVisible(), rights.CanImport);
        QCOMPARE(window.Menu(MenuId::FileExport)->menuAction()->isVisible(), rights.CanExport);
        QCOMPARE(window.Menu(MenuId::Reports)->menuAction()->isVisible(), rights.CanReport);
        // Print is tied to the report right, the same as the Reports menu.
        QCOMPARE(window.Action(MenuCommand::Print)->isVisible(), rights.CanReport);
        QAction* del = window.Action(MenuCommand::DeleteSomething);
        QCOMPARE(del->isVisible(), rights.CanDelete);
        // The Delete entry is relabelled for the displayed list, whether or not it is visible.
        QCOMPARE(del->text(), QString("Delete Asset Group"));
        // Everything else stays.
        QVERIFY(window.Action(MenuCommand::Open)->isVisible());
        QVERIFY(window.Menu(MenuId::CommandCentre)->menuAction()->isVisible());
    }

    void poolEntriesFollowTheTaxRules_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("sbe");
        QTest::addColumn<bool>("large");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("pool");
        QTest::addColumn<QString>("information");
        // From July 2002 the small-business-entity pools apply to every business.
        QTest::newRow("2025 SBE") << 2025 << true << false << true << "Asset &Pools"
                                  << "&Pool Information";
        QTest::newRow("2025 not an SBE") << 2025 << false << false << true << "Asset &Pools"
                                         << "&Pool Information";
        // Before then only a large business keeps a low-value pool.
        QTest::newRow("2001 large business") << 2001 << false << true << true << "Low-Value &Pool"
                                             << "Low-Value &Pool Information";
        // The entries are hidden here but keep their low-value labels.
        QTest::newRow("2001 small business") << 2001 << false << false << false << "Low-Value &Pool"
                                             << "Low-Value &Pool Information";
    }

    // MakeCompanyFile takes the year, the SBE flag, the company name and the large-business flag.
    // The same two actions change both their visibility and their labels with these.
    void poolEntriesFollowTheTaxRules() {
        QFETCH(int, year);
        QFETCH(bool, sbe);
        QFETCH(bool, large);
        QFETCH(bool, visible);
        QFETCH(QString, pool);
        QFETCH(QString, information);
        GuiTempFolder folder;
        Shell shell;
        const std::string path =
            MakeCompanyFile(folder.File("A.DAT"), year, sbe, "Pools Pty Ltd", large);
        QVERIFY(shell.window->OpenFile(QString::fromStdString(path)));
        QAction* pool_action = shell.window->Action(MenuCommand::LowValuePool);
        QAction* info_action = shell.window->Action(MenuCommand::PoolInformation);
        QCOMPARE(pool_action->isVisible(), visible);
        QCOMPARE(info_action->isVisible(), visible);
        QCOMPARE(pool_action->text(), pool);
        QCOMPARE(info_action->text(), information);
    }

    // A large business's file of 2001 that does not pool low-cost assets is told so.
    void poolInformationWithoutPooling() {
        GuiTempFolder folder;
        Shell shell;
        QVERIFY(shell.window->OpenFile(QString::fromStdString(
            MakeCompanyFile(folder.File("A.DAT"), 2001, false, "Large Pty Ltd", true))));
        // trigger() runs the command directly and sends exactly the not-pooled message.
        shell.window->Action(MenuCommand::PoolInformation)->trigger();
        QCOMPARE(shell.prompter.Texts(RecordingPrompter::Kind::Inform),
                 std::vector<std::string>{std::string(kNotPooledMessage)});
    }

    // No file is opened; each pass builds a fresh Shell that is destroyed at the end of the pass.
    void maintenanceMenuOnlyUnderItsSwitch() {
        for (const bool maintenance : {false, true}) {
            StartupOptions options;
            options.maintenance = maintenance;
            Shell shell(options);
            QCOMPARE(shell.window->Menu(MenuId::Maintenance)->menuAction()->isVisible(),
                     maintenance);
        }
    }

    void editMenuActsOnTheFieldBeingTyped() {
        GuiTempFolder folder;
        Shell shell;
        app::MainWindow& window = *shell.window;
        QVERIFY(window.OpenFile(QString::fromStdString(MakeCompanyFile(folder.File("A.DAT")))));
        QLineEdit* field = nullptr;
        // The factory keeps a pointer to the line edit through the captured reference. The screen
        // is the edit's parent, so the edit lives as long as the screen.
        window.Screens().Register("Company Information", [&field](app::ScreenContext&) {
            auto* screen = new TestScreen;
            field = new QLineEdit("Acme Pty Ltd", screen);
            return screen;
        });
        window.show();
        // The window must be shown and active for the field to take the focus. Focus arrives
        // through events, hence the QTRY_VERIFY below.
        QApplication::setActiveWindow(&window);
        window.DisplayForm("Company Information");
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        // Emptying the clipboard makes Paste start disabled.
        QApplication::clipboard()->clear();

        QMenu* edit = window.Menu(MenuId::Edit);
        // The Edit entries are re-evaluated when the menu is about to show, so the signal is
        // emitted again after each change.
        emit edit->aboutToShow();
        // Nothing selected, nothing to paste.
        QVERIFY(!window.Action(MenuCommand::Cut)->isEnabled());
        QVERIFY(!window.Action(MenuCommand::Paste)->isEnabled());
        // Clear is enabled with no selection, because it empties the whole field.
        QVERIFY(window.Action(MenuCommand::Clear)->isEnabled());

        // Selects the first four characters, "Acme", which Cut moves to the clipboard and so
        // leaves " Pty Ltd".
        field->setSelection(0, 4);
        emit edit->aboutToShow();
        QVERIFY(window.Action(MenuCommand::Cut)->isEnabled());
        window.Action(MenuCommand::Cut)->trigger();
        QCOMPARE(field->text(), QString(" Pty Ltd"));
        QCOMPARE(QApplication::clipboard()->text(), QString("Acme"));
        emit edit->aboutToShow();
        QVERIFY(window.Action(MenuCommand::Paste)->isEnabled());
        // Clear empties the whole field, not just a selection.
        window.Action(MenuCommand::Clear)->trigger();
        QCOMPARE(field->text(), QString());
    }

    // Without an open file, only the file and help commands are enabled, and both status panes are
    // blank.
    void withoutAFileOnlyFileCommandsWork() {
        Shell shell;
        app::MainWindow& window = *shell.window;
        for (MenuCommand command : {MenuCommand::New, MenuCommand::Open, MenuCommand::Exit,
                                    MenuCommand::About, MenuCommand::UserGuide}) {
            QVERIFY(window.Action(command)->isEnabled());
        }
        for (MenuCommand command :
             {MenuCommand::Backup, MenuCommand::StartNewYear, MenuCommand::AssetList,
              MenuCommand::CompanyInformation, MenuCommand::CloseWindow}) {
            QVERIFY(!window.Action(command)->isEnabled());
        }
        QCOMPARE(window.StatusText(0), QString());
        QCOMPARE(window.StatusText(1), QString());
    }
};

// Registers the class under the name "menu_state_test".
QUILLFEN_GUI_TEST(MenuStateTest)

}  // namespace quillfen::test

#include "menu_state_test.moc"

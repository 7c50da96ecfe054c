// "NODEPCALC" on the desktop's command line reaches every screen, so the runs a screen
// starts to a date do nothing.

#include <QtTest>

#include "gui/gui_test.h"
#include "gui/shell_fixture.h"
#include "model/runs/depreciation_run.h"

namespace quillfen::test {

class DepreciationSwitchTest : public QObject {
    Q_OBJECT

  private slots:
    void screensGetTheSwitch() {
        // Each pass builds its own folder and shell, once without "NODEPCALC" and once with it.
        for (const bool no_dep_calc : {false, true}) {
            GuiTempFolder folder;
            Shell shell(ParseStartupOptions(no_dep_calc ? std::vector<std::string>{"NODEPCALC"}
                                                        : std::vector<std::string>{}));
            QVERIFY(shell.window->OpenFile(QString::fromStdString(MakeCompanyFile(folder.File("A.DAT")))));
            // Stays empty unless the registered factory runs, which QVERIFY(seen) catches.
            std::optional<RunSettings> seen;
            shell.window->Screens().Register("Asset Inquiry", [&seen](app::ScreenContext& context) {
                // The factory reads the run settings from the options the screen gets, so the
                // check sees what the screen itself would use.
                seen = RunSettingsFor(context.options);
                return new TestScreen;
            });
            QVERIFY(shell.window->DisplayForm("Asset Inquiry"));
            QVERIFY(seen);
            QCOMPARE(seen->no_depreciation_calculation, no_dep_calc);
        }
    }
};

QUILLFEN_GUI_TEST(DepreciationSwitchTest)

}  // namespace quillfen::test

#include "depreciation_switch_test.moc"

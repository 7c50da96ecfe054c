// quillfen-desktop run from a script: open a file, render the main window to a PNG
// file and end.

#include <QImage>
#include <QProcess>
#include <QtTest>

#include "gui/gui_test.h"
#include "gui/shell_fixture.h"

namespace quillfen::test {

// Runs the desktop program as a child process and judges it only by its exit code, standard error
// and the PNG it leaves. Each case works in its own temporary folder, which is removed afterwards.
class ScreenshotTest : public QObject {
    Q_OBJECT

  private slots:
    void rendersTheMainWindow() {
        GuiTempFolder folder;
        const QString file = QString::fromStdString(MakeCompanyFile(folder.File("ACME.DAT")));
        const QString png = QString::fromStdString(folder.File("main.png"));
        QProcess desktop;
        desktop.start(QUILLFEN_DESKTOP, {file, "--screenshot", png});
        // A hung program fails the case after sixty seconds instead of blocking the suite.
        QVERIFY(desktop.waitForFinished(60000));
        QCOMPARE(desktop.exitCode(), 0);
        const QImage image(png);
        // The size is checked exactly, so a change to the rendered window size breaks this case.
        QCOMPARE(image.size(), QSize(1280, 860));
    }

    // Each row's arguments follow "--screenshot <png>", and its text only needs to appear
    // somewhere in standard error.
    void refusesWhatItCannotDo_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error");
        QTest::newRow("a caption without a window")
            << QStringList{"--open", "No Such Window"} << "No window was opened";
        QTest::newRow("a file that is not there")
            << QStringList{"MISSING.DAT"} << "Error opening Quillfen Company File";
        QTest::newRow("an option without its value") << QStringList{"--open"} << "needs a value";
    }

    void refusesWhatItCannotDo() {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        GuiTempFolder folder;
        const QString png = QString::fromStdString(folder.File("main.png"));
        QProcess desktop;
        desktop.start(QUILLFEN_DESKTOP, QStringList{"--screenshot", png} + args);
        QVERIFY(desktop.waitForFinished(60000));
        // A refused run must exit with 2 and must leave no PNG behind.
        QCOMPARE(desktop.exitCode(), 2);
        // Passing the fragment as the message shows which text was missing when the check fails.
        QVERIFY2(QString::fromUtf8(desktop.readAllStandardError()).contains(error),
                 qPrintable(error));
        QVERIFY(!QFileInfo::exists(png));
    }
};

QUILLFEN_GUI_TEST(ScreenshotTest)

}  // namespace quillfen::test

#include "screenshot_test.moc"

// The window table: one window per caption, cascading placement, the open-window
// counter and Close Window.

#include <QAction>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

#include "app/not_available_yet.h"
#include "gui/gui_test.h"
#include "gui/shell_fixture.h"

namespace quillfen::test {

// Pixels of the workspace outside every window in it that are not its plain
// background: the caption, where nothing covers it.
static int UncoveredMarks(QMdiArea* area) {
    const QImage image = area->viewport()->grab().toImage();
    const QRgb background = area->background().color().rgb();
    int marks = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            bool covered = false;
            for (const QMdiSubWindow* child : area->subWindowList()) {
                covered = covered || (child->isVisible() && child->geometry().contains(x, y));
            }
            if (!covered && image.pixel(x, y) != background) ++marks;
        }
    }
    return marks;
}

class WindowTableTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        shell_ = std::make_unique<Shell>();
        folder_ = std::make_unique<GuiTempFolder>();
        QVERIFY(shell_->window->OpenFile(
            QString::fromStdString(MakeCompanyFile(folder_->File("A.DAT")))));
        for (const char* caption : {"Company Information", "Account List", "Tax Code List",
                                    "Preferences", "Journal Entry"}) {
            shell_->window->Screens().Register(
                caption, [this](app::ScreenContext&) { return new TestScreen(&made_); });
        }
        made_ = 0;
    }
    void cleanup() {
        shell_.reset();
        folder_.reset();
    }

    // The empty workspace names the open company; beside a window the name would read
    // as stray text, so it goes while any window is open.
    void captionShowsOnlyWhileNoWindowIsOpen() {
        app::MainWindow& window = *shell_->window;
        window.resize(app::MainWindow::kInitialSize);
        window.show();
        QMdiArea* area = window.MdiArea();
        QTRY_VERIFY(UncoveredMarks(area) > 0);
        QWidget* screen = window.DisplayForm("Company Information");
        QVERIFY(screen);
        QTRY_COMPARE(UncoveredMarks(area), 0);
        screen->parentWidget()->close();
        QTRY_VERIFY(UncoveredMarks(area) > 0);
    }

    void sameCaptionTwiceGivesOneWindow() {
        app::MainWindow& window = *shell_->window;
        QWidget* first = window.DisplayForm("Company Information");
        QVERIFY(first);
        window.DisplayForm("Account List");
        // Asked again while minimised and behind another window: the same window comes
        // back to the front, restored.
        first->parentWidget()->showMinimized();
        QWidget* again = window.DisplayForm("Company Information");
        QCOMPARE(again, first);
        QCOMPARE(made_, 2);
        QCOMPARE(shell_->OpenWindowCount(), 2);
        QCOMPARE(window.Windows().Counter(), 2);
        QCOMPARE(window.MdiArea()->activeSubWindow()->widget(), first);
        QVERIFY(!first->parentWidget()->isMinimized());
        QVERIFY(window.FormDisplayed("Company Information"));
    }

    void screenWithItsOwnCaptionIsFoundByEither() {
        app::MainWindow& window = *shell_->window;
        QWidget* journals = window.DisplayForm("Journal Entry");
        QCOMPARE(journals->parentWidget()->windowTitle(), QString("Transaction Journals"));
        QCOMPARE(window.DisplayForm("Journal Entry"), journals);
        QVERIFY(window.FormActivate("Transaction Journals"));
        QCOMPARE(made_, 1);
    }

    void windowsCascadeByTheOpenWindowCounter() {
        app::MainWindow& window = *shell_->window;
        const char* captions[] = {"Company Information", "Account List", "Tax Code List",
                                  "Preferences"};
        int n = 0;
        for (const char* caption : captions) {
            ++n;
            QWidget* screen = window.DisplayForm(caption);
            const int offset = n * 23 - 2;
            QCOMPARE(screen->parentWidget()->pos(), QPoint(offset, offset));
        }
        // The fourth window sits at 90, 90. Closing one frees its place for the next.
        window.MdiArea()->activeSubWindow()->close();
        QCOMPARE(window.Windows().Counter(), 3);
        QWidget* reopened = window.DisplayForm("Preferences");
        QCOMPARE(reopened->parentWidget()->pos(), QPoint(90, 90));
    }

    void captionsWithoutAScreen() {
        app::MainWindow& window = *shell_->window;
        // Not in the table: nothing happens.
        QVERIFY(!window.DisplayForm("No Such Window"));
        QVERIFY(shell_->prompter.messages.empty());
        // In the table but not built yet: the person is told.
        QVERIFY(!window.DisplayForm("Asset Inquiry"));
        QCOMPARE(shell_->prompter.Texts(RecordingPrompter::Kind::Inform),
                 std::vector<std::string>{"The \"Asset Inquiry\" window is not available yet."});
        QCOMPARE(shell_->OpenWindowCount(), 0);
        QCOMPARE(window.Windows().Counter(), 0);
    }

    void closeWindowNeedsAWindowInFront() {
        app::MainWindow& window = *shell_->window;
        QAction* close_window = window.Action(MenuCommand::CloseWindow);
        QVERIFY(!close_window->isEnabled());
        window.DisplayForm("Company Information");
        window.DisplayForm("Account List");
        QVERIFY(close_window->isEnabled());
        close_window->trigger();
        QCOMPARE(shell_->OpenWindowCount(), 1);
        QVERIFY(!window.FormDisplayed("Account List"));
        close_window->trigger();
        QCOMPARE(shell_->OpenWindowCount(), 0);
        QCOMPARE(window.Windows().Counter(), 0);
        QVERIFY(!close_window->isEnabled());
    }

    // A command that opens a screen is offered exactly when the screen is built.
    void menuCommandsAgreeWithTheScreensBuilt() {
        const app::WindowRegistry built = app::WindowRegistry::BuiltScreens();
        for (const MenuEntry& entry : MainMenuEntries()) {
            if (!entry.command || entry.window.empty()) continue;
            const bool screen = built.Find(std::string(entry.window)) != nullptr;
            QVERIFY2(app::NotAvailableYet(*entry.command) != screen,
                     qPrintable(QString::fromUtf8(entry.caption.data(),
                                                  static_cast<int>(entry.caption.size()))));
        }
    }

  private:
    std::unique_ptr<Shell> shell_;
    std::unique_ptr<GuiTempFolder> folder_;
    int made_ = 0;
};

QUILLFEN_GUI_TEST(WindowTableTest)

}  // namespace quillfen::test

#include "window_table_test.moc"

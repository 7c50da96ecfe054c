// The frame the record list windows share: F1 and "&Help" open the window's own help
// page, "&Print" goes to the printer, Escape closes, and Enter
// clicks the focused button or else opens the current row.

#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "app/records/group_entry_window.h"
#include "app/records/group_list_window.h"
#include "app/reports/report_output.h"
#include "app/widgets/list_window_frame.h"
#include "gui/gui_test.h"
#include "gui/shell_fixture.h"

namespace quillfen::test {

using app::GroupEntryMode;
using app::ListWindowFrame;

// Checks the shared frame of the list windows through six of them, and the Enter key through the
// asset group list.
class ListWindowFrameTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        folder_ = std::make_unique<GuiTempFolder>();
        shell_ = std::make_unique<Shell>();
        QVERIFY(shell_->window->OpenFile(QString::fromStdString(MakeCompanyFile(folder_->File("F.DAT")))));
        // "Custom Lists" opens only on a named list.
        shell_->file.Db().Execute("UPDATE tblSystem SET System_Custom_List_1 = 'Colour'");
        // Clears what opening the file recorded, so the print check below counts only its own
        // messages.
        shell_->prompter.messages.clear();
    }
    void cleanup() {
        shell_.reset();
        folder_.reset();
    }

    // Each row gives a window's caption, the help screen number it passes to its help hook, and
    // whether it has a Print button.
    void everyListWindowHasTheFrameKeys_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("help");
        QTest::addColumn<bool>("prints");
        QTest::newRow("accounts") << "Account List" << 1001 << true;
        QTest::newRow("tax codes") << "Tax Code List" << 1010 << true;
        QTest::newRow("groups") << "Asset Group List" << 1013 << true;
        QTest::newRow("cards") << "View Card File" << 1028 << true;
        QTest::newRow("custom lists") << "Custom Lists" << 1004 << false;
        QTest::newRow("journals") << "Journal List" << 1035 << false;
    }
    void everyListWindowHasTheFrameKeys() {
        QFETCH(QString, caption);
        QFETCH(int, help);
        QFETCH(bool, prints);
        auto* window = qobject_cast<ListWindowFrame*>(shell_->window->DisplayForm(caption));
        QVERIFY(window);
        std::vector<int> shown;
        // Replaces the help action with a recorder, so no help page opens and each request's
        // screen number is kept.
        window->SetShowHelp([&shown](int screen) { shown.push_back(screen); });
        QTest::keyClick(window, Qt::Key_F1);
        window->HelpButton()->click();
        // F1 and the Help button each ask once for the same page, giving {help, help}.
        QCOMPARE(shown, (std::vector<int>{help, help}));

        QCOMPARE(window->PrintButton() != nullptr, prints);
        if (prints) {
            // Printing asks for the printer (the list's report is tested with the reports).
            int asked = 0;
            // The runner stands in for the printer dialog; returning false cancels, so nothing is
            // printed.
            app::ScopedPrintDialogRunner runner([&asked](QPrinter&) {
                ++asked;
                return false;
            });
            window->PrintButton()->click();
            // Exactly one of the two happens: either the printer dialog was asked for, or a single
            // message was shown instead.
            QCOMPARE(asked + int(shell_->prompter.messages.size()), 1);
        }
        QTest::keyClick(window, Qt::Key_Escape);
        // The window closes after events are processed, so this polls until it is gone.
        QTRY_VERIFY(!shell_->window->FormDisplayed(caption));
    }

    void enterOpensTheCurrentRowUnlessAButtonHasTheFocus() {
        auto* list =
            qobject_cast<app::GroupListWindow*>(shell_->window->DisplayForm("Asset Group List"));
        QVERIFY(list);
        std::vector<std::pair<int64_t, GroupEntryMode>> opened;
        app::GroupListHooks hooks;
        // Recording hook in place of opening the group entry window, keeping the key and mode of
        // each request.
        hooks.show_group = [&opened](int64_t group_seq, GroupEntryMode mode) {
            opened.emplace_back(group_seq, mode);
        };
        list->SetHooks(std::move(hooks));
        list->Table()->selectRow(1);
        // selectRow(1) picks the second row; a non-zero key proves it holds a group.
        const int64_t current = list->CurrentKey();
        QVERIFY(current != 0);

        list->Table()->setFocus();
        // With the table focused, Return opens the current row for editing.
        QTest::keyClick(list->Table(), Qt::Key_Return);
        list->NewButton()->setFocus();
        // With the New button focused, Return clicks the button instead. The hook still receives
        // the current key, but in New mode.
        QTest::keyClick(list->NewButton(), Qt::Key_Return);
        QCOMPARE(opened, (std::vector<std::pair<int64_t, GroupEntryMode>>{
                             {current, GroupEntryMode::Edit}, {current, GroupEntryMode::New}}));
    }

  private:
    std::unique_ptr<GuiTempFolder> folder_;
    std::unique_ptr<Shell> shell_;
};

// Registers the class under the name "list_window_frame_test".
QUILLFEN_GUI_TEST(ListWindowFrameTest)

}  // namespace quillfen::test

#include "list_window_frame_test.moc"

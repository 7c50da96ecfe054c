// The desktop's prompter: the program's questions as message boxes, and the progress
// window that keeps the program responsive and can be cancelled.

#include <QApplication>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "app/progress_window.h"
#include "app/qt_prompter.h"
#include "gui/gui_test.h"

namespace quillfen::test {

namespace {

// Presses a button of the next message box once it is shown, and keeps its text.
void AnswerNextBox(QMessageBox::StandardButton button, QString* text) {
    QTimer::singleShot(0, [button, text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        *text = box->text();
        box->button(button)->click();
    });
}

}  // namespace

class QtPrompterTest : public QObject {
    Q_OBJECT

  private slots:
    void questionsAnswerWithTheButtonPressed_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(QMessageBox::Yes) << int(Prompter::Answer::Yes);
        QTest::newRow("no") << int(QMessageBox::No) << int(Prompter::Answer::No);
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << int(Prompter::Answer::Cancel);
    }

    void questionsAnswerWithTheButtonPressed() {
        QFETCH(int, button);
        QFETCH(int, answer);
        app::QtPrompter prompter;
        QString shown;
        const std::string question = "Save?\nA second line & <not markup>";
        AnswerNextBox(static_cast<QMessageBox::StandardButton>(button), &shown);
        QCOMPARE(int(prompter.YesNoCancel(question)), answer);
        QCOMPARE(shown, QString::fromStdString(question));
        if (button != QMessageBox::Cancel) {
            AnswerNextBox(static_cast<QMessageBox::StandardButton>(button), &shown);
            QCOMPARE(prompter.Confirm(question), button == QMessageBox::Yes);
        }
    }

    void progressCanBeCancelledWhileWorkRuns() {
        app::QtPrompter prompter;
        prompter.BeginProgress("Quillfen Pro", "Loading Quillfen Pro Company File ...");
        app::ProgressWindow* window = prompter.Progress();
        QVERIFY(prompter.SetProgress(10));
        // Quick work shows no window; work that goes on does.
        QVERIFY(!window->isVisible());
        QTest::qWait(app::ProgressWindow::kShowAfterMs + 50);
        QVERIFY(prompter.SetProgress(40, "Halfway"));
        QVERIFY(window->isVisible());
        QCOMPARE(window->findChild<QProgressBar*>()->value(), 40);

        // Cancel is pressed while the work runs: the next step hears of it.
        QPushButton* cancel = window->findChild<QPushButton*>();
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(!prompter.SetProgress(50));
        prompter.EndProgress();
        QVERIFY(!window->isVisible());

        // The next piece of work starts afresh.
        prompter.BeginProgress("Quillfen Pro", "Again");
        QVERIFY(prompter.SetProgress(5));
        prompter.EndProgress();
    }
};

QUILLFEN_GUI_TEST(QtPrompterTest)

}  // namespace quillfen::test

#include "qt_prompter_test.moc"

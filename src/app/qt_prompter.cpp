/*
 * Shows the core's messages and questions as modal message boxes with the program's title,
 * parented to the window set with SetParent, and drives one shared progress window. Each box goes
 * through Ask, which lifts every busy cursor while the box waits. Progress calls may nest: only
 * the outermost BeginProgress and EndProgress start and end the window, and SetProgress steps it
 * at any depth.
 */
#include "app/qt_prompter.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>

#include "app/progress_window.h"
#include "app/qt_text.h"

namespace quillfen::app {
namespace {

// A busy cursor would say the program cannot be answered: while a message box waits
// for the person the normal cursor shows.
class NormalCursor {
  public:
    NormalCursor() {
        // Override cursors stack, so each one is popped and counted; the destructor pushes as many
        // wait cursors back, whatever shapes they had before.
        while (QApplication::overrideCursor()) {
            QApplication::restoreOverrideCursor();
            ++suspended_;
        }
    }
    ~NormalCursor() {
        for (int i = 0; i < suspended_; ++i) QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    NormalCursor(const NormalCursor&) = delete;
    NormalCursor& operator=(const NormalCursor&) = delete;

  private:
    int suspended_ = 0;
};

int Ask(QWidget* parent, QMessageBox::Icon icon, const std::string& text,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton preferred) {
    NormalCursor cursor;
    QMessageBox box(icon, QStringLiteral("Quillfen Pro"), ToQt(text), buttons, parent);
    box.setTextFormat(Qt::PlainText);  // paths and messages are shown as written
    box.setDefaultButton(preferred);
    return box.exec();
}

}  // namespace

QtPrompter::QtPrompter() = default;

QtPrompter::~QtPrompter() {
    // A window without a parent is this prompter's own.
    if (progress_ && !progress_->parent()) delete progress_.data();
}

void QtPrompter::SetParent(QWidget* parent) {
    parent_ = parent;
    // A window made before any parent was set has none; it is deleted so the next Progress() makes
    // one under the new parent, and the QPointer then reads null.
    if (progress_ && !progress_->parent()) delete progress_.data();
}

ProgressWindow* QtPrompter::Progress() {
    if (!progress_) progress_ = new ProgressWindow(parent_);
    return progress_;
}

void QtPrompter::Inform(const std::string& text) {
    Ask(parent_, QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtPrompter::Confirm(const std::string& text) {
    return Ask(parent_, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
               QMessageBox::Yes) == QMessageBox::Yes;
}

Prompter::Answer QtPrompter::YesNoCancel(const std::string& text) {
    // Escape or the close button returns neither Yes nor No, and counts as Cancel.
    switch (Ask(parent_, QMessageBox::Question, text,
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;
    }
}

void QtPrompter::BeginProgress(const std::string& title, const std::string& label) {
    // The increment happens after the test, so only the outermost call begins the window.
    if (progress_depth_++ == 0) Progress()->Begin(ToQt(title), ToQt(label));
}

bool QtPrompter::SetProgress(int percent, const std::string& label) {
    return Progress()->Step(percent, ToQt(label));
}

void QtPrompter::EndProgress() {
    // An EndProgress with no BeginProgress open leaves the depth at zero and does nothing.
    if (progress_depth_ > 0 && --progress_depth_ == 0) Progress()->End();
}

}  // namespace quillfen::app

#include "app/progress_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace quillfen::app {

ProgressWindow::ProgressWindow(QWidget* parent) : QDialog(parent) {
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    label_ = new QLabel(this);
    label_->setMinimumWidth(360);
    label_->setWordWrap(true);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, 100);
    auto* buttons = new QDialogButtonBox(this);
    cancel_ = buttons->addButton(QDialogButtonBox::Cancel);
    connect(cancel_, &QPushButton::clicked, this, &ProgressWindow::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 12);
    layout->setSpacing(10);
    layout->addWidget(label_);
    layout->addWidget(bar_);
    layout->addWidget(buttons);
    setFixedSize(sizeHint());
}

void ProgressWindow::Begin(const QString& title, const QString& label) {
    setWindowTitle(title);
    label_->setText(label);
    bar_->setValue(0);
    cancel_->setEnabled(true);
    cancelled_ = false;
    running_ = true;
    started_.start();
    last_pump_.start();
}

bool ProgressWindow::Step(int percent, const QString& label) {
    bar_->setValue(std::clamp(percent, 0, 100));
    if (!label.isEmpty()) label_->setText(label);
    if (!isVisible() && started_.elapsed() >= kShowAfterMs) show();
    // Letting the window system catch up costs time: not more than every 30 ms.
    if (last_pump_.elapsed() >= 30) Pump();
    return !cancelled_;
}

void ProgressWindow::End() {
    running_ = false;
    hide();
}

void ProgressWindow::Pump() {
    last_pump_.restart();
    // Until the (modal) window shows, clicks and keys would reach the other windows
    // and start other work in the middle of this one: they wait.
    QCoreApplication::processEvents(
        isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents, 20);
}

void ProgressWindow::reject() {
    if (!running_) {
        QDialog::reject();
        return;
    }
    // The work stops at its next step; the window stays until it does.
    cancelled_ = true;
    cancel_->setEnabled(false);
    label_->setText(tr("Cancelling..."));
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
    if (running_) {
        event->ignore();
        reject();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace quillfen::app

#pragma once
// The progress window of long work (linking a file, runs over every asset): a label,
// a bar and Cancel. Work runs on this thread, so each step lets the window system
// catch up; the window is modal, so nothing else can start meanwhile. It appears only
// once the work has taken a moment, so quick work does not flash a window.

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace quillfen::app {

class ProgressWindow : public QDialog {
    Q_OBJECT
  public:
    explicit ProgressWindow(QWidget* parent = nullptr);

    void Begin(const QString& title, const QString& label);
    // False once the person has asked to cancel.
    bool Step(int percent, const QString& label);
    void End();

    bool Cancelled() const { return cancelled_; }
    // How long work runs before the window shows.
    static constexpr int kShowAfterMs = 400;

  protected:
    void reject() override;  // Escape and the close button cancel
    void closeEvent(QCloseEvent* event) override;

  private:
    void Pump();

    QLabel* label_;
    QProgressBar* bar_;
    QPushButton* cancel_;
    QElapsedTimer started_;
    QElapsedTimer last_pump_;
    bool cancelled_ = false;
    bool running_ = false;
};

}  // namespace quillfen::app

#pragma once
// The desktop's Prompter: the core's messages and questions as message boxes with the
// program's own texts, and its progress calls as the progress window.

#include <QPointer>
#include <QWidget>

#include "common/prompter.h"

namespace quillfen::app {

class ProgressWindow;

class QtPrompter final : public Prompter {
  public:
    QtPrompter();
    ~QtPrompter() override;

    // The window the message boxes belong to.
    void SetParent(QWidget* parent);

    void Inform(const std::string& text) override;
    bool Confirm(const std::string& text) override;
    Answer YesNoCancel(const std::string& text) override;

    void BeginProgress(const std::string& title, const std::string& label) override;
    bool SetProgress(int percent, const std::string& label = {}) override;
    void EndProgress() override;

    // The progress window, made when first needed; it belongs to the parent window.
    ProgressWindow* Progress();

  private:
    QPointer<QWidget> parent_;
    QPointer<ProgressWindow> progress_;
    int progress_depth_ = 0;  // work inside work shares one window
};

}  // namespace quillfen::app

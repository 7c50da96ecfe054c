#pragma once
// How core operations talk to the person using the program: messages, Yes/No
// questions and a progress window. The desktop app shows dialogs; the command line
// prints and answers from its switches; tests script the answers.

#include <string>

namespace quillfen {

class Prompter {
  public:
    enum class Answer { Yes, No, Cancel };

    virtual ~Prompter() = default;

    // A message the person only acknowledges.
    virtual void Inform(const std::string& text) = 0;
    // A Yes/No question; true for Yes.
    virtual bool Confirm(const std::string& text) = 0;
    virtual Answer YesNoCancel(const std::string& text) = 0;

    virtual void BeginProgress(const std::string& title, const std::string& label) = 0;
    // `percent` is 0..100; false when the person asked to cancel.
    virtual bool SetProgress(int percent, const std::string& label = {}) = 0;
    virtual void EndProgress() = 0;
};

// For work that must not stop to ask: tells nothing, answers No, never cancels.
class SilentPrompter final : public Prompter {
  public:
    void Inform(const std::string&) override {}
    bool Confirm(const std::string&) override { return false; }
    Answer YesNoCancel(const std::string&) override { return Answer::No; }
    void BeginProgress(const std::string&, const std::string&) override {}
    bool SetProgress(int, const std::string& = {}) override { return true; }
    void EndProgress() override {}
};

}  // namespace quillfen

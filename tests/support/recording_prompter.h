#pragma once
// A Prompter for tests: keeps every message and progress call, and answers questions
// from a script (No once the script runs out).

#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "common/prompter.h"

namespace quillfen::test {

class RecordingPrompter final : public Prompter {
  public:
    enum class Kind { Inform, Confirm, YesNoCancel };
    struct Message {
        Kind kind;
        std::string text;
    };

    enum class ProgressKind { Begin, Set, End };
    struct ProgressCall {
        ProgressKind kind;
        int percent = 0;
        std::string title;  // Begin only
        std::string label;
    };

    // Answers for the coming questions, in order; Confirm takes Yes as true.
    void Script(std::initializer_list<Answer> answers) {
        answers_.insert(answers_.end(), answers.begin(), answers.end());
    }
    // SetProgress reports a cancel once it reaches this percentage.
    void CancelAtPercent(int percent) { cancel_at_ = percent; }

    void Inform(const std::string& text) override { messages.push_back({Kind::Inform, text}); }
    bool Confirm(const std::string& text) override {
        messages.push_back({Kind::Confirm, text});
        return Next() == Answer::Yes;
    }
    Answer YesNoCancel(const std::string& text) override {
        messages.push_back({Kind::YesNoCancel, text});
        return Next();
    }
    void BeginProgress(const std::string& title, const std::string& label) override {
        progress.push_back({ProgressKind::Begin, 0, title, label});
    }
    bool SetProgress(int percent, const std::string& label = {}) override {
        progress.push_back({ProgressKind::Set, percent, {}, label});
        return !(cancel_at_ && percent >= *cancel_at_);
    }
    void EndProgress() override { progress.push_back({ProgressKind::End, 0, {}, {}}); }

    // The texts of the messages of one kind, in order.
    std::vector<std::string> Texts(Kind kind) const {
        std::vector<std::string> out;
        for (const Message& m : messages) {
            if (m.kind == kind) out.push_back(m.text);
        }
        return out;
    }
    size_t UnusedAnswers() const { return answers_.size(); }

    std::vector<Message> messages;
    std::vector<ProgressCall> progress;

  private:
    Answer Next() {
        if (answers_.empty()) return Answer::No;
        const Answer answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    std::deque<Answer> answers_;
    std::optional<int> cancel_at_;
};

}  // namespace quillfen::test

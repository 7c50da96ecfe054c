#pragma once
// What every command shares: the global switches, the prompter that answers the
// program's questions from --yes/--no, and the exit codes.

#include <CLI/CLI.hpp>

#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/prompter.h"

namespace quillfen::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitRefused = 2;
inline constexpr int kExitAnsweredNo = 3;  // a question answered No (--no): nothing done

// Tells the person on stderr and answers questions from the command line. A
// question that the switches do not answer is refused (answered No) and noted.
class CliPrompter final : public Prompter {
public:
    void Inform(const std::string& text) override;
    bool Confirm(const std::string& text) override;
    Answer YesNoCancel(const std::string& text) override;
    void BeginProgress(const std::string& title, const std::string& label) override;
    bool SetProgress(int percent, const std::string& label = {}) override;
    void EndProgress() override;

    std::optional<bool> answer;  // --yes / --no
    bool question_refused = false;
    bool declined = false;  // the last question was answered No and nothing was told since
    // Set (by a signal handler) when the person asked to stop: the progress reports
    // the cancel.
    const volatile std::sig_atomic_t* cancel_flag = nullptr;

private:
    bool show_progress_ = false;
    int last_percent_ = -1;
    std::string label_;
};

struct CliContext {
    bool json = false;
    bool yes = false;
    bool no = false;
    std::string today;
    CliPrompter prompter;
    // The chosen command runs after parsing and gives the exit code.
    std::function<int()> run;
};

// Prints a refusal on stderr and gives the refusal exit code.
int Refuse(const std::string& message);

// Adds the options every command accepts (--json, --yes, --no, --today).
void AddCommonOptions(CLI::App& command, CliContext& context);

}  // namespace quillfen::cli

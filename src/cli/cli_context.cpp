/*
 * Implements the command-line prompter: it answers questions from --yes or --no instead of asking,
 * writes its messages to standard error and draws progress only on a terminal. The file also holds
 * the shared refusal exit and the common options.
 */
#include "cli/cli_context.h"

#include <unistd.h>

#include <iostream>

namespace quillfen::cli {

void CliPrompter::Inform(const std::string& text) {
    declined = false;
    std::cerr << text << '\n';
}

// With no preset answer, the question is logged, question_refused is set and the answer is No;
// YesNoCancel gives Cancel in that case.
bool CliPrompter::Confirm(const std::string& text) {
    if (answer) {
        std::cerr << text << (*answer ? " Yes" : " No") << '\n';
        declined = !*answer;
        return *answer;
    }
    question_refused = true;
    std::cerr << text << "\n(no answer given: use --yes or --no)\n";
    return false;
}

Prompter::Answer CliPrompter::YesNoCancel(const std::string& text) {
    if (answer) {
        std::cerr << text << (*answer ? " Yes" : " No") << '\n';
        declined = !*answer;
        return *answer ? Answer::Yes : Answer::No;
    }
    question_refused = true;
    std::cerr << text << "\n(no answer given: use --yes or --no)\n";
    return Answer::Cancel;
}

void CliPrompter::BeginProgress(const std::string&, const std::string& label) {
    // Progress is for a person watching a terminal; scripts get clean output.
    show_progress_ = ::isatty(STDERR_FILENO) != 0;
    last_percent_ = -1;
    label_ = label;
}

bool CliPrompter::SetProgress(int percent, const std::string& label) {
    if (!label.empty()) label_ = label;
    if (show_progress_ && percent != last_percent_) {
        last_percent_ = percent;
        std::cerr << '\r' << label_ << ' ' << percent << "%   " << std::flush;
    }
    // Returns true when no cancel flag is attached, and false once an attached flag has been set.
    return cancel_flag == nullptr || *cancel_flag == 0;
}

void CliPrompter::EndProgress() {
    // Erases the progress line with a carriage return and the ANSI erase-to-end-of-line sequence,
    // but only if a percentage was drawn.
    if (show_progress_ && last_percent_ >= 0) std::cerr << "\r\033[K" << std::flush;
    show_progress_ = false;
}

int Refuse(const std::string& message) {
    std::cerr << message << '\n';
    return kExitRefused;
}

void AddCommonOptions(CLI::App& command, CliContext& context) {
    command.add_flag("--json", context.json, "Machine-readable output");
    command.add_flag("--yes", context.yes, "Answer Yes to the program's questions");
    command.add_flag("--no", context.no, "Answer No to the program's questions");
    command.add_option("--today", context.today, "Today's date (YYYY-MM-DD or dd/mm/yyyy)");
}

}  // namespace quillfen::cli

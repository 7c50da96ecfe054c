#pragma once
// Ctrl-C during a long write: the work is told through the progress it reports, rolls
// back and leaves the file as it was.

#include <csignal>

#include "cli/cli_context.h"

namespace quillfen::cli {

// The conventional exit code of a program stopped by Ctrl-C.
inline constexpr int kExitInterrupted = 130;

class CancelOnInterrupt {
  public:
    explicit CancelOnInterrupt(CliPrompter& prompter);
    ~CancelOnInterrupt();
    CancelOnInterrupt(const CancelOnInterrupt&) = delete;
    CancelOnInterrupt& operator=(const CancelOnInterrupt&) = delete;

    bool Interrupted() const;

  private:
    CliPrompter& prompter_;
    struct sigaction previous_ {};
};

}  // namespace quillfen::cli

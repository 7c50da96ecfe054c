#pragma once
// What every depreciation run shares: the progress window with its caption and
// labels, cancelling from it, and doing the whole run as one unit of work that a
// failure or a cancel rolls back.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "model/runs/depreciation_run.h"

namespace quillfen {

class Prompter;

inline constexpr const char* kBookRunCaption = "Depreciating Assets for Book";
inline constexpr const char* kTaxRunCaption = "Depreciating Assets for Tax";
inline constexpr const char* kInsuranceRunCaption = "Depreciating Assets for Insurance";

// A run that cannot go on; the message tells the person why.
class RunFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class RunProgress {
  public:
    RunProgress(Prompter& prompter, int64_t count) : prompter_(prompter), count_(count) {}
    // Shows the asset about to be worked on; throws when the person cancelled.
    void Step(const std::string& description);

  private:
    Prompter& prompter_;
    int64_t count_;
    int64_t done_ = 0;
};

// Runs `work` in one transaction (a savepoint inside a caller's) under the progress
// window. `work` counts its assets into the result; it throws RunFailure or
// sql::SqlError to fail the run. Anything but a full run leaves the file unchanged.
RunResult RunAsOneUnit(CompanyFile& file, const std::string& caption,
                       const std::function<void(RunResult&)>& work);

// The asset cannot be read as a run needs it.
[[noreturn]] void FailToRead(int64_t asset_seq);

}  // namespace quillfen

#pragma once
// The end of year: closes the open financial year and opens the next one, as one
// database transaction (a savepoint inside a caller's, so the wizard's page writes and
// the run commit together). Every statement is checked; a failure rolls everything
// back, the file stays in the closing year and the result carries the message.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "model/year_end/end_of_year_choices.h"

namespace quillfen {

class CompanyFile;

inline constexpr const char* kNoNewYearRightMessage =
    "Your password does not allow a new year to be started.";
inline constexpr const char* kNoRetainedBalanceMessage =
    "There is no default \"Retained Balance\" account. Make one the default before starting a "
    "new year.";

// The run has 12 stages; each reports its status line, then its items.
inline constexpr int kEndOfYearStages = 12;

struct EndOfYearProgress {
    std::function<void(int stage, const std::string& status)> stage;
    std::function<void(const std::string& item, int64_t done, int64_t total)> item;
};

struct EndOfYearResult {
    bool ok = false;
    std::string message;  // why the year end was refused or failed
    int new_year = 0;
};

// Why a new year cannot be started now: the access right, the default "Retained
// Balance" account, and a balancing charge falling due in the closing year. None when
// it can.
std::optional<std::string> CheckCanStartNewYear(CompanyFile& file);

// The whole run: checks CheckCanStartNewYear first, then every step of the year end in
// its order.
EndOfYearResult RunEndOfYear(CompanyFile& file, const EndOfYearChoices& choices,
                             const EndOfYearProgress& progress = {});

}  // namespace quillfen

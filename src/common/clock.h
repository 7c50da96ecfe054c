#pragma once
// The program's idea of "now". A command may fix today's date (the CLI's --today)
// so that results that depend on the date can be reproduced.

#include <optional>

#include "common/date.h"

namespace quillfen {

// Current local date and time (or the fixed date at the current time of day).
Date Now();
// Current local date without the time.
Date Today();
// Fixes today's date for the rest of the process; nullopt returns to the real clock.
void SetFixedToday(std::optional<Date> today);

}  // namespace quillfen

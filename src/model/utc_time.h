#pragma once
// Change stamps of cards and list entries are kept in universal time, so that the
// online service can compare them whatever the time zone of the machine.

#include "common/date.h"

namespace quillfen {

// A local date and time converted to universal time by the machine's time-zone rules.
Date LocalToUtc(Date local);
// The current time (honouring a fixed today) in universal time.
Date NowUtc();

}  // namespace quillfen

/*
 * Supplies the current local date and time, with an optional process-wide fixed date that replaces
 * only the calendar day while the time of day stays real.
 */
#include "common/clock.h"

#include <ctime>

namespace quillfen {
namespace {
std::optional<Date> g_fixed_today;
}

Date Now() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    // localtime_r is the reentrant POSIX form and fills the caller's struct.
    localtime_r(&t, &local);
    if (g_fixed_today) {
        const Date d = *g_fixed_today;
        return Date::FromYMDHMS(d.Year(), d.Month(), d.Day(), local.tm_hour, local.tm_min,
                                local.tm_sec);
    }
    return Date::FromYMDHMS(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                            local.tm_min, local.tm_sec);
}

Date Today() { return Now().DateOnly(); }

void SetFixedToday(std::optional<Date> today) { g_fixed_today = today; }

}  // namespace quillfen

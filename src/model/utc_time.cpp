/*
 * Converts a local date and time to universal time through std::mktime and gmtime_r, so the
 * machine's zone and daylight-saving rules apply. A date that is not entered, or a time that
 * either call cannot convert, comes back unchanged.
 */
#include "model/utc_time.h"

#include <ctime>

#include "common/clock.h"

namespace quillfen {

Date LocalToUtc(Date local) {
    if (!local.IsEntered()) return local;
    int hour = 0, minute = 0, second = 0;
    local.DecodeTime(hour, minute, second);
    std::tm tm{};
    tm.tm_year = local.Year() - 1900;
    tm.tm_mon = local.Month() - 1;
    tm.tm_mday = local.Day();
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;  // let the zone rules decide on daylight saving
    const std::time_t moment = std::mktime(&tm);
    std::tm utc{};
    if (moment == static_cast<std::time_t>(-1) || gmtime_r(&moment, &utc) == nullptr) return local;
    return Date::FromYMDHMS(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                            utc.tm_min, utc.tm_sec);
}

Date NowUtc() {
    return LocalToUtc(Now());
}

}  // namespace quillfen

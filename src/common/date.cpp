/*
 * Converts between calendar dates and the serial day count Date holds, by way of days since
 * 1970-01-01 shifted by a fixed offset to the 1899-12-30 base. Parsing accepts the ISO forms and
 * dd/mm/yyyy and checks each field's range. Year, Month and Day each decode the whole date again
 * from the floored serial. DateAdd steps by days directly, or by months through a year × 12 +
 * month count, clamping the day to the target month.
 */
#include "common/date.h"

#include <cmath>
#include <cstdio>

#include "common/clock.h"

namespace quillfen {
namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
constexpr int DaysFromCivil(int y, int m, int d) {
    // Years are counted from March so that the leap day ends the year; January and February belong
    // to the year before.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // Day of the March-based year from cumulative month lengths: April 1 gives (153 × 1 + 2) / 5 =
    // 31.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 makes 1970-01-01 day 0: for that date y is 1969, era 4, yoe 369, doy 306, and 4 ×
    // 146097 + 135080 = 719468.
    return era * 146097 + doe - 719468;
}

constexpr void CivilFromDays(int z, int& y, int& m, int& d) {
    // Reverses DaysFromCivil, counting from 1 March of year 0.
    z += 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = yoe + era * 400;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    // Months 1 and 2 belong to the next civil year in the March-based count.
    y += m <= 2;
}

// 30 December 1899 counted from 1970-01-01.
constexpr int kEpochOffset = DaysFromCivil(1899, 12, 30);

// Only plain digits pass; a sign or space fails, and a total above 1,000,000 stops early so the
// running value cannot overflow.
bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        if (value > 1000000) return false;
    }
    out = value;
    return true;
}

// The month is checked before DaysInMonth, which indexes its 12-entry table by month - 1.
bool ValidDay(int y, int m, int d) {
    return y >= 100 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m);
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && IsLeapYear(year)) return 29;
    return kDays[month - 1];
}

Date Date::FromYMD(int year, int month, int day) {
    // 1899-12-30 becomes serial 0, so 1970-01-01 is serial 25569.
    return Date(static_cast<double>(DaysFromCivil(year, month, day) - kEpochOffset));
}

Date Date::FromYMDHMS(int year, int month, int day, int hour, int minute, int second) {
    const double fraction = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    return Date(FromYMD(year, month, day).serial_ + fraction);
}

std::optional<Date> Date::Parse(std::string_view text) {
    int y = 0, m = 0, d = 0;
    if (text.size() >= 10 && text[4] == '-' && text[7] == '-') {
        if (!ParseInt(text.substr(0, 4), y) || !ParseInt(text.substr(5, 2), m) ||
            !ParseInt(text.substr(8, 2), d) || !ValidDay(y, m, d)) {
            return std::nullopt;
        }
        if (text.size() == 10) return FromYMD(y, m, d);
        int hh = 0, mm = 0, ss = 0;
        // Exactly 19 characters with 'T' or a space as the separator; any other tail after the
        // date is refused.
        if (text.size() == 19 && (text[10] == 'T' || text[10] == ' ') && text[13] == ':' &&
            text[16] == ':' && ParseInt(text.substr(11, 2), hh) &&
            ParseInt(text.substr(14, 2), mm) && ParseInt(text.substr(17, 2), ss) && hh < 24 &&
            mm < 60 && ss < 60) {
            return FromYMDHMS(y, m, d, hh, mm, ss);
        }
        return std::nullopt;
    }
    // dd/mm/yyyy, with one- or two-digit day and month.
    const auto first = text.find('/');
    const auto second = first == std::string_view::npos ? first : text.find('/', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    // Day and month take any digit count ParseInt accepts, but the year must be exactly four
    // characters: "1/2/2024" is 1 February 2024.
    if (!ParseInt(text.substr(0, first), d) ||
        !ParseInt(text.substr(first + 1, second - first - 1), m) ||
        text.size() - second - 1 != 4 || !ParseInt(text.substr(second + 1), y) ||
        !ValidDay(y, m, d)) {
        return std::nullopt;
    }
    return FromYMD(y, m, d);
}

// floor rather than truncation, so a negative serial with a time still falls on the earlier day.
int Date::DayNumber() const { return static_cast<int>(std::floor(serial_)); }

Date Date::DateOnly() const { return Date(static_cast<double>(DayNumber())); }

int Date::Year() const {
    int y, m, d;
    CivilFromDays(DayNumber() + kEpochOffset, y, m, d);
    return y;
}

int Date::Month() const {
    int y, m, d;
    CivilFromDays(DayNumber() + kEpochOffset, y, m, d);
    return m;
}

int Date::Day() const {
    int y, m, d;
    CivilFromDays(DayNumber() + kEpochOffset, y, m, d);
    return d;
}

bool Date::HasTime() const { return serial_ != std::floor(serial_); }

void Date::DecodeTime(int& hour, int& minute, int& second) const {
    const double fraction = serial_ - std::floor(serial_);
    // Rounded to the nearest second; a fraction just below 1 would give 86400 and is held at
    // 23:59:59.
    int total = static_cast<int>(std::lround(fraction * 86400.0));
    if (total >= 86400) total = 86399;
    hour = total / 3600;
    minute = (total / 60) % 60;
    second = total % 60;
}

std::string Date::ToIso() const {
    int y, m, d;
    CivilFromDays(DayNumber() + kEpochOffset, y, m, d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    return buf;
}

std::string Date::ToIsoTime() const {
    int hh, mm, ss;
    DecodeTime(hh, mm, ss);
    char buf[32];
    std::snprintf(buf, sizeof buf, "T%02d:%02d:%02d", hh, mm, ss);
    return ToIso() + buf;
}

std::string Date::ToDisplay() const {
    int y, m, d;
    CivilFromDays(DayNumber() + kEpochOffset, y, m, d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d, m, y);
    return buf;
}

// Consecutive months differ by one across a year end: December 2023 is 24288 and January 2024 is
// 24289.
int MonthIndex(Date date) { return date.Year() * 12 + date.Month(); }

int DaysBetween(Date from, Date to) { return to.DayNumber() - from.DayNumber(); }

Date DateAdd(std::string_view unit, int n, Date date) {
    if (unit == "d") return Date::FromSerial(date.Serial() + n);
    int months = 0;
    if (unit == "m") {
        months = n;
    } else if (unit == "y") {
        months = n * 12;
    } else {
        return Now();
    }
    const double time = date.Serial() - std::floor(date.Serial());
    const int total = date.Year() * 12 + (date.Month() - 1) + months;
    // Floor division, so a negative total still yields a month in 1..12.
    const int year = total >= 0 ? total / 12 : (total - 11) / 12;
    const int month = total - year * 12 + 1;
    int day = date.Day();
    while (day > DaysInMonth(year, month)) --day;
    return Date::FromSerial(Date::FromYMD(year, month, day).Serial() + time);
}

}  // namespace quillfen

#pragma once
// Date: a day number held in a double, whole days since 30 December 1899 with the
// time of day as the fraction where one is kept. The day number -700000 marks a
// date that was not entered.

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace quillfen {

class Date {
public:
    static constexpr double kNotEnteredSerial = -700000.0;

    // A default date is "not entered".
    constexpr Date() = default;

    static constexpr Date FromSerial(double serial) { return Date(serial); }
    static constexpr Date NotEntered() { return Date(kNotEnteredSerial); }
    // A calendar date; the caller passes a valid day of month.
    static Date FromYMD(int year, int month, int day);
    static Date FromYMDHMS(int year, int month, int day, int hour, int minute, int second);
    // "YYYY-MM-DD", "YYYY-MM-DDTHH:MM:SS" or "dd/mm/yyyy"; nullopt for anything else
    // or for a day that does not exist.
    static std::optional<Date> Parse(std::string_view text);

    constexpr double Serial() const { return serial_; }
    constexpr bool IsEntered() const { return serial_ != kNotEnteredSerial; }
    // The date without its time of day.
    Date DateOnly() const;
    int DayNumber() const;  // whole days since 30/12/1899
    int Year() const;
    int Month() const;  // 1..12
    int Day() const;    // 1..31
    bool HasTime() const;
    void DecodeTime(int& hour, int& minute, int& second) const;

    std::string ToIso() const;       // "YYYY-MM-DD"
    std::string ToIsoTime() const;   // "YYYY-MM-DDTHH:MM:SS"
    std::string ToDisplay() const;   // "dd/mm/yyyy"

    Date AddDays(int days) const { return Date(serial_ + days); }

    constexpr auto operator<=>(const Date&) const = default;

private:
    constexpr explicit Date(double serial) : serial_(serial) {}
    double serial_ = kNotEnteredSerial;
};

// Days in a month of a year (leap years by the Gregorian rule).
int DaysInMonth(int year, int month);
bool IsLeapYear(int year);

// year x 12 + month: monthly apportioning counts differences of these.
int MonthIndex(Date date);

// unit "d" adds days; "m" months and "y" years, keeping the day of month and stepping
// back to the last day of a shorter month (31 January + 1 month = last day of
// February); any other unit gives the current date and time.
Date DateAdd(std::string_view unit, int n, Date date);

// Number of whole days from `from` to `to` (to - from).
int DaysBetween(Date from, Date to);

}  // namespace quillfen

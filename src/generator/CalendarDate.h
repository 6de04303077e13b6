#pragma once
// A day of the Gregorian calendar, counted in whole days: the daily puzzle's date and the streak.

#include <optional>
#include <string>

namespace generator {

struct CalendarDate {
    int year = 2000;
    int month = 1;  // 1..12
    int day = 1;    // 1..31

    // A real date from 2000-01-01 to 2099-12-31.
    bool isValid() const;
    // Days since 2000-01-01 (day 0), for a valid date.
    int dayNumber() const;
    static CalendarDate fromDayNumber(int days);
    // 0 for Monday .. 6 for Sunday.
    int weekday() const;
    // "2026-02-03".
    std::string text() const;
    // YYYYMMDD as one number, as the store keeps a day; nothing for one that is no valid date.
    int asNumber() const { return year * 10000 + month * 100 + day; }
    static std::optional<CalendarDate> fromNumber(int yyyymmdd);
    // The days of a month, 28 to 31.
    static int daysInMonth(int year, int month);

    bool operator==(const CalendarDate&) const = default;
};

}  // namespace generator

/*
 * Converts between dates, day numbers and YYYYMMDD numbers by walking whole years and months from
 * 2000-01-01, so that days can be subtracted across month and year ends.
 */
#include "generator/CalendarDate.h"

namespace generator {

namespace {

constexpr int kFirstYear = 2000;
constexpr int kLastYear = 2099;

bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysIn(int year, int month) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table, so it must be 1 to 12; isValid tests that first and relies on
    // && to stop before this call.
    return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

int daysInYear(int year) { return isLeap(year) ? 366 : 365; }

}  // namespace

bool CalendarDate::isValid() const {
    return year >= kFirstYear && year <= kLastYear && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysIn(year, month);
}

int CalendarDate::dayNumber() const {
    int days = 0;
    for (int y = kFirstYear; y < year; ++y) days += daysInYear(y);
    for (int m = 1; m < month; ++m) days += daysIn(year, m);
    // 2000-03-01 gives 31 + 29 + 1 - 1 = 60.
    return days + day - 1;
}

// Undoes dayNumber: 60 less January's 31 and February's 29 leaves 0, so March 1. Days must not be
// negative.
CalendarDate CalendarDate::fromDayNumber(int days) {
    CalendarDate d{kFirstYear, 1, 1};
    while (days >= daysInYear(d.year)) days -= daysInYear(d.year++);
    while (days >= daysIn(d.year, d.month)) days -= daysIn(d.year, d.month++);
    d.day = days + 1;
    return d;
}

int CalendarDate::weekday() const { return (dayNumber() + 5) % 7; }  // 2000-01-01 was a Saturday

std::string CalendarDate::text() const {
    std::string out = std::to_string(year);
    for (int v : {month, day}) {
        // No terminating zero, hence the explicit length in append.
        const char two[] = {'-', static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
        out.append(two, 3);
    }
    return out;
}

int CalendarDate::daysInMonth(int year, int month) { return daysIn(year, month); }

std::optional<CalendarDate> CalendarDate::fromNumber(int yyyymmdd) {
    // 20260203 splits into 2026, 202602 % 100 = 2 and 3.
    const CalendarDate d{yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100};
    if (!d.isValid()) return std::nullopt;
    return d;
}

}  // namespace generator

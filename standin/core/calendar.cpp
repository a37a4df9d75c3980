/*
 * Converts between civil dates and day numbers, and derives months, weekdays and ISO text from
 * them. dayNumber and civilDate are inverses, and the month and year helpers go through both, so a
 * change to one must be matched in the other. Only localNow reads the clock and the time zone; the
 * rest is plain arithmetic.
 */
#include "core/calendar.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace orvex::standin {

// Years are counted from March, which puts the leap day last, and grouped in 400-year eras of
// 146097 days. 1970-01-01 becomes year 1969, era 4, year 369 of the era and day 306 of the year:
// 584388 + 135080 - 719468 = 0.
int dayNumber(int year, int month, int day)
{
    // Days-from-civil for the proleptic Gregorian calendar.
    year -= month <= 2 ? 1 : 0;
    // Integer division rounds towards zero; taking off 399 first makes it round down for negative
    // years.
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CivilDate civilDate(int number)
{
    number += 719468;
    const int era = (number >= 0 ? number : number - 146096) / 146097;
    const int dayOfEra = number - era * 146097;
    // Takes the leap days out before dividing by 365. On the last day of an era, 146096 - 100 + 4
    // - 1 = 145999 gives year 399, where a plain division would give 400.
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int shiftedMonth = (5 * dayOfYear + 2) / 153;
    CivilDate date;
    date.day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    date.month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
    return date;
}

// Day 0 was a Thursday, so it gives 4. Below -4 the remainder would turn negative, hence the
// second form: -5 gives 0 + 6, a Saturday.
int weekday(int number)
{
    return number >= -4 ? (number + 4) % 7 : (number + 5) % 7 + 6;
}

// The month must be 1 to 12, as it indexes the table unchecked.
int daysInMonth(int year, int month)
{
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : lengths[month - 1];
}

int monthKey(int number)
{
    const CivilDate date = civilDate(number);
    return date.year * 100 + date.month;
}

int firstDayOfMonth(int number)
{
    const CivilDate date = civilDate(number);
    return dayNumber(date.year, date.month, 1);
}

int lastDayOfMonth(int number)
{
    const CivilDate date = civilDate(number);
    return dayNumber(date.year, date.month, daysInMonth(date.year, date.month));
}

int sameDayPreviousYear(int number)
{
    const CivilDate date = civilDate(number);
    if (date.month == 2 && date.day == 29)
        return dayNumber(date.year - 1, 3, 1);
    return dayNumber(date.year - 1, date.month, date.day);
}

std::string isoDate(int number)
{
    const CivilDate date = civilDate(number);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year, date.month, date.day);
    return buffer;
}

std::optional<int> parseIsoDate(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    auto field = [&](std::size_t from, std::size_t length) -> std::optional<int> {
        int value = 0;
        const char *begin = text.data() + from;
        const auto result = std::from_chars(begin, begin + length, value);
        // The number must fill its field, so "1a" is refused.
        if (result.ec != std::errc() || result.ptr != begin + length)
            return std::nullopt;
        return value;
    };
    const auto year = field(0, 4);
    const auto month = field(5, 2);
    const auto day = field(8, 2);
    // The month is checked before daysInMonth is called with it.
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 ||
        *day > daysInMonth(*year, *month))
        return std::nullopt;
    return dayNumber(*year, *month, *day);
}

LocalNow localNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    LocalNow result;
    // tm_year counts from 1900 and tm_mon from 0.
    result.today = dayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    result.hour = local.tm_hour;
    result.minute = local.tm_min;
    return result;
}

LocalNow localNow(const FixedNow &fixed)
{
    // The clock fills in whatever is not fixed. A minuteOfDay of 1439 gives 23:59.
    LocalNow now = localNow();
    if (fixed.today)
        now.today = *fixed.today;
    if (fixed.minuteOfDay) {
        now.hour = *fixed.minuteOfDay / 60;
        now.minute = *fixed.minuteOfDay % 60;
    }
    return now;
}

} // namespace orvex::standin

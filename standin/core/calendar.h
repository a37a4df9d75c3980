#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvex::standin {

// Calendar days as plain integers (days since 1970-01-01), which is how the database
// keys every daily aggregate; months are keyed as year * 100 + month.
struct CivilDate
{
    int year = 1970;
    int month = 1;
    int day = 1;
};

int dayNumber(int year, int month, int day);
CivilDate civilDate(int dayNumber);
int weekday(int dayNumber); // 0 = Sunday ... 6 = Saturday
int daysInMonth(int year, int month);
int monthKey(int dayNumber);
int firstDayOfMonth(int dayNumber);
int lastDayOfMonth(int dayNumber);
int sameDayPreviousYear(int dayNumber); // 29 February becomes 1 March
std::string isoDate(int dayNumber);
std::optional<int> parseIsoDate(std::string_view text);

// The machine's local calendar day and hour, the "today" of the sample chain.
struct LocalNow
{
    int today = 0;
    int hour = 0;
    int minute = 0;
};
LocalNow localNow();

// A day and a time of day that replace the clock's, each when given: runs that must
// not depend on the date or the hour (tests) fix both.
struct FixedNow
{
    std::optional<int> today;       // day number
    std::optional<int> minuteOfDay; // minutes after midnight
};
LocalNow localNow(const FixedNow &fixed);

} // namespace orvex::standin

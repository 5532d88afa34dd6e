// Unix seconds, calendar dates and the tests that decide when something resets. Days and weeks are those of the
// device's time zone, and weeks run from Monday to Sunday. Game rules take the time from AppTime, not from here.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace loam {

// A wall-clock reading, in local time unless it says otherwise.
struct DateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    bool isUtc = false;

    // Midnight at the start of the day.
    DateTime Date() const { return {.year = year, .month = month, .day = day, .isUtc = isUtc}; }
    auto operator<=>(const DateTime&) const = default;
};

namespace TimeUtil {

inline constexpr int DayHour = 24, HourSecond = 3600, DaySecond = 86400;

// The device's clock, uncorrected.
std::int64_t UnixTimeMs();
std::int64_t UnixTime();

std::int64_t UtcDtToUt(const DateTime& dt);
DateTime UtToUtcDt(std::int64_t ut);
// A local time that occurs twice is the earlier one; one that a change of the clocks skips lies after the change.
std::int64_t DtToUt(const DateTime& dt);
DateTime UtToDt(std::int64_t ut);
// Reads "2024-05-15" or "2024/5/15", then optionally "12:30" or "12:30:45" after a space or a T, then optionally
// "Z" or an offset such as "+09:00". The result is in local time.
std::optional<DateTime> Parse(std::string_view text);

bool IsSameDay(const DateTime& dt1, const DateTime& dt2);
bool IsSameDay(std::int64_t ut1, std::int64_t ut2);
DateTime GetLastMonday(const DateTime& dt);
bool IsSameWeek(const DateTime& dt1, const DateTime& dt2);
bool IsSameWeek(std::int64_t ut1, std::int64_t ut2);
// Whether nowUt starts a new day or week for something last done at lastUt: it lies on a later local date, or in a
// later local week. A clock that has gone back starts none, so that moving it back and forth counts no days.
bool IsLaterDay(std::int64_t lastUt, std::int64_t nowUt);
bool IsLaterWeek(std::int64_t lastUt, std::int64_t nowUt);
// Whether a stamp lies further ahead of now than a clock moved back for a while leaves it: more than LongestLeadDays.
// Only a clock that was set far ahead and has since been put right leaves that, and a day or week that waited for the
// stamp would then keep the player's rewards back for as long.
inline constexpr int LongestLeadDays = 30;
bool IsFarAhead(std::int64_t stampUt, std::int64_t nowUt);
// Seconds left of a wait of `interval` seconds from startUt; 0 or less once it is over. Never more than the interval:
// a start later than now, which only a clock that was ahead leaves, counts as one that has only just begun.
std::int64_t RestOfWait(std::int64_t startUt, std::int64_t interval, std::int64_t nowUt);

constexpr int MinToSec(int minutes) {
    return minutes * 60;
}
constexpr int HourToSec(int hours) {
    return hours * HourSecond;
}
constexpr int DayToSec(int days) {
    return days * DaySecond;
}

struct HMS {
    int hours = 0, minutes = 0, seconds = 0;
    bool operator==(const HMS&) const = default;
};
HMS SeparateSecHMS(std::int64_t seconds);

struct MinSecMilli {
    int minutes = 0, seconds = 0, milliseconds = 0;
};
MinSecMilli SeparateMilliSec(double seconds);

}  // namespace TimeUtil
}  // namespace loam

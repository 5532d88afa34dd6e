/*
 * Converts between Unix seconds and calendar readings, reads date texts, and compares days and
 * weeks. The UTC pair does the calendar arithmetic, and the local pair wraps it with the offset
 * that the environment reports for a moment. Tests on stamps first turn them into local readings,
 * and weeks are compared by their Mondays.
 */
#include "framework/util/TimeUtil.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/core/Environment.h"
#include "engine/core/Strings.h"

namespace loam::TimeUtil {
namespace {

namespace chrono = std::chrono;

// The years 1 to 9999. A stored time outside them counts as the nearer end, so that no arithmetic overflows.
constexpr std::int64_t EarliestUt = -62135596800, LatestUt = 253402300799;

chrono::year_month_day CalendarDate(const DateTime& dt) {
    return chrono::year(dt.year) / dt.month / dt.day;
}

// Takes pieces off the front of a date-time text.
struct Scanner {
    // Takes at most one character and leaves the text alone on a miss, so it serves for optional
    // pieces as well as required ones.
    bool Skip(std::string_view anyOf) {
        if (text.empty() || anyOf.find(text[0]) == std::string_view::npos) return false;
        text.remove_prefix(1);
        return true;
    }
    bool Number(int& value, size_t fewestDigits, size_t mostDigits, int highest) {
        // The search gives npos when only digits are left, so the text's size must bound the count
        // too. The limit of mostDigits keeps stoi from overflowing.
        const size_t digits = std::min({text.find_first_not_of("0123456789"), text.size(), mostDigits});
        if (digits < fewestDigits) return false;
        value = std::stoi(std::string(text.substr(0, digits)));
        text.remove_prefix(digits);
        return value <= highest;
    }
    bool Date(DateTime& dt) {
        // The ranges alone would let 31 February through, so the finished date is checked as a
        // whole.
        return Number(dt.year, 4, 4, 9999) && Skip("-/") && Number(dt.month, 1, 2, 12) && Skip("-/") &&
               Number(dt.day, 1, 2, 31) && CalendarDate(dt).ok();
    }
    bool Time(DateTime& dt) {
        return Number(dt.hour, 1, 2, 23) && Skip(":") && Number(dt.minute, 2, 2, 59) &&
               (!Skip(":") || Number(dt.second, 2, 2, 59));
    }
    // The seconds by which the named zone is ahead of UTC.
    bool Zone(int& offset) {
        Skip(" ");
        if (Skip("Z")) return true;
        // The sign has to be read before Skip takes it off the text.
        const int sign = text.starts_with('-') ? -1 : 1;
        int hours = 0, minutes = 0;
        if (!Skip("+-") || !Number(hours, 2, 2, 14)) return false;
        // The colon is optional, but whatever follows the hours must be minutes: "+09", "+0900"
        // and "+09:00" agree, while "+09:" fails. "-03:30" gives -12600.
        if ((Skip(":") || !text.empty()) && !Number(minutes, 2, 2, 59)) return false;
        offset = sign * (HourToSec(hours) + MinToSec(minutes));
        return true;
    }

    std::string_view text;
};

}  // namespace

std::int64_t UnixTimeMs() {
    return Env().wallClock();
}

std::int64_t UnixTime() {
    return UnixTimeMs() / 1000;
}

std::int64_t UtcDtToUt(const DateTime& dt) {
    const chrono::sys_seconds midnight = chrono::sys_days(CalendarDate(dt));
    return midnight.time_since_epoch().count() + HourToSec(dt.hour) + MinToSec(dt.minute) + dt.second;
}

DateTime UtToUtcDt(std::int64_t ut) {
    const chrono::sys_seconds moment{chrono::seconds(std::clamp(ut, EarliestUt, LatestUt))};
    // Rounds down rather than towards zero, so that times before 1970 keep a time of day that is
    // not negative: -1 is 23:59:59 on 31 December 1969.
    const auto midnight = chrono::floor<chrono::days>(moment);
    const chrono::year_month_day date(midnight);
    const HMS time = SeparateSecHMS((moment - midnight).count());
    return {.year = int{date.year()},
            .month = static_cast<int>(unsigned{date.month()}),
            .day = static_cast<int>(unsigned{date.day()}),
            .hour = time.hours,
            .minute = time.minutes,
            .second = time.seconds,
            .isUtc = true};
}

std::int64_t DtToUt(const DateTime& dt) {
    const std::int64_t wall = UtcDtToUt(dt);
    if (dt.isUtc) return wall;
    const auto& offsetAt = Env().utcOffset;
    // The offset depends on the moment being sought, so the offsets a day to either side serve as
    // the two candidates.
    const int before = offsetAt(wall - DaySecond), after = offsetAt(wall + DaySecond);
    // The later offset is used only if the earlier one contradicts itself and the later one does
    // not. Say the offset goes from 3600 to 7200 at 01:00 UTC. For 03:30 only 7200 fits, giving
    // 01:30 UTC. The skipped 02:30 fits neither, so 3600 is kept, and the result reads 03:30
    // locally.
    const bool isAfterChange = offsetAt(wall - before) != before && offsetAt(wall - after) == after;
    return wall - (isAfterChange ? after : before);
}

DateTime UtToDt(std::int64_t ut) {
    ut = std::clamp(ut, EarliestUt, LatestUt);
    // UtToUtcDt clamps the sum again, since the offset can carry a moment at either end past the
    // limits.
    DateTime dt = UtToUtcDt(ut + Env().utcOffset(ut));
    dt.isUtc = false;
    return dt;
}

std::optional<DateTime> Parse(std::string_view text) {
    Scanner scanner{Trim(text)};
    DateTime dt;
    if (!scanner.Date(dt) || (scanner.Skip(" T") && !scanner.Time(dt))) return std::nullopt;
    // Without a zone the reading is already local and is returned as it stands.
    if (scanner.text.empty()) return dt;
    int offset = 0;
    if (!scanner.Zone(offset) || !scanner.text.empty()) return std::nullopt;
    // 12:00 at "+09:00" is 03:00 UTC, which is then read in the device's zone.
    return UtToDt(UtcDtToUt(dt) - offset);
}

bool IsSameDay(const DateTime& dt1, const DateTime& dt2) {
    return CalendarDate(dt1) == CalendarDate(dt2);
}

bool IsSameDay(std::int64_t ut1, std::int64_t ut2) {
    return IsSameDay(UtToDt(ut1), UtToDt(ut2));
}

DateTime GetLastMonday(const DateTime& dt) {
    // Weekday differences wrap to 0 to 6, so a Sunday lies 6 days after its Monday: 19 May 2024
    // gives 13 May.
    const chrono::days sinceMonday = chrono::weekday(CalendarDate(dt)) - chrono::Monday;
    // Counts on the UTC calendar even for a local reading, where each day has 86400 seconds and no
    // change of the clocks can shift the date. The flag must then be put back.
    DateTime monday = UtToUtcDt(UtcDtToUt(dt.Date()) - sinceMonday.count() * DaySecond);
    monday.isUtc = dt.isUtc;
    return monday;
}

bool IsSameWeek(const DateTime& dt1, const DateTime& dt2) {
    return IsSameDay(GetLastMonday(dt1), GetLastMonday(dt2));
}

bool IsSameWeek(std::int64_t ut1, std::int64_t ut2) {
    return IsSameWeek(UtToDt(ut1), UtToDt(ut2));
}

bool IsLaterDay(std::int64_t lastUt, std::int64_t nowUt) {
    return UtToDt(nowUt).Date() > UtToDt(lastUt).Date();
}

bool IsLaterWeek(std::int64_t lastUt, std::int64_t nowUt) {
    return GetLastMonday(UtToDt(nowUt)) > GetLastMonday(UtToDt(lastUt));
}

bool IsFarAhead(std::int64_t stampUt, std::int64_t nowUt) {
    // Both stamps are clamped first, so that their difference cannot overflow.
    return std::clamp(stampUt, EarliestUt, LatestUt) - std::clamp(nowUt, EarliestUt, LatestUt) >
           std::int64_t{DayToSec(LongestLeadDays)};
}

std::int64_t RestOfWait(std::int64_t startUt, std::int64_t interval, std::int64_t nowUt) {
    const std::int64_t elapsed = std::clamp(nowUt, EarliestUt, LatestUt) - std::clamp(startUt, EarliestUt, LatestUt);
    // With a start of 1000 and an interval of 300, 200 are left at 1100, and still 300 at 900.
    return interval - std::max<std::int64_t>(elapsed, 0);
}

HMS SeparateSecHMS(std::int64_t seconds) {
    // Hours do not wrap at a day: 90061 gives 25, 1 and 1.
    return {static_cast<int>(seconds / HourSecond), static_cast<int>(seconds % HourSecond / 60),
            static_cast<int>(seconds % 60)};
}

MinSecMilli SeparateMilliSec(double seconds) {
    const auto whole = static_cast<std::int64_t>(seconds);
    return {static_cast<int>(whole / 60), static_cast<int>(whole % 60), static_cast<int>((seconds - whole) * 1000)};
}

}  // namespace loam::TimeUtil

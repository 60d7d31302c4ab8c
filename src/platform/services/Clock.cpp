/*
 * Converts date-times between calendar fields, text and seconds. Day arithmetic turns the fields
 * into a plain count of seconds and back, with no time zone, so adding one day keeps the time of
 * day even across a clock change. Only the epoch conversions use the system's local zone, and the
 * device clock reads its time through them.
 */
#include "platform/services/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

constexpr int64_t kSecondsPerDay = 24 * 60 * 60;

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's civil algorithms).
int64_t daysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Five months from March on hold 153 days, and the rounding gives each month's first day:
    // March 0, April 31, May 61.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years hold 146097 days. For 1970-01-01 the year becomes 1969, era 4, yoe 369, doy 306
    // and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. On an era's last day, 146096, this is
    // (146096 - 100 + 4 - 1) / 365 = 399; without it the year would come out as 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

int daysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}

// Wall-clock seconds since 1970-01-01 00:00 as if the zone had no offsets: plain calendar maths.
int64_t wallSeconds(const LocalDateTime& t) {
    return daysFromCivil(t.year, t.month, t.day) * kSecondsPerDay + t.hour * 3600 + t.minute * 60 +
           t.second;
}

LocalDateTime fromWallSeconds(int64_t s) {
    // Rounds down for times before 1970 too, so the rest is never negative: -1 gives day -1 and
    // rest 86399, which is 23:59:59.
    int64_t days = s >= 0 ? s / kSecondsPerDay : -((-s + kSecondsPerDay - 1) / kSecondsPerDay);
    int64_t rest = s - days * kSecondsPerDay;
    LocalDateTime t;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest % 3600 / 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

} // namespace

LocalDateTime LocalDateTime::addDays(double days) const {
    double whole = std::trunc(days);
    // Only the part of a day is rounded to seconds; it has the sign of `days`, so -0.25 gives 0
    // whole days and -21600 seconds.
    auto seconds = static_cast<int64_t>(std::llround((days - whole) * kSecondsPerDay));
    return fromWallSeconds(wallSeconds(*this) + static_cast<int64_t>(whole) * kSecondsPerDay +
                           seconds);
}

int LocalDateTime::weekday() const {
    // 1970-01-01 was a Thursday.
    int64_t w = (daysFromCivil(year, month, day) + 4) % 7;
    // Sunday is 0. The remainder is negative for early dates: day -5 gives -1, which becomes 6, a
    // Saturday.
    return static_cast<int>(w < 0 ? w + 7 : w);
}

std::string LocalDateTime::toString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                  second);
    return buf;
}

std::optional<LocalDateTime> LocalDateTime::parse(std::string_view text) {
    if (text.size() != 19) {
        return std::nullopt;
    }
    std::string s(text);
    LocalDateTime t;
    char tail = 0;
    int n = std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour,
                        &t.minute, &t.second, &tail);
    // The widths in the format are only upper limits, so the fixed separator positions are checked
    // as well.
    if (n != 6 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':') {
        return std::nullopt;
    }
    // The month must be tested before daysInMonth, which uses it as an index into a table of
    // twelve.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysInMonth(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 59 || t.hour < 0 || t.minute < 0 ||
        t.second < 0) {
        return std::nullopt;
    }
    return t;
}

std::time_t LocalDateTime::toEpoch() const {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value leaves it to mktime to find out whether summer time applies on that date.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

LocalDateTime LocalDateTime::fromEpoch(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

LocalDateTime DeviceClock::now() const {
    return LocalDateTime::fromEpoch(
        std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
}

} // namespace engine

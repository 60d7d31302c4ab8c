#pragma once
// The device clock: the current date and time of the device's local zone. Reminders are kept as
// wall-clock times of that zone, so "two days ahead" of Monday 10:00 is Wednesday 10:00 even when
// a daylight-saving change falls in between.
#include "platform/core/Module.h"

#include <compare>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A wall-clock date and time; always normalised (months 1-12, days within the month).
struct LocalDateTime {
    int year = 1970;
    int month = 1; // 1-12
    int day = 1;   // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;

    // The same wall-clock time `days` calendar days later; a fraction of a day moves the time of
    // day by that share of 24 hours. Negative days go back.
    LocalDateTime addDays(double days) const;
    // 0 Sunday .. 6 Saturday.
    int weekday() const;
    // "YYYY-MM-DD HH:MM:SS", the form the stores and the timers use.
    std::string toString() const;
    // Empty for anything but that form with a valid date and time.
    static std::optional<LocalDateTime> parse(std::string_view text);

    // The instant this wall-clock time names in the process's local zone (a time in a
    // spring-forward gap moves past it).
    std::time_t toEpoch() const;
    static LocalDateTime fromEpoch(std::time_t t);

    auto operator<=>(const LocalDateTime&) const = default;
};

class Clock : public Module {
public:
    virtual LocalDateTime now() const = 0;
};

// The real clock of the machine, in its local zone ($TZ, else the system's).
class DeviceClock : public Clock {
public:
    LocalDateTime now() const override;
};

} // namespace engine

/*
 * Checks local date and time arithmetic, conversion to and from epoch seconds, and strict parsing.
 * Times are written as text and compared as text, so parsing and printing take part in nearly
 * every check. Only the daylight saving test fixes a time zone, and it does so for its own scope.
 */
#include "platform/services/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace engine {
namespace {

// Bad text records a failure and yields a default value, so the calling test carries on.
LocalDateTime at(const char* text) {
    auto t = LocalDateTime::parse(text);
    EXPECT_TRUE(t) << text;
    return t.value_or(LocalDateTime{});
}

// Central European time as a rule, so the test needs no zone files.
class CentralEuropeanZone {
public:
    CentralEuropeanZone() {
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        // Copied into a string, because the setenv below may invalidate the pointer.
        old_ = old ? old : "";
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        // Makes the C library take up the changed variable.
        tzset();
    }
    ~CentralEuropeanZone() {
        // An unset variable and an empty one are different states, so each is restored as it was.
        if (had_) {
            setenv("TZ", old_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    bool had_ = false;
    std::string old_;
};

TEST(LocalDateTime, AddsCalendarDaysKeepingTheWallClockTime) {
    struct Case {
        const char* from;
        double days;
        const char* to;
    };
    // Fractions count as parts of 24 hours: 2.25 days from 22:00 on the 1st is two days and six
    // hours, which gives 04:00 on the 4th.
    const Case cases[] = {
        {"2024-01-01 10:00:00", 2.0, "2024-01-03 10:00:00"}, // Monday to Wednesday
        {"2024-02-28 23:30:00", 2.0, "2024-03-01 23:30:00"}, // leap day on the way
        {"2023-12-31 08:15:09", 2.0, "2024-01-02 08:15:09"},
        {"2024-03-01 12:00:00", -2.0, "2024-02-28 12:00:00"},
        {"2024-01-01 10:00:00", 0.5, "2024-01-01 22:00:00"},
        {"2024-01-01 22:00:00", 2.25, "2024-01-04 04:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(at(c.from).addDays(c.days).toString(), c.to) << c.from << " + " << c.days;
    }
    EXPECT_EQ(at("2024-01-01 10:00:00").weekday(), 1);
    EXPECT_EQ(at("2024-01-03 10:00:00").weekday(), 3);
    // A date before 1970 has a negative day count, where a plain remainder would give a wrong
    // weekday.
    EXPECT_EQ(at("1969-12-31 00:00:00").weekday(), 3);
}

TEST(LocalDateTime, TwoDaysAcrossADaylightSavingChangeIsTheSameLocalTime) {
    CentralEuropeanZone zone;
    // Clocks go forward on 31 March 2024 and back on 27 October 2024.
    LocalDateTime spring = at("2024-03-30 10:00:00");
    EXPECT_EQ(spring.addDays(2.0).toString(), "2024-04-01 10:00:00");
    // The day the clocks go forward has 23 hours, so two calendar days last 47; in autumn the
    // extra hour makes 49.
    EXPECT_EQ(spring.addDays(2.0).toEpoch() - spring.toEpoch(), 47 * 3600);
    LocalDateTime autumn = at("2024-10-26 10:00:00");
    EXPECT_EQ(autumn.addDays(2.0).toString(), "2024-10-28 10:00:00");
    EXPECT_EQ(autumn.addDays(2.0).toEpoch() - autumn.toEpoch(), 49 * 3600);
    EXPECT_EQ(LocalDateTime::fromEpoch(autumn.toEpoch()), autumn);
}

TEST(LocalDateTime, ParsesOnlyItsOwnForm) {
    for (const char* bad :
         {"", "2024-01-01", "2024-13-01 10:00:00", "2023-02-29 10:00:00", "2024-01-01T10:00:00",
          "2024-01-01 24:00:00", "2024-01-01 10:00:00x", "2024-01-01 10:60:00"}) {
        // Impossible dates are refused rather than rolled over: 29 February 2023 does not become 1
        // March.
        EXPECT_FALSE(LocalDateTime::parse(bad)) << bad;
    }
    EXPECT_EQ(at("2024-02-29 23:59:59").toString(), "2024-02-29 23:59:59");
}

} // namespace
} // namespace engine

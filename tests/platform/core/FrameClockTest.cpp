/*
 * Feeds one clock a run of start times in seconds and checks the step it returns for each.
 */
#include "platform/core/FrameClock.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(FrameClock, MeasuresTheRealIntervalAndClampsStallsAndBackwardClocks) {
    struct Case {
        const char* what;
        double now;
        float expected;
    };
    // One clock through a run of frames: each case is the next frame's start time.
    const Case cases[] = {
        {"the first frame counts as a 60th", 100.0, FrameClock::kFirstFrameSeconds},
        {"a 30 fps frame", 100.0 + 1.0 / 30.0, 1.0f / 30.0f},
        {"a stall (the page in the background) is one short step", 105.0,
         FrameClock::kMaxFrameSeconds},
        {"two frames at the same time", 105.0, 0.0f},
        {"a clock that went back", 104.5, 0.0f},
        {"frames go on from the last one seen", 104.51, 0.01f},
    };
    // Shared by all cases, so their order matters. A time that went back still becomes the last
    // one seen: after 104.5, the time 104.51 gives 0.01.
    FrameClock clock;
    for (const Case& c : cases) {
        EXPECT_NEAR(clock.tick(c.now), c.expected, 1e-5f) << c.what;
    }
}

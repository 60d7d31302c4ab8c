#pragma once
// Frame timing of the windowed game: waits so frames come no faster than the target rate, and
// measures the real time between frames with a FrameClock.
#include "platform/core/FrameClock.h"

#include <cstdint>

namespace engine {

class FramePacer {
public:
    FramePacer();

    // Seconds since the previous call (the first call gives one 60th). With targetFps > 0,
    // first waits until 1 / targetFps has passed since the previous frame began.
    float nextFrame(int targetFps);

    // Real seconds on a monotonic clock.
    static double now();

private:
    double deadline_ = 0.0;
    FrameClock clock_;
};

} // namespace engine

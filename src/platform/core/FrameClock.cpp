/*
 * Turns clock readings into frame times: after a stall from 10.0 to 12.5 it gives 0.1, and the
 * next tick counts from 12.5.
 */
#include "platform/core/FrameClock.h"

#include <algorithm>

namespace engine {

float FrameClock::tick(double nowSeconds) {
    float dt = first_ ? kFirstFrameSeconds : static_cast<float>(nowSeconds - last_);
    first_ = false;
    last_ = nowSeconds;
    return std::clamp(dt, 0.0f, kMaxFrameSeconds);
}

} // namespace engine

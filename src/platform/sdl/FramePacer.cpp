#include "platform/sdl/FramePacer.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

constexpr float kMaxFrameSeconds = 0.1f;
constexpr float kFirstFrameSeconds = 1.0f / 60.0f;
// Sleeping is coarse; the last stretch before a deadline is waited out by yielding.
constexpr double kSleepMarginSeconds = 0.002;

} // namespace

FramePacer::FramePacer() : last_(now()), deadline_(last_) {}

double FramePacer::now() {
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

float FramePacer::nextFrame(int targetFps) {
    if (targetFps > 0) {
        double period = 1.0 / targetFps;
        deadline_ += period;
        double t = now();
        // Far behind (a stall): start counting again from now rather than rushing frames.
        if (t > deadline_ + period) {
            deadline_ = t;
        }
        while ((t = now()) < deadline_) {
            double left = deadline_ - t;
            if (left > kSleepMarginSeconds) {
                SDL_Delay(static_cast<Uint32>((left - kSleepMarginSeconds) * 1000.0));
            } else {
                SDL_Delay(0);
            }
        }
    }
    double t = now();
    float dt = first_ ? kFirstFrameSeconds : static_cast<float>(t - last_);
    first_ = false;
    last_ = t;
    if (targetFps <= 0) {
        deadline_ = t;
    }
    return std::clamp(dt, 0.0f, kMaxFrameSeconds);
}

} // namespace engine

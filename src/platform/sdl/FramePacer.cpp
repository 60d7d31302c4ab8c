#include "platform/sdl/FramePacer.h"

#include <SDL.h>

namespace engine {
namespace {

// Sleeping is coarse; the last stretch before a deadline is waited out by yielding.
constexpr double kSleepMarginSeconds = 0.002;

} // namespace

FramePacer::FramePacer() : deadline_(now()) {}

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
    if (targetFps <= 0) {
        deadline_ = t;
    }
    return clock_.tick(t);
}

} // namespace engine

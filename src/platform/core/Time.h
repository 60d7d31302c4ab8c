#pragma once
// Game time (scaled by the time scale; pause sets 0) and real time (never scaled).
#include <cstdint>

namespace engine {

inline constexpr float kFixedDeltaSeconds = 0.02f;

class Time {
public:
    // Frame time of the current phase: the scaled frame time, or the fixed step while the
    // physics-step hooks run.
    float deltaTime() const { return inFixedStep_ ? kFixedDeltaSeconds : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return kFixedDeltaSeconds; }
    // Game seconds since launch.
    double time() const { return gameTime_; }
    // Real seconds since launch (headless: the simulated clock, one frame time per frame).
    double realtimeSinceStartup() const { return realTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    uint64_t frameCount() const { return frameCount_; }

private:
    friend class Engine;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    float timeScale_ = 1.0f;
    int targetFrameRate_ = -1;
    uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

} // namespace engine

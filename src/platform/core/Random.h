#pragma once
// The one seeded random source of the game. The same seed and inputs give the same run.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint32_t seed = 1) : gen_(seed) {}
    void seed(uint32_t s) { gen_.seed(s); }
    // A whole number in [min, max): max itself is never drawn (rangeHalfOpen(0, 2) is 0 or 1);
    // min when the range is empty.
    int rangeHalfOpen(int min, int max);
    // A number in [min, max], both ends included.
    float rangeClosed(float min, float max);
    // A number in [0, 1].
    float value() { return rangeClosed(0.0f, 1.0f); }

private:
    std::mt19937 gen_;
};

} // namespace engine

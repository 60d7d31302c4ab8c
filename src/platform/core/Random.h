#pragma once
// The one seeded random source of the game. The same seed and inputs give the same run.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint32_t seed = 1) : gen_(seed) {}
    void seed(uint32_t s) { gen_.seed(s); }
    // A whole number in [min, max); min when the range is empty.
    int range(int min, int max);
    // A number in [min, max], both ends included.
    float range(float min, float max);
    // A number in [0, 1].
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937 gen_;
};

} // namespace engine

/*
 * Maps raw generator draws onto whole-number and float ranges, one draw per number.
 */
#include "platform/core/Random.h"

namespace engine {

int Random::rangeHalfOpen(int min, int max) {
    if (max <= min) {
        return min;
    }
    // The subtraction is done in 64 bits: from -2000000000 to 2000000000 the span is 4000000000,
    // too large for an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(gen_() % span));
}

float Random::rangeClosed(float min, float max) {
    // 24 bits map exactly onto [0, 1] with both ends reachable.
    constexpr uint32_t kSteps = (1u << 24) - 1;
    float u = static_cast<float>(gen_() & kSteps) / static_cast<float>(kSteps);
    return min + (max - min) * u;
}

} // namespace engine

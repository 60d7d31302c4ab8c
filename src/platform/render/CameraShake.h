#pragma once
// Jolts the picture whenever its object comes into play: a ragdoll that has just fallen, the
// game-over panel shown. Each time the object becomes active (or is created active) it shakes the
// scene's active camera by `amplitude` units, dying away over `seconds` of real time.
#include "platform/core/Reflection.h"

#include <cstdint>

namespace engine {

class CameraShake : public Component {
public:
    float amplitude = 0.08f; // units across the view
    float seconds = 0.25f;   // real time

    static void reflect(Reflect<CameraShake>& r);
    void update() override;

    // How many shakes it has set off, for tests and dumps.
    int shakes() const { return shakes_; }

private:
    // The frame of the last update: a gap means the object was inactive in between.
    uint64_t lastFrame_ = 0;
    bool seen_ = false;
    int shakes_ = 0;
};

} // namespace engine

#pragma once
// Turns its object as a ball of `radius` rolls: every frame, the distance its object moved over
// the ground becomes a turn about the level axis across the motion, so a flying ball spins
// forwards along its flight. A jump (the ball put back on a goal) turns nothing.
#include "platform/core/Reflection.h"

namespace engine {

class Roll : public Component {
public:
    float radius = 0.2f; // units

    static void reflect(Reflect<Roll>& r);
    void start() override;
    void update() override;

private:
    Vec3 last_{0.0f};
};

} // namespace engine

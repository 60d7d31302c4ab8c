#pragma once
// A one-off burst of particles (the confetti of a goal): when it starts, `count` particles fly
// out from its object and fall for `lifetime` seconds. The object may stay afterwards; the
// burst does not repeat. The renderer draws it; headless runs only keep its clock.
#include "platform/core/Reflection.h"

#include <vector>

namespace engine {

class ParticleBurst : public Component {
public:
    int count = 40;        // particles in the burst
    float speed = 5.0f;    // units per second at launch, the fastest particle
    float lifetime = 1.5f; // seconds until the last particle is gone
    float size = 0.12f;    // units, edge of one particle
    std::vector<Vec4> colors{{1.0f, 1.0f, 1.0f, 1.0f}}; // picked in turn per particle
    float gravity = 9.8f;                               // units per second squared, downwards

    static void reflect(Reflect<ParticleBurst>& r);
    void start() override;

    // Game seconds since the burst went off; negative before it started.
    float age() const;
    bool playing() const { return startTime_ >= 0.0 && age() < lifetime; }

private:
    double startTime_ = -1.0;
};

} // namespace engine

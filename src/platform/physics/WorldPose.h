#pragma once
// World poses of scene objects as the physics world needs them, scale included: read from the
// objects' transforms, which keep them between reads. Internal to the physics world.
#include "platform/core/GameObject.h"

namespace engine {

struct WorldPose {
    Vec3 position{0.0f};
    Quat rotation = identityRotation();
    Vec3 scale{1.0f};
};

// Leaves the object's transform up to date: Transform::moves() counts from here.
WorldPose worldPose(const GameObject& o);

} // namespace engine

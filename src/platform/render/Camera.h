#pragma once
// The eye the run is seen through: a perspective camera looking along its object's forward axis.
// The renderer uses the first active one in scene order.
#include "platform/core/Reflection.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;                  // degrees, vertical
    float nearClip = 0.3f;                      // units
    float farClip = 500.0f;                     // units
    Vec4 clearColor{0.45f, 0.68f, 0.90f, 1.0f}; // background where nothing is drawn

    static void reflect(Reflect<Camera>& r);
};

} // namespace engine

#pragma once
// The sun: one directional light shining along its object's forward axis, with the ambient
// light that fills the shade. The renderer uses the first active one in scene order.
#include "platform/core/Reflection.h"

namespace engine {

class Light : public Component {
public:
    Vec4 color{1.0f, 0.96f, 0.88f, 1.0f};         // colour of the direct light
    float intensity = 1.0f;                       // multiplies color
    Vec4 ambientColor{0.40f, 0.44f, 0.52f, 1.0f}; // light reaching surfaces in shadow
    bool shadows = true;                          // casts a shadow map

    static void reflect(Reflect<Light>& r);
};

} // namespace engine

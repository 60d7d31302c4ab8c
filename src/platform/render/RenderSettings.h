#pragma once
// The scene's air: distance fog that hides the far end of the chain of goals, and the sky
// colour above the horizon. The renderer uses the first active one in scene order; without one
// there is no fog and the camera's clear colour is the sky.
#include "platform/core/Reflection.h"

namespace engine {

class RenderSettings : public Component {
public:
    Vec4 fogColor{0.78f, 0.86f, 0.93f, 1.0f}; // colour at and beyond fogEnd, and at the horizon
    float fogStart = 40.0f;                   // units from the camera where fog begins
    float fogEnd = 140.0f;                    // units from the camera where fog is total
    Vec4 skyColor{0.36f, 0.60f, 0.90f, 1.0f}; // colour overhead

    static void reflect(Reflect<RenderSettings>& r);
};

} // namespace engine

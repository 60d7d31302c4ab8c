#pragma once
// The root of a screen-space widget tree. Widgets below it scale with the screen: the scale
// blends the width and height ratios to the reference resolution (in log space) by `match`.
#include "platform/core/Reflection.h"

namespace engine {

class Canvas : public Component {
public:
    Vec2 referenceResolution{1280.0f, 720.0f}; // pixels the layout was made for
    float match = 0.5f;                        // 0 follows the width, 1 the height
    int sortOrder = 0;                         // higher canvases draw on top

    static void reflect(Reflect<Canvas>& r);
    float scaleFor(Vec2 screen) const;
};

} // namespace engine

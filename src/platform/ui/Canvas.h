#pragma once
// The root of a screen-space widget tree. Widgets below it scale with the screen: the scale
// blends the width and height ratios to the reference resolution (in log space) by `match`, or,
// with `fitInside`, is the smaller ratio, so that the reference rectangle always fits the
// screen (the same layout in landscape and portrait, never wider than the window).
#include "platform/core/Reflection.h"

namespace engine {

class Canvas : public Component {
public:
    Vec2 referenceResolution{1280.0f, 720.0f}; // pixels the layout was made for
    float match = 0.5f;                        // 0 follows the width, 1 the height
    int sortOrder = 0;                         // higher canvases draw on top
    bool fitInside = false;                    // scale by the smaller ratio; `match` unused
    // The scale never drops below this, in pixels per reference pixel at one pixel per point
    // (Engine::pixelsPerPoint): in a small window (480x320) the texts stay readable and the
    // layout takes more of the screen. 0 = no floor.
    float minScale = 0.0f;

    static void reflect(Reflect<Canvas>& r);
    float scaleFor(Vec2 screen) const;

private:
    float fittedScale(Vec2 screen) const;
};

} // namespace engine

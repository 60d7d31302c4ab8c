#pragma once
// The root of a screen-space widget tree. Widgets below it scale with the screen: the scale
// blends the width and height ratios to the reference resolution (in log space) by `match`, or,
// with `fitInside`, is the smaller ratio, so that the reference rectangle always fits the
// screen (never wider or taller than the window).
//
// With `turnInPortrait` the reference is turned in a window taller than wide (1280 x 720 is
// taken as 720 x 1280), so that a portrait window lays out a portrait screen at the same size as
// a landscape window of the same shape turned; the widgets' PortraitLayouts say where things go
// there. `minScale` keeps a small window readable and its controls a finger's size: the layout
// then has less room than the reference (at 480 x 320 with a floor of 0.5, 960 x 640 reference
// pixels), so a layout made for it must fit that smaller area.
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
    bool turnInPortrait = false; // a window taller than wide takes the reference turned

    static void reflect(Reflect<Canvas>& r);
    float scaleFor(Vec2 screen) const;
    // The reference resolution in force on that screen (turned in portrait when asked).
    Vec2 reference(Vec2 screen) const;

private:
    float fittedScale(Vec2 screen) const;
};

} // namespace engine

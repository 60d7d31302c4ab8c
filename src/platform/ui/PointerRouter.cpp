/*
 * Finds the object under a pointer by searching the active canvases and their widgets from the top
 * down, and turns a pointer position on a slider into a value. The two list functions return the
 * bottom item first, so widgetAt reads both in reverse. The lists are rebuilt from the engine's
 * objects on each call, so they follow objects that were switched on or off.
 */
#include "platform/ui/PointerRouter.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Widget.h"

#include <algorithm>

namespace engine {

std::vector<Canvas*> canvasesInDrawOrder(Engine& engine) {
    std::vector<Canvas*> out;
    for (GameObject* o : engine.objects()) {
        if (!o->activeInHierarchy()) {
            continue;
        }
        if (auto* c = o->getComponent<Canvas>(); c && c->enabled()) {
            out.push_back(c);
        }
    }
    // The sort must be stable: of two canvases with equal sortOrder, the one later in the scene
    // has to stay later and so lie on top.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

std::vector<Widget*> widgetsOf(Engine& engine, const Canvas& canvas) {
    std::vector<Widget*> out;
    for (GameObject* o : engine.objects()) {
        // Comparing with the nearest canvas leaves the widgets of a nested canvas to that canvas
        // alone.
        if (!o->activeInHierarchy() || o->getComponentInParent<Canvas>() != &canvas) {
            continue;
        }
        for (Widget* w : o->getComponents<Widget>()) {
            if (w->enabled()) {
                out.push_back(w);
            }
        }
    }
    return out;
}

GameObject* widgetAt(Engine& engine, Vec2 point, Vec2 screen) {
    std::vector<Canvas*> canvases = canvasesInDrawOrder(engine);
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        std::vector<Widget*> widgets = widgetsOf(engine, **c);
        for (auto w = widgets.rbegin(); w != widgets.rend(); ++w) {
            // A widget with raycastTarget off is passed over, so the press reaches whatever lies
            // beneath it.
            if ((*w)->raycastTarget && (*w)->touchRect(screen).contains(point)) {
                return &(*w)->gameObject();
            }
        }
    }
    return nullptr;
}

float sliderValueAt(const Slider& slider, Vec2 point, Vec2 screen) {
    Rect r = slider.screenRect(screen);
    // A rectangle without width or height counts as 0 instead of dividing by zero.
    float across = r.width > 0.0f ? (point.x - r.x) / r.width : 0.0f;
    float up = r.height > 0.0f ? (point.y - r.y) / r.height : 0.0f;
    float t = 0.0f;
    switch (slider.direction) {
    case SliderDirection::LeftToRight:
        t = across;
        break;
    case SliderDirection::RightToLeft:
        t = 1.0f - across;
        break;
    case SliderDirection::BottomToTop:
        t = up;
        break;
    case SliderDirection::TopToBottom:
        t = 1.0f - up;
        break;
    }
    // A pointer dragged past either end holds the slider at that end. For a RightToLeft slider at
    // x 100, 200 wide, with range 0..10, a pointer at x 150 gives across 0.25, t 0.75 and the
    // value 7.5.
    t = std::clamp(t, 0.0f, 1.0f);
    return slider.minValue + t * (slider.maxValue - slider.minValue);
}

} // namespace engine

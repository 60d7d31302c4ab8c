#pragma once
// Base of the screen-space widgets: a rectangle placed by anchors and a pivot inside its
// parent widget's rectangle (or the whole screen under a Canvas), with a colour.
//
// Layout, in pixels with the origin at the bottom left of the screen:
//   the anchors mark a region of the parent: anchorMin..anchorMax, as fractions of its size;
//   the rectangle is that region grown by sizeDelta (scaled), and its pivot point sits at the
//   region's pivot point moved by anchoredPosition (scaled).
// With equal anchors a widget keeps a fixed size at a fixed offset from one point of its parent,
// which keeps the HUD in place in landscape and portrait windows. In a window taller than wide a
// PortraitLayout on the object gives the placement instead, and under a parent with a FlowLayout
// the parent places the widget (its size stays its own).
#include "platform/core/Reflection.h"

namespace engine {

struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    bool contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    Rect grown(float by) const { return {x - by, y - by, width + 2.0f * by, height + 2.0f * by}; }
};

// Where a widget sits in its parent: the layout fields of a widget or of a PortraitLayout.
struct Placement {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};
};

// A window taller than wide takes the portrait layouts.
inline bool isPortrait(Vec2 screen) {
    return screen.y > screen.x;
}

class Widget : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f}; // fractions of the parent's size
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};         // fractions of the own size
    Vec2 anchoredPosition{0.0f};    // reference pixels from the anchors to the pivot
    Vec2 sizeDelta{100.0f, 100.0f}; // reference pixels added to the anchored region
    Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true; // receives pointer events
    // Reference pixels the pointer's target reaches past the drawn rectangle on every side, so
    // that a small control is still a finger's size to touch.
    float touchPadding = 0.0f;

    // Reference pixels an animation moves the widget by, on top of its placement (UiAnimation).
    Vec2 animationOffset{0.0f};

    static void reflect(Reflect<Widget>& r);
    // Shared with every derived widget's reflect.
    template <class T> static void reflectLayout(Reflect<T>& r);

    // This widget's rectangle on a screen of `screen` pixels.
    Rect screenRect(Vec2 screen) const;
    // The rectangle that takes the pointer: the drawn one grown by the touch padding.
    Rect touchRect(Vec2 screen) const;
    // The canvas scale for a screen of `screen` pixels (1 without a Canvas above).
    float canvasScale(Vec2 screen) const;
    // The placement in force on that screen: the portrait layout's or the widget's own.
    Placement placement(Vec2 screen) const;
};

// Pure layout maths, shared by widgets and tests.
Rect layoutRect(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                Vec2 anchoredPosition, Vec2 sizeDelta, float scale);

template <class T> void Widget::reflectLayout(Reflect<T>& r) {
    r.field("anchorMin", &T::anchorMin)
        .field("anchorMax", &T::anchorMax)
        .field("pivot", &T::pivot)
        .field("anchoredPosition", &T::anchoredPosition)
        .field("sizeDelta", &T::sizeDelta)
        .field("color", &T::color)
        .field("raycastTarget", &T::raycastTarget)
        .field("touchPadding", &T::touchPadding);
}

} // namespace engine

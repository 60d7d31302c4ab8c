#pragma once
// Base of the screen-space widgets: a rectangle placed by anchors and a pivot inside its
// parent widget's rectangle (or the whole screen under a Canvas), with a colour.
//
// Layout, in pixels with the origin at the bottom left of the screen:
//   the anchors mark a region of the parent: anchorMin..anchorMax, as fractions of its size;
//   the rectangle is that region grown by sizeDelta (scaled), and its pivot point sits at the
//   region's pivot point moved by anchoredPosition (scaled).
// With equal anchors a widget keeps a fixed size at a fixed offset from one point of its parent,
// which keeps the HUD in place in landscape and portrait windows.
#include "platform/core/Reflection.h"

namespace engine {

struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    bool contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

class Widget : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f}; // fractions of the parent's size
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};         // fractions of the own size
    Vec2 anchoredPosition{0.0f};    // reference pixels from the anchors to the pivot
    Vec2 sizeDelta{100.0f, 100.0f}; // reference pixels added to the anchored region
    Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true; // receives pointer events

    static void reflect(Reflect<Widget>& r);
    // Shared with every derived widget's reflect.
    template <class T> static void reflectLayout(Reflect<T>& r);

    // This widget's rectangle on a screen of `screen` pixels.
    Rect screenRect(Vec2 screen) const;
    // The canvas scale for a screen of `screen` pixels (1 without a Canvas above).
    float canvasScale(Vec2 screen) const;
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
        .field("raycastTarget", &T::raycastTarget);
}

} // namespace engine

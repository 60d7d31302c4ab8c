#pragma once
// The window as the widgets appear in it, for whatever checks a layout from outside (the sim's
// widget dump): its size in pixels, where a text widget's letters land, and the labels drawn in
// the world (goal numbers, a goal's "+10") in the last frame. The renderer, which holds the
// fonts and the camera, provides it; a headless run has none.
#include "platform/ui/Widget.h"

#include <string>
#include <vector>

namespace engine {

class Text;

// A text as drawn: the rectangle its letters cover (empty when nothing is drawn), the font's
// height in pixels after any shrinking to fit, and its number of lines.
struct DrawnText {
    Rect ink;
    float pixels = 0.0f;
    int lines = 0;
};

// A label drawn in the world, by its object's name.
struct DrawnLabel {
    std::string name;
    std::string text;
    Rect ink;
};

class UiView {
public:
    virtual ~UiView() = default;

    virtual Vec2 screenPixels() const = 0;
    // How `text` is drawn on a screen of `screen` pixels, laid out as the renderer lays it out.
    virtual DrawnText drawnText(const Text& text, Vec2 screen) const = 0;
    virtual std::vector<DrawnLabel> drawnLabels() const = 0;
};

} // namespace engine

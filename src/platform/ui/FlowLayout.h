#pragma once
// Lays out the active child widgets of its object in lines, like words in a paragraph: each
// child keeps its own size, a line takes as many as the rectangle's width holds (at most
// `maxPerLine`), and the lines are balanced, so that 4 cards that do not fit in one line go
// 2 + 2 and 40 buttons 8 + 8 + 8 + 8 + 8 rather than 9 + 9 + 9 + 9 + 4. The block of lines and
// each line are placed in the rectangle by `align`. The children's anchors, pivots and positions
// are not used; their animation offsets are. Nothing shrinks: a block taller than the rectangle
// runs out of it, which the layout checks of the picture tests catch.
//
//   {"type": "FlowLayout", "spacing": [14, 14], "align": [0.5, 1]}
#include "platform/ui/Widget.h"

#include <vector>

namespace engine {

class FlowLayout : public Component {
public:
    Vec2 spacing{16.0f, 16.0f}; // reference pixels between children in a line, and between lines
    int maxPerLine = 0;         // 0: as many as the width holds
    Vec2 align{0.5f, 0.5f};     // 0 left / bottom .. 1 right / top, for the block and its lines

    static void reflect(Reflect<FlowLayout>& r);
    // The rectangle of `child`, one of the object's children, when the object's rectangle is
    // `box` on a screen of `screen` pixels.
    Rect childRect(const Widget& child, const Rect& box, Vec2 screen) const;

private:
    struct Line {
        std::size_t first = 0, count = 0;
        float width = 0.0f, height = 0.0f;
    };
    std::vector<Line> lines(const std::vector<Vec2>& sizes, float width, float gap,
                            std::size_t cap) const;
};

} // namespace engine

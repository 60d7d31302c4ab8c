/*
 * Works out one child's rectangle afresh at each call: childRect gathers the siblings that take a
 * place, scales their sizes to screen pixels, breaks them into lines twice, and walks down from
 * the top of the block to the child's line. Nothing is kept between calls, so a sibling hidden or
 * resized counts from the next call on.
 */
#include "platform/ui/FlowLayout.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace engine {
namespace {

// The children that take a place: shown, with a widget.
std::vector<const Widget*> placedChildren(const GameObject& object) {
    std::vector<const Widget*> out;
    for (const GameObject* c : object.children()) {
        if (!c->activeSelf() || c->destroyPending()) {
            continue;
        }
        if (const auto* w = c->getComponent<Widget>(); w && w->enabled()) {
            out.push_back(w);
        }
    }
    return out;
}

} // namespace

void FlowLayout::reflect(Reflect<FlowLayout>& r) {
    r.field("spacing", &FlowLayout::spacing)
        .field("maxPerLine", &FlowLayout::maxPerLine, 0, 100000)
        .field("align", &FlowLayout::align);
}

std::vector<FlowLayout::Line> FlowLayout::lines(const std::vector<Vec2>& sizes, float width,
                                                float gap, std::size_t cap) const {
    std::vector<Line> out;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        bool fits =
            !out.empty() && out.back().count < cap && out.back().width + gap + sizes[i].x <= width;
        if (!fits) {
            // The width starts at -gap to cancel the gap added with the first child: widths 100
            // and 50 with a gap of 10 give -10 + 110 + 60 = 160. A child wider than the box still
            // gets a line, since the first of a line is not tested for fit.
            out.push_back(Line{i, 0, -gap, 0.0f});
        }
        Line& line = out.back();
        line.count += 1;
        line.width += gap + sizes[i].x;
        line.height = std::max(line.height, sizes[i].y);
    }
    return out;
}

Rect FlowLayout::childRect(const Widget& child, const Rect& box, Vec2 screen) const {
    const float scale = child.canvasScale(screen);
    const std::vector<const Widget*> placed = placedChildren(gameObject());
    auto at = std::find(placed.begin(), placed.end(), &child);
    if (at == placed.end()) {
        return Rect{box.x, box.y, 0.0f, 0.0f}; // hidden: takes no place
    }
    std::vector<Vec2> sizes;
    sizes.reserve(placed.size());
    for (const Widget* w : placed) {
        sizes.push_back(w->placement(screen).sizeDelta * scale);
    }
    const float gapX = spacing.x * scale, gapY = spacing.y * scale;
    const std::size_t most = maxPerLine > 0 ? static_cast<std::size_t>(maxPerLine) : sizes.size();
    // Balanced: as few lines as the greedy fill needs, each holding an equal share.
    std::vector<Line> greedy = lines(sizes, box.width, gapX, most);
    // Rounds up: 40 children in 5 greedy lines give (40 + 4) / 5 = 8 a line. The divisor is at
    // least 1, because the child itself is among those placed.
    const std::size_t share = (sizes.size() + greedy.size() - 1) / greedy.size();
    std::vector<Line> placedLines = lines(sizes, box.width, gapX, std::min(most, share));

    float blockHeight = -gapY;
    for (const Line& l : placedLines) {
        blockHeight += gapY + l.height;
    }
    const auto index = static_cast<std::size_t>(at - placed.begin());
    // The block's upper edge, with y growing upwards: in a box 300 high, a block of 100 at align.y
    // 0.5 has its top at box.y + 200.
    float top = box.y + (box.height - blockHeight) * align.y + blockHeight;
    for (const Line& l : placedLines) {
        if (index >= l.first + l.count) {
            top -= l.height + gapY;
            continue;
        }
        float x = box.x + (box.width - l.width) * align.x;
        for (std::size_t i = l.first; i < index; ++i) {
            x += sizes[i].x + gapX;
        }
        const Vec2 size = sizes[index];
        const Vec2 offset = child.animationOffset * scale;
        // A child lower than its line is centred in it: a height of 40 in a line of 60 leaves 10
        // below and above.
        return Rect{x + offset.x, top - l.height + (l.height - size.y) * 0.5f + offset.y, size.x,
                    size.y};
    }
    return Rect{box.x, box.y, 0.0f, 0.0f};
}

} // namespace engine

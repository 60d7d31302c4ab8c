/*
 * Works out where a widget lies on the screen. screenRect climbs through the parents that carry a
 * widget, then layoutRect places each one inside the rectangle of the one above. Rectangles are
 * computed afresh on each call, so a changed field or window size shows at once.
 */
#include "platform/ui/Widget.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/PortraitLayout.h"

namespace engine {

void Widget::reflect(Reflect<Widget>& r) {
    reflectLayout(r);
}

// Anchors are shares of the parent, while position and size are multiplied by the scale. In a 1000
// by 500 parent at the origin, with anchors and pivot at 0.5, position (0, 100), size (200, 50)
// and scale 2, the result is 400 by 100 at (300, 400). Anchors set apart add the span between them
// to the size.
Rect layoutRect(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                Vec2 anchoredPosition, Vec2 sizeDelta, float scale) {
    float ax0 = parent.x + anchorMin.x * parent.width;
    float ax1 = parent.x + anchorMax.x * parent.width;
    float ay0 = parent.y + anchorMin.y * parent.height;
    float ay1 = parent.y + anchorMax.y * parent.height;
    Rect r;
    r.width = (ax1 - ax0) + sizeDelta.x * scale;
    r.height = (ay1 - ay0) + sizeDelta.y * scale;
    float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x * scale;
    float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y * scale;
    r.x = px - r.width * pivot.x;
    r.y = py - r.height * pivot.y;
    return r;
}

float Widget::canvasScale(Vec2 screen) const {
    Canvas* canvas = gameObject().getComponentInParent<Canvas>();
    // Without a canvas above, one layout unit is one pixel.
    return canvas ? canvas->scaleFor(screen) : 1.0f;
}

Placement Widget::placement(Vec2 screen) const {
    if (isPortrait(screen)) {
        if (const auto* portrait = gameObject().getComponent<PortraitLayout>();
            portrait && portrait->enabled()) {
            return portrait->placement();
        }
    }
    return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta};
}

Rect Widget::screenRect(Vec2 screen) const {
    // The whole screen stands as the parent when there is no parent object or it has no widget,
    // even if an object further up has one.
    Rect parentRect{0.0f, 0.0f, screen.x, screen.y};
    GameObject* p = gameObject().parent();
    if (p) {
        if (auto* pw = p->getComponent<Widget>()) {
            parentRect = pw->screenRect(screen);
            if (const auto* flow = p->getComponent<FlowLayout>(); flow && flow->enabled()) {
                // An enabled flow layout decides the child's rectangle, so the placement and
                // animationOffset below are not applied here.
                return flow->childRect(*this, parentRect, screen);
            }
        }
    }
    const Placement at = placement(screen);
    // The offset is added before scaling, so it is in the same units as anchoredPosition and works
    // with either placement.
    return layoutRect(parentRect, at.anchorMin, at.anchorMax, at.pivot,
                      at.anchoredPosition + animationOffset, at.sizeDelta, canvasScale(screen));
}

Rect Widget::touchRect(Vec2 screen) const {
    return screenRect(screen).grown(touchPadding * canvasScale(screen));
}

} // namespace engine

#pragma once
// Where a widget sits in a window taller than wide, in place of its own layout fields: the same
// five fields, read whenever the screen is portrait. A landscape window keeps the widget's own.
//
//   {"type": "PortraitLayout", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
//    "anchoredPosition": [0, -300], "sizeDelta": [660, 110]}
#include "platform/ui/Widget.h"

namespace engine {

class PortraitLayout : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f}; // as the widget's fields of the same names
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};

    static void reflect(Reflect<PortraitLayout>& r);
    Placement placement() const;
};

} // namespace engine

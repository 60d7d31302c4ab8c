#pragma once
// A line or block of text drawn with the game's font.
#include "platform/ui/Widget.h"

#include <string>

namespace engine {

enum class TextAlign { Left = 0, Center = 1, Right = 2 };

class Text : public Widget {
public:
    std::string text;       // what is shown
    float fontSize = 24.0f; // reference pixels
    TextAlign alignment = TextAlign::Center;
    bool bold = false;

    Text() { raycastTarget = false; }

    static void reflect(Reflect<Text>& r);
    void setText(std::string t) { text = std::move(t); }
    bool dumpValue(Json& out) const override;
};

} // namespace engine

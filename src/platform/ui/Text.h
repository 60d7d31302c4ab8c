#pragma once
// A line or block of text drawn with the game's font, optionally with an outline and a drop
// shadow so that it reads over a bright sky or a busy pitch, and its number in a tidy form
// ("Tempo1: 18.066563" drawn as "18.1 s").
#include "platform/ui/Widget.h"

#include <string>

namespace engine {

enum class TextAlign { Left = 0, Center = 1, Right = 2 };

class Text : public Widget {
public:
    std::string text;       // what is shown
    float fontSize = 24.0f; // reference pixels
    // A text too wide or too tall for its rectangle is drawn smaller, down to this many reference
    // pixels (a longer translation, a narrow window). 0 = always at `fontSize`.
    float minFontSize = 0.0f;
    TextAlign alignment = TextAlign::Center;
    bool bold = false;
    Vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.0f}; // alpha 0 = no outline
    float outlineWidth = 2.0f;                 // reference pixels
    Vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.0f};  // alpha 0 = no shadow
    Vec2 shadowOffset{2.0f, -2.0f};            // reference pixels, right and up
    // How the last number in `text` is drawn; the text itself stays as written, for whoever
    // reads it. `numberDecimals` places (-1: as written) and `numberSuffix` after it; with
    // `numberOnly` the number alone, or `numberMissing` while the text holds none.
    int numberDecimals = -1;
    std::string numberSuffix;
    bool numberOnly = false;
    std::string numberMissing = "-";

    Text() { raycastTarget = false; }

    static void reflect(Reflect<Text>& r);
    void setText(std::string t) { text = std::move(t); }
    // What is drawn: `text`, its number formatted as above.
    std::string shown() const;
    bool dumpValue(Json& out) const override;
};

} // namespace engine

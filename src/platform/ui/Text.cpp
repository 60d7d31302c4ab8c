/*
 * Makes the text settings available to data and works out the string to draw. shown reformats the
 * last number in a copy, so the stored text, which dumpValue reports, keeps its full digits.
 */
#include "platform/ui/Text.h"

#include "platform/core/Format.h"

namespace engine {

void Text::reflect(Reflect<Text>& r) {
    reflectLayout(r);
    r.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("minFontSize", &Text::minFontSize)
        .field("alignment", &Text::alignment)
        .field("bold", &Text::bold)
        .field("outlineColor", &Text::outlineColor)
        .field("outlineWidth", &Text::outlineWidth)
        .field("shadowColor", &Text::shadowColor)
        .field("shadowOffset", &Text::shadowOffset)
        .field("numberDecimals", &Text::numberDecimals, -1, 9)
        .field("numberSuffix", &Text::numberSuffix)
        .field("numberOnly", &Text::numberOnly)
        .field("numberMissing", &Text::numberMissing);
}

std::string Text::shown() const {
    if (numberDecimals < 0) {
        return text;
    }
    const std::optional<FoundNumber> number = lastNumber(text);
    if (!number) {
        return numberOnly ? numberMissing : text;
    }
    std::string tidy = formatFixed(number->value, numberDecimals) + numberSuffix;
    if (numberOnly) {
        return tidy;
    }
    // Swaps only the number's own span and keeps the text on both sides. With one decimal and the
    // suffix " s", "Tempo1: 18.066563" becomes "Tempo1: 18.1 s"; with numberOnly the result above
    // is just "18.1 s".
    return text.substr(0, number->begin) + tidy + text.substr(number->end);
}

bool Text::dumpValue(Json& out) const {
    out = text;
    return true;
}

} // namespace engine

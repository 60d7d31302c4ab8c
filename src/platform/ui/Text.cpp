#include "platform/ui/Text.h"

namespace engine {

void Text::reflect(Reflect<Text>& r) {
    reflectLayout(r);
    r.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("bold", &Text::bold)
        .field("outlineColor", &Text::outlineColor)
        .field("outlineWidth", &Text::outlineWidth)
        .field("shadowColor", &Text::shadowColor)
        .field("shadowOffset", &Text::shadowOffset);
}

bool Text::dumpValue(Json& out) const {
    out = text;
    return true;
}

} // namespace engine

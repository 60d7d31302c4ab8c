#pragma once
// A caption that shows the text of its key in the current language, set when it starts.
#include "platform/core/Reflection.h"

#include <string>

class TextTranslator : public engine::Component {
public:
    std::string key; // text-lookup key of the caption on this object

    static void reflect(engine::Reflect<TextTranslator>& r);
    void start() override;

    // The text of `key` through the game's text lookup; "" when the key is unknown (the lookup
    // logs it) or there is no lookup.
    static std::string lookup(const engine::Component& from, const std::string& key);
};

#pragma once
// The text lookup: a key such as "obtido" to its text in the current language. A key that the
// current language does not know reads as an empty text and logs one warning naming it.
#include "platform/core/Module.h"

#include <string>
#include <string_view>

namespace engine {

class Localization : public Module {
public:
    // The language in use, as its short code ("pt", "en").
    virtual const std::string& language() const = 0;
    // The text of `key`; "" for a key the language does not know (one warning per key).
    virtual const std::string& text(std::string_view key) = 0;
    // Switches language; false, and nothing changed, when that language cannot be used.
    virtual bool setLanguage(std::string_view code) = 0;
};

} // namespace engine

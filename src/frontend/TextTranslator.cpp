/*
 * Resolves text keys through the localization module, for the caption on its own object and,
 * through the static lookup(), for other components.
 */
#include "frontend/TextTranslator.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Localization.h"
#include "platform/ui/Text.h"

void TextTranslator::reflect(engine::Reflect<TextTranslator>& r) {
    r.field("key", &TextTranslator::key);
}

std::string TextTranslator::lookup(const engine::Component& from, const std::string& key) {
    // The calling component supplies the engine, so a caller needs no TextTranslator of its own.
    auto* texts = from.engine().module<engine::Localization>();
    return texts ? texts->text(key) : std::string();
}

void TextTranslator::start() {
    auto* caption = gameObject().getComponent<engine::Text>();
    if (!caption) {
        engine::Log::warning("TextTranslator on " + gameObject().name() + ": no Text to show \"" +
                             key + "\"");
        return;
    }
    caption->setText(lookup(*this, key));
}

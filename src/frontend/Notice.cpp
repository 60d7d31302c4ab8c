/*
 * A non-empty `key_` marks a message as up: show() sets it together with a deadline, update()
 * checks that deadline against real time, and hide() clears it.
 */
#include "frontend/Notice.h"

#include "audio/AudioManager.h"
#include "frontend/TextTranslator.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

void Notice::reflect(engine::Reflect<Notice>& r) {
    r.field("panel", &Notice::panel)
        .field("text", &Notice::text)
        .field("seconds", &Notice::seconds)
        .field("sound", &Notice::sound)
        .op("show", &Notice::show);
}

void Notice::start() {
    // A show() that ran before this start has already set `key_`, and its panel must stay open.
    if (panel && key_.empty()) {
        panel->setActive(false);
    }
}

void Notice::update() {
    if (!key_.empty() && engine().time().realtimeSinceStartup() >= hideAt_) {
        hide();
    }
}

void Notice::hide() {
    key_.clear();
    if (panel) {
        panel->setActive(false);
    }
}

void Notice::show(const std::string& key) {
    key_ = key;
    // With `seconds` at 2, a message shown at real time 10.0 comes down on the first update at or
    // after 12.0.
    hideAt_ = engine().time().realtimeSinceStartup() + seconds;
    if (text) {
        text->setText(TextTranslator::lookup(*this, key));
    }
    if (panel) {
        panel->setActive(true);
    }
    engine::GameObject* shared = findWithTag(engine::kSharedObjectTag);
    auto* audio = shared ? shared->getComponent<AudioManager>() : nullptr;
    if (audio && !sound.empty()) {
        audio->Play(sound);
    }
}

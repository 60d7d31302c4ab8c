#include "powerups/MissionCallout.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

void MissionCallout::reflect(engine::Reflect<MissionCallout>& r) {
    r.field("panel", &MissionCallout::panel)
        .field("text", &MissionCallout::text)
        .field("seconds", &MissionCallout::seconds);
}

void MissionCallout::start() {
    if (panel && shownFor_ < 0.0f) {
        panel->setActive(false);
    }
}

void MissionCallout::update() {
    if (shownFor_ < 0.0f) {
        return;
    }
    shownFor_ += deltaTime();
    if (shownFor_ >= seconds) {
        shownFor_ = -1.0f;
        if (panel) {
            panel->setActive(false);
        }
    }
}

void MissionCallout::announce(const std::string& lines) {
    if (text) {
        text->setText(lines);
    }
    if (panel) {
        panel->setActive(true);
    }
    shownFor_ = 0.0f;
}

/*
 * Shows a panel of text for a set time, driven by shownFor_: negative means idle, otherwise it is
 * the time shown so far. announce restarts it, and update advances it and hides the panel.
 */
#include "powerups/MissionCallout.h"

#include "outcome/GameOverController.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "run/IDGoalController.h"

void MissionCallout::reflect(engine::Reflect<MissionCallout>& r) {
    r.field("panel", &MissionCallout::panel)
        .field("text", &MissionCallout::text)
        .field("seconds", &MissionCallout::seconds);
}

void MissionCallout::start() {
    if (engine::GameObject* controller = findWithTag(kControllerTag)) {
        outcome_ = controller->getComponent<GameOverController>();
    }
    // A call-out announced before this ran keeps its panel.
    if (panel && shownFor_ < 0.0f) {
        panel->setActive(false);
    }
}

void MissionCallout::update() {
    if (shownFor_ >= 0.0f) {
        shownFor_ += deltaTime();
        if (shownFor_ >= seconds) {
            shownFor_ = -1.0f;
        }
    }
    // The count above runs on behind the outcome screen, so a call-out can expire there unseen.
    bool visible = shownFor_ >= 0.0f && !(outcome_ && outcome_->screenUp());
    if (panel && panel->activeSelf() != visible) {
        panel->setActive(visible);
    }
}

void MissionCallout::announce(const std::string& lines) {
    if (text) {
        text->setText(lines);
    }
    shownFor_ = 0.0f;
    if (panel) {
        panel->setActive(!(outcome_ && outcome_->screenUp()));
    }
}

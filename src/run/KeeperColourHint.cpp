#include "run/KeeperColourHint.h"

#include "outcome/GameOverController.h"
#include "platform/core/Engine.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/Stores.h"
#include "run/FirstKickHint.h"
#include "run/IDGoalController.h"
#include "run/MovimentPlayer.h"
#include "run/StatusGameplayController.h"
#include "world/Goleiro.h"

void KeeperColourHint::reflect(engine::Reflect<KeeperColourHint>& r) {
    r.field("hint", &KeeperColourHint::hint);
}

void KeeperColourHint::start() {
    if (engine::GameObject* ball = findWithTag(kPlayerTag)) {
        ball_ = ball->getComponent<MovimentPlayer>();
    }
    if (engine::GameObject* controller = findWithTag(kControllerTag)) {
        status_ = controller->getComponent<StatusGameplayController>();
        outcome_ = controller->getComponent<GameOverController>();
    }
    done_ = engine::settingsStore(engine()).getInt(kKeeperHintKey) == 1;
    if (hint) {
        hint->setActive(false);
    }
}

bool KeeperColourHint::guarded(const engine::Transform* goal) const {
    // A keeper of the goal's rings that stands (a ring that is off keeps its keepers hidden).
    return goal && goal->gameObject().getComponentInChildren<Goleiro>() != nullptr;
}

void KeeperColourHint::update() {
    if (done_ || !ball_) {
        return;
    }
    if (showing_) {
        if (ball_->canWalk) {
            done_ = true;
            showing_ = false;
        }
        // The pause card would show it through.
        bool visible = showing_ && !(outcome_ && outcome_->screenUp());
        if (hint && hint->activeSelf() != visible) {
            hint->setActive(visible);
        }
        return;
    }
    // Once the player knows how to kick, before a goal that keepers guard, while the run is live.
    auto& settings = engine::settingsStore(engine());
    if (ball_->canWalk || (status_ && !status_->canPlay) || ball_->target == looked_ ||
        settings.getInt(kFirstKickKey) != 1) {
        return;
    }
    looked_ = ball_->target;
    if (!guarded(looked_)) {
        return;
    }
    showing_ = true;
    settings.setInt(kKeeperHintKey, 1);
    if (hint) {
        hint->setActive(true);
    }
}

/*
 * Shows the hint until the ball first reports canWalk, then records that in the settings store and
 * hides it. start loads the record into done_, so on later runs the hint stays hidden and update
 * returns at once.
 */
#include "run/FirstKickHint.h"

#include "platform/core/Engine.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/Stores.h"
#include "run/MovimentPlayer.h"

void FirstKickHint::reflect(engine::Reflect<FirstKickHint>& r) {
    r.field("hint", &FirstKickHint::hint);
}

void FirstKickHint::start() {
    if (engine::GameObject* ball = findWithTag(kPlayerTag)) {
        ball_ = ball->getComponent<MovimentPlayer>();
    }
    done_ = engine::settingsStore(engine()).getInt(kFirstKickKey) == 1;
    if (hint) {
        hint->setActive(!done_);
    }
}

void FirstKickHint::update() {
    if (done_ || !ball_ || !ball_->canWalk) {
        return;
    }
    done_ = true;
    engine::settingsStore(engine()).setInt(kFirstKickKey, 1);
    if (hint) {
        hint->setActive(false);
    }
}

/*
 * Each frame `update` resolves the ball's target to a live object and, when that differs from the
 * marked goal, has `mark` move the highlight. `mark` first gives the old number its look back
 * through `unmark`, then saves the new number's colour and size before changing them. The pulse is
 * computed from that saved size, so it does not build up from frame to frame.
 */
#include "run/NextGoalHighlight.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "run/MovimentPlayer.h"
#include "run/UIGoal.h"

#include <cmath>

namespace {
constexpr float kTwoPi = 6.2831853f;
// Just above the turf, so the disc never fights the pitch for the same depth.
constexpr float kGlowLiftUnits = 0.03f;
} // namespace

void NextGoalHighlight::reflect(engine::Reflect<NextGoalHighlight>& r) {
    r.field("glow", &NextGoalHighlight::glow)
        .field("numberColor", &NextGoalHighlight::numberColor)
        .field("numberScale", &NextGoalHighlight::numberScale)
        .field("pulseSeconds", &NextGoalHighlight::pulseSeconds)
        .field("pulseShare", &NextGoalHighlight::pulseShare);
}

void NextGoalHighlight::start() {
    if (engine::GameObject* ball = findWithTag(kPlayerTag)) {
        ball_ = ball->getComponent<MovimentPlayer>();
    }
    if (glow) {
        glow->setActive(false);
    }
}

engine::GameObject* NextGoalHighlight::liveOwnerOf(const engine::Transform* t) const {
    if (!t) {
        return nullptr;
    }
    // Looked up rather than followed: the goal behind a kept pointer may have been cleared away.
    for (engine::GameObject* o : engine().objects()) {
        // Only addresses are compared, so `t` is never dereferenced and may point to a goal that
        // is gone.
        if (&o->transform() == t) {
            return o->destroyPending() ? nullptr : o;
        }
    }
    return nullptr;
}

bool NextGoalHighlight::markedStillThere() const {
    if (!goal_) {
        return false;
    }
    for (const engine::GameObject* o : engine().objects()) {
        if (o == goal_) {
            // A new object could reuse the old address; the sequence number tells the two apart.
            return o->sequence() == goalSequence_ && !o->destroyPending();
        }
    }
    return false;
}

void NextGoalHighlight::unmark() {
    // `number_` was reached through the marked goal, so it is written only while that goal is
    // still there.
    if (number_ && markedStillThere()) {
        number_->color = ownColor_;
        number_->fontSize = ownSize_;
    }
    goal_ = nullptr;
    number_ = nullptr;
}

void NextGoalHighlight::mark(engine::GameObject* goal) {
    unmark();
    goal_ = goal;
    if (!goal) {
        return;
    }
    goalSequence_ = goal->sequence();
    const UIGoal* ui = goal->getComponent<UIGoal>();
    number_ = ui ? ui->numero : nullptr;
    if (number_) {
        ownColor_ = number_->color;
        ownSize_ = number_->fontSize;
        number_->color = numberColor;
    }
}

void NextGoalHighlight::update() {
    engine::GameObject* target = ball_ ? liveOwnerOf(ball_->target) : nullptr;
    if (target != goal_) {
        mark(target);
    }
    if (glow) {
        glow->setActive(goal_ != nullptr);
    }
    if (!goal_) {
        return;
    }
    // A zero or negative period would break the division below, so one second stands in.
    const float period = pulseSeconds > 0.0f ? pulseSeconds : 1.0f;
    const float phase = static_cast<float>(std::fmod(engine().time().time(), period)) / period;
    // The breath swings between 1 and 1 + `pulseShare`: at 0.08, phase 0 gives 1.0 and phase 0.5
    // gives 1 + 0.04 * 2 = 1.08.
    const float breath = 1.0f + pulseShare * 0.5f * (1.0f - std::cos(kTwoPi * phase));
    if (number_) {
        number_->fontSize = ownSize_ * numberScale * breath;
    }
    if (glow) {
        engine::Vec3 at = goal_->transform().position();
        at.y += kGlowLiftUnits;
        glow->transform().setPosition(at);
        glow->transform().setLocalScale(engine::Vec3(breath, 1.0f, breath));
    }
}

void NextGoalHighlight::destroyed() {
    unmark();
}

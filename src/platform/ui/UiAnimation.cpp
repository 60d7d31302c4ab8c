/*
 * On each update, picks the pose that the animator's parameters call for, eases alpha and offset
 * towards it, and writes the result to the widgets. capture has to come first, as it finds the
 * animator and sets the first pose; it takes effect once, from whichever of start or update runs
 * first.
 */
#include "platform/ui/UiAnimation.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widget.h"

#include <algorithm>

namespace engine {

void UiAnimationState::describe(RecordFields<UiAnimationState>& f) {
    f.field("parameter", &UiAnimationState::parameter)
        .field("alpha", &UiAnimationState::alpha)
        .field("offset", &UiAnimationState::offset)
        .field("seconds", &UiAnimationState::seconds);
}

void UiAnimation::reflect(Reflect<UiAnimation>& r) {
    r.field("states", &UiAnimation::states)
        .field("restAlpha", &UiAnimation::restAlpha)
        .field("easeFromRest", &UiAnimation::easeFromRest);
}

void UiAnimation::capture() {
    if (captured_) {
        return;
    }
    captured_ = true;
    animator_ = gameObject().getComponent<Animator>();
    own_ = gameObject().getComponent<Widget>();
    // target reads animator_, so this must follow the lookup above.
    heading_ = target();
    // With easeFromRest the values begin at rest while heading_ already names the set state, so
    // the updates ease towards it. Otherwise they begin on that state's pose.
    const UiAnimationState* first = easeFromRest ? nullptr : heading_;
    alpha_ = fromAlpha_ = first ? first->alpha : restAlpha;
    offset_ = fromOffset_ = first ? first->offset : Vec2(0.0f);
    elapsed_ = 0.0f;
}

void UiAnimation::start() {
    capture();
    apply();
}

const UiAnimationState* UiAnimation::target() const {
    if (!animator_) {
        return nullptr;
    }
    const UiAnimationState* found = nullptr;
    for (const auto& s : states) {
        if (animator_->getBool(s.parameter) || animator_->getTrigger(s.parameter)) {
            found = &s;
        }
    }
    return found;
}

void UiAnimation::update() {
    capture();
    const UiAnimationState* want = target();
    if (want != heading_) {
        heading_ = want;
        // The new ease starts from the values reached so far, so a change halfway through does not
        // jump.
        fromAlpha_ = alpha_;
        fromOffset_ = offset_;
        elapsed_ = 0.0f;
    }
    float toAlpha = heading_ ? heading_->alpha : restAlpha;
    Vec2 toOffset = heading_ ? heading_->offset : Vec2(0.0f);
    // With no state set the duration is 0, so the return to rest happens at once.
    float seconds = heading_ ? heading_->seconds : 0.0f;
    elapsed_ += engine().time().unscaledDeltaTime();
    // A duration of 0 goes straight to the end without a division. For 0.3 seconds, after 0.15 t
    // is 0.5 and k is 0.75, so an alpha easing from 0 to 1 stands at 0.75.
    float t = seconds > 0.0f ? std::clamp(elapsed_ / seconds, 0.0f, 1.0f) : 1.0f;
    // Ease out: quick at first, settling into place.
    float k = 1.0f - (1.0f - t) * (1.0f - t);
    alpha_ = fromAlpha_ + (toAlpha - fromAlpha_) * k;
    offset_ = fromOffset_ + (toOffset - fromOffset_) * k;
    apply();
}

void UiAnimation::apply() {
    std::unordered_map<Widget*, float> seen;
    for (Widget* w : gameObject().getComponentsInChildren<Widget>(true)) {
        auto it = baseAlphas_.find(w);
        // The own alpha is read from the colour only when a widget is first met, because
        // afterwards the colour holds the product. Multiplying that again would turn 0.8 at half
        // alpha into 0.4, then 0.2.
        float base = it != baseAlphas_.end() ? it->second : w->color.w;
        w->color.w = base * alpha_;
        seen.emplace(w, base);
    }
    // Replacing the whole map drops the entries of widgets that have left the subtree.
    baseAlphas_ = std::move(seen);
    if (own_) {
        own_->animationOffset = offset_;
    }
}

} // namespace engine

/*
 * Animates a label from the alpha and font size that start captures: update advances the age,
 * destroys the object once its life is over, and otherwise moves it and works out both values
 * afresh from those bases, so rounding does not build up in them.
 */
#include "platform/ui/FloatingText.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace engine {

void FloatingText::reflect(Reflect<FloatingText>& r) {
    r.field("riseSpeed", &FloatingText::riseSpeed)
        .field("lifetime", &FloatingText::lifetime)
        .field("fadeShare", &FloatingText::fadeShare)
        .field("growth", &FloatingText::growth);
}

void FloatingText::start() {
    text_ = gameObject().getComponent<Text>();
    onCanvas_ = gameObject().getComponentInParent<Canvas>() != nullptr;
    if (text_) {
        baseAlpha_ = text_->color.w;
        baseSize_ = text_->fontSize;
    }
}

void FloatingText::update() {
    float dt = deltaTime();
    age_ += dt;
    // A lifetime of zero ends here at the first update, before it could be a divisor below.
    if (age_ >= lifetime) {
        engine().destroy(&gameObject());
        return;
    }
    // On a canvas the label rises in reference pixels; in the world, in units.
    if (text_ && onCanvas_) {
        text_->anchoredPosition.y += riseSpeed * dt;
    } else {
        transform().translateWorld(Vec3(0.0f, riseSpeed * dt, 0.0f));
    }
    if (!text_) {
        return;
    }
    float life = age_ / lifetime;
    float fadeStart = 1.0f - std::clamp(fadeShare, 0.0f, 1.0f);
    // With fadeShare 0.5, a life of 0.75 gives 1 - 0.25 / 0.5 = 0.5. A share of 0 puts fadeStart
    // at 1, which life does not pass, so the division by zero is not reached.
    float visible = life <= fadeStart ? 1.0f : 1.0f - (life - fadeStart) / (1.0f - fadeStart);
    text_->color.w = baseAlpha_ * std::clamp(visible, 0.0f, 1.0f);
    text_->fontSize = baseSize_ * (1.0f + growth * life);
}

} // namespace engine

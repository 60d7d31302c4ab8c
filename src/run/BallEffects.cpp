/*
 * Turns the ball's motion and kick power into the look of its trail. start finds the
 * MovimentPlayer on the same object; update then switches the trail on or off each frame and asks
 * levelOf which colour to take.
 */
#include "run/BallEffects.h"

#include "platform/render/Trail.h"
#include "run/MovimentPlayer.h"
#include "run/PowerController.h"
#include "run/StatusGameplayController.h"

#include <algorithm>

void BallEffects::reflect(engine::Reflect<BallEffects>& r) {
    r.field("trail", &BallEffects::trail).field("levelColors", &BallEffects::levelColors);
}

void BallEffects::start() {
    ball_ = gameObject().getComponent<MovimentPlayer>();
}

int BallEffects::levelOf(float power) const {
    const PowerController* p = ball_ ? ball_->powerController : nullptr;
    if (!p) {
        return 0;
    }
    const float levels[] = {p->powerLevel1, p->powerLevel2, p->powerLevel3, p->powerLevel4};
    for (int i = 0; i < 4; ++i) {
        // Limits are inclusive: with levels 10, 20, 30 and 40, a power of 20 gives 2 and 21 gives
        // 3, while 55 falls through to 4. The levels must ascend.
        if (power <= levels[i]) {
            return i + 1;
        }
    }
    return 4;
}

void BallEffects::update() {
    if (!trail || !ball_) {
        return;
    }
    const bool live = !ball_->statusGameplay || ball_->statusGameplay->canPlay;
    trail->emitting = ball_->canWalk && live;
    const int level = levelOf(ball_->power);
    if (level > 0 && !levelColors.empty()) {
        // With fewer colours than levels the last one is reused: two colours at level 4 give
        // min(3, 1) = 1. The empty check above keeps size() - 1 from wrapping.
        std::size_t i = std::min(static_cast<std::size_t>(level - 1), levelColors.size() - 1);
        trail->color = levelColors[i];
    }
}

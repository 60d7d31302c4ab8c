/*
 * Detects a checkpoint by comparing the goal chain's container index with the one remembered from
 * the last update, then shows the banner for a while. update ages the banner, looks for the
 * change, refreshes the remembered container, time and best time, and sets the visibility last.
 * The remembered values are needed because the chain zeroes its clock and stores the new time at
 * the checkpoint itself.
 */
#include "run/CheckpointBanner.h"

#include "outcome/GameOverController.h"
#include "persistence/SaveTimeController.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "run/IDGoalController.h"
#include "run/MovimentPlayer.h"

#include <cmath>
#include <cstdio>

namespace {

float bestOf(const SaveTimeController* times, int container) {
    // A result of 0 stands for no recorded time, also when the container lies outside the stored
    // list.
    if (!times || container < 0 || container >= static_cast<int>(times->tempos.size())) {
        return 0.0f;
    }
    return times->tempos[static_cast<std::size_t>(container)];
}

} // namespace

void CheckpointBanner::reflect(engine::Reflect<CheckpointBanner>& r) {
    r.field("controller", &CheckpointBanner::controller)
        .field("banner", &CheckpointBanner::banner)
        .field("timeText", &CheckpointBanner::timeText)
        .field("bestText", &CheckpointBanner::bestText)
        .field("newBest", &CheckpointBanner::newBest)
        .field("burst", &CheckpointBanner::burst)
        .field("seconds", &CheckpointBanner::seconds);
}

std::string CheckpointBanner::formatSeconds(float seconds) {
    // The negated test also catches NaN, which fails the comparison. 28.14 gives "28.1 s"; 0, a
    // negative value or infinity gives "-".
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        return "-";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(seconds));
    return text;
}

void CheckpointBanner::start() {
    if (!controller) {
        controller = findWithTag(kControllerTag);
    }
    if (controller) {
        chain_ = controller->getComponent<IDGoalController>();
        times_ = controller->getComponent<SaveTimeController>();
        outcome_ = controller->getComponent<GameOverController>();
    }
    if (chain_) {
        container_ = chain_->IdContainer;
        lastTime_ = chain_->tempoAtual;
    }
    lastBest_ = bestOf(times_, container_);
    if (banner) {
        banner->setActive(false);
    }
}

void CheckpointBanner::update() {
    // Ageing comes before the checkpoint test, so a banner shown in this frame starts at 0 and is
    // not charged this frame's time.
    if (shownFor_ >= 0.0f) {
        shownFor_ += deltaTime();
        if (shownFor_ >= seconds) {
            shownFor_ = -1.0f;
        }
    }
    if (chain_) {
        if (chain_->IdContainer == container_ + 1) {
            // The chain added this frame's time before it ran the checkpoint and started again.
            show(lastTime_ + deltaTime(), lastBest_);
        }
        container_ = chain_->IdContainer;
        lastTime_ = chain_->tempoAtual;
        // Refreshed after show, which needs the best time from before this checkpoint was stored;
        // from here on it belongs to the container now being played.
        lastBest_ = bestOf(times_, container_);
    }
    // Paused, the banner's time stands still and it comes back with the run.
    bool visible = shownFor_ >= 0.0f && !covered();
    if (banner && banner->activeSelf() != visible) {
        banner->setActive(visible);
    }
}

bool CheckpointBanner::covered() const {
    return outcome_ && outcome_->screenUp();
}

void CheckpointBanner::show(float time, float best) {
    if (timeText) {
        timeText->setText(formatSeconds(time));
    }
    if (bestText) {
        bestText->setText(formatSeconds(best));
    }
    if (newBest) {
        // Without an earlier best, the first time counts as a new best; an equal time does not.
        newBest->setActive(best <= 0.0f || time < best);
    }
    shownFor_ = 0.0f;
    if (burst) {
        if (engine::GameObject* ball = findWithTag(kPlayerTag)) {
            engine().instantiate(burst.target, ball->transform().position(),
                                 engine::identityRotation());
        }
    }
}

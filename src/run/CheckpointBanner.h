#pragma once
// The checkpoint's call-out: when the chain passes a checkpoint, `banner` shows for `seconds` of
// game time with the container's time against the best time it had, the new-best mark when it
// beat it, and a burst at the ball. Reads the run controller's goal chain and times; changes
// nothing of them. It gives way to the run's own screens (pause, game over, rate-us, victory):
// their cards would show it through. It lives beside the banner, not on it: a hidden object runs
// nothing.
// Execution order 0: after IDGoalController (-40), so a checkpoint is seen in its own frame.
#include "platform/core/Reflection.h"
#include "platform/core/Template.h"

#include <string>

namespace engine {
class Text;
}
class GameOverController;
class IDGoalController;
class SaveTimeController;

class CheckpointBanner : public engine::Component {
public:
    engine::GameObject* controller = nullptr; // the run controller; found by its tag when unset
    engine::GameObject* banner = nullptr;     // shown at a checkpoint
    engine::Text* timeText = nullptr;         // the container's time, "28.1 s"
    engine::Text* bestText = nullptr;         // the best time before it, "-" when none
    engine::GameObject* newBest = nullptr;    // shown when the time beat the best
    engine::TemplateRef burst;                // set off at the ball
    float seconds = 2.5f;

    static void reflect(engine::Reflect<CheckpointBanner>& r);
    void start() override;
    void update() override;

    // "28.1 s"; "-" for no time.
    static std::string formatSeconds(float seconds);

private:
    void show(float time, float best);
    bool covered() const;

    IDGoalController* chain_ = nullptr;
    SaveTimeController* times_ = nullptr;
    GameOverController* outcome_ = nullptr;
    int container_ = 0;
    float lastTime_ = 0.0f;
    float lastBest_ = 0.0f;
    float shownFor_ = -1.0f; // < 0: hidden
};

#pragma once
// The call-out of the missions completed at a checkpoint: `panel` shows for `seconds` of game time
// with one line per mission, its name and what it paid ("Mission complete: in time · +30 coins,
// Quick Power"). The mission controller tells it; it changes nothing of the run. It gives way to
// the run's own screens (pause, game over, victory). Lives beside the panel, on an object that
// stays active: a hidden object runs nothing.
#include "platform/core/Reflection.h"

#include <string>

namespace engine {
class Text;
}

class GameOverController;

class MissionCallout : public engine::Component {
public:
    engine::GameObject* panel = nullptr; // shown with the call-out
    engine::Text* text = nullptr;        // its lines
    float seconds = 3.0f;                // game seconds it stays up

    static void reflect(engine::Reflect<MissionCallout>& r);
    void start() override;
    void update() override;

    // Shows `lines` (already in the player's language) in place of any call-out up now.
    void announce(const std::string& lines);

private:
    GameOverController* outcome_ = nullptr;
    float shownFor_ = -1.0f; // < 0: hidden
};

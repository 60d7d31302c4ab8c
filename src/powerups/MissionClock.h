#pragma once
// The time mission's clock: while the stretch has a time mission, `text` shows the seconds of live
// play left to reach the next checkpoint ("Time left: 12 s"), then that the time is up. Reads the
// mission controller beside it; changes nothing of it. On the run controller object.
#include "platform/core/Reflection.h"

namespace engine {
class Text;
}
class MissoesController;

class MissionClock : public engine::Component {
public:
    engine::Text* text = nullptr; // shown only while there is a time mission

    static void reflect(engine::Reflect<MissionClock>& r);
    void start() override;
    void update() override;

private:
    MissoesController* missions_ = nullptr;
    int shownSeconds_ = -2; // the whole seconds on show; -1: time is up
};

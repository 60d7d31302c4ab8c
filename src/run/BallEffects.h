#pragma once
// What the ball shows of its flight: while it flies, its trail streams behind it in the colour
// of the kick's power level (the colour the keepers of that strength wear), and stops when it
// rests. The spin and the squash at the kick are the skin's own (Roll, the "Ball" animation).
// Reads the ball's MovimentPlayer and its power values; changes nothing of the flight.
#include "platform/core/Reflection.h"

#include <vector>

namespace engine {
class Trail;
}
class MovimentPlayer;

class BallEffects : public engine::Component {
public:
    engine::Trail* trail = nullptr;        // the streak behind the ball
    std::vector<engine::Vec4> levelColors; // the trail's colour at power levels 1, 2, ...

    static void reflect(engine::Reflect<BallEffects>& r);
    void start() override;
    void update() override;

    // The power level (1 to 4) of a power value: the first level whose value it does not pass; 0
    // without the power values.
    int levelOf(float power) const;

private:
    MovimentPlayer* ball_ = nullptr;
};

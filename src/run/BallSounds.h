#pragma once
// What the ball's own hits sound like, beside the moans and cheers that the obstacles and the
// goal chain play: `goalSound` as it passes through a goal's mouth (with the goal's celebration),
// `knockDownSound` as it knocks an obstacle over (the obstacle's moan plays with it). The test
// is the knock-down's own, read from the obstacle; nothing of the hit is changed.
// Lives on the ball: the engine tells both objects of a trigger entry.
#include "platform/core/Reflection.h"

#include <string>

class AudioManager;
class MovimentPlayer;

class BallSounds : public engine::Component {
public:
    std::string goalSound = "Goal";      // played through the AudioManager
    std::string knockDownSound = "Thud"; // played through the AudioManager

    static void reflect(engine::Reflect<BallSounds>& r);
    void start() override;
    void triggerEnter(engine::GameObject& other) override;

private:
    AudioManager* audio_ = nullptr;
    MovimentPlayer* ball_ = nullptr;
};

#pragma once
// One extra ball of a triple shot: it flies to the next goal as fast as the ball at power level 1
// and arrives as the ball does, is lost on a keeper or a walker, and when it reaches the goal it
// puts the real ball there and removes the extra balls. It never changes the ball's power.
#include "platform/core/Reflection.h"

#include <vector>

namespace engine {
class Collider;
}
class MovimentPlayer;
class StatusGameplayController;

// The tag of the extra balls.
inline constexpr const char* kTripleBallTag = "TripleBall";

class TriplePower : public engine::Component {
public:
    engine::GameObject* alvo = nullptr;      // the goal it flies to, set at launch
    engine::GameObject* controler = nullptr; // the run controller object
    engine::GameObject* player = nullptr;    // the real ball
    float velocidade = 0.0f;                 // the real ball's base speed, read every step
    std::vector<engine::GameObject*> triple; // the extra balls found on arrival
    MovimentPlayer* movimentPlayer = nullptr;
    StatusGameplayController* statusGameplay = nullptr;

    static void reflect(engine::Reflect<TriplePower>& r);
    void created() override;
    void start() override;
    void update() override;
    void triggerEnter(engine::GameObject& other) override;

private:
    void flightStep();
    void arrive();

    // Its trigger: the flight is reported to the physics world, so that a keeper or walker it
    // passes between two physics steps still catches it.
    engine::Collider* collider_ = nullptr;
};

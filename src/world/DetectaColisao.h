#pragma once
// What happens when the ball reaches an obstacle (a keeper, a walker, a car, a train): a kick
// whose power reaches the obstacle's strength knocks it down into a ragdoll; a weaker one ends
// the run. This is the only place where a run is lost.
#include "audio/AudioManager.h"
#include "platform/core/Reflection.h"

#include <vector>

// The least strength an obstacle has: ragdoll and model lists start at it.
inline constexpr int kWeakestStrength = 2;

class DetectaColisao : public engine::Component {
public:
    AudioManager* audioMan = nullptr;         // on the "GameController" object
    engine::GameObject* controller = nullptr; // the run controller object
    std::vector<engine::TemplateRef> Ragdoll; // ragdoll by strength: index strength − 2
    int powerLevelToDead = 0;                 // the least power value that knocks it down

    static void reflect(engine::Reflect<DetectaColisao>& r);
    void start() override;
    void triggerEnter(engine::GameObject& other) override;
    // Whether a ball flying with `power` knocks this obstacle down (else the run is lost).
    bool knockedDownBy(float power) const { return power >= static_cast<float>(powerLevelToDead); }

private:
    void knockDown();
    void loseRun();
};

#pragma once
// A walker of an obstacle lane (a person, a heavy person, a car, a train): while the run is live
// it walks from origem to destino at three times its speed and starts again from origem
// whenever it comes within 0.5 units of destino.
#include "platform/core/Reflection.h"

class GeraPedestre;
class StatusGameplayController;

// The tag walkers carry.
inline constexpr const char* kPedestreTag = "Pedestre";

class Transeunte : public engine::Component {
public:
    engine::GameObject* controller = nullptr; // the run controller object
    StatusGameplayController* statusGameplay = nullptr;
    engine::Transform* origem = nullptr;  // the lane end where the walk starts and restarts
    engine::Transform* destino = nullptr; // the lane end it walks to
    float velocidade = 0.0f;              // base speed, units per step

    static void reflect(engine::Reflect<Transeunte>& r);
    void start() override;
    void update() override;
    void destroyed() override;

    // One live frame of walking: face destino, then three steps, each checked for arrival.
    void caminha();

    // The lane this walker belongs to; a lane that goes first leaves it standing.
    void joinLane(GeraPedestre* lane) { lane_ = lane; }
    void laneGone();

private:
    GeraPedestre* lane_ = nullptr;
};

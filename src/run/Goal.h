#pragma once
// A goal of the chain: sets up its three rings of keepers when it starts, and celebrates when
// the ball passes through it: an effect, the keepers vanish and the frame sinks.
// Execution order -20: it starts before the rings below it, which read its controller.
#include "platform/core/Reflection.h"

class Goal : public engine::Component {
public:
    engine::GameObject* Controller = nullptr;       // the run controller object
    engine::GameObject* gol = nullptr;              // the goal frame (GoalTweak on or below it)
    engine::GameObject* goleirosInternos = nullptr; // inner ring
    engine::GameObject* goleirosMeio = nullptr;     // middle ring
    engine::GameObject* goleirosExternos = nullptr; // outer ring
    bool interno = false;                           // the inner ring is present
    bool meio = false;
    bool externo = false;
    float velInterno = 0.0f; // orbit speed given to the inner ring
    float velMeio = 0.0f;
    float velExterno = 0.0f;
    engine::TemplateRef particulaGol; // the celebration effect

    static void reflect(engine::Reflect<Goal>& r);
    void start() override;
    void triggerEnter(engine::GameObject& other) override;
};

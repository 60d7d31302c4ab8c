#pragma once
// The two run-wide flags every moving thing of the run reads.
// Execution order -60: the flags are set before anything that reads them starts.
#include "platform/core/Reflection.h"

// What the game-speed factor may be in scene data and scripts; the loader refuses anything outside.
inline constexpr float kLeastGameSpeed = 0.0f;
inline constexpr float kMostGameSpeed = 10.0f;

class StatusGameplayController : public engine::Component {
public:
    bool canPlay = false;        // the run is live: ball, rings, walkers and mission timer move
    float velocidadeGame = 0.0f; // game-speed factor, 1 from the start; 0 to 10 (kMostGameSpeed)

    static void reflect(engine::Reflect<StatusGameplayController>& r);
    void start() override;
};

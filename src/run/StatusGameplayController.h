#pragma once
// The two run-wide flags every moving thing of the run reads.
// Execution order -60: the flags are set before anything that reads them starts.
#include "platform/core/Reflection.h"

class StatusGameplayController : public engine::Component {
public:
    bool canPlay = false;        // the run is live: ball, rings, walkers and mission timer move
    float velocidadeGame = 0.0f; // game-speed factor, 1 from the start

    static void reflect(engine::Reflect<StatusGameplayController>& r);
    void start() override;
};

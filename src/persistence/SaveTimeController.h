#pragma once
// The best time in which each checkpoint container has been played, and their sum. The slots
// carry no scenario name: container i of every scenario shares one best time.
// Execution order -47: with deleteData it empties the settings store before the others read it.
#include "platform/core/Reflection.h"
#include "platform/ui/Text.h"

#include <vector>

class SaveTimeController : public engine::Component {
public:
    // Far more slots than any scenario has containers; a larger count in data is refused.
    static constexpr int kMaxTimeSlots = 1000;

    int quantidadeDeTempos = 0;       // number of time slots, at least 40
    std::vector<float> tempos;        // best time per slot, s; 0 = no time yet
    float tempoGlobal = 0.0f;         // sum of the best times
    engine::Text* tempo1 = nullptr;   // best time of container 0
    engine::Text* tempo2 = nullptr;   // best time of container 1
    engine::Text* tempoTot = nullptr; // the sum
    bool deleteData = false;          // empty the settings store when starting

    static void reflect(engine::Reflect<SaveTimeController>& r);
    void start() override;

    void setTime(float tempo, int i);
};

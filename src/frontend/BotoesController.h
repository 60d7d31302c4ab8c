#pragma once
// Prepares the menu's checkpoint buttons: a button stays only once its container is completed,
// and a scenario with nothing completed shows its notice instead.
// Execution order 0: after the SaveController on the same object (-45), whose flag table the
// buttons read.
#include "platform/core/Reflection.h"

#include <string>
#include <vector>

class BotoesController : public engine::Component {
public:
    std::vector<engine::GameObject*> botoes1;           // scenario 1's buttons, by container
    std::vector<engine::GameObject*> botoes2;           // scenario 2's
    std::vector<engine::GameObject*> botoes3;           // scenario 3's
    std::vector<engine::GameObject*> botoes4;           // scenario 4's
    std::vector<engine::GameObject*> noCheckpointsText; // per scenario, "nothing completed yet"
    std::string nomeCenario1;                           // scene names of scenarios 1 to 4
    std::string nomeCenario2;
    std::string nomeCenario3;
    std::string nomeCenario4;

    static void reflect(engine::Reflect<BotoesController>& r);
    void start() override;
};

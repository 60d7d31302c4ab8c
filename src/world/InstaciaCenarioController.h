#pragma once
// Streams the scenery: places scenery blocks one after the other along z ahead of the ball,
// cycling through its block templates; block n stands at z = n × distanciaEntreBlocos.
// Execution order 0: it starts after PlayerController, whose ball it takes.
#include "platform/core/Reflection.h"

#include <vector>

class InstaciaCenarioController : public engine::Component {
public:
    std::vector<engine::TemplateRef> cenarios; // the block templates, in the order they follow
    float distanciaEntreBlocos = 0.0f;         // spacing of the blocks along z, units
    engine::GameObject* player = nullptr;      // the ball
    int idInstancia = 0;                       // position number of the next block
    int idVetor = 0;                           // index in cenarios of the next block's template

    static void reflect(engine::Reflect<InstaciaCenarioController>& r);
    void start() override;
    void update() override;

    void instanciaCenario();

private:
    bool warnedEmpty_ = false;
};

#pragma once
// The obstacle lanes in front of a goal: up to three rows (top, centre, low) measured from this
// object along world z, each of which, when it is on, gets one lane spawner of its kind.
#include "platform/core/Reflection.h"

#include <array>

class InstanciaObstaculo : public engine::Component {
public:
    bool FilaCima = false;       // the top row is on, 3.5 units before this object
    float velocidade = 0.0f;     // its signed speed: size the walker's speed, sign the direction
    bool pedestreNormal = false; // its kind: the first that is on wins
    bool pedestreRobusto = false;
    bool carro = false;
    bool trem = false;
    bool FilaCentro = false; // the centre row is on, 6 units before
    float velocidade1 = 0.0f;
    bool pedestreNormal1 = false;
    bool pedestreRobusto1 = false;
    bool carro1 = false;
    bool trem1 = false;
    bool FilaBaixa = false; // the low row is on, 8.5 units before
    float velocidade2 = 0.0f;
    bool pedestreNormal2 = false;
    bool pedestreRobusto2 = false;
    bool carro2 = false;
    bool trem2 = false;
    engine::TemplateRef pedestreNormalObj; // lane spawners of the four kinds (GeraPedestre)
    engine::TemplateRef PedestreRobustoObj;
    engine::TemplateRef carroObj;
    engine::TemplateRef tremObj;

    static void reflect(engine::Reflect<InstanciaObstaculo>& r);
    void start() override;

    void instanciaObstaculos();

private:
    struct Row {
        bool on;
        float distance;
        float speed;
        std::array<bool, 4> kinds; // walker, heavy walker, car, train
    };
    void buildRow(const Row& row);
};

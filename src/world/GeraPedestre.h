#pragma once
// A lane spawner: holds the lane's two ends and creates the lane's one walker when it starts.
// Its marker mesh is hidden every frame, so the lane itself is never seen in play.
#include "platform/core/Reflection.h"

class Transeunte;

class GeraPedestre : public engine::Component {
public:
    engine::TemplateRef pedestre; // walker templates: walker, heavy walker, car, train
    engine::TemplateRef forte;
    engine::TemplateRef carro;
    engine::TemplateRef trem;
    float velocidade = 0.0f;   // the walker's speed, never negative; set by the row
    bool tipoPedestre = false; // which kind this spawner makes: the first that is on wins
    bool tipoForte = false;
    bool tipoCarro = false;
    bool tipoTrem = false;
    bool direitaPraEsquerda = false;       // walks from esquerda to direita; set by the row
    engine::Transform* esquerda = nullptr; // the lane's two ends
    engine::Transform* direita = nullptr;

    static void reflect(engine::Reflect<GeraPedestre>& r);
    void start() override;
    void update() override;
    void destroyed() override;

    void instanciaTranseunte(const engine::Template* molde, engine::Transform* origem,
                             engine::Transform* destino);

    // The walker leaves its lane (knocked down or cleared away).
    void walkerGone() { walker_ = nullptr; }

private:
    Transeunte* walker_ = nullptr;
};

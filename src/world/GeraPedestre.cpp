/*
 * Creates one walker when the lane starts and hands it the lane's speed and two ends; from then on
 * the walker moves by itself. Lane and walker point to each other, and whichever is destroyed
 * first clears the other's pointer, so neither calls a dead object. velocidade and
 * direitaPraEsquerda have to be set before start runs, because they are passed on only once.
 */
#include "world/GeraPedestre.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "world/Transeunte.h"

void GeraPedestre::reflect(engine::Reflect<GeraPedestre>& r) {
    r.field("pedestre", &GeraPedestre::pedestre)
        .field("forte", &GeraPedestre::forte)
        .field("carro", &GeraPedestre::carro)
        .field("trem", &GeraPedestre::trem)
        .field("velocidade", &GeraPedestre::velocidade)
        .field("tipoPedestre", &GeraPedestre::tipoPedestre)
        .field("tipoForte", &GeraPedestre::tipoForte)
        .field("tipoCarro", &GeraPedestre::tipoCarro)
        .field("tipoTrem", &GeraPedestre::tipoTrem)
        .field("direitaPraEsquerda", &GeraPedestre::direitaPraEsquerda)
        .field("esquerda", &GeraPedestre::esquerda)
        .field("direita", &GeraPedestre::direita);
}

void GeraPedestre::start() {
    // Stays null when no kind is on or the chosen kind has no template; the lane then gets no
    // walker.
    const engine::Template* molde = nullptr;
    if (tipoPedestre) {
        molde = pedestre.target;
    } else if (tipoForte) {
        molde = forte.target;
    } else if (tipoCarro) {
        molde = carro.target;
    } else if (tipoTrem) {
        molde = trem.target;
    }
    if (molde) {
        instanciaTranseunte(molde, direita, esquerda);
    }
    engine::Log::info(std::string("Direita par a esquerda: ") +
                      (direitaPraEsquerda ? "True" : "False"));
}

void GeraPedestre::update() {
    if (auto* marker = gameObject().getComponent<engine::MeshRenderer>();
        marker && marker->enabled()) {
        marker->setEnabled(false);
    }
}

void GeraPedestre::destroyed() {
    // The walker has no parent and outlives its lane: it stands where it is from now on.
    if (walker_) {
        // Also clears the walker's origem and destino, which would otherwise point at the ends of
        // a lane that is gone.
        walker_->laneGone();
        walker_ = nullptr;
    }
}

void GeraPedestre::instanciaTranseunte(const engine::Template* molde, engine::Transform* origem,
                                       engine::Transform* destino) {
    // Without the lane end it starts at there is nowhere to put the walker.
    if (!origem) {
        engine::Log::warning("GeraPedestre: the lane has no end to start the walker at");
        return;
    }
    engine::GameObject* walker =
        engine().instantiate(molde, origem->position(), transform().rotation());
    auto* t = walker ? walker->getComponent<Transeunte>() : nullptr;
    if (!t) {
        return;
    }
    // start passes direita as origem, so the walker is created there in both cases. With the flag
    // on, direita is its destination: a first step that ends within 0.5 units of it sends the
    // walker to esquerda, where its laps begin.
    if (direitaPraEsquerda) {
        t->origem = destino;
        t->destino = origem;
    } else {
        t->origem = origem;
        t->destino = destino;
    }
    t->velocidade = velocidade;
    t->joinLane(this);
    walker_ = t;
}

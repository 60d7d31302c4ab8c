/*
 * Puts the given string on the goal's text, or does nothing without one.
 */
#include "run/UIGoal.h"

void UIGoal::reflect(engine::Reflect<UIGoal>& r) {
    r.field("numero", &UIGoal::numero).op("setNumeroGol", &UIGoal::setNumeroGol);
}

void UIGoal::setNumeroGol(std::string novoTexto) {
    if (numero) {
        numero->setText(std::move(novoTexto));
    }
}

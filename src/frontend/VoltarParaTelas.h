#pragma once
// Raises the menu's return flags from a play scene: the button that calls it also loads the menu,
// which then opens the area selection or the store at once.
#include "platform/core/Reflection.h"

class VoltarParaTelas : public engine::Component {
public:
    static void reflect(engine::Reflect<VoltarParaTelas>& r);

    void voltarParaLevelSelect();
    void voltarParaStore();
};

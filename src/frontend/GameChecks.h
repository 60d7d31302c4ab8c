#pragma once
// The menu's flags on the shared "GameController" object, carried from scene to scene: whether
// the intro has played since launch, and which screen the next menu start opens at once.
#include "platform/core/Reflection.h"

class GameChecks : public engine::Component {
public:
    bool jaFoiAnimacaoMenu = false; // the menu intro has started once since launch
    bool irParaLoja = false;        // the next menu start opens the store
    bool irParaLevelSelect = false; // the next menu start opens the area selection

    static void reflect(engine::Reflect<GameChecks>& r);

    // The one on the shared object; null (and a warning) when the scene has none.
    static GameChecks* shared(const engine::Component& from);
};

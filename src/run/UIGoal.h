#pragma once
// Shows a goal's number on the goal.
#include "platform/core/Reflection.h"
#include "platform/ui/Text.h"

#include <string>

class UIGoal : public engine::Component {
public:
    engine::Text* numero = nullptr; // the number's text

    static void reflect(engine::Reflect<UIGoal>& r);
    void setNumeroGol(std::string novoTexto);
};

#pragma once
// A checkpoint container: its five goal templates, slots 0 to 4.
#include "platform/core/Reflection.h"

#include <array>

class FiveGoal : public engine::Component {
public:
    std::array<engine::TemplateRef, 5> Goals; // the container's goals in order

    static void reflect(engine::Reflect<FiveGoal>& r);
};

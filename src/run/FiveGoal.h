#pragma once
// A checkpoint container: its five goal templates, slots 0 to 4.
#include "platform/core/Reflection.h"

#include <array>

// Goals in a checkpoint container; reaching the last of them is the checkpoint.
inline constexpr int kGoalsPerContainer = 5;

class FiveGoal : public engine::Component {
public:
    std::array<engine::TemplateRef, kGoalsPerContainer> Goals; // the container's goals in order

    static void reflect(engine::Reflect<FiveGoal>& r);
};

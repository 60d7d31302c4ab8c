#pragma once
// A keeper: shows the model of its strength.
#include "platform/core/Reflection.h"

#include <vector>

// The tag keepers carry.
inline constexpr const char* kGoleiroTag = "Goleiro";

class Goleiro : public engine::Component {
public:
    std::vector<engine::GameObject*> humanos; // one model per strength: index strength − 2

    static void reflect(engine::Reflect<Goleiro>& r);
    void start() override;
};

#pragma once
// The ball's looks: every look the store sells hangs under the ball, and the one stored under
// "SkinAtiva" is shown when the ball is created. A number that is not one of the looks shows
// look 0, so the ball never goes invisible.
#include "platform/core/Reflection.h"

#include <vector>

class Skins : public engine::Component {
public:
    std::vector<engine::GameObject*> skins; // the looks, by skin number
    int skinNumber = 0;                     // the number read when created

    static void reflect(engine::Reflect<Skins>& r);
    void created() override;
};

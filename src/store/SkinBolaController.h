#pragma once
// Makes sure the equipped-skin key exists, and stores a skin number directly (for a button).
#include "platform/core/Reflection.h"

class SkinBolaController : public engine::Component {
public:
    static void reflect(engine::Reflect<SkinBolaController>& r);
    void start() override;

    // Stores idSkin under "SkinAtiva" and writes the settings to the device at once.
    void setSkin(int idSkin);
};

/*
 * Picks the ball's look once, on creation, from the stored skin number. A skin equipped later
 * shows on the next ball created.
 */
#include "store/Skins.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/Stores.h"

void Skins::reflect(engine::Reflect<Skins>& r) {
    r.field("skins", &Skins::skins).field("skinNumber", &Skins::skinNumber);
}

void Skins::created() {
    auto& settings = engine::settingsStore(engine());
    skinNumber = settings.getInt("SkinAtiva");
    int shown = skinNumber;
    if (shown < 0 || shown >= static_cast<int>(skins.size())) {
        // The stored number stays as it is; only the ball falls back.
        engine::Log::warning("Skins: skin number " + std::to_string(skinNumber) +
                             " is not one of the ball's " + std::to_string(skins.size()) +
                             " looks; showing look 0");
        shown = 0;
    }
    // Sets each look both ways, whatever the scene left active. With three looks and a stored 5,
    // look 0 is shown while skinNumber stays 5.
    for (std::size_t i = 0; i < skins.size(); ++i) {
        if (skins[i]) {
            skins[i]->setActive(static_cast<int>(i) == shown);
        }
    }
}

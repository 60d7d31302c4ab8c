/*
 * Keeps the equipped-skin number in the settings: start gives a first-time player skin 0, and
 * setSkin overwrites the number without checking that the skin is owned.
 */
#include "store/SkinBolaController.h"

#include "platform/core/Engine.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/Stores.h"

namespace {
constexpr const char* kSkinKey = "SkinAtiva";
}

void SkinBolaController::reflect(engine::Reflect<SkinBolaController>& r) {
    r.op("setSkin", &SkinBolaController::setSkin);
}

void SkinBolaController::start() {
    auto& settings = engine::settingsStore(engine());
    // Written only when the key is absent, so an earlier choice survives.
    if (!settings.hasKey(kSkinKey)) {
        settings.setInt(kSkinKey, 0);
        settings.save();
    }
}

void SkinBolaController::setSkin(int idSkin) {
    auto& settings = engine::settingsStore(engine());
    settings.setInt(kSkinKey, idSkin);
    settings.save();
}

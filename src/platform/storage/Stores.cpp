/*
 * Looks a store up among the engine's modules and, when it is absent, adds one built with no
 * arguments, so the caller gets a reference either way.
 */
#include "platform/storage/Stores.h"

#include "platform/core/Engine.h"
#include "platform/storage/SaveStore.h"
#include "platform/storage/SettingsStore.h"

namespace engine {

SettingsStore& settingsStore(Engine& engine) {
    if (auto* store = engine.module<SettingsStore>()) {
        return *store;
    }
    return *engine.addModule<SettingsStore>();
}

SaveFile& saveFile(Engine& engine) {
    if (auto* store = engine.module<SaveStore>()) {
        return store->file();
    }
    return engine.addModule<SaveStore>()->file();
}

} // namespace engine

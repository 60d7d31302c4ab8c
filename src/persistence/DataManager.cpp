#include "persistence/DataManager.h"

#include "platform/storage/SettingsStore.h"
#include "platform/storage/Stores.h"

namespace Quelvo::SaveSystem {

// Null only when no engine is alive: an engine always has its save file.
engine::SaveFile* detail::saveFile() {
    engine::Engine* e = engine::Engine::current();
    return e ? &engine::saveFile(*e) : nullptr;
}

void DataManager::ResetAllSaveData() {
    engine::SaveFile* file = detail::saveFile();
    if (file && file->fileExists()) {
        file->deleteFile();
    }
    engine::Engine* e = engine::Engine::current();
    if (!e) {
        return;
    }
    engine::SettingsStore& settings = engine::settingsStore(*e);
    settings.deleteAll();
    settings.save();
    e->requestQuit();
}

} // namespace Quelvo::SaveSystem

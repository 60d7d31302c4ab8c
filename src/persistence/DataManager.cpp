#include "persistence/DataManager.h"

#include "platform/storage/SettingsStore.h"

namespace Quelvo::SaveSystem {

engine::SaveFile* detail::saveFile() {
    engine::Engine* e = engine::Engine::current();
    auto* store = e ? e->module<engine::SaveStore>() : nullptr;
    return store ? &store->file() : nullptr;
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
    if (auto* settings = e->module<engine::SettingsStore>()) {
        settings->deleteAll();
        settings->save();
    }
    e->requestQuit();
}

} // namespace Quelvo::SaveSystem

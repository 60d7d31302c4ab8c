/*
 * Links the settings panel's two toggles to their stored switches and starts the menu music. The
 * start copies the stored values into the toggles, the change operations write them back as 1 or
 * 0, and FPSCounter reads the same keys.
 */
#include "frontend/MenuManager.h"

#include "frontend/FPSCounter.h"
#include "platform/core/Engine.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/Stores.h"

void MenuManager::reflect(engine::Reflect<MenuManager>& r) {
    r.field("audioMan", &MenuManager::audioMan)
        .field("_toggleFPS", &MenuManager::_toggleFPS)
        .field("_toggleCanhoto", &MenuManager::_toggleCanhoto)
        .op("GoToLevel", &MenuManager::GoToLevel)
        .op("changeFPSSettings", &MenuManager::changeFPSSettings)
        .op("changeFPSCanhoto", &MenuManager::changeFPSCanhoto);
}

void MenuManager::start() {
    auto& settings = engine::settingsStore(engine());
    // Shown without storing: a stored value other than 0 and 1 is left as it is.
    if (_toggleFPS) {
        _toggleFPS->setIsOnWithoutNotify(settings.getInt(settings_keys::kFpsOn) != 0);
    }
    if (_toggleCanhoto) {
        _toggleCanhoto->setIsOnWithoutNotify(settings.getInt(settings_keys::kCanhoto) != 0);
    }
    engine::GameObject* shared = findWithTag(engine::kSharedObjectTag);
    audioMan = shared ? shared->getComponent<AudioManager>() : nullptr;
    if (audioMan) {
        // Stopped first, so music still playing on the shared manager does not run on under the
        // menu track.
        audioMan->StopAllMusic();
        audioMan->PlayMusic("MusicaMenu");
    }
}

// Only stops the music; it loads no scene itself.
void MenuManager::GoToLevel() {
    if (audioMan) {
        audioMan->StopAllMusic();
    }
}

void MenuManager::changeFPSSettings() {
    auto& settings = engine::settingsStore(engine());
    if (_toggleFPS) {
        // Takes the state from the toggle itself, so this must run after the toggle has changed.
        settings.setInt(settings_keys::kFpsOn, _toggleFPS->isOn ? 1 : 0);
    }
}

void MenuManager::changeFPSCanhoto() {
    auto& settings = engine::settingsStore(engine());
    if (_toggleCanhoto) {
        settings.setInt(settings_keys::kCanhoto, _toggleCanhoto->isOn ? 1 : 0);
    }
}

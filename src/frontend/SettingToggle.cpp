/*
 * Copies one stored integer into a toggle, once, at start; nothing here writes the setting back.
 */
#include "frontend/SettingToggle.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/Stores.h"

void SettingToggle::reflect(engine::Reflect<SettingToggle>& r) {
    r.field("toggle", &SettingToggle::toggle).field("key", &SettingToggle::key);
}

void SettingToggle::start() {
    if (!toggle) {
        engine::Log::warning("SettingToggle on " + gameObject().name() + ": no toggle to show \"" +
                             key + "\"");
        return;
    }
    auto& settings = engine::settingsStore(engine());
    // Any value other than 0 shows as on, so 1 and -1 look the same.
    toggle->setIsOnWithoutNotify(settings.getInt(key) != 0);
}

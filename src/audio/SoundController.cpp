/*
 * Keeps an on/off switch in memory and mirrors it to the settings store as 1 or 0. The start loads
 * it, or stores it as on when the key is absent; the button flips it, and each kick checks the
 * copy in memory.
 */
#include "audio/SoundController.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/Stores.h"

void SoundController::reflect(engine::Reflect<SoundController>& r) {
    r.field("canPlay", &SoundController::canPlay)
        .field("soundEfects", &SoundController::soundEfects)
        .field("chute", &SoundController::chute)
        .op("setCanPlay", &SoundController::setCanPlay)
        .op("playChute", &SoundController::playChute);
}

void SoundController::start() {
    auto& settings = engine::settingsStore(engine());
    if (settings.hasKey(kConfigMuteKey)) {
        int stored = settings.getInt(kConfigMuteKey);
        engine::Log::info("Ja existem as configuracoes de SAVE, " + std::to_string(stored));
        // Any value but 0 counts as on: a stored 2 reads as on, and the next flip stores 0.
        canPlay = stored != 0;
    } else {
        settings.setInt(kConfigMuteKey, 1);
        canPlay = true;
    }
    settings.save();
}

void SoundController::setCanPlay() {
    canPlay = !canPlay;
    engine::settingsStore(engine()).setInt(kConfigMuteKey, canPlay ? 1 : 0);
}

void SoundController::playChute() {
    if (!canPlay || !soundEfects) {
        return;
    }
    // The one source is stopped first, so a new kick cuts off the previous clip.
    soundEfects->stop();
    soundEfects->setClip(chute);
    soundEfects->play();
}

#include "audio/GameVolume.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/Stores.h"

#include <cmath>

namespace {

// A stored volume of exactly 0 is what a missing key reads as: both count as full volume.
constexpr float kMissingVolume = 0.0f;
constexpr float kFullVolume = 1.0f;

// A NaN can only come from a damaged store; it is neither applied nor stored.
bool usable(float volume, const char* what) {
    if (std::isnan(volume)) {
        engine::Log::warning(std::string("GameVolume: ") + what +
                             " volume is not a number; ignored");
        return false;
    }
    return true;
}

} // namespace

float volume::toDecibels(float linear) {
    return 20.0f * std::log10(linear);
}

void GameVolume::reflect(engine::Reflect<GameVolume>& r) {
    r.field("musicMixer", &GameVolume::musicMixer)
        .field("soundMixer", &GameVolume::soundMixer)
        .field("sliderVolumeMusic", &GameVolume::sliderVolumeMusic)
        .field("sliderVolumeSound", &GameVolume::sliderVolumeSound)
        .op("SetVolumeMusic", &GameVolume::SetVolumeMusic)
        .op("SetVolumeSound", &GameVolume::SetVolumeSound);
}

void GameVolume::start() {
    auto& settings = engine::settingsStore(engine());
    for (const char* key : {volume::kMusicKey, volume::kSoundKey}) {
        if (settings.getFloat(key) == kMissingVolume) {
            settings.setFloat(key, kFullVolume);
        }
    }
    // A slider whose value changes runs its action, which applies the volume to the mixer.
    if (sliderVolumeMusic) {
        sliderVolumeMusic->setValue(settings.getFloat(volume::kMusicKey));
    }
    if (sliderVolumeSound) {
        sliderVolumeSound->setValue(settings.getFloat(volume::kSoundKey));
    }
}

void GameVolume::SetVolumeMusic(float volume) {
    if (!usable(volume, "music")) {
        return;
    }
    if (musicMixer) {
        musicMixer->setFloat("volume", volume::toDecibels(volume));
    }
    engine::settingsStore(engine()).setFloat(volume::kMusicKey, volume);
}

void GameVolume::SetVolumeSound(float volume) {
    if (!usable(volume, "sound")) {
        return;
    }
    if (soundMixer) {
        soundMixer->setFloat("volume", volume::toDecibels(volume));
    }
    engine::settingsStore(engine()).setFloat(volume::kSoundKey, volume);
}

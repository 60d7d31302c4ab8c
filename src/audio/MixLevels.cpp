#include "audio/MixLevels.h"

#include "audio/GameVolume.h"
#include "platform/core/Engine.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/Stores.h"

namespace {

// Below this music volume a muffle leaves the volume alone.
constexpr float kQuietestHalvedVolume = 0.1f;
constexpr float kMuffleFactor = 0.5f;

} // namespace

void MixLevels::reflect(engine::Reflect<MixLevels>& r) {
    r.field("masterMixer", &MixLevels::masterMixer)
        .field("muffledSound", &MixLevels::muffledSound)
        .field("_soundChanged", &MixLevels::_soundChanged)
        .op("changeMuffle", &MixLevels::changeMuffle)
        .op("backToNormal", &MixLevels::backToNormal);
}

void MixLevels::changeMuffle() {
    if (masterMixer) {
        // A second muffle before the release keeps the cutoff of before the first.
        if (!muffled_) {
            masterMixer->getFloat("CutoffFreq", cutoffBeforeMuffle_);
            masterMixer->getFloat("volume", volumeBeforeMuffle_);
        }
        masterMixer->setFloat("CutoffFreq", muffledSound);
    }
    muffled_ = true;
    auto& settings = engine::settingsStore(engine());
    float v = settings.getFloat(volume::kMusicKey);
    if (v < kQuietestHalvedVolume) {
        return;
    }
    if (masterMixer) {
        masterMixer->setFloat("volume", volume::toDecibels(v * kMuffleFactor));
    }
    settings.setFloat(volume::kMusicKey, v * kMuffleFactor);
    _soundChanged = true;
}

void MixLevels::backToNormal() {
    // A release with no muffle pending has no cutoff to put back and leaves the mixer's.
    if (masterMixer && muffled_) {
        masterMixer->setFloat("CutoffFreq", cutoffBeforeMuffle_);
    }
    muffled_ = false;
    if (!_soundChanged) {
        return;
    }
    auto& settings = engine::settingsStore(engine());
    float w = 2.0f * settings.getFloat(volume::kMusicKey);
    settings.setFloat(volume::kMusicKey, w);
    // The master mixer carries the effects as well as the music, whose own volume is on the
    // music mixer: it gets back what it had before the pause, not the music volume.
    if (masterMixer) {
        masterMixer->setFloat("volume", volumeBeforeMuffle_);
    }
    _soundChanged = false;
}

void MixLevels::destroyed() {
    // The play scene is being left (or the game torn down) with the pause still muffling.
    if (muffled_) {
        backToNormal();
    }
}

void MixLevels::quitting() {
    if (muffled_) {
        backToNormal();
    }
}

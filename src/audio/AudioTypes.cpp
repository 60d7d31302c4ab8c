#include "audio/AudioTypes.h"

#include "audio/AudioManager.h"
#include "audio/GameVolume.h"
#include "audio/MixLevels.h"
#include "audio/MusicaMenu.h"
#include "audio/SoundController.h"
#include "audio/SoundsPlay.h"

void registerAudioComponents() {
    // Created with the shared object, before anyone plays by name.
    engine::registerComponent<AudioManager>("AudioManager", -100);
    engine::registerComponent<GameVolume>("GameVolume", 0);
    engine::registerComponent<MixLevels>("MixLevels", 0);
    engine::registerComponent<SoundsPlay>("SoundsPlay", 0);
    // The sound switch is read before the menu track decides whether to play.
    engine::registerComponent<SoundController>("SoundController", -20);
    engine::registerComponent<MusicaMenu>("MusicaMenu", 0);
}

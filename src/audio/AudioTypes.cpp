#include "audio/AudioTypes.h"

#include "audio/AudioManager.h"

void registerAudioComponents() {
    // Created with the shared object, before anyone plays by name.
    engine::registerComponent<AudioManager>("AudioManager", -100);
}

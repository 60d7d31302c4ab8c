/*
 * Looks up the shared AudioManager once, on creation, and plays nothing when the shared object or
 * the manager on it is absent.
 */
#include "audio/SoundsPlay.h"

#include "platform/core/Engine.h"

void SoundsPlay::reflect(engine::Reflect<SoundsPlay>& r) {
    r.field("audioMan", &SoundsPlay::audioMan).op("playButtonSound", &SoundsPlay::playButtonSound);
}

void SoundsPlay::created() {
    engine::GameObject* shared = findWithTag(engine::kSharedObjectTag);
    audioMan = shared ? shared->getComponent<AudioManager>() : nullptr;
}

void SoundsPlay::playButtonSound() {
    if (audioMan) {
        audioMan->Play("Button");
    }
}

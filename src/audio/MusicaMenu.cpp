/*
 * Decides once, at start, whether the menu track sounds. The switch is copied from the
 * SoundController, so flipping it later neither starts nor stops this track.
 */
#include "audio/MusicaMenu.h"

#include "audio/SoundController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

void MusicaMenu::reflect(engine::Reflect<MusicaMenu>& r) {
    r.field("controlador", &MusicaMenu::controlador).field("canPlay", &MusicaMenu::canPlay);
}

void MusicaMenu::start() {
    auto* sound = controlador ? controlador->getComponent<SoundController>() : nullptr;
    if (!sound) {
        engine::Log::warning("MusicaMenu on " + gameObject().name() +
                             ": no SoundController on its controlador; the track stays silent");
        // Overwrites a value loaded into the field, so without a SoundController it reads as off.
        canPlay = false;
        return;
    }
    canPlay = sound->canPlay;
    if (!canPlay) {
        return;
    }
    if (auto* source = gameObject().getComponent<engine::AudioSource>()) {
        source->play();
    }
}

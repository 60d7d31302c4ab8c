#include "run/ChargeSound.h"

#include "audio/AudioManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "run/ToqueGameplay.h"

#include <algorithm>

void ChargeSound::reflect(engine::Reflect<ChargeSound>& r) {
    r.field("touch", &ChargeSound::touch)
        .field("sound", &ChargeSound::sound)
        .field("pitchEmpty", &ChargeSound::pitchEmpty)
        .field("pitchFull", &ChargeSound::pitchFull)
        .field("levelEmpty", &ChargeSound::levelEmpty);
}

void ChargeSound::start() {
    if (!touch) {
        touch = engine().findComponent<ToqueGameplay>();
    }
    engine::GameObject* shared = findWithTag(engine::kSharedObjectTag);
    audio_ = shared ? shared->getComponent<AudioManager>() : nullptr;
}

float ChargeSound::charge() const {
    const engine::Slider* slider = touch ? touch->sliderPower : nullptr;
    if (!slider || slider->maxValue <= slider->minValue) {
        return 0.0f;
    }
    const float share =
        (slider->getValue() - slider->minValue) / (slider->maxValue - slider->minValue);
    return std::clamp(share, 0.0f, 1.0f);
}

Sound* ChargeSound::entry() const {
    return audio_ ? audio_->findSound(sound) : nullptr;
}

void ChargeSound::update() {
    // A paused run keeps the finger's state but must not hum under the pause screen.
    const bool holding =
        touch && touch->tocou && touch->isActiveAndEnabled() && engine().time().timeScale() > 0.0f;
    if (!holding) {
        stopHum();
        return;
    }
    if (!audio_) {
        return;
    }
    if (!humming_) {
        // An unknown name is the AudioManager's to report.
        audio_->Play(sound);
        humming_ = true;
    }
    Sound* s = entry();
    if (!s || !s->source) {
        return;
    }
    const float f = charge();
    s->source->setPitch(pitchEmpty + (pitchFull - pitchEmpty) * f);
    s->source->setVolume(s->volume * (levelEmpty + (1.0f - levelEmpty) * f));
}

void ChargeSound::stopHum() {
    if (!humming_) {
        return;
    }
    humming_ = false;
    if (!audio_) {
        return;
    }
    audio_->Stop(sound);
    // The entry goes back to what the scene data set up.
    if (Sound* s = entry(); s && s->source) {
        s->source->setPitch(s->pitch);
        s->source->setVolume(s->volume);
    }
}

void ChargeSound::destroyed() {
    // The AudioManager lives on across scene loads; at the app's end it may already be gone.
    engine::GameObject* shared = findWithTag(engine::kSharedObjectTag);
    if (!shared || shared->getComponent<AudioManager>() != audio_) {
        audio_ = nullptr;
    }
    stopHum();
}

/*
 * Keeps a sound source's settings in its public fields and mirrors them to one voice borrowed from
 * AudioSystem. Setters store the value first and pass it on only if a voice exists; ensureVoice
 * copies the stored fields into a new voice, so earlier settings are not lost. Writing a field
 * directly does not reach a voice that already exists.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioVoice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

void AudioSource::reflect(Reflect<AudioSource>& r) {
    r.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("maxDistance", &AudioSource::maxDistance)
        .field("mixer", &AudioSource::mixer)
        .field("mixerGroup", &AudioSource::mixerGroup)
        .op("play", &AudioSource::play)
        .op("stop", &AudioSource::stop);
}

void AudioSource::created() {
    // An output set before creation wins over the one named in scene data.
    if (mixer && !output_) {
        auto groups = mixer->findMatchingGroups(mixerGroup);
        output_ = groups.empty() ? &mixer->master() : groups.front();
    }
    ensureVoice();
}

// Called again by play, so a source created without an audio system gets its voice at the first
// play after one exists.
void AudioSource::ensureVoice() {
    if (voice_) {
        return;
    }
    system_ = engine().module<AudioSystem>();
    if (!system_) {
        Log::warning("AudioSource on " + gameObject().name() + ": no audio system, silent");
        return;
    }
    voice_ = system_->createVoice();
    voice_->setClip(clip);
    voice_->setVolume(volume);
    voice_->setPitch(pitch);
    voice_->setLoop(loop);
    voice_->setMaxDistance(maxDistance);
    voice_->setOutput(output_);
}

void AudioSource::destroyed() {
    if (voice_ && system_) {
        system_->destroyVoice(voice_);
    }
    // The system owned the voice; with the pointer cleared, setters touch only the fields and stop
    // does nothing.
    voice_ = nullptr;
}

void AudioSource::setClip(std::shared_ptr<AudioClip> c) {
    // The voice stops on every clip change, so play must follow.
    clip = std::move(c);
    if (voice_) {
        voice_->setClip(clip);
    }
}

void AudioSource::setVolume(float v) {
    volume = v;
    if (voice_) {
        voice_->setVolume(v);
    }
}

void AudioSource::setPitch(float p) {
    pitch = p;
    if (voice_) {
        voice_->setPitch(p);
    }
}

void AudioSource::setLoop(bool l) {
    loop = l;
    if (voice_) {
        voice_->setLoop(l);
    }
}

void AudioSource::setMaxDistance(float d) {
    maxDistance = d;
    if (voice_) {
        voice_->setMaxDistance(d);
    }
}

void AudioSource::setOutput(AudioMixerGroup* group) {
    output_ = group;
    if (voice_) {
        voice_->setOutput(group);
    }
}

void AudioSource::play() {
    ensureVoice();
    if (voice_) {
        voice_->play();
    }
}

void AudioSource::stop() {
    if (voice_) {
        voice_->stop();
    }
}

bool AudioSource::isPlaying() const {
    return voice_ && voice_->isPlaying();
}

} // namespace engine

/*
 * Mixes voices and mixers into the device's stream, or only moves playback time on when no device
 * drives it. For each block, render clears the output, gathers the reachable mixers, begins them,
 * adds the playing voices, then ends the mixers and clamps. One mutex, lock_, guards the voice and
 * mixer lists and is shared with each voice: the voices' public calls take it themselves, while
 * mix and advance expect it to be held already. The lists of pending clips are handled outside it.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioVoice.h"
#include "platform/audio/BackgroundDecoder.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace engine {

namespace {

using Lock = std::lock_guard<std::mutex>;

void addOnce(std::vector<AudioMixer*>& list, AudioMixer* mixer) {
    if (std::find(list.begin(), list.end(), mixer) == list.end()) {
        list.push_back(mixer);
    }
}

} // namespace

// Defined here, where AudioVoice is a complete type; the header only forward-declares it, and
// unique_ptr needs its destructor.
AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem() = default;

void AudioSystem::frameEnd(float realDeltaSeconds) {
    reportDecodedClips();
    Lock hold(lock_);
    // The negated comparison turns away NaN along with zero and negative times.
    if (deviceDriven_ || !(realDeltaSeconds > 0.0f)) {
        return;
    }
    for (auto& voice : voices_) {
        voice->advance(realDeltaSeconds);
    }
}

void AudioSystem::decodeInBackground(const std::shared_ptr<AudioClip>& clip) {
    if (!clip || clip->ready()) {
        return;
    }
    decoding_.push_back(clip);
    BackgroundDecoder::queue(clip);
}

void AudioSystem::setArrivingLater(std::filesystem::path folder) {
    arrivingFolder_ = std::move(folder).lexically_normal();
}

bool AudioSystem::arrivesLater(const std::filesystem::path& file) const {
    if (arrivingFolder_.empty()) {
        return false;
    }
    // With the folder data/music, data/music/a.ogg gives a.ogg and passes, while data/sfx/b.ogg
    // gives ../sfx/b.ogg and fails. The result is empty when no relative path exists, as between
    // an absolute and a relative one.
    const auto rel = file.lexically_normal().lexically_relative(arrivingFolder_);
    return !rel.empty() && *rel.begin() != "..";
}

void AudioSystem::waitForArrival(const std::shared_ptr<AudioClip>& clip) {
    if (clip && !clip->ready()) {
        arriving_.push_back(clip);
    }
}

void AudioSystem::reportDecodedClips() {
    // Clips still to come are looked for once a frame; a voice already playing one starts it.
    std::erase_if(arriving_, [](const std::weak_ptr<AudioClip>& entry) {
        // The entries are weak, so a clip nobody else holds any more is dropped instead of being
        // waited for.
        auto clip = entry.lock();
        if (!clip) {
            return true;
        }
        clip->prepare();
        if (!clip->ready()) {
            return false;
        }
        if (auto why = clip->takeFailure()) {
            Log::warning(*why);
        }
        return true;
    });
    const auto done = [](const std::weak_ptr<AudioClip>& entry) {
        auto clip = entry.lock();
        if (clip && !clip->ready()) {
            return false;
        }
        if (clip) {
            if (auto why = clip->takeFailure()) {
                Log::warning(*why);
            }
        }
        return true;
    };
    decoding_.erase(std::remove_if(decoding_.begin(), decoding_.end(), done), decoding_.end());
}

void AudioSystem::quitting() {
    // stop takes lock_ itself, so holding it around this loop would deadlock.
    for (auto& voice : voices_) {
        voice->stop();
    }
}

AudioVoice* AudioSystem::createVoice() {
    auto voice = std::make_unique<AudioVoice>(lock_);
    AudioVoice* made = voice.get();
    Lock hold(lock_);
    voices_.push_back(std::move(voice));
    return made;
}

void AudioSystem::destroyVoice(AudioVoice* voice) {
    std::unique_ptr<AudioVoice> doomed;
    {
        Lock hold(lock_);
        const auto it = std::find_if(voices_.begin(), voices_.end(),
                                     [voice](const auto& v) { return v.get() == voice; });
        if (it != voices_.end()) {
            doomed = std::move(*it);
            voices_.erase(it);
        }
    }
    // Freed outside the lock: a streamed voice's decoder is not small.
    if (!doomed) {
        Log::warning("AudioSystem: destroyVoice with a voice it does not own");
    }
}

void AudioSystem::registerMixer(std::shared_ptr<AudioMixer> mixer) {
    if (!mixer) {
        Log::warning("AudioSystem: registerMixer with no mixer");
        return;
    }
    Lock hold(lock_);
    if (std::find(mixers_.begin(), mixers_.end(), mixer) == mixers_.end()) {
        mixers_.push_back(std::move(mixer));
    }
}

void AudioSystem::setDeviceDriven(bool deviceDriven) {
    Lock hold(lock_);
    deviceDriven_ = deviceDriven;
}

bool AudioSystem::deviceDriven() const {
    Lock hold(lock_);
    return deviceDriven_;
}

void AudioSystem::render(float* stereoOut, int frames) {
    for (int done = 0; done < frames; done += AudioMixer::kBlockFrames) {
        const int block = std::min(AudioMixer::kBlockFrames, frames - done);
        // There are two floats per frame: done = 256 starts this block at float 512.
        float* out = stereoOut + 2 * done;
        std::fill_n(out, 2 * block, 0.0f);
        // Held per block, so a control call waits at most one block's mixing.
        Lock hold(lock_);
        renderBlock(out, block);
    }
}

void AudioSystem::collectMixers() {
    active_.clear();
    for (const auto& mixer : mixers_) {
        addOnce(active_, mixer.get());
    }
    for (const auto& voice : voices_) {
        if (voice->playing_ && voice->output_) {
            addOnce(active_, &voice->output_->mixer());
        }
    }
    // Outputs of outputs; the list grows while it is walked.
    for (std::size_t i = 0; i < active_.size(); ++i) {
        // The walk is by index because addOnce may reallocate active_. Mixers already listed are
        // skipped, so the walk ends even where outputs meet.
        if (AudioMixerGroup* out = active_[i]->output()) {
            addOnce(active_, &out->mixer());
        }
    }
    // A mixer has to finish before the one it feeds, so greater depths go first; equal depths keep
    // the order in which they were found.
    std::stable_sort(active_.begin(), active_.end(), [](AudioMixer* a, AudioMixer* b) {
        return a->outputDepth() > b->outputDepth();
    });
}

void AudioSystem::renderBlock(float* out, int frames) {
    collectMixers();
    // Mixers are begun before the voices write into their groups' buffers, and ended only once
    // every voice is in.
    for (AudioMixer* mixer : active_) {
        mixer->beginBlock(frames);
    }
    for (auto& voice : voices_) {
        if (voice->playing_) {
            voice->mix(voice->output_ ? voice->output_->mixBuffer() : out, frames);
        }
    }
    for (AudioMixer* mixer : active_) {
        mixer->endBlock(frames, out);
    }
    // Clamping comes last because sums can pass full scale: 0.7 + 0.6 gives 1.3, which goes out as
    // 1.
    for (int i = 0; i < 2 * frames; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

} // namespace engine

#include "platform/audio/AudioVoice.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/VorbisStream.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A streamed clip is decoded this many frames at a time.
constexpr int kStreamChunkFrames = 2048;

using Lock = std::lock_guard<std::mutex>;

// Adds frames of the window into stereo out, reading at position (window frames) plus k * step
// and interpolating between neighbouring frames. The caller keeps every read inside the window.
template <int Channels>
void mixInterpolated(const float* data, double position, double step, float gain, float* out,
                     int frames) {
    for (int k = 0; k < frames; ++k) {
        const double p = position + static_cast<double>(k) * step;
        const auto i = static_cast<std::int64_t>(p);
        const auto t = static_cast<float>(p - static_cast<double>(i));
        const float* a = data + i * Channels;
        const float left = a[0] + t * (a[Channels] - a[0]);
        const float right = Channels == 1 ? left : a[1] + t * (a[Channels + 1] - a[1]);
        out[2 * k] += gain * left;
        out[2 * k + 1] += gain * right;
    }
}

template <int Channels> void mixStraight(const float* data, float gain, float* out, int frames) {
    for (int k = 0; k < frames; ++k) {
        const float left = data[k * Channels];
        const float right = Channels == 1 ? left : data[k * Channels + 1];
        out[2 * k] += gain * left;
        out[2 * k + 1] += gain * right;
    }
}

} // namespace

AudioVoice::AudioVoice(std::mutex& lock) : lock_(lock) {}

AudioVoice::~AudioVoice() = default;

void AudioVoice::setClip(std::shared_ptr<AudioClip> clip) {
    Lock hold(lock_);
    clip_ = std::move(clip);
    playing_ = false;
    position_ = 0.0;
    stream_.reset();
    windowValid_ = false;
}

std::shared_ptr<AudioClip> AudioVoice::clip() const {
    Lock hold(lock_);
    return clip_;
}

void AudioVoice::setVolume(float volume) {
    Lock hold(lock_);
    volume_ = std::isnan(volume) ? volume_ : std::clamp(volume, 0.0f, 1.0f);
}

float AudioVoice::volume() const {
    Lock hold(lock_);
    return volume_;
}

void AudioVoice::setPitch(float pitch) {
    if (!(pitch > 0.0f) || !std::isfinite(pitch)) {
        Log::warning("AudioVoice: pitch " + std::to_string(pitch) + " ignored; it must be above 0");
        return;
    }
    Lock hold(lock_);
    pitch_ = pitch;
}

float AudioVoice::pitch() const {
    Lock hold(lock_);
    return pitch_;
}

void AudioVoice::setLoop(bool loop) {
    Lock hold(lock_);
    loop_ = loop;
}

bool AudioVoice::loop() const {
    Lock hold(lock_);
    return loop_;
}

void AudioVoice::setMaxDistance(float distance) {
    Lock hold(lock_);
    maxDistance_ = distance;
}

float AudioVoice::maxDistance() const {
    Lock hold(lock_);
    return maxDistance_;
}

void AudioVoice::setOutput(AudioMixerGroup* group) {
    Lock hold(lock_);
    output_ = group;
}

AudioMixerGroup* AudioVoice::output() const {
    Lock hold(lock_);
    return output_;
}

void AudioVoice::play() {
    // A deferred clip is decoded here, before the lock: the device thread must not wait for it,
    // and a voice only ever plays a clip that is ready.
    if (auto clip = this->clip()) {
        clip->prepare();
        if (auto why = clip->takeFailure()) {
            Log::warning(*why);
        }
    }
    {
        Lock hold(lock_);
        if (clip_) {
            playing_ = true;
            position_ = 0.0;
            // A clip still to arrive plays as silence and starts when it is in.
            awaitingClip_ = !clip_->ready();
            totalFrames_ = clip_->frames();
            windowValid_ = false;
            return;
        }
    }
    Log::warning("AudioVoice: play without a clip");
}

void AudioVoice::stop() {
    Lock hold(lock_);
    playing_ = false;
    position_ = 0.0;
}

bool AudioVoice::isPlaying() const {
    Lock hold(lock_);
    return playing_;
}

double AudioVoice::positionSeconds() const {
    Lock hold(lock_);
    // A clip never played may still be waiting for its decoder; its position is the start.
    return clip_ && clip_->ready() ? position_ / clip_->sampleRate() : 0.0;
}

void AudioVoice::startArrivedClip() {
    if (awaitingClip_) {
        awaitingClip_ = false;
        position_ = 0.0;
        totalFrames_ = clip_->frames();
        windowValid_ = false;
    }
}

void AudioVoice::advance(double seconds) {
    if (!playing_ || !clip_ || !clip_->ready()) {
        return;
    }
    startArrivedClip();
    position_ += seconds * clip_->sampleRate() * pitch_;
    if (position_ >= static_cast<double>(totalFrames_)) {
        wrapOrStop();
    }
}

bool AudioVoice::wrapOrStop() {
    if (!loop_ || totalFrames_ <= 0) {
        playing_ = false;
        position_ = 0.0;
        return false;
    }
    position_ = std::fmod(position_, static_cast<double>(totalFrames_));
    return true;
}

const float* AudioVoice::window() const {
    return clip_->streamed() ? decoded_.data() : clip_->samples().data();
}

bool AudioVoice::refillFromPosition() {
    const auto index = static_cast<std::int64_t>(position_);
    if (!stream_) {
        std::string error;
        stream_ = VorbisStream::open(clip_->encoded(), error);
        if (!stream_) {
            Log::warning("AudioVoice: " + clip_->name() + ": " + error);
            return false;
        }
    }
    const int channels = clip_->channels();
    decoded_.resize(static_cast<std::size_t>(kStreamChunkFrames + 1) * channels);
    const int got = stream_->seek(index) ? stream_->read(decoded_.data(), kStreamChunkFrames) : 0;
    windowStart_ = index;
    windowFrames_ = std::min<std::int64_t>(got, totalFrames_ - index);
    windowValid_ = windowFrames_ > 0;
    // The data ends before its stated length: the clip ends here.
    if (!windowValid_) {
        totalFrames_ = index;
    }
    return true;
}

bool AudioVoice::extendWindow() {
    const int channels = clip_->channels();
    std::copy_n(decoded_.begin() + (windowFrames_ - 1) * channels, channels, decoded_.begin());
    const int got = stream_->read(decoded_.data() + channels, kStreamChunkFrames);
    const std::int64_t end = windowStart_ + windowFrames_;
    if (got <= 0) {
        totalFrames_ = end;
        windowStart_ = end - 1;
        windowFrames_ = 1;
        return false;
    }
    windowStart_ = end - 1;
    windowFrames_ = 1 + std::min<std::int64_t>(got, totalFrames_ - end);
    return true;
}

int AudioVoice::mixSpan(float* out, int frames, double step, float gain) {
    const float* data = window();
    const int channels = clip_->channels();
    const double local = position_ - static_cast<double>(windowStart_);
    const std::int64_t end = windowStart_ + windowFrames_;
    // Frames whose two neighbours both lie inside the window.
    const double limit = static_cast<double>(windowFrames_ - 1);
    int n = 0;
    if (local < limit) {
        n = static_cast<int>(std::min<double>(frames, std::ceil((limit - local) / step)));
        while (n > 1 && local + static_cast<double>(n - 1) * step >= limit) {
            --n;
        }
    }
    if (n > 0) {
        if (step == 1.0 && local == std::floor(local)) {
            const float* from = data + static_cast<std::int64_t>(local) * channels;
            channels == 1 ? mixStraight<1>(from, gain, out, n) : mixStraight<2>(from, gain, out, n);
        } else if (channels == 1) {
            mixInterpolated<1>(data, local, step, gain, out, n);
        } else {
            mixInterpolated<2>(data, local, step, gain, out, n);
        }
        position_ += static_cast<double>(n) * step;
        return n;
    }
    // The position is on the window's last frame.
    if (end < totalFrames_) {
        extendWindow();
        return 0;
    }
    // The clip's last frame is held, not blended with whatever follows.
    const float* last = data + (windowFrames_ - 1) * channels;
    out[0] += gain * last[0];
    out[1] += gain * last[channels - 1];
    position_ += step;
    return 1;
}

void AudioVoice::mix(float* out, int frames) {
    // Playing implies a ready clip (play prepares it); the check keeps this thread from ever
    // reaching a clip that is still being decoded.
    if (!playing_ || !clip_ || !clip_->ready()) {
        return;
    }
    startArrivedClip();
    const double step = static_cast<double>(pitch_) * clip_->sampleRate() / AudioClip::kMixRate;
    const bool streamed = clip_->streamed();
    if (!streamed) {
        windowStart_ = 0;
        windowFrames_ = totalFrames_;
    }
    int done = 0;
    while (done < frames) {
        if (position_ >= static_cast<double>(totalFrames_)) {
            if (!wrapOrStop()) {
                return;
            }
            continue;
        }
        const auto index = static_cast<std::int64_t>(position_);
        if (streamed &&
            (!windowValid_ || index < windowStart_ || index >= windowStart_ + windowFrames_)) {
            if (!refillFromPosition()) {
                playing_ = false;
                return;
            }
            continue;
        }
        done += mixSpan(out + 2 * done, frames - done, step, volume_);
    }
    // A clip whose last frame was just played has ended, not only once the next block asks.
    if (position_ >= static_cast<double>(totalFrames_)) {
        wrapOrStop();
    }
}

} // namespace engine

/*
 * Generates and shapes float audio one sample at a time. Oscillators, filters and the room keep
 * their running state in the object, so samples must be fed in order and each independent signal
 * needs an instance of its own; envelopes are pure functions of time. The functions at the end
 * work on whole buffers: they place notes, add the room's wet signal, fade the ends and close a
 * loop.
 */
#include "Synth.h"

#include <algorithm>

namespace audiogen {

namespace {

// Filters stay below this share of the sample rate to remain stable.
constexpr float kMaxFilterShare = 0.45f;

// Comb and allpass lengths of the room at 44.1 kHz, and the right channel's offset.
constexpr int kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpassLengths[] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
constexpr float kReferenceRate = 44100.0f;
constexpr float kAllpassFeedback = 0.5f;
constexpr float kReverbInputGain = 0.015f;

// Rounds off a jump of height 2 at phase 0; `dt` is the phase step per sample. The result climbs
// from 0 to 1 in the last step before the wrap and from -1 back to 0 in the first one after it.
// With dt = 0.01 and t = 0.005 it is 0.5 + 0.5 - 0.25 - 1 = -0.25.
float polyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

} // namespace

float dbToGain(float db) {
    return std::pow(10.0f, db / 20.0f);
}
float gainToDb(float gain) {
    // The floor turns silence into -180 dB instead of minus infinity.
    return 20.0f * std::log10(std::max(gain, 1e-9f));
}

Rng::Rng(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {
    // Zero maps to itself under the shifts and xors of next(), so a zero state would give zeros
    // for good.
    if (state_ == 0) {
        state_ = 1;
    }
    for (int i = 0; i < 8; ++i) {
        next();
    }
}

uint32_t Rng::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and rounding
// never lifts it to 1.
float Rng::uniform() {
    return static_cast<float>(next() >> 8) / 16777216.0f;
}
float Rng::bipolar() {
    return 2.0f * uniform() - 1.0f;
}
float Rng::range(float low, float high) {
    return low + (high - low) * uniform();
}
int Rng::below(int count) {
    return static_cast<int>(uniform() * static_cast<float>(count));
}

float Oscillator::advance(float hz) {
    const float before = phase_;
    phase_ += hz / kSampleRate;
    phase_ -= std::floor(phase_);
    return before;
}

float Oscillator::saw(float hz) {
    // The cap keeps the two correction windows of polyBlep() from overlapping at high pitches.
    const float dt = std::min(hz / kSampleRate, 0.5f);
    const float t = advance(hz);
    return 2.0f * t - 1.0f - polyBlep(t, dt);
}

float Oscillator::square(float hz, float width) {
    const float dt = std::min(hz / kSampleRate, 0.5f);
    const float t = advance(hz);
    float value = t < width ? 1.0f : -1.0f;
    value += polyBlep(t, dt);
    // The falling edge sits at phase `width`; shifting moves it to 0, where polyBlep() expects a
    // jump. At width 0.25 and t = 0.25 the shifted phase is 1, which wraps to 0.
    float shifted = t + 1.0f - width;
    shifted -= std::floor(shifted);
    value -= polyBlep(shifted, dt);
    return value;
}

float Oscillator::sine(float hz) {
    return std::sin(kTwoPi * advance(hz));
}

float Oscillator::triangle(float hz) {
    const float t = advance(hz);
    return 4.0f * std::abs(t - 0.5f) - 1.0f;
}

float arEnvelope(float t, float attackSeconds, float gateSeconds, float releaseSeconds) {
    if (t < 0.0f) {
        return 0.0f;
    }
    float level = attackSeconds > 0.0f ? std::min(t / attackSeconds, 1.0f) : 1.0f;
    // The release multiplies the attack ramp rather than replacing it, so a gate shorter than the
    // attack causes no jump: the ramp keeps rising under the decay.
    if (t > gateSeconds) {
        level *= decay(t - gateSeconds, releaseSeconds);
    }
    return level;
}

float adsr(float t, float attack, float decaySeconds, float sustain, float release,
           float gateSeconds) {
    if (t < 0.0f) {
        return 0.0f;
    }
    auto held = [&](float at) {
        if (at < attack) {
            return at / attack;
        }
        return sustain + (1.0f - sustain) * decay(at - attack, decaySeconds);
    };
    if (t <= gateSeconds) {
        return held(t);
    }
    // The release starts from the level the gate closed at, even mid-attack: an attack of 0.1 s
    // with a gate of 0.05 s releases from 0.5.
    return held(gateSeconds) * decay(t - gateSeconds, release);
}

// Dividing by a0 here spares process() the division. z1_ and z2_ are left alone, so a sweep can
// retune the filter without restarting it.
void Biquad::set(float b0, float b1, float b2, float a0, float a1, float a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

void Biquad::lowPass(float hz, float q) {
    const float w = kTwoPi * std::clamp(hz, 10.0f, kMaxFilterShare * kSampleRate) / kSampleRate;
    const float alpha = std::sin(w) / (2.0f * q);
    const float c = std::cos(w);
    set((1.0f - c) / 2.0f, 1.0f - c, (1.0f - c) / 2.0f, 1.0f + alpha, -2.0f * c, 1.0f - alpha);
}

void Biquad::highPass(float hz, float q) {
    const float w = kTwoPi * std::clamp(hz, 10.0f, kMaxFilterShare * kSampleRate) / kSampleRate;
    const float alpha = std::sin(w) / (2.0f * q);
    const float c = std::cos(w);
    set((1.0f + c) / 2.0f, -(1.0f + c), (1.0f + c) / 2.0f, 1.0f + alpha, -2.0f * c, 1.0f - alpha);
}

void Biquad::bandPass(float hz, float q) {
    const float w = kTwoPi * std::clamp(hz, 10.0f, kMaxFilterShare * kSampleRate) / kSampleRate;
    const float alpha = std::sin(w) / (2.0f * q);
    const float c = std::cos(w);
    set(alpha, 0.0f, -alpha, 1.0f + alpha, -2.0f * c, 1.0f - alpha);
}

float Biquad::process(float x) {
    const float y = b0_ * x + z1_;
    // z1_ takes the old z2_, so it has to be updated before z2_ is overwritten.
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
}

void OnePole::setCutoff(float hz) {
    coefficient_ = 1.0f - std::exp(-kTwoPi * hz / kSampleRate);
}

float OnePole::process(float x) {
    state_ += coefficient_ * (x - state_);
    return state_;
}

Reverb::Reverb(float roomSize, float damping) : feedback_(roomSize), damping_(damping) {
    const float scale = kSampleRate / kReferenceRate;
    for (int side = 0; side < 2; ++side) {
        const int spread = side * kStereoSpread;
        for (int length : kCombLengths) {
            Line line;
            // At 48 kHz the first comb holds 1214 samples on the left and, with the spread of 23,
            // 1239 on the right; the unequal lengths keep the two sides from sounding alike.
            line.buffer.assign(static_cast<size_t>((length + spread) * scale), 0.0f);
            combs_[side].push_back(line);
        }
        for (int length : kAllpassLengths) {
            Line line;
            line.buffer.assign(static_cast<size_t>((length + spread) * scale), 0.0f);
            allpasses_[side].push_back(line);
        }
    }
}

float Reverb::comb(Line& line, float in) {
    const float out = line.buffer[line.index];
    // A damping above 0 low-passes what is fed back, so each round trip is duller than the one
    // before. The feedback must stay below 1 for the room to die away.
    line.filterState = out * (1.0f - damping_) + line.filterState * damping_;
    line.buffer[line.index] = in + line.filterState * feedback_;
    if (++line.index == line.buffer.size()) {
        line.index = 0;
    }
    return out;
}

float Reverb::allpass(Line& line, float in) {
    const float delayed = line.buffer[line.index];
    const float out = delayed - in;
    line.buffer[line.index] = in + delayed * kAllpassFeedback;
    if (++line.index == line.buffer.size()) {
        line.index = 0;
    }
    return out;
}

std::pair<float, float> Reverb::process(float in) {
    float out[2] = {0.0f, 0.0f};
    const float input = in * kReverbInputGain;
    for (int side = 0; side < 2; ++side) {
        for (Line& line : combs_[side]) {
            out[side] += comb(line, input);
        }
        for (Line& line : allpasses_[side]) {
            out[side] = allpass(line, out[side]);
        }
    }
    return {out[0], out[1]};
}

void addLoopedReverb(const Samples& send, Samples& left, Samples& right, float roomSize,
                     float damping, float wetGain) {
    Reverb reverb(roomSize, damping);
    const size_t length = send.size();
    // The first pass only fills the room; the second one is what a listener of the loop hears.
    for (size_t i = 0; i < length; ++i) {
        reverb.process(send[i]);
    }
    for (size_t i = 0; i < length; ++i) {
        const auto [l, r] = reverb.process(send[i]);
        left[i] += wetGain * l;
        right[i] += wetGain * r;
    }
}

void addReverb(Samples& mono, float roomSize, float damping, float wetGain, float tailSeconds) {
    Reverb reverb(roomSize, damping);
    const size_t dryLength = mono.size();
    mono.resize(dryLength + static_cast<size_t>(toSamples(tailSeconds)), 0.0f);
    for (size_t i = 0; i < mono.size(); ++i) {
        const float in = i < dryLength ? mono[i] : 0.0f;
        const auto [l, r] = reverb.process(in);
        mono[i] += wetGain * 0.5f * (l + r);
    }
    // The room would ring on; the end of the tail fades rather than stops.
    fadeOut(mono, 0.5f * tailSeconds);
}

void mixInto(Samples& target, const Samples& note, long start, float gain, bool wrap) {
    const long length = static_cast<long>(target.size());
    if (length == 0) {
        return;
    }
    if (!wrap) {
        const long first = std::max(0L, -start);
        // Clips the note to the target: with 100 samples, a 20-sample note at -5 plays its samples
        // 5 to 19 into 0 to 14.
        const long last = std::min(static_cast<long>(note.size()), length - start);
        for (long i = first; i < last; ++i) {
            target[static_cast<size_t>(start + i)] += gain * note[static_cast<size_t>(i)];
        }
        return;
    }
    // One division for the first sample, then a step and a turn at the end: the mix of a long
    // loop is most of the generator's time.
    size_t at = static_cast<size_t>(((start % length) + length) % length);
    for (const float value : note) {
        target[at] += gain * value;
        if (++at == static_cast<size_t>(length)) {
            at = 0;
        }
    }
}

void fadeIn(Samples& samples, float seconds) {
    const size_t length = std::min(samples.size(), static_cast<size_t>(toSamples(seconds)));
    for (size_t i = 0; i < length; ++i) {
        samples[i] *= static_cast<float>(i) / static_cast<float>(length);
    }
}

void fadeOut(Samples& samples, float seconds) {
    const size_t length = std::min(samples.size(), static_cast<size_t>(toSamples(seconds)));
    for (size_t i = 0; i < length; ++i) {
        // Counted from the end: the last sample gets 0, and the gain halfway through the fade is a
        // quarter.
        const float left = static_cast<float>(i) / static_cast<float>(length);
        samples[samples.size() - 1 - i] *= left * left;
    }
}

void foldLoop(Samples& samples, int length) {
    // With 1200 samples and a length of 1000, samples 1000 to 1199 fade out over 0 to 199, so at
    // the loop point sample 999 is followed by its old neighbour. `length` must not exceed the
    // buffer's size, or the resize pads it with silence.
    const int fade = static_cast<int>(samples.size()) - length;
    for (int i = 0; i < fade; ++i) {
        // Equal-power, since the two ends are unrelated noise.
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(fade);
        const float in = std::sin(0.5f * kPi * t);
        const float out = std::cos(0.5f * kPi * t);
        samples[static_cast<size_t>(i)] =
            in * samples[static_cast<size_t>(i)] + out * samples[static_cast<size_t>(length + i)];
    }
    samples.resize(static_cast<size_t>(length));
}

} // namespace audiogen

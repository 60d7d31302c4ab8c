#pragma once
// Building blocks of the generator: deterministic noise, oscillators, envelopes, filters and a
// reverb. Everything runs at one sample rate and in plain floats.

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace audiogen {

constexpr int kSampleRate = 48000;
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

using Samples = std::vector<float>;

inline int toSamples(float seconds) {
    return static_cast<int>(seconds * kSampleRate);
}
inline float midiToHz(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}
float dbToGain(float db);
float gainToDb(float gain);

// Deterministic random numbers; every clip seeds its own so that clips do not depend on each
// other's order.
class Rng {
public:
    explicit Rng(uint32_t seed);
    uint32_t next();
    float uniform();                    // [0, 1)
    float bipolar();                    // [-1, 1)
    float range(float low, float high); // [low, high)
    int below(int count);               // [0, count)

private:
    uint32_t state_;
};

// A band-limited oscillator (polyBLEP); phase in cycles.
class Oscillator {
public:
    float saw(float hz);
    float square(float hz, float width = 0.5f);
    float sine(float hz);
    float triangle(float hz);
    void setPhase(float cycles) { phase_ = cycles; }

private:
    float advance(float hz);
    float phase_ = 0.0f;
};

// Exponential decay to 1/e after `seconds`.
inline float decay(float t, float seconds) {
    return std::exp(-t / seconds);
}

// Linear attack, then hold, then exponential release once `gateSeconds` has passed.
float arEnvelope(float t, float attackSeconds, float gateSeconds, float releaseSeconds);

// Attack-decay-sustain-release; the release starts at `gateSeconds`.
float adsr(float t, float attack, float decaySeconds, float sustain, float release,
           float gateSeconds);

// A two-pole filter after the audio EQ cookbook; coefficients may change per sample.
class Biquad {
public:
    void lowPass(float hz, float q = 0.707f);
    void highPass(float hz, float q = 0.707f);
    void bandPass(float hz, float q); // 0 dB at the centre
    float process(float x);

private:
    void set(float b0, float b1, float b2, float a0, float a1, float a2);
    float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
    float z1_ = 0.0f, z2_ = 0.0f;
};

// A one-pole low-pass, for smoothing and gentle darkening.
class OnePole {
public:
    void setCutoff(float hz);
    float process(float x);

private:
    float coefficient_ = 1.0f;
    float state_ = 0.0f;
};

// A small stereo room after the classic comb-and-allpass design.
class Reverb {
public:
    Reverb(float roomSize, float damping);
    std::pair<float, float> process(float in);

private:
    struct Line {
        std::vector<float> buffer;
        size_t index = 0;
        float filterState = 0.0f;
    };
    float comb(Line& line, float in);
    static float allpass(Line& line, float in);
    std::vector<Line> combs_[2];
    std::vector<Line> allpasses_[2];
    float feedback_;
    float damping_;
};

// Runs `send` through a reverb as if it repeated forever, so the tail wraps to the start, and
// adds the wet signal into `left`/`right`.
void addLoopedReverb(const Samples& send, Samples& left, Samples& right, float roomSize,
                     float damping, float wetGain);

// A reverb tail for one-shot sounds: the buffer grows by `tailSeconds`, the last half of which
// fades out.
void addReverb(Samples& mono, float roomSize, float damping, float wetGain, float tailSeconds);

// Adds `note * gain` into `target` at `start`, wrapping past the end when `wrap` is set.
void mixInto(Samples& target, const Samples& note, long start, float gain, bool wrap);

// Ramps the first `seconds` up from silence, so an onset never jumps straight to full level.
void fadeIn(Samples& samples, float seconds);

// Fades the last `seconds` of a one-shot down to silence, so nothing is cut off mid-swing.
void fadeOut(Samples& samples, float seconds);

// Crossfades the part past `length` over the start, so the first `length` samples loop.
void foldLoop(Samples& samples, int length);

} // namespace audiogen

// The scenario ambience beds: long mono loops of background life behind the music.

#include "Clip.h"
#include "Instruments.h"

#include <algorithm>

namespace audiogen {

namespace {

// Length of the finished loop and the limit for t in the recipes' event loops. Sounds that start
// near the end ring on past it, so the recipes mix their events with mixInto()'s last argument
// true.
constexpr float kAmbienceSeconds = 40.0f;
// Overlap crossfaded at the join of the continuous layers.
constexpr float kJoinSeconds = 3.0f;
// The finished clip is normalised to this figure, so the gains in the recipes set only the balance
// between wash and events, not the final loudness.
constexpr float kAmbienceDb = -26.0f;
constexpr float kAmbienceQuality = 0.05f;

// Seconds since the start of the buffer being filled: the event functions count from their own
// beginning, not from their place in the loop.
float timeOf(size_t i) {
    return static_cast<float>(i) / kSampleRate;
}
// Each recipe sizes its events buffer with this and wash() folds down to it, so that finishBed()
// can add the two index by index.
size_t loopLength() {
    return static_cast<size_t>(toSamples(kAmbienceSeconds));
}

// Noise slowly changing in level, a slow random curve between 0 and 1.
class Drift {
public:
    // Both poles get the same cutoff. Two in series round off the steps between random targets
    // more than one would.
    Drift(uint32_t seed, float hz) : rng_(seed) {
        smooth_.setCutoff(hz);
        second_.setCutoff(hz);
    }
    // Moves on by one sample per call, so it has to be called for every sample to keep its speed.
    // countdown_ starts at 0, so the first call already draws a target; it is then held for about
    // 50 ms while the filters glide towards it.
    float next() {
        if (countdown_-- <= 0) {
            target_ = rng_.uniform();
            countdown_ = toSamples(0.05f);
        }
        return second_.process(smooth_.process(target_));
    }

private:
    Rng rng_;
    OnePole smooth_, second_;
    float target_ = 0.5f;
    int countdown_ = 0;
};

// Wind or far traffic: noise under a low-pass whose opening drifts. Length includes the join.
Samples wash(float lowHz, float highHz, float level, float driftHz, uint32_t seed) {
    Samples out(loopLength() + static_cast<size_t>(toSamples(kJoinSeconds)), 0.0f);
    // Uses two seeds, seed for the noise and seed + 1 for the drift, so the level does not follow
    // the same random sequence as the noise it shapes.
    Rng rng(seed);
    Drift drift(seed + 1, driftHz);
    Biquad filter;
    Biquad rumble;
    // Despite its name, this filter takes rumble out: it cuts what lies below 40 Hz.
    rumble.highPass(40.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float amount = drift.next();
        // Retuning every 32 samples saves work, and the drift is slow enough for it. Index 0
        // passes the test, so the filter is tuned before its first use.
        if (i % 32 == 0) {
            filter.lowPass(lowHz + (highHz - lowHz) * amount, 0.7f);
        }
        // One amount drives both brightness and level, so a gust gets louder as it opens. With 300
        // to 1400 Hz and level 0.5, an amount of 0.5 gives a cutoff of 850 Hz and a gain of 0.5 *
        // 0.7 = 0.35.
        out[i] = level * (0.4f + 0.6f * amount) * rumble.process(filter.process(rng.bipolar()));
    }
    // Up to here the buffer is three seconds too long. Callers add it to buffers of loopLength(),
    // so the fold has to come before the return.
    foldLoop(out, static_cast<int>(loopLength()));
    return out;
}

// A bird's phrase: a few quick whistled sweeps.
Samples birdCall(Rng& rng) {
    const int chirps = 2 + rng.below(4);
    const float baseHz = rng.range(2800.0f, 4800.0f);
    const float chirpSeconds = rng.range(0.05f, 0.11f);
    // A chirp fills 1 / 1.6 of its slot and the rest is a gap, so the last one fits. Three chirps
    // of 0.1 s start at 0, 0.16 and 0.32 s and end by 0.42 s in a buffer of 0.48 s.
    Samples out(static_cast<size_t>(toSamples(chirpSeconds * 1.6f * chirps)), 0.0f);
    Oscillator tone;
    for (int c = 0; c < chirps; ++c) {
        const size_t start = static_cast<size_t>(toSamples(chirpSeconds * 1.6f * c));
        const float sweep = rng.range(-0.4f, 0.3f);
        for (size_t i = 0; i < static_cast<size_t>(toSamples(chirpSeconds)); ++i) {
            const float along = timeOf(i) / chirpSeconds;
            // Negative sweeps fall and positive ones rise: 4000 Hz with a sweep of -0.4 ends at
            // 2400 Hz.
            const float hz = baseHz * (1.0f + sweep * along);
            // The half sine is zero at both ends of the chirp, so the shared oscillator can jump
            // back to baseHz between chirps without a click.
            out[start + i] += tone.sine(hz) * std::sin(kPi * along);
        }
    }
    return out;
}

// A voice somewhere down the street: a short call, muffled by distance.
Samples farVoice(Rng& rng, float lowHz, float highHz) {
    constexpr Vowel kVowels[] = {
        {750.0f, 1250.0f, 2600.0f}, {550.0f, 1800.0f, 2550.0f}, {480.0f, 900.0f, 2400.0f}};
    VocalShape shape;
    shape.seconds = rng.range(0.3f, 0.8f);
    shape.startHz = rng.range(lowHz, highHz);
    // Stays between 20% and 60% of the length because vocal() divides by both the time before the
    // peak and the time after it.
    shape.peakSeconds = shape.seconds * rng.range(0.2f, 0.6f);
    shape.peakHz = shape.startHz * rng.range(1.05f, 1.4f);
    shape.endHz = shape.startHz * rng.range(0.8f, 1.0f);
    shape.from = kVowels[rng.below(3)];
    shape.to = kVowels[rng.below(3)];
    shape.attackSeconds = 0.05f;
    // Attack and release add up to 0.2 s, which fits even the shortest call of 0.3 s.
    shape.releaseSeconds = 0.15f;
    shape.breath = 0.2f;
    shape.jitter = 0.01f;
    shape.seed = rng.next();
    Samples out = vocal(shape);
    OnePole distance;
    distance.setCutoff(1500.0f);
    for (float& value : out) {
        value = distance.process(value);
    }
    return out;
}

// A dog barking twice far off.
Samples farDog(Rng& rng) {
    Samples out(static_cast<size_t>(toSamples(0.8f)), 0.0f);
    for (int bark = 0; bark < 2; ++bark) {
        VocalShape shape;
        shape.seconds = 0.14f;
        shape.startHz = rng.range(380.0f, 480.0f);
        shape.peakSeconds = 0.03f;
        shape.peakHz = shape.startHz * 1.3f;
        shape.endHz = shape.startHz * 0.7f;
        shape.from = {800.0f, 1400.0f, 2700.0f};
        shape.to = {600.0f, 1100.0f, 2500.0f};
        shape.attackSeconds = 0.005f;
        shape.releaseSeconds = 0.08f;
        shape.breath = 0.45f;
        shape.jitter = 0.02f;
        shape.seed = rng.next();
        // The barks start at 0 and 0.3 s and last 0.14 s, so they are over by 0.44 s. The silence
        // after them leaves room for the low-pass below to settle.
        mixInto(out, vocal(shape), toSamples(0.3f * static_cast<float>(bark)), 1.0f, false);
    }
    OnePole distance;
    distance.setCutoff(1200.0f);
    for (float& value : out) {
        value = distance.process(value);
    }
    return out;
}

// A gull's cry: a thin, falling "kyow", two or three times.
Samples gull(Rng& rng) {
    const int cries = 2 + rng.below(2);
    Samples out(static_cast<size_t>(toSamples(0.45f * static_cast<float>(cries) + 0.3f)), 0.0f);
    for (int c = 0; c < cries; ++c) {
        VocalShape shape;
        shape.seconds = rng.range(0.25f, 0.4f);
        shape.startHz = rng.range(1100.0f, 1300.0f);
        shape.peakSeconds = 0.06f;
        shape.peakHz = shape.startHz * 1.25f;
        shape.endHz = shape.startHz * 0.7f;
        shape.from = {1200.0f, 2400.0f, 3600.0f};
        shape.to = {900.0f, 1800.0f, 3200.0f};
        shape.attackSeconds = 0.02f;
        shape.releaseSeconds = 0.12f;
        shape.breath = 0.15f;
        shape.jitter = 0.02f;
        shape.seed = rng.next();
        // Cries start 0.42 s apart and last at most 0.4 s, so they do not overlap. Three of them
        // end by 1.24 s, inside the 1.65 s buffer.
        mixInto(out, vocal(shape), toSamples(0.42f * static_cast<float>(c)), 1.0f, false);
    }
    return out;
}

// A car going by: engine buzz and tyre noise swelling and fading, its pitch dropping as it
// passes.
Samples carPass(Rng& rng, float seconds) {
    Samples out(static_cast<size_t>(toSamples(seconds)), 0.0f);
    const float engineHz = rng.range(70.0f, 110.0f);
    Oscillator engine;
    Biquad engineTone;
    engineTone.lowPass(400.0f);
    Biquad tyres;
    for (size_t i = 0; i < out.size(); ++i) {
        const float along = timeOf(i) / seconds;
        // Zero at both ends, so the car comes and goes without a click, and 1 in the middle.
        // Cubing keeps it quiet for longer: a quarter of the way in it is 0.35, where the plain
        // sine would give 0.71.
        const float closeness = std::pow(std::sin(kPi * along), 3.0f);
        // The drop comes at the loudest moment: an engine of 100 Hz is heard at 104 Hz before it
        // and at 96 Hz after.
        const float doppler = along < 0.5f ? 1.04f : 0.96f;
        if (i % 32 == 0) {
            tyres.bandPass(500.0f + 1200.0f * closeness, 0.7f);
        }
        const float buzz = engineTone.process(engine.saw(engineHz * doppler));
        out[i] = closeness * (0.5f * buzz + 0.8f * tyres.process(rng.bipolar()));
    }
    return out;
}

// A car horn in the distance: two detuned reeds.
Samples horn(Rng& rng) {
    const float seconds = rng.range(0.25f, 0.6f);
    const float lowHz = rng.range(380.0f, 460.0f);
    Samples out(static_cast<size_t>(toSamples(seconds + 0.05f)), 0.0f);
    Oscillator low;
    Oscillator high;
    Biquad tone;
    tone.lowPass(1400.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        // The ratio 1.26 is close to four semitones: 400 Hz sounds together with 504 Hz.
        const float raw = low.square(lowHz) + high.square(lowHz * 1.26f);
        out[i] = tone.process(raw) * arEnvelope(t, 0.01f, seconds, 0.02f);
    }
    return out;
}

// One wave: a swell of low rumble, a crash, and the hiss of foam running up the sand.
Samples wave(Rng& rng) {
    const float seconds = rng.range(6.0f, 8.5f);
    const float crashAt = rng.range(2.0f, 2.8f);
    Samples out(static_cast<size_t>(toSamples(seconds)), 0.0f);
    Biquad low;
    low.lowPass(350.0f);
    Biquad foam;
    foam.bandPass(1600.0f, 0.6f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        // A square written out: the optimiser turns pow(x, 2) into x * x, while the library's
        // powf may round it a bit differently, and the clip must not depend on the build.
        const float rising = t / crashAt;
        const float swell = t < crashAt ? rising * rising : decay(t - crashAt, 1.2f);
        // The foam breaks over a moment, not at once.
        const float breaking = std::clamp((t - crashAt) / 0.4f, 0.0f, 1.0f);
        // Before the crash breaking is 0, so only a trace of hiss follows the swell: with crashAt
        // at 2 s, t = 1 gives a swell of 0.25 and a hiss of 0.05.
        const float hiss =
            (0.2f * swell + 0.8f * breaking) * (t < crashAt ? 1.0f : decay(t - crashAt, 1.8f));
        // Brings the last second down in a straight line, since the decays have not reached zero
        // when the buffer ends.
        const float fade = std::min((seconds - t) / 1.0f, 1.0f);
        // One draw feeds both filters, so rumble and foam are two bands of the same noise.
        const float noise = rng.bipolar();
        out[i] = fade * (1.2f * swell * low.process(noise) + 0.5f * hiss * foam.process(noise));
    }
    return out;
}

// Takes the bed over and turns it into the clip. Only the events go through the reverb, while the
// wash stays dry. `events` must be at least as long as `bed`, because the loop reads it up to the
// bed's length.
Clip finishBed(const std::string& name, Samples bed, const Samples& events) {
    Samples wetLeft(bed.size(), 0.0f);
    Samples wetRight(bed.size(), 0.0f);
    addLoopedReverb(events, wetLeft, wetRight, 0.8f, 0.5f, 1.5f);
    for (size_t i = 0; i < bed.size(); ++i) {
        // The reverb comes back in stereo and is averaged, as the clip has a single channel.
        bed[i] += events[i] + 0.5f * (wetLeft[i] + wetRight[i]);
    }
    Clip clip;
    clip.name = name;
    clip.channels = {std::move(bed)};
    clip.loudnessDb = kAmbienceDb;
    clip.loops = true;
    clip.quality = kAmbienceQuality;
    return clip;
}

long at(float seconds) {
    return toSamples(seconds);
}

// The loops below draw from one generator in turn, so changing the range or gap of one also
// changes what follows it. Gaps of 1.5 to 4 s give between 10 and 27 bird phrases.
Clip campinho() {
    Rng rng(101);
    Samples bed = wash(300.0f, 1400.0f, 0.5f, 0.3f, 102);
    Samples events(loopLength(), 0.0f);
    for (float t = 0.5f; t < kAmbienceSeconds; t += rng.range(1.5f, 4.0f)) {
        mixInto(events, birdCall(rng), at(t), rng.range(0.02f, 0.05f), true);
    }
    // Kids playing on the far side of the pitch.
    for (float t = 1.0f; t < kAmbienceSeconds; t += rng.range(1.0f, 3.5f)) {
        mixInto(events, farVoice(rng, 260.0f, 420.0f), at(t), rng.range(0.03f, 0.07f), true);
    }
    mixInto(events, farDog(rng), at(17.0f), 0.08f, true);
    return finishBed("AmbienceCampinho", std::move(bed), events);
}

Clip praia() {
    Rng rng(201);
    // Kept low because the waves, mixed at 0.6 to 0.9, carry this scene.
    Samples bed = wash(400.0f, 1200.0f, 0.15f, 0.2f, 202);
    Samples events(loopLength(), 0.0f);
    // Waves last 6 to 8.5 s and start 5 to 7 s apart, so one often breaks while the last still
    // drains away.
    for (float t = 0.0f; t < kAmbienceSeconds; t += rng.range(5.0f, 7.0f)) {
        mixInto(events, wave(rng), at(t), rng.range(0.6f, 0.9f), true);
    }
    for (float t = 3.0f; t < kAmbienceSeconds; t += rng.range(6.0f, 11.0f)) {
        mixInto(events, gull(rng), at(t), rng.range(0.03f, 0.06f), true);
    }
    for (float t = 2.0f; t < kAmbienceSeconds; t += rng.range(3.0f, 7.0f)) {
        mixInto(events, farVoice(rng, 160.0f, 380.0f), at(t), rng.range(0.02f, 0.04f), true);
    }
    return finishBed("AmbiencePraia", std::move(bed), events);
}

Clip suburbio() {
    Rng rng(301);
    Samples bed = wash(150.0f, 500.0f, 0.6f, 0.15f, 302);
    Samples events(loopLength(), 0.0f);
    // The gaps exceed the longest pass of 5 s, so a car is gone at least 2 s before the next one
    // starts.
    for (float t = 2.0f; t < kAmbienceSeconds; t += rng.range(7.0f, 12.0f)) {
        mixInto(events, carPass(rng, rng.range(3.0f, 5.0f)), at(t), rng.range(0.1f, 0.18f), true);
    }
    for (float t = 0.3f; t < kAmbienceSeconds; t += rng.range(2.5f, 6.0f)) {
        mixInto(events, birdCall(rng), at(t), rng.range(0.015f, 0.035f), true);
    }
    for (float t = 1.5f; t < kAmbienceSeconds; t += rng.range(2.0f, 5.0f)) {
        mixInto(events, farVoice(rng, 140.0f, 400.0f), at(t), rng.range(0.03f, 0.06f), true);
    }
    // Placed 20 s apart, which is half the loop, so the dogs stay evenly spaced when it repeats.
    mixInto(events, farDog(rng), at(9.0f), 0.1f, true);
    mixInto(events, farDog(rng), at(29.0f), 0.07f, true);
    return finishBed("AmbienceSuburbio", std::move(bed), events);
}

Clip cidade() {
    Rng rng(401);
    Samples bed = wash(120.0f, 700.0f, 0.9f, 0.1f, 402);
    // The city's hum: a low engine drone under the traffic.
    Samples drone = wash(60.0f, 160.0f, 1.2f, 0.05f, 403);
    for (size_t i = 0; i < bed.size(); ++i) {
        bed[i] += drone[i];
    }
    Samples events(loopLength(), 0.0f);
    // Passes of 2.5 to 4.5 s start 2 to 5 s apart, so cars often overlap here, unlike in
    // suburbio().
    for (float t = 0.0f; t < kAmbienceSeconds; t += rng.range(2.0f, 5.0f)) {
        mixInto(events, carPass(rng, rng.range(2.5f, 4.5f)), at(t), rng.range(0.05f, 0.12f), true);
    }
    for (float t = 4.0f; t < kAmbienceSeconds; t += rng.range(5.0f, 10.0f)) {
        mixInto(events, horn(rng), at(t), rng.range(0.02f, 0.04f), true);
        // About half of the horns get an answer. It can start past the end of the loop: 39.5 s
        // plus 0.9 s is 40.4 s.
        if (rng.uniform() < 0.5f) {
            mixInto(events, horn(rng), at(t + rng.range(0.4f, 0.9f)), 0.02f, true);
        }
    }
    return finishBed("AmbienceCidade", std::move(bed), events);
}

} // namespace

// The recipes run at the same time, so they must not share anything they change. Each keeps its
// generator and buffers local.
std::vector<Clip> makeAmbience() {
    return makeEach({campinho, praia, suburbio, cidade});
}

} // namespace audiogen

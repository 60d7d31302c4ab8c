/*
 * Renders single notes and drum hits into new mono buffers, sample by sample. Most voices run
 * oscillators or seeded noise through filters and multiply the result by an envelope of the time
 * t, while pluck() circulates noise in a delay line and vocal() sums harmonics. Oscillators,
 * filters and generators are local to the call, so voices can be rendered in any order and on
 * several threads. Buffers usually outlast the held time or the main decay, to leave room for the
 * tail. Filters that move are retuned every 16 or 32 samples, starting at sample 0, so that they
 * are tuned before their first use.
 */
#include "Instruments.h"

#include <algorithm>

namespace audiogen {

namespace {

// Release time after a key is let go, for the sustained voices.
constexpr float kReleaseSeconds = 0.08f;
// Length that a decaying voice is rendered to, in time constants.
constexpr float kRingOut = 6.0f;
// The marimba's bar overtones: ratio, level, decay share of the fundamental's.
constexpr float kMarimbaRatios[] = {1.0f, 3.93f, 9.54f};
// Read with the same index as the ratios and decays, so the three tables and marimba()'s three
// oscillators must stay the same in number.
constexpr float kMarimbaLevels[] = {1.0f, 0.18f, 0.05f};
constexpr float kMarimbaDecays[] = {1.0f, 0.25f, 0.06f};
// The steel pan's partials: tuned octave and twelfth plus a slightly sharp upper one.
constexpr float kPanRatios[] = {1.0f, 2.0f, 3.0f, 4.02f};
// Has to match the other two pan tables and the four oscillators in steelPan().
constexpr float kPanLevels[] = {1.0f, 0.55f, 0.25f, 0.1f};
// Shares of the 0.45 s used in steelPan(): the top partial fades with a time constant of about
// 0.11 s.
constexpr float kPanDecays[] = {1.0f, 0.6f, 0.4f, 0.25f};

// Zero-filled. A negative length must not get here: the cast to size_t would turn it into a huge
// one.
Samples buffer(float seconds) {
    return Samples(static_cast<size_t>(toSamples(seconds)), 0.0f);
}

float timeOf(size_t i) {
    return static_cast<float>(i) / kSampleRate;
}

// Soft saturation that keeps small signals linear.
float saturate(float x) {
    // An input of 0.1 gives 0.0997 and 1.4 gives 0.885. The result stays within -1..1, so the
    // factor a caller applies first decides how far its peaks are flattened.
    return std::tanh(x);
}

} // namespace

// Six time constants leave about 0.25% of the level, so the end of the buffer is not heard as a
// cut. The seed is fixed, so the noise in the click is the same for each kick.
Samples kickDrum(float startHz, float endHz, float decaySeconds, float click) {
    Samples out = buffer(decaySeconds * kRingOut);
    Oscillator body;
    Rng rng(11);
    OnePole clickTone;
    clickTone.setCutoff(3000.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        // Most of the fall is over early: from 150 to 50 Hz, the pitch is near 87 Hz after 35 ms.
        const float hz = endHz + (startHz - endHz) * decay(t, 0.035f);
        const float tone = body.sine(hz) * decay(t, decaySeconds);
        const float hit = clickTone.process(rng.bipolar()) * decay(t, 0.004f) * click;
        out[i] = saturate(1.4f * tone + hit);
    }
    return out;
}

// The two filters leave a band around brightHz: 3000 Hz gives 1200 to 7500 Hz. The length follows
// decaySeconds alone, so a value well below the shell's own 0.05 s would cut the shell off.
Samples snareDrum(float toneHz, float decaySeconds, float brightHz, uint32_t seed) {
    Samples out = buffer(decaySeconds * kRingOut);
    Oscillator shell;
    Rng rng(seed);
    Biquad wires;
    wires.highPass(brightHz * 0.4f);
    Biquad air;
    air.lowPass(brightHz * 2.5f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        // The shell starts at one and a half times toneHz and drops within a few hundredths of a
        // second.
        const float tone = shell.sine(toneHz * (1.0f + 0.5f * decay(t, 0.01f))) * decay(t, 0.05f);
        const float noise = air.process(wires.process(rng.bipolar())) * decay(t, decaySeconds);
        out[i] = 0.6f * tone + 0.9f * noise;
    }
    return out;
}

Samples hiHat(float decaySeconds, uint32_t seed) {
    Samples out = buffer(decaySeconds * kRingOut);
    Rng rng(seed);
    Biquad high;
    high.highPass(7000.0f);
    Biquad band;
    band.bandPass(10000.0f, 1.0f);
    // Inharmonic square partials give the metallic colour that noise alone lacks.
    constexpr float kMetalRatios[] = {1.0f, 1.342f, 1.2312f, 1.6532f, 1.9523f, 2.1523f};
    // One oscillator for each ratio above. Their base pitches run from 400 to 861 Hz, far below
    // the 7000 Hz high-pass, so mainly their upper harmonics are left.
    Oscillator metal[6];
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        float ring = 0.0f;
        for (int k = 0; k < 6; ++k) {
            ring += metal[k].square(400.0f * kMetalRatios[k]);
        }
        const float noise = rng.bipolar() + 0.15f * ring;
        out[i] = band.process(high.process(noise)) * decay(t, decaySeconds) * 1.5f;
    }
    return out;
}

Samples handClap(float decaySeconds, uint32_t seed) {
    // The extra 0.03 s makes up for the tail starting at 0.026 s, so that it still gets its full
    // six time constants.
    Samples out = buffer(0.03f + decaySeconds * kRingOut);
    Rng rng(seed);
    Biquad band;
    band.bandPass(1200.0f, 1.2f);
    // A few hands a few milliseconds apart, then the room.
    constexpr float kBurstSeconds[] = {0.0f, 0.009f, 0.018f};
    constexpr float kBurstDecaySeconds = 0.003f;
    constexpr float kTailStartSeconds = 0.026f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        float envelope = 0.0f;
        for (float start : kBurstSeconds) {
            // Before its start a burst has to be skipped, since a decay over negative time would
            // be larger than 1.
            if (t >= start) {
                // Taking the maximum keeps the envelope at 1 or below and the bursts apart: at 9
                // ms the first has fallen to about 0.05 when the second starts at 1.
                envelope = std::max(envelope, decay(t - start, kBurstDecaySeconds));
            }
        }
        if (t >= kTailStartSeconds) {
            envelope = std::max(envelope, decay(t - kTailStartSeconds, decaySeconds));
        }
        out[i] = 1.6f * band.process(rng.bipolar()) * envelope;
    }
    return out;
}

// `seconds` scales the gesture and is not its length: 0.1 gives a rise of 30 ms, a decay constant
// of 40 ms and a buffer of 0.3 s.
Samples shaker(float seconds, float brightHz, uint32_t seed) {
    Samples out = buffer(seconds * 3.0f);
    Rng rng(seed);
    Biquad high;
    high.highPass(brightHz);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        // Beads swing in: a short rise, then a quick fall.
        const float envelope = std::min(t / (0.3f * seconds), 1.0f) * decay(t, 0.4f * seconds);
        out[i] = high.process(rng.bipolar()) * envelope;
    }
    return out;
}

Samples surdo(float hz, float decaySeconds, bool muted) {
    // A muted hit rings for a quarter of the time, and its buffer shrinks with it.
    const float ring = muted ? decaySeconds * 0.25f : decaySeconds;
    Samples out = buffer(ring * kRingOut);
    Oscillator skin;
    Oscillator overtone;
    Rng rng(23);
    OnePole thud;
    thud.setCutoff(600.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        const float bend = 1.0f + 0.25f * decay(t, 0.02f);
        // Both partials bend together, so their ratio holds while the pitch drops. A skin of 60 Hz
        // starts at 75 Hz.
        const float tone = skin.sine(hz * bend) + 0.3f * overtone.sine(hz * 1.59f * bend);
        const float hit = thud.process(rng.bipolar()) * decay(t, 0.006f);
        // The hit stays outside the ring envelope, so muting does not change the stroke itself.
        out[i] = saturate(tone * decay(t, ring) + 2.0f * hit);
    }
    return out;
}

Samples tamborim(float hz, uint32_t seed) {
    // Six time constants of the 0.025 s skin decay.
    Samples out = buffer(0.15f);
    Oscillator skin;
    Rng rng(seed);
    Biquad band;
    band.bandPass(3500.0f, 1.5f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        const float tone = skin.sine(hz * (1.0f + 0.1f * decay(t, 0.005f))) * decay(t, 0.025f);
        const float slap = band.process(rng.bipolar()) * decay(t, 0.01f);
        out[i] = 0.8f * tone + 1.2f * slap;
    }
    return out;
}

Samples conga(float hz, float decaySeconds) {
    Samples out = buffer(decaySeconds * kRingOut);
    Oscillator skin;
    Oscillator upper;
    Rng rng(31);
    Biquad band;
    band.bandPass(2000.0f, 1.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        const float bend = 1.0f + 0.15f * decay(t, 0.015f);
        const float tone = skin.sine(hz * bend) + 0.2f * upper.sine(hz * 2.3f * bend);
        const float slap = band.process(rng.bipolar()) * decay(t, 0.004f);
        // The slap has its own 4 ms decay, so decaySeconds changes only how long the skin rings.
        out[i] = tone * decay(t, decaySeconds) + 0.6f * slap;
    }
    return out;
}

Samples rimClick(float hz) {
    Samples out = buffer(0.08f);
    Oscillator wood;
    Oscillator upper;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        out[i] = (wood.sine(hz) + 0.4f * upper.sine(hz * 2.76f)) * decay(t, 0.012f);
    }
    return out;
}

Samples cowbell(float hz) {
    Samples out = buffer(0.4f);
    Oscillator low;
    Oscillator high;
    Biquad band;
    band.bandPass(hz * 1.6f, 2.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        const float tone = low.square(hz) + high.square(hz * 1.48f);
        // Two decays in one: a quick knock of 20 ms over a quieter ring of 90 ms.
        out[i] = 1.4f * band.process(tone) * (0.6f * decay(t, 0.02f) + 0.4f * decay(t, 0.09f));
    }
    return out;
}

Samples pluck(float hz, float seconds, float brightness, uint32_t seed) {
    Samples out = buffer(seconds + 0.6f);
    Rng rng(seed);
    // A plucked string: a delay line excited with filtered noise, damped as it circulates.
    const float period = kSampleRate / hz;
    // The averaging in the loop delays by half a sample, so that is taken off the period first. A
    // period of 100.3 samples leaves 99.8: a line of 99 and a fraction of 0.8, for which tune is
    // 0.2 / 1.8 = 0.11.
    const size_t length = static_cast<size_t>(std::floor(period - 0.5f));
    const float fraction = period - 0.5f - static_cast<float>(length);
    // First-order allpass that supplies the fractional part of the delay.
    const float tune = (1.0f - fraction) / (1.0f + fraction);
    // At least two cells, so that very high notes still have a line to circulate in.
    std::vector<float> line(std::max<size_t>(length, 2));
    OnePole excite;
    // Brightness filters only the initial noise. From 0 to 1 it moves the cutoff from 500 to 8500
    // Hz.
    excite.setCutoff(500.0f + 8000.0f * brightness);
    for (float& value : line) {
        value = excite.process(rng.bipolar());
    }
    size_t index = 0;
    float previous = 0.0f;
    float allpassIn = 0.0f;
    float allpassOut = 0.0f;
    const size_t held = static_cast<size_t>(toSamples(seconds));
    for (size_t i = 0; i < out.size(); ++i) {
        const float current = line[index];
        // Applied once per trip round the line, so high notes fade faster. At 200 Hz a held second
        // leaves 0.996^200, about 45%, while after release a tenth of a second leaves 0.95^20,
        // about 36%.
        const float damping = i < held ? 0.996f : 0.95f;
        // Averaging two neighbouring samples weakens high partials more than low ones on each
        // trip, so the string grows duller as it rings.
        const float averaged = damping * 0.5f * (current + previous);
        previous = current;
        const float tuned = tune * averaged + allpassIn - tune * allpassOut;
        allpassIn = averaged;
        allpassOut = tuned;
        line[index] = tuned;
        // Wraps at line.size() and not at length, which can be smaller than the line.
        index = (index + 1) % line.size();
        out[i] = current;
    }
    // Some ringing may be left at the end. The loop runs backwards from the last sample, which
    // becomes zero, so the note does not stop with a click.
    const size_t fade = static_cast<size_t>(toSamples(0.02f));
    for (size_t i = 0; i < fade && i < out.size(); ++i) {
        out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    return out;
}

Samples marimba(float hz, float seconds) {
    // Higher bars ring for less time: 440 Hz gives 0.68 s. The limits hold below 200 Hz and above
    // 1300 Hz.
    const float ring = std::clamp(0.9f - hz / 2000.0f, 0.25f, 0.8f);
    // `seconds` can only lengthen the buffer. The bar rings out at its own pace, however short the
    // note is.
    Samples out = buffer(std::max(seconds, ring * 4.0f));
    Oscillator partials[3];
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        float value = 0.0f;
        for (int k = 0; k < 3; ++k) {
            value += kMarimbaLevels[k] * partials[k].sine(hz * kMarimbaRatios[k]) *
                     decay(t, ring * kMarimbaDecays[k]);
        }
        // A rise of 2 ms softens the onset.
        out[i] = value * std::min(t / 0.002f, 1.0f);
    }
    return out;
}

Samples steelPan(float hz, float seconds) {
    Samples out = buffer(std::max(seconds, 0.5f) + 1.2f);
    Oscillator partials[4];
    Oscillator shimmer;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        // All four partials share the wobble of 0.2%, so they stay in tune with each other.
        const float wobble = 1.0f + 0.002f * shimmer.sine(5.5f);
        float value = 0.0f;
        for (int k = 0; k < 4; ++k) {
            value += kPanLevels[k] * partials[k].sine(hz * kPanRatios[k] * wobble) *
                     decay(t, 0.45f * kPanDecays[k]);
        }
        out[i] = value * std::min(t / 0.004f, 1.0f) * arEnvelope(t, 0.0f, seconds, 0.3f);
    }
    return out;
}

Samples synthBass(float hz, float seconds, float cutoffHz, float envelopeHz, float resonance) {
    Samples out = buffer(seconds + 0.3f);
    Oscillator saw;
    Oscillator sub;
    Biquad filter;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        if (i % 16 == 0) {
            // The cutoff starts at the sum and sinks to cutoffHz: 300 plus 1200 Hz opens at 1500
            // Hz and is near 741 Hz after 80 ms.
            filter.lowPass(cutoffHz + envelopeHz * decay(t, 0.08f), resonance);
        }
        // The sine has the same pitch as the saw, so it strengthens the fundamental and adds no
        // lower octave.
        const float raw = 0.7f * saw.saw(hz) + 0.5f * sub.sine(hz);
        // Saturating before the envelope keeps the tone the same while the note fades.
        out[i] = saturate(1.2f * filter.process(raw)) * arEnvelope(t, 0.003f, seconds, 0.03f);
    }
    return out;
}

Samples subBass(float hz, float seconds) {
    Samples out = buffer(seconds + 0.3f);
    Oscillator sine;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        // The drive flattens the sine to a peak of about 0.905, which adds odd harmonics to it.
        out[i] = saturate(1.5f * sine.sine(hz)) * arEnvelope(t, 0.005f, seconds, 0.04f);
    }
    return out;
}

Samples electricPiano(float hz, float seconds) {
    Samples out = buffer(seconds + 1.2f);
    Oscillator carrier;
    Oscillator modulator;
    Oscillator tine;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        // Two-operator FM: the brightness falls faster than the level, as a struck tine does.
        const float index = 0.3f + 1.8f * decay(t, 0.25f);
        const float mod = index * modulator.sine(hz);
        // The modulator moves the carrier's frequency, by up to 52.5% at the strike and 7.5% once
        // the index has settled at 0.3.
        const float phaseHz = hz * (1.0f + mod * 0.25f);
        const float body = carrier.sine(phaseHz);
        const float bell = 0.15f * tine.sine(hz * 14.0f) * decay(t, 0.03f);
        // With a sustain of 0 the note dies away even while the key is held.
        const float envelope = adsr(t, 0.002f, 1.2f, 0.0f, 0.25f, seconds);
        out[i] = (body + bell) * envelope;
    }
    return out;
}

Samples pad(float hz, float seconds, float cutoffHz) {
    Samples out = buffer(seconds + 1.5f);
    constexpr float kDetune[] = {0.994f, 1.0f, 1.006f};
    Oscillator voices[3];
    for (int k = 0; k < 3; ++k) {
        // Spread starting phases keep the three saws from jumping together at the onset.
        voices[k].setPhase(0.31f * static_cast<float>(k));
    }
    Biquad filter;
    filter.lowPass(cutoffHz, 0.6f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        float value = 0.0f;
        for (int k = 0; k < 3; ++k) {
            // At 440 Hz the outer voices lie about 2.6 Hz to either side, which gives a slow
            // beating.
            value += voices[k].saw(hz * kDetune[k]);
        }
        out[i] = filter.process(value / 3.0f) * adsr(t, 0.25f, 1.0f, 0.8f, 0.3f, seconds);
    }
    return out;
}

Samples lead(float hz, float seconds, float cutoffHz, float vibratoCents) {
    Samples out = buffer(seconds + 0.5f);
    Oscillator saw;
    Oscillator square;
    Oscillator vibrato;
    Biquad filter;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        // Vibrato eases in, as a player's would on a held note.
        const float depth = vibratoCents * std::min(t / 0.3f, 1.0f);
        // Cents become a frequency ratio: 20 cents is a factor of 1.0116, which takes 440 Hz to
        // about 445 Hz.
        const float bent = hz * std::pow(2.0f, depth * vibrato.sine(5.2f) / 1200.0f);
        if (i % 16 == 0) {
            filter.lowPass(cutoffHz * (1.0f + 1.5f * decay(t, 0.1f)), 0.9f);
        }
        const float raw = 0.6f * saw.saw(bent) + 0.4f * square.square(bent * 1.003f, 0.4f);
        out[i] = filter.process(raw) * adsr(t, 0.01f, 0.3f, 0.7f, 0.08f, seconds);
    }
    return out;
}

Samples bell(float hz, float seconds) {
    Samples out = buffer(seconds + 1.2f);
    Oscillator carrier;
    Oscillator modulator;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        // The ratio of 3.5 is not a whole number, so the overtones do not line up as harmonics.
        // They fade with the modulation, leaving a purer tone.
        const float mod = 1.2f * decay(t, 0.4f) * modulator.sine(hz * 3.5f);
        const float value = carrier.sine(hz * (1.0f + 0.3f * mod));
        // The fade does not depend on `seconds`, which only sets the length of the buffer.
        out[i] = value * decay(t, 0.5f) * std::min(t / 0.001f, 1.0f);
    }
    return out;
}

Samples clavinet(float hz, float seconds) {
    Samples out = buffer(seconds + 0.4f);
    Oscillator pulse;
    Biquad body;
    // Set above the note's own pitch, so the fundamental is thinned and the overtones stand out.
    body.highPass(hz * 1.5f, 0.8f);
    Biquad top;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        if (i % 16 == 0) {
            top.lowPass(1200.0f + 4000.0f * decay(t, 0.05f), 1.4f);
        }
        const float raw = pulse.square(hz, 0.2f);
        out[i] = top.process(body.process(raw)) * arEnvelope(t, 0.001f, seconds, kReleaseSeconds) *
                 (0.5f + 0.5f * decay(t, 0.2f));
    }
    return out;
}

Samples brass(float hz, float seconds) {
    Samples out = buffer(seconds + 0.4f);
    Oscillator saws[2];
    Biquad filter;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        if (i % 16 == 0) {
            const float swell = std::min(t / 0.04f, 1.0f);
            // The filter opens from 500 Hz to about 2700 Hz in 40 ms, then eases back towards 1750
            // Hz as the decay dies out.
            filter.lowPass(500.0f + 2500.0f * swell * (0.5f + 0.5f * decay(t, 0.15f)), 0.8f);
        }
        const float raw = 0.5f * (saws[0].saw(hz * 0.997f) + saws[1].saw(hz * 1.003f));
        out[i] = filter.process(raw) * adsr(t, 0.02f, 0.2f, 0.6f, kReleaseSeconds, seconds);
    }
    return out;
}

// Sums harmonics into a buzz, mixes in breath noise and sends both through three formant filters
// that glide from one vowel to the other. Length, attack and release must be above zero, and a
// peak must lie before the end, since the code divides by these times.
Samples vocal(const VocalShape& shape) {
    // Formant bandwidths and levels of an average adult voice.
    constexpr float kBandwidthsHz[] = {90.0f, 110.0f, 150.0f};
    constexpr float kFormantLevels[] = {1.0f, 0.55f, 0.3f};
    constexpr float kHighestHarmonicHz = 5500.0f;
    Samples out = buffer(shape.seconds);
    Rng rng(shape.seed);
    Biquad formants[3];
    // Above the third formant a voice has little energy left; this keeps the breath from hissing.
    Biquad darken;
    darken.lowPass(4000.0f);
    OnePole wobble;
    wobble.setCutoff(8.0f);
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        const float along = t / shape.seconds;
        float hz = shape.startHz + (shape.endHz - shape.startHz) * along;
        // Without a peak the pitch keeps to the straight glide above. With one it runs in two
        // lines: from 400 Hz up to 520 at 0.03 s, then down to 280 at 0.14 s, passing 400 again at
        // 0.085 s.
        if (shape.peakSeconds > 0.0f) {
            hz = t < shape.peakSeconds
                     ? shape.startHz + (shape.peakHz - shape.startHz) * (t / shape.peakSeconds)
                     : shape.peakHz + (shape.endHz - shape.peakHz) * (t - shape.peakSeconds) /
                                          (shape.seconds - shape.peakSeconds);
        }
        // The slow low-pass leaves little of the noise, so the factor 8 brings the wobble back to
        // a useful size.
        hz *= 1.0f + shape.jitter * 8.0f * wobble.process(rng.bipolar());
        phase += hz / kSampleRate;
        // Only the fraction is kept. The harmonics use whole multiples of it, so dropping full
        // turns does not change their sines.
        phase -= std::floor(phase);
        float buzz = 0.0f;
        // Higher voices get fewer harmonics: 13 at 400 Hz and 4 at 1200 Hz. The pitch must stay
        // above zero here.
        const int harmonics = static_cast<int>(kHighestHarmonicHz / hz);
        for (int k = 1; k <= harmonics; ++k) {
            buzz += std::sin(kTwoPi * phase * static_cast<float>(k)) /
                    std::pow(static_cast<float>(k), 1.2f);
        }
        const float source = (1.0f - shape.breath) * buzz + shape.breath * 3.0f * rng.bipolar();
        if (i % 32 == 0) {
            const float f[3] = {shape.from.f1 + (shape.to.f1 - shape.from.f1) * along,
                                shape.from.f2 + (shape.to.f2 - shape.from.f2) * along,
                                shape.from.f3 + (shape.to.f3 - shape.from.f3) * along};
            for (int k = 0; k < 3; ++k) {
                // Centre divided by bandwidth gives the filter's Q: 750 Hz over 90 Hz is about
                // 8.3.
                formants[k].bandPass(f[k], f[k] / kBandwidthsHz[k]);
            }
        }
        float value = 0.0f;
        for (int k = 0; k < 3; ++k) {
            value += kFormantLevels[k] * formants[k].process(source);
        }
        const float rise = std::min(t / shape.attackSeconds, 1.0f);
        const float fall = std::min((shape.seconds - t) / shape.releaseSeconds, 1.0f);
        // Squaring the fall makes the release drop quickly at first: halfway through it the level
        // is a quarter. The buffer has no tail, so this fade has to end with it.
        out[i] = darken.process(value) * rise * fall * fall;
    }
    return out;
}

} // namespace audiogen

// The sound effects: kicks, fallers' groans, game-over stings, crowds, the referee's whistle,
// applause, the button click, the charge's hum, the goal's chime, the knock-down thud and the
// buzz of a tap that cannot be done.

#include "Clip.h"
#include "Instruments.h"

#include <algorithm>

namespace audiogen {

namespace {

// Loudness of each kind of effect, dB of gated power.
constexpr float kImpactDb = -14.0f;
constexpr float kStingDb = -17.0f;
constexpr float kCrowdDb = -17.0f;
// The whistle sits where the ear is keenest, so it reads loud at a lower level.
constexpr float kWhistleDb = -20.0f;
constexpr float kClickDb = -21.0f;
// The hum sits under the kicks and cheers: it plays for seconds at a time while a finger holds.
constexpr float kHumDb = -24.0f;
constexpr float kChimeDb = -19.0f;
// Short effects have little in the high bands and encode well at a modest quality.
constexpr float kSoundQuality = 0.3f;

// Vowels of the groans and cheers: "oo", "u" as in "foot", "uh", "ah", "eh", "oh".
constexpr Vowel kVowelOo = {300.0f, 870.0f, 2240.0f};
constexpr Vowel kVowelFoot = {400.0f, 1000.0f, 2300.0f};
constexpr Vowel kVowelUh = {640.0f, 1190.0f, 2390.0f};
constexpr Vowel kVowelSchwa = {500.0f, 1500.0f, 2500.0f};
constexpr Vowel kVowelAh = {750.0f, 1250.0f, 2600.0f};
constexpr Vowel kVowelEh = {550.0f, 1800.0f, 2550.0f};
constexpr Vowel kVowelOh = {480.0f, 900.0f, 2400.0f};

Clip mono(const std::string& name, Samples samples, float loudness) {
    Clip clip;
    clip.name = name;
    clip.channels = {std::move(samples)};
    clip.loudnessDb = loudness;
    clip.quality = kSoundQuality;
    return clip;
}

float timeOf(size_t i) {
    return static_cast<float>(i) / kSampleRate;
}

// A ball kick: the boot's low thump and the leather's short slap.
struct KickShape {
    float thumpStartHz, thumpEndHz, thumpSeconds;
    float slapHz, slapQ, slapSeconds;
    float bodyHz;     // the "boof" of the ball's air, band-passed noise
    float secondSlap; // delay of the ball's own slap after the boot's, 0 for none
    uint32_t seed;
};

Samples kick(const KickShape& shape) {
    Samples out(static_cast<size_t>(toSamples(0.5f)), 0.0f);
    Rng rng(shape.seed);
    Oscillator thump;
    Biquad slap;
    slap.bandPass(shape.slapHz, shape.slapQ);
    Biquad body;
    body.bandPass(shape.bodyHz, 1.2f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        const float hz =
            shape.thumpEndHz + (shape.thumpStartHz - shape.thumpEndHz) * decay(t, 0.025f);
        const float low = thump.sine(hz) * decay(t, shape.thumpSeconds);
        const float noise = rng.bipolar();
        float slapLevel = decay(t, shape.slapSeconds);
        if (shape.secondSlap > 0.0f && t >= shape.secondSlap) {
            slapLevel += 0.8f * decay(t - shape.secondSlap, shape.slapSeconds);
        }
        const float leather = slap.process(noise) * slapLevel;
        const float air = body.process(noise) * decay(t, 0.035f);
        out[i] = std::tanh(1.3f * low + 1.6f * leather + 0.8f * air) * std::min(t / 0.0005f, 1.0f);
    }
    fadeOut(out, 0.15f);
    addReverb(out, 0.5f, 0.5f, 0.6f, 0.2f);
    return out;
}

// A descending "wah wah wah waaah" on a muted horn.
Samples sadHorn() {
    constexpr int kNotes[] = {58, 57, 56, 55};
    constexpr float kNoteSeconds = 0.36f;
    constexpr float kLastSeconds = 1.0f;
    Samples out(static_cast<size_t>(toSamples(3.0f * kNoteSeconds + kLastSeconds + 0.4f)), 0.0f);
    for (int n = 0; n < 4; ++n) {
        const bool last = n == 3;
        Samples note =
            lead(midiToHz(static_cast<float>(kNotes[n])),
                 last ? kLastSeconds : kNoteSeconds * 0.85f, 700.0f, last ? 45.0f : 0.0f);
        fadeOut(note, 0.05f);
        mixInto(out, note, toSamples(kNoteSeconds * static_cast<float>(n)), 0.6f, false);
    }
    addReverb(out, 0.7f, 0.4f, 1.0f, 0.8f);
    return out;
}

// A falling minor arpeggio on bells, landing on a low note.
Samples fallingBells() {
    constexpr int kNotes[] = {79, 75, 72, 67, 63, 60};
    constexpr float kGapSeconds = 0.13f;
    Samples out(static_cast<size_t>(toSamples(1.8f)), 0.0f);
    for (int n = 0; n < 6; ++n) {
        const Samples note = bell(midiToHz(static_cast<float>(kNotes[n])), 0.2f);
        mixInto(out, note, toSamples(kGapSeconds * static_cast<float>(n)), 0.35f, false);
    }
    const Samples low = marimba(midiToHz(48.0f), 0.8f);
    mixInto(out, low, toSamples(kGapSeconds * 6.0f), 0.7f, false);
    const Samples under = subBass(midiToHz(36.0f), 0.5f);
    mixInto(out, under, toSamples(kGapSeconds * 6.0f), 0.3f, false);
    addReverb(out, 0.75f, 0.4f, 1.0f, 0.8f);
    return out;
}

// A crowd cheering: many voices rising and falling over a roar, with whistles and claps.
Samples crowd(float seconds, int voices, int whistles, float roar, uint32_t seed) {
    constexpr Vowel kCheerVowels[] = {kVowelAh, kVowelEh, kVowelOh, kVowelUh};
    Samples out(static_cast<size_t>(toSamples(seconds)), 0.0f);
    Rng rng(seed);
    for (int v = 0; v < voices; ++v) {
        VocalShape shape;
        shape.seconds = rng.range(0.7f, 0.55f * seconds);
        // Men, women and children: a wide spread of pitches.
        shape.startHz = rng.range(150.0f, 420.0f);
        shape.peakSeconds = rng.range(0.15f, 0.35f) * shape.seconds;
        shape.peakHz = shape.startHz * rng.range(1.2f, 1.6f);
        shape.endHz = shape.startHz * rng.range(0.7f, 0.95f);
        shape.from = kCheerVowels[rng.below(4)];
        shape.to = kCheerVowels[rng.below(4)];
        shape.attackSeconds = rng.range(0.04f, 0.15f);
        shape.releaseSeconds = rng.range(0.2f, 0.5f);
        shape.breath = rng.range(0.04f, 0.15f);
        shape.jitter = 0.01f;
        shape.seed = rng.next();
        const float start = rng.range(0.0f, 0.35f * seconds);
        mixInto(out, vocal(shape), toSamples(start), rng.range(0.05f, 0.12f), false);
    }
    // The roar: broadband noise in the voice range, swelling in and dying away.
    Biquad low;
    low.bandPass(550.0f, 0.6f);
    Biquad high;
    high.bandPass(1600.0f, 0.8f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        const float swell = std::min(t / 0.3f, 1.0f);
        const float fade = std::clamp((seconds - t) / (0.5f * seconds), 0.0f, 1.0f);
        const float noise = rng.bipolar();
        out[i] += roar * (low.process(noise) + 0.5f * high.process(noise)) * swell * fade * fade;
    }
    for (int w = 0; w < whistles; ++w) {
        // A two-finger whistle: a pure tone that swoops up and down.
        const float start = rng.range(0.2f, 0.4f * seconds);
        const float length = rng.range(0.5f, 0.9f);
        const float baseHz = rng.range(1800.0f, 2400.0f);
        Oscillator tone;
        const size_t begin = static_cast<size_t>(toSamples(start));
        for (size_t i = 0; i < static_cast<size_t>(toSamples(length)); ++i) {
            const float t = timeOf(i);
            const float shape = std::sin(kPi * t / length);
            const float hz = baseHz * (1.0f + 0.25f * shape);
            if (begin + i < out.size()) {
                out[begin + i] += 0.12f * tone.sine(hz) * shape;
            }
        }
    }
    addReverb(out, 0.8f, 0.5f, 1.2f, 0.6f);
    return out;
}

// A pea whistle: a tone near 3 kHz that the rolling pea chops into a rapid trill.
Samples peaWhistle() {
    constexpr float kToneHz = 3050.0f;
    constexpr float kTrillHz = 27.0f;
    constexpr float kTrillDepthHz = 200.0f;
    struct Blast {
        float start, length;
    };
    constexpr Blast kBlasts[] = {{0.0f, 0.18f}, {0.3f, 0.8f}};
    Samples out(static_cast<size_t>(toSamples(1.2f)), 0.0f);
    Rng rng(41);
    Oscillator tone;
    Oscillator trill;
    Biquad breath;
    breath.bandPass(kToneHz, 3.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        float level = 0.0f;
        for (const Blast& blast : kBlasts) {
            const float into = t - blast.start;
            if (into >= 0.0f && into < blast.length + 0.2f) {
                level = std::max(level, arEnvelope(into, 0.015f, blast.length, 0.02f));
            }
        }
        const float pea = std::tanh(3.0f * trill.sine(kTrillHz));
        const float hz = kToneHz + kTrillDepthHz * pea;
        const float whistle = tone.sine(hz) * (0.75f + 0.25f * pea);
        const float air = breath.process(rng.bipolar());
        out[i] = level * (whistle + 0.25f * air);
    }
    addReverb(out, 0.6f, 0.5f, 0.5f, 0.4f);
    return out;
}

// A small audience clapping for a moment, then stopping.
Samples applause(float seconds, int clappers, uint32_t seed) {
    Samples out(static_cast<size_t>(toSamples(seconds)), 0.0f);
    Rng rng(seed);
    const float stopAt = seconds - 0.35f;
    for (int c = 0; c < clappers; ++c) {
        const float period = rng.range(0.17f, 0.26f);
        const float centreHz = rng.range(800.0f, 2400.0f);
        const float ring = rng.range(0.004f, 0.012f);
        const float level = rng.range(0.5f, 1.0f);
        const float quitAt = stopAt - rng.range(0.0f, 0.4f);
        for (float t = rng.range(0.0f, 0.12f); t < quitAt; t += period * rng.range(0.93f, 1.07f)) {
            Biquad band;
            band.bandPass(centreHz * rng.range(0.9f, 1.1f), 1.4f);
            Samples clap(static_cast<size_t>(toSamples(ring * 6.0f)), 0.0f);
            for (size_t i = 0; i < clap.size(); ++i) {
                clap[i] = band.process(rng.bipolar()) * decay(timeOf(i), ring);
            }
            mixInto(out, clap, toSamples(t), level * 0.5f, false);
        }
    }
    addReverb(out, 0.6f, 0.5f, 0.6f, 0.3f);
    return out;
}

// A short UI click: a tick and a bright, quickly fading ping.
Samples click() {
    Samples out(static_cast<size_t>(toSamples(0.07f)), 0.0f);
    Rng rng(53);
    Oscillator ping;
    Oscillator overtone;
    Biquad tick;
    tick.highPass(3000.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        const float tone = ping.sine(1750.0f) + 0.3f * overtone.sine(2630.0f);
        out[i] =
            0.6f * tone * decay(t, 0.012f) + 0.7f * tick.process(rng.bipolar()) * decay(t, 0.0015f);
    }
    return out;
}

// The charge's hum: a warm, slightly buzzing tone with a soft pulse, one second that loops
// seamlessly. The game raises its pitch and level as the power slider fills.
Samples chargeHum() {
    // Whole numbers of cycles per loop for every oscillator, so the join is seamless.
    constexpr float kLoopSeconds = 1.0f;
    constexpr float kRootHz = 196.0f;
    constexpr float kDetuneHz = 197.0f;
    constexpr float kPulseHz = 6.0f;
    constexpr float kJoinSeconds = 0.05f;
    Samples out(static_cast<size_t>(toSamples(kLoopSeconds + kJoinSeconds)), 0.0f);
    Oscillator saw;
    Oscillator detuned;
    Oscillator octave;
    Oscillator pulse;
    Biquad tone;
    tone.lowPass(1400.0f, 0.9f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float buzz = 0.5f * (saw.saw(kRootHz) + detuned.saw(kDetuneHz));
        const float body = tone.process(buzz) + 0.45f * octave.sine(2.0f * kRootHz);
        const float throb = 0.8f + 0.2f * pulse.sine(kPulseHz);
        out[i] = body * throb;
    }
    foldLoop(out, toSamples(kLoopSeconds));
    return out;
}

// The goal's chime: the net's swish and two bright rising notes.
Samples goalChime() {
    constexpr float kSwishSeconds = 0.22f;
    Samples out(static_cast<size_t>(toSamples(0.9f)), 0.0f);
    Rng rng(61);
    Biquad swish;
    for (size_t i = 0; i < static_cast<size_t>(toSamples(kSwishSeconds)); ++i) {
        const float t = timeOf(i);
        // The band sweeps down as the net takes the ball.
        swish.bandPass(4200.0f - 9000.0f * t, 1.1f);
        out[i] = 0.5f * swish.process(rng.bipolar()) * arEnvelope(t, 0.01f, 0.05f, 0.05f);
    }
    const Samples first = bell(midiToHz(84.0f), 0.25f);
    const Samples second = bell(midiToHz(91.0f), 0.4f);
    mixInto(out, first, toSamples(0.03f), 0.45f, false);
    mixInto(out, second, toSamples(0.14f), 0.5f, false);
    fadeOut(out, 0.2f);
    addReverb(out, 0.6f, 0.5f, 0.5f, 0.4f);
    return out;
}

// A tap that cannot be done (too few coins, a locked area): two short, soft-edged low notes, the
// second a fourth below the first, like a gentle "uh-uh".
Samples refusal() {
    constexpr float kNoteSeconds = 0.11f;
    constexpr float kGapSeconds = 0.04f;
    constexpr float kFirstHz = 311.0f;
    constexpr float kSecondHz = 233.0f;
    Samples out(static_cast<size_t>(toSamples(2.0f * kNoteSeconds + kGapSeconds + 0.15f)), 0.0f);
    for (int note = 0; note < 2; ++note) {
        const float hz = note == 0 ? kFirstHz : kSecondHz;
        Oscillator body;
        Oscillator edge;
        Biquad soften;
        soften.lowPass(1400.0f);
        Samples tone(static_cast<size_t>(toSamples(kNoteSeconds)), 0.0f);
        for (size_t i = 0; i < tone.size(); ++i) {
            const float t = timeOf(i);
            const float raw = 0.7f * body.triangle(hz) + 0.3f * edge.square(hz, 0.35f);
            tone[i] = soften.process(raw) * arEnvelope(t, 0.006f, kNoteSeconds - 0.04f, 0.03f);
        }
        mixInto(out, tone, toSamples(note * (kNoteSeconds + kGapSeconds)), 1.0f, false);
    }
    addReverb(out, 0.3f, 0.6f, 0.25f, 0.12f);
    return out;
}

// A body hitting the ground: a low thump with a scuff of turf, and a smaller bounce after it.
Samples thud() {
    constexpr float kBounceSeconds = 0.13f;
    Samples out(static_cast<size_t>(toSamples(0.45f)), 0.0f);
    Rng rng(67);
    Oscillator low;
    Biquad turf;
    turf.lowPass(900.0f, 0.8f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        const float hz = 48.0f + 70.0f * decay(t, 0.03f);
        float level = decay(t, 0.07f);
        float scuff = decay(t, 0.02f);
        if (t >= kBounceSeconds) {
            level += 0.35f * decay(t - kBounceSeconds, 0.05f);
            scuff += 0.3f * decay(t - kBounceSeconds, 0.015f);
        }
        const float onset = std::min(t / 0.001f, 1.0f);
        out[i] =
            std::tanh(1.6f * low.sine(hz) * level + 1.2f * turf.process(rng.bipolar()) * scuff) *
            onset;
    }
    fadeOut(out, 0.1f);
    addReverb(out, 0.35f, 0.6f, 0.25f, 0.2f);
    return out;
}

VocalShape groan(float seconds, float startHz, float endHz, Vowel from, Vowel to, uint32_t seed) {
    VocalShape shape;
    shape.seconds = seconds;
    shape.startHz = startHz;
    shape.endHz = endHz;
    shape.peakSeconds = 0.0f;
    shape.peakHz = startHz;
    shape.from = from;
    shape.to = to;
    shape.attackSeconds = 0.02f;
    shape.releaseSeconds = seconds * 0.6f;
    shape.breath = 0.12f;
    shape.jitter = 0.006f;
    shape.seed = seed;
    return shape;
}

// A faller's groan: a breathy "h" into a voiced vowel that sags in pitch.
Samples fall(const VocalShape& shape, float huffSeconds) {
    Samples out = vocal(shape);
    Rng rng(shape.seed + 1);
    Biquad huff;
    huff.bandPass(1200.0f, 0.8f);
    const size_t huffLength = static_cast<size_t>(toSamples(huffSeconds * 3.0f));
    Samples breath(huffLength, 0.0f);
    for (size_t i = 0; i < huffLength; ++i) {
        breath[i] = huff.process(rng.bipolar()) * decay(timeOf(i), huffSeconds);
    }
    out.insert(out.begin(), static_cast<size_t>(toSamples(huffSeconds * 0.5f)), 0.0f);
    mixInto(out, breath, 0, 0.6f, false);
    addReverb(out, 0.4f, 0.5f, 0.4f, 0.25f);
    return out;
}

} // namespace

std::vector<Clip> makeSounds() {
    std::vector<Clip> clips;
    clips.push_back(mono(
        "Kick1", kick({165.0f, 55.0f, 0.09f, 1900.0f, 1.2f, 0.012f, 380.0f, 0.0f, 1}), kImpactDb));
    clips.push_back(mono("Kick2",
                         kick({135.0f, 48.0f, 0.12f, 2700.0f, 0.9f, 0.008f, 520.0f, 0.006f, 2}),
                         kImpactDb));
    clips.push_back(mono(
        "Moan1", fall(groan(0.42f, 175.0f, 110.0f, kVowelOo, kVowelFoot, 3), 0.03f), kImpactDb));
    VocalShape longGroan = groan(0.75f, 140.0f, 82.0f, kVowelUh, kVowelSchwa, 4);
    longGroan.jitter = 0.015f;
    longGroan.peakSeconds = 0.12f;
    longGroan.peakHz = 155.0f;
    clips.push_back(mono("Moan2", fall(longGroan, 0.05f), kImpactDb));
    clips.push_back(mono("GameOver1", sadHorn(), kStingDb));
    clips.push_back(mono("GameOver2", fallingBells(), kStingDb));
    clips.push_back(mono("CelebrateHigh", crowd(3.6f, 46, 2, 0.5f, 5), kCrowdDb));
    clips.push_back(mono("CelebrateLow", crowd(2.4f, 16, 0, 0.25f, 6), kCrowdDb));
    clips.push_back(mono("Apito", peaWhistle(), kWhistleDb));
    clips.push_back(mono("Clap", applause(1.6f, 16, 7), kCrowdDb));
    clips.push_back(mono("Button", click(), kClickDb));
    Clip hum = mono("Charge", chargeHum(), kHumDb);
    hum.loops = true;
    clips.push_back(std::move(hum));
    clips.push_back(mono("Goal", goalChime(), kChimeDb));
    clips.push_back(mono("Thud", thud(), kImpactDb));
    clips.push_back(mono("Negado", refusal(), kClickDb));
    return clips;
}

} // namespace audiogen

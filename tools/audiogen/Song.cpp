/*
 * Mixes sounds into the wrapping stereo loop and generates the note lists that feed it. The free
 * functions turn chords, rhythm strings and a seed into Note lists; play renders those through a
 * voice, and pattern turns a drum string into hits. Both end in add, which places a sound by step
 * in the left and right buffers and two effect buses sized by the constructor. Place everything
 * before calling finish, which works on copies of the buffers, so it leaves the song unchanged and
 * can be called again with other settings.
 */
#include "Song.h"

#include <algorithm>
#include <map>
#include <utility>

namespace audiogen {

namespace {

// How far the right channel's echo lags the left one's, for width.
constexpr float kEchoSpreadSeconds = 0.015f;
// Random level spread of pattern hits, so repeats do not sound stamped.
constexpr float kHitLevelJitter = 0.12f;
// Level of each pattern symbol.
constexpr float kAccentLevel = 1.0f;
constexpr float kNormalLevel = 0.75f;
constexpr float kGhostLevel = 0.4f;
// A note that runs into the next one is cut slightly short, so repeated keys re-strike.
constexpr float kLegato = 0.92f;
constexpr float kNoteFadeSeconds = 0.03f;
// Every onset ramps up over this, so a hit on the first step does not click at the loop's join.
constexpr float kOnsetSeconds = 0.001f;

// The remainder takes the sign of `index`, so adding `length` and reducing again brings negatives
// into 0..length-1: for -3 and 10, -3 becomes 7. `length` must be positive.
long wrapIndex(long index, long length) {
    return ((index % length) + length) % length;
}

// Offsets of each onset in a rhythm and how long it is held.
std::vector<std::pair<int, int>> onsets(const std::string& rhythm) {
    std::vector<std::pair<int, int>> found;
    const int size = static_cast<int>(rhythm.size());
    for (int i = 0; i < size; ++i) {
        if (rhythm[static_cast<size_t>(i)] != 'x') {
            continue;
        }
        int length = 1;
        // A hold ends at the string's end and does not carry into the next repeat. "x--.x-" gives
        // (0,3) and (4,2); a '-' with no 'x' before it is ignored.
        while (i + length < size && rhythm[static_cast<size_t>(i + length)] == '-') {
            ++length;
        }
        found.emplace_back(i, length);
    }
    return found;
}

// Compares pitch classes, so octaves do not matter. The remainder is zero for negative multiples
// too: 55 matches 67 because -12 % 12 is 0.
bool inChord(int midi, const std::vector<int>& notes) {
    for (int note : notes) {
        if ((midi - note) % 12 == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

// Keep the root first and the tones ascending: bassLine picks tones by index and folds against the
// first, and melody ends on the first. The extern declarations in the header give these constants
// external linkage.
const std::vector<int> kMajor = {0, 4, 7};
const std::vector<int> kMinor = {0, 3, 7};
const std::vector<int> kDominant7 = {0, 4, 7, 10};
const std::vector<int> kMinor7 = {0, 3, 7, 10};
const std::vector<int> kMajor7 = {0, 4, 7, 11};
const std::vector<int> kMinor9 = {0, 3, 7, 10, 14};
const std::vector<int> kSus4 = {0, 5, 7};

// A beat lasts 60 / bpm seconds and a step is a quarter of it: 120 bpm gives 0.125 s per step and
// 2 s per bar. `bpm` must be above zero.
Song::Song(float bpm, int bars, float swing)
    : bars_(bars), stepSeconds_(60.0f / bpm / 4.0f), swing_(swing) {
    // Rounds once for the whole loop, so rounding errors do not add up bar by bar.
    length_ = static_cast<long>(
        std::lround(static_cast<double>(bars) * kStepsPerBar * stepSeconds_ * kSampleRate));
    // The four buffers share one length, so an index means the same moment in each; finish relies
    // on this.
    left_.assign(static_cast<size_t>(length_), 0.0f);
    right_ = left_;
    reverbBus_ = left_;
    echoBus_ = left_;
}

long Song::stepToSample(float step) const {
    const float samplesPerStep = stepSeconds_ * kSampleRate;
    float at = step * samplesPerStep;
    // Swing delays the off-beat sixteenths.
    if (static_cast<long>(std::floor(step)) % 2 == 1) {
        // The delay is a fraction of a step: with swing 0.2, step 3 lands at 3.2 and step 3.5 at
        // 3.7, while step 4 stays put.
        at += swing_ * samplesPerStep;
    }
    return std::lround(at);
}

void Song::add(const Samples& sound, float step, float gain, float pan, float reverbSend,
               float echoSend) {
    // Constant-power panning: the squared gains always sum to 2. Centre gives 1 on both sides,
    // hard left about 1.41 and 0.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * kPi / 4.0f;
    const float leftGain = std::sqrt(2.0f) * std::cos(angle);
    const float rightGain = std::sqrt(2.0f) * std::sin(angle);
    const long start = stepToSample(step);
    mixInto(left_, sound, start, gain * leftGain, true);
    mixInto(right_, sound, start, gain * rightGain, true);
    // The buses are mono, so a send follows the gain but not the pan.
    if (reverbSend > 0.0f) {
        mixInto(reverbBus_, sound, start, gain * reverbSend, true);
    }
    if (echoSend > 0.0f) {
        mixInto(echoBus_, sound, start, gain * echoSend, true);
    }
}

void Song::pattern(const std::string& steps, const Samples& sound, int firstBar, int lastBar,
                   float gain, float pan, float reverbSend) {
    // The fade alters samples, so it works on a copy and the caller's sound stays as it was.
    Samples hit = sound;
    fadeIn(hit, kOnsetSeconds);
    // Seeding from the arguments makes rebuilds identical: 16 symbols over bars 0 to 4 give 2096 +
    // 0 + 4 = 2100. Calls with the same length and bar range share the same jitter sequence.
    Rng rng(static_cast<uint32_t>(steps.size() * 131 + firstBar * 7 + lastBar));
    const int size = static_cast<int>(steps.size());
    for (int bar = firstBar; bar < lastBar; ++bar) {
        for (int j = 0; j < kStepsPerBar; ++j) {
            // Counts from `firstBar`, not from the song's start, so a 32-symbol pattern begins at
            // its first symbol wherever it is placed. `steps` must not be empty.
            const int index = ((bar - firstBar) * kStepsPerBar + j) % size;
            const char symbol = steps[static_cast<size_t>(index)];
            float level = 0.0f;
            if (symbol == 'X') {
                level = kAccentLevel;
            } else if (symbol == 'x') {
                level = kNormalLevel;
            } else if (symbol == 'o') {
                level = kGhostLevel;
            }
            // An exact comparison works because `level` is still the literal zero for any other
            // symbol. Rests draw no random number.
            if (level == 0.0f) {
                continue;
            }
            level *= 1.0f + kHitLevelJitter * rng.bipolar();
            add(hit, static_cast<float>(bar * kStepsPerBar + j), gain * level, pan, reverbSend);
        }
    }
}

void Song::play(const std::vector<Note>& notes, const Voice& voice, float gain, float pan,
                float reverbSend, float echoSend) {
    // The cache lasts for one call, so its key needs no voice. Velocity is left out too, since it
    // only scales the mix.
    std::map<std::pair<int, int>, Samples> rendered;
    for (const Note& note : notes) {
        // Whole samples make a dependable key: lengths that differ only by float error share one
        // rendering, and the voice gets the length converted back from the key.
        const int heldSamples = toSamples(note.lengthSteps * stepSeconds_);
        const auto key = std::make_pair(note.midi, heldSamples);
        auto found = rendered.find(key);
        if (found == rendered.end()) {
            const float seconds = static_cast<float>(heldSamples) / kSampleRate;
            Samples sound = voice(midiToHz(static_cast<float>(note.midi)), seconds);
            // Whatever still rings at the end of the rendered buffer fades instead of stopping.
            fadeIn(sound, kOnsetSeconds);
            fadeOut(sound, kNoteFadeSeconds);
            found = rendered.emplace(key, std::move(sound)).first;
        }
        add(found->second, note.step, gain * note.velocity, pan, reverbSend, echoSend);
    }
}

Clip Song::finish(const std::string& name, float roomSize, float reverbGain, float echoSteps,
                  float echoFeedback) const {
    Samples left = left_;
    Samples right = right_;
    Samples reverbIn = reverbBus_;
    if (echoSteps > 0.0f) {
        const long delay = std::lround(echoSteps * stepSeconds_ * kSampleRate);
        Samples echo(static_cast<size_t>(length_), 0.0f);
        // Two laps round the loop settle the feedback into its steady, repeating state.
        for (int lap = 0; lap < 2; ++lap) {
            // Fills `echo` in place. On the first lap the wrapped reads near the start find zeros;
            // on the second they find the tail left at the loop's end. Keep the feedback below 1
            // so that repeats die away.
            for (long i = 0; i < length_; ++i) {
                const size_t from = static_cast<size_t>(wrapIndex(i - delay, length_));
                echo[static_cast<size_t>(i)] = echoBus_[from] + echoFeedback * echo[from];
            }
        }
        const long spread = toSamples(kEchoSpreadSeconds);
        for (long i = 0; i < length_; ++i) {
            const size_t here = static_cast<size_t>(i);
            left[here] += echo[here];
            right[here] += echo[static_cast<size_t>(wrapIndex(i - spread, length_))];
            // Some echo also goes into the reverb, so this must run before addLoopedReverb.
            reverbIn[here] += 0.3f * echo[here];
        }
    }
    addLoopedReverb(reverbIn, left, right, roomSize, 0.5f, reverbGain);
    Clip clip;
    clip.name = name;
    clip.channels = {std::move(left), std::move(right)};
    clip.loops = true;
    return clip;
}

std::vector<int> chord(int root, const std::vector<int>& quality) {
    std::vector<int> notes;
    for (int interval : quality) {
        notes.push_back(root + interval);
    }
    return notes;
}

std::vector<Note> comp(const std::vector<std::vector<int>>& chords, const std::string& rhythm,
                       int firstBar, int lastBar, float velocity) {
    std::vector<Note> notes;
    const auto hits = onsets(rhythm);
    // At least one, or the bar loop would never advance for a rhythm shorter than a bar. 32
    // symbols give 2.
    const int patternBars = std::max(1, static_cast<int>(rhythm.size()) / kStepsPerBar);
    for (int bar = firstBar; bar < lastBar; bar += patternBars) {
        for (const auto& [offset, length] : hits) {
            const int at = bar * kStepsPerBar + offset;
            // Chosen by the onset's own bar, so a two-bar rhythm changes chord midway. With four
            // chords, bar 6 uses entry 2. `chords` must not be empty.
            const auto& current = chords[static_cast<size_t>(at / kStepsPerBar) % chords.size()];
            for (int midi : current) {
                notes.push_back({static_cast<float>(at), length * kLegato, midi, velocity});
            }
        }
    }
    return notes;
}

std::vector<Note> bassLine(const std::vector<std::vector<int>>& chords, const std::string& rhythm,
                           const std::vector<int>& offsets, int firstBar, int lastBar,
                           int octaveShift) {
    std::vector<Note> notes;
    const auto hits = onsets(rhythm);
    const int patternBars = std::max(1, static_cast<int>(rhythm.size()) / kStepsPerBar);
    for (int bar = firstBar; bar < lastBar; bar += patternBars) {
        // Restarts with each repeat of the rhythm, so every repeat uses the same picks.
        size_t count = 0;
        for (const auto& [offset, length] : hits) {
            const int at = bar * kStepsPerBar + offset;
            const auto& current = chords[static_cast<size_t>(at / kStepsPerBar) % chords.size()];
            int pick = offsets[count % offsets.size()];
            ++count;
            int octave = octaveShift;
            // 102 means chord tone 2, one octave up.
            if (pick >= 100) {
                pick -= 100;
                ++octave;
            }
            int midi = current[static_cast<size_t>(pick) % current.size()];
            // Chord tones above the octave fold back down so the line stays low.
            while (midi - current[0] >= 12) {
                // On a minor ninth rooted at 40, the top tone 54 folds to 42. The octave shift is
                // added afterwards, so folding cannot undo it.
                midi -= 12;
            }
            const float velocity = offset % 4 == 0 ? 1.0f : 0.8f;
            notes.push_back(
                {static_cast<float>(at), length * kLegato, midi + 12 * octave, velocity});
        }
    }
    return notes;
}

std::vector<Note> melody(const std::vector<std::vector<int>>& chords, const std::string& rhythm,
                         int firstBar, int bars, int keyRoot, const std::vector<int>& scale,
                         int lowMidi, int highMidi, uint32_t seed) {
    // The tune depends on the order of draws: adding, removing or moving one changes the notes
    // after it for every seed.
    Rng rng(seed);
    std::vector<int> pool;
    for (int midi = lowMidi; midi <= highMidi; ++midi) {
        // The second remainder keeps the degree in 0..11 below the key root: 57 against 60 gives
        // 9.
        const int degree = ((midi - keyRoot) % 12 + 12) % 12;
        if (std::find(scale.begin(), scale.end(), degree) != scale.end()) {
            pool.push_back(midi);
        }
    }
    // From here on the melody moves in pool indices, not pitches, so one index is one scale step.
    // The range must contain at least one scale note.
    const int top = static_cast<int>(pool.size()) - 1;
    // Every onset across the phrase, with its length.
    std::vector<std::pair<int, int>> hits;
    const int size = static_cast<int>(rhythm.size());
    for (int start = 0; start < bars * kStepsPerBar; start += size) {
        for (const auto& [offset, length] : onsets(rhythm)) {
            // Cuts a rhythm that does not fit the phrase a whole number of times.
            if (start + offset < bars * kStepsPerBar) {
                hits.emplace_back(start + offset, length);
            }
        }
    }
    std::vector<Note> notes;
    int current = top / 2;
    int direction = 1;
    for (size_t n = 0; n < hits.size(); ++n) {
        const auto [offset, length] = hits[n];
        const int at = firstBar * kStepsPerBar + offset;
        const auto& harmony = chords[static_cast<size_t>(at / kStepsPerBar) % chords.size()];
        const bool last = n + 1 == hits.size();
        const bool strong = offset % 4 == 0;
        if (strong || last || n == 0) {
            // On the beat: the chord tone nearest to a small random step.
            const int aim = std::clamp(current + rng.below(5) - 2, 0, top);
            // Stays at the aim if no pool note belongs to the chord.
            int best = aim;
            // Searches outwards from the aim itself and tests the lower side first, so a tie goes
            // down.
            for (int distance = 0; distance <= top; ++distance) {
                const int down = aim - distance;
                const int up = aim + distance;
                // The final note accepts only the chord's first tone, in any octave, so the phrase
                // comes to rest there.
                const auto& pitches = last ? std::vector<int>{harmony[0]} : harmony;
                if (down >= 0 && inChord(pool[static_cast<size_t>(down)], pitches)) {
                    best = down;
                    break;
                }
                if (up <= top && inChord(pool[static_cast<size_t>(up)], pitches)) {
                    best = up;
                    break;
                }
            }
            current = best;
        } else {
            // Between beats: a step along the scale, now and then a skip or a turn.
            if (rng.uniform() < 0.3f || current + direction < 0 || current + direction > top) {
                direction = -direction;
            }
            const int stride = rng.uniform() < 0.2f ? 2 : 1;
            // A stride of 2 can overshoot even after the turn check: from top - 1 going up, it
            // stops at top.
            current = std::clamp(current + direction * stride, 0, top);
        }
        const float velocity = (strong ? 0.9f : 0.75f) + 0.1f * rng.uniform();
        notes.push_back({static_cast<float>(at), length * kLegato,
                         pool[static_cast<size_t>(current)], velocity});
    }
    return notes;
}

std::vector<Note> shifted(const std::vector<Note>& notes, int bars) {
    std::vector<Note> moved = notes;
    for (Note& note : moved) {
        // A bar is an even number of steps, so swing and beat positions survive the move. Pitches
        // stay as they are, whatever chords the new bars have.
        note.step += static_cast<float>(bars * kStepsPerBar);
    }
    return moved;
}

std::vector<Note> joined(std::initializer_list<std::vector<Note>> parts) {
    std::vector<Note> all;
    for (const auto& part : parts) {
        // Keeps the order of the parts without sorting by step; play does not need sorted notes.
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

} // namespace audiogen

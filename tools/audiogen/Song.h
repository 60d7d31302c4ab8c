#pragma once
// A small sequencer: a loop of 4/4 bars on a sixteenth-note grid, mixed into a stereo bus with
// reverb and echo sends. Everything placed past the end wraps to the start, and the effects
// run as if the loop repeated forever, so the finished clip loops without a seam.

#include "Clip.h"

#include <functional>
#include <string>
#include <vector>

namespace audiogen {

constexpr int kStepsPerBar = 16;

struct Note {
    float step;        // sixteenths from the loop start
    float lengthSteps; // how long the key is held
    int midi;          // pitch, 60 = middle C
    float velocity;    // 0..1
};

// Renders one note of an instrument: pitch in hertz, key held for `seconds`.
using Voice = std::function<Samples(float hz, float seconds)>;

class Song {
public:
    Song(float bpm, int bars, float swing);

    int bars() const { return bars_; }
    float stepSeconds() const { return stepSeconds_; }

    // Mixes a sound in at `step`; pan -1 left .. 1 right; sends are linear gains.
    void add(const Samples& sound, float step, float gain, float pan, float reverbSend,
             float echoSend = 0.0f);

    // Plays a hit on a pattern of one or more bars over bars [firstBar, lastBar): 'X' accent,
    // 'x' normal, 'o' ghost, '.' rest. The pattern repeats for its length.
    void pattern(const std::string& steps, const Samples& hit, int firstBar, int lastBar,
                 float gain, float pan, float reverbSend);

    // Plays notes through a voice; notes of the same pitch and length are rendered once.
    void play(const std::vector<Note>& notes, const Voice& voice, float gain, float pan,
              float reverbSend, float echoSend = 0.0f);

    // The finished loop. The echo repeats every `echoSteps` sixteenths.
    Clip finish(const std::string& name, float roomSize, float reverbGain, float echoSteps,
                float echoFeedback) const;

private:
    long stepToSample(float step) const;
    int bars_;
    float stepSeconds_;
    float swing_;
    long length_;
    Samples left_, right_, reverbBus_, echoBus_;
};

// Chord qualities as semitones above the root.
extern const std::vector<int> kMajor, kMinor, kDominant7, kMinor7, kMajor7, kMinor9, kSus4;

// A chord's notes from `root` upwards.
std::vector<int> chord(int root, const std::vector<int>& quality);

// Notes held on a rhythm of one bar, repeated on bars [firstBar, lastBar) with that bar's
// chord: 'x' strikes, '-' holds, '.' rests. `chords` holds one chord per bar of the song.
std::vector<Note> comp(const std::vector<std::vector<int>>& chords, const std::string& rhythm,
                       int firstBar, int lastBar, float velocity);

// The chord's root (or a given chord tone) on a rhythm: for bass lines. `offsets` picks, per
// onset, a chord-tone index (0 root, 1 third, ...) or an octave jump (+100).
std::vector<Note> bassLine(const std::vector<std::vector<int>>& chords, const std::string& rhythm,
                           const std::vector<int>& offsets, int firstBar, int lastBar,
                           int octaveShift);

// A melody over bars [firstBar, firstBar + bars) on a rhythm (one or more bars, repeated),
// walking the scale and landing on chord tones on the beats. Same seed, same tune.
std::vector<Note> melody(const std::vector<std::vector<int>>& chords, const std::string& rhythm,
                         int firstBar, int bars, int keyRoot, const std::vector<int>& scale,
                         int lowMidi, int highMidi, uint32_t seed);

// Shifts notes by a number of bars (to repeat a phrase).
std::vector<Note> shifted(const std::vector<Note>& notes, int bars);

// Joins note lists.
std::vector<Note> joined(std::initializer_list<std::vector<Note>> parts);

} // namespace audiogen

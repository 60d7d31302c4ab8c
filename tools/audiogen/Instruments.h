#pragma once
// One note or hit of each instrument the music uses, rendered dry and mono. A note's buffer
// covers its length plus its natural ring-out; level is around full scale at velocity 1.

#include "Synth.h"

#include <cstdint>

namespace audiogen {

// Drums and percussion.
Samples kickDrum(float startHz, float endHz, float decaySeconds, float click);
Samples snareDrum(float toneHz, float decaySeconds, float brightHz, uint32_t seed);
Samples hiHat(float decaySeconds, uint32_t seed);
Samples handClap(float decaySeconds, uint32_t seed);
Samples shaker(float seconds, float brightHz, uint32_t seed);
Samples surdo(float hz, float decaySeconds, bool muted);
Samples tamborim(float hz, uint32_t seed);
Samples conga(float hz, float decaySeconds);
Samples rimClick(float hz);
Samples cowbell(float hz);

// Pitched voices; `seconds` is how long the key is held.
Samples pluck(float hz, float seconds, float brightness, uint32_t seed);
Samples marimba(float hz, float seconds);
Samples steelPan(float hz, float seconds);
Samples synthBass(float hz, float seconds, float cutoffHz, float envelopeHz, float resonance);
Samples subBass(float hz, float seconds);
Samples electricPiano(float hz, float seconds);
Samples pad(float hz, float seconds, float cutoffHz);
Samples lead(float hz, float seconds, float cutoffHz, float vibratoCents);
Samples bell(float hz, float seconds);
Samples clavinet(float hz, float seconds);
Samples brass(float hz, float seconds);

// A human voice: a buzz of harmonics shaped by three formants that glide from one vowel to
// another, with breath noise. Used for the fallers' groans and for crowds.
struct Vowel {
    float f1, f2, f3; // formant centres, Hz
};
struct VocalShape {
    float seconds;        // total length
    float startHz, endHz; // pitch glide of the voice
    float peakSeconds;    // where the pitch contour turns, for a rise-and-fall; 0 for a glide
    float peakHz;         // pitch at the turn
    Vowel from, to;       // vowel at the start and at the end
    float attackSeconds;  // swell at the start
    float releaseSeconds; // fade at the end
    float breath;         // share of noise in the source, 0..1
    float jitter;         // random pitch wobble, share of the pitch
    uint32_t seed;
};
Samples vocal(const VocalShape& shape);

} // namespace audiogen

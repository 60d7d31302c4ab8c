#pragma once
// A finished clip: named, one or two channels of samples, and how loud it should end up.

#include "Synth.h"

#include <string>
#include <vector>

namespace audiogen {

struct Clip {
    std::string name;              // file name without extension, the name the game plays
    std::vector<Samples> channels; // one (mono) or two (left, right), all the same length
    float loudnessDb = -16.0f;     // gated loudness the clip is normalised to
    bool loops = false;            // the end joins the start, so level changes wrap around
    float quality = 0.2f;          // Vorbis VBR quality, -0.1..1
};

// Makes every clip of `recipes` on a thread of its own and returns them in the same order. Each
// recipe seeds its own noise, so the clips are the same whatever the threads do.
std::vector<Clip> makeEach(const std::vector<Clip (*)()>& recipes);

// Every sound effect, in a fixed order.
std::vector<Clip> makeSounds();

// The four scenario ambience beds.
std::vector<Clip> makeAmbience();

// The menu theme and the two tracks of each scenario.
std::vector<Clip> makeMusic();

} // namespace audiogen

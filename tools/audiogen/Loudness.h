#pragma once
// Level measures and the final gain stage that brings every clip of a kind to one loudness.

#include "Clip.h"

namespace audiogen {

// Highest absolute sample, in dBFS.
float peakDb(const Clip& clip);

// Mean power of the loud parts (50 ms blocks, gated 10 dB below the mean of the audible ones),
// in dBFS: a short kick and a long cheer that sound alike read alike.
float loudnessDb(const Clip& clip);

// Scales the clip to its `loudnessDb`, then limits its peaks to `ceilingDb`. A looping clip's
// limiter wraps round, so the join stays seamless.
void normalise(Clip& clip, float ceilingDb);

} // namespace audiogen

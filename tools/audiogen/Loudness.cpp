/*
 * Measures how loud a clip is and scales its samples in place to the level the clip asks for, then
 * holds the peaks under a ceiling. The measure is a gated mean power, so pauses and quiet tails do
 * not pull it down. Scaling comes first because the limiter has to see the final peaks. The
 * limiter works out one gain per frame for all channels together, which keeps the balance between
 * them. Lengths are read from the first channel, so a clip needs at least one channel and equal
 * channel sizes.
 */
#include "Loudness.h"

#include <algorithm>
#include <deque>

namespace audiogen {

namespace {

constexpr float kBlockSeconds = 0.05f;
constexpr float kSilenceDb = -70.0f;
constexpr float kRelativeGateDb = -10.0f;
// The limiter looks this far ahead and eases its gain back over the same time.
constexpr float kLimiterSeconds = 0.003f;
// Time constant of the recovery: after 0.08 s about 63% of the gap to the target gain is closed.
constexpr float kLimiterReleaseSeconds = 0.08f;

float meanOf(const std::vector<float>& values) {
    double sum = 0.0;
    for (float value : values) {
        sum += value;
    }
    return values.empty() ? 0.0f : static_cast<float>(sum / static_cast<double>(values.size()));
}

} // namespace

float peakDb(const Clip& clip) {
    float peak = 0.0f;
    for (const Samples& channel : clip.channels) {
        for (float value : channel) {
            peak = std::max(peak, std::abs(value));
        }
    }
    return gainToDb(peak);
}

float loudnessDb(const Clip& clip) {
    const size_t length = clip.channels.front().size();
    const size_t block = static_cast<size_t>(toSamples(kBlockSeconds));
    // Blocks overlap by half, so a hit shorter than 25 ms lies whole inside at least one of them.
    const size_t hop = block / 2;
    std::vector<float> powers;
    for (size_t start = 0; start < length; start += hop) {
        double sum = 0.0;
        size_t count = 0;
        for (const Samples& channel : clip.channels) {
            for (size_t i = start; i < std::min(start + block, length); ++i) {
                sum += static_cast<double>(channel[i]) * channel[i];
                ++count;
            }
        }
        // A short tail block still counts as a whole block of its level.
        powers.push_back(static_cast<float>(sum / static_cast<double>(std::max<size_t>(count, 1))));
    }
    std::vector<float> audible;
    for (float power : powers) {
        // Power is level squared, so the decibels are doubled before the amplitude conversion: -70
        // dB becomes a power of 1e-7.
        if (power > dbToGain(2.0f * kSilenceDb)) {
            audible.push_back(power);
        }
    }
    const float gate = meanOf(audible) * dbToGain(2.0f * kRelativeGateDb);
    std::vector<float> loud;
    for (float power : audible) {
        if (power >= gate) {
            loud.push_back(power);
        }
    }
    // Silence leaves no loud blocks; the 1e-12 floor then gives -120 dB instead of the logarithm
    // of zero.
    return 10.0f * std::log10(std::max(meanOf(loud), 1e-12f));
}

void normalise(Clip& clip, float ceilingDb) {
    const float gain = dbToGain(clip.loudnessDb - loudnessDb(clip));
    for (Samples& channel : clip.channels) {
        for (float& value : channel) {
            value *= gain;
        }
    }
    const long length = static_cast<long>(clip.channels.front().size());
    const float ceiling = dbToGain(ceilingDb);
    // The gain each sample needs on its own, across channels.
    std::vector<float> needed(static_cast<size_t>(length), 1.0f);
    for (const Samples& channel : clip.channels) {
        for (long i = 0; i < length; ++i) {
            const float level = std::abs(channel[static_cast<size_t>(i)]);
            if (level > ceiling) {
                needed[static_cast<size_t>(i)] =
                    std::min(needed[static_cast<size_t>(i)], ceiling / level);
            }
        }
    }
    const long window = toSamples(kLimiterSeconds);
    auto at = [&](long i) {
        if (clip.loops) {
            return needed[static_cast<size_t>(((i % length) + length) % length)];
        }
        return i >= 0 && i < length ? needed[static_cast<size_t>(i)] : 1.0f;
    };
    // The lowest need over the window ahead, so the gain is down before the peak arrives.
    std::vector<float> ahead(static_cast<size_t>(length), 1.0f);
    // Frame numbers whose needed gain rises from front to back, so the front is the lowest in the
    // window. Each frame enters and leaves once at most, which keeps the scan linear.
    std::deque<long> candidates;
    for (long i = 0; i < length + window; ++i) {
        while (!candidates.empty() && at(candidates.back()) >= at(i)) {
            candidates.pop_back();
        }
        candidates.push_back(i);
        while (candidates.front() <= i - window) {
            candidates.pop_front();
        }
        // With a window of 3, frame 5 completes the minimum over frames 3 to 5, stored for frame
        // 3. Running past the end gives the last frames a value too.
        const long target = i - window + 1;
        if (target >= 0 && target < length) {
            ahead[static_cast<size_t>(target)] = at(candidates.front());
        }
    }
    // Instant attack, smooth release; a looping clip runs two laps so the release wraps round.
    const float release = 1.0f - std::exp(-1.0f / (kLimiterReleaseSeconds * kSampleRate));
    float current = 1.0f;
    const int laps = clip.loops ? 2 : 1;
    for (int lap = 0; lap < laps; ++lap) {
        for (long i = 0; i < length; ++i) {
            const float target = ahead[static_cast<size_t>(i)];
            current = target < current ? target : current + release * (target - current);
            // The first lap of a loop only settles `current`; applying the gain there too would
            // limit the samples twice.
            if (lap == laps - 1) {
                for (Samples& channel : clip.channels) {
                    channel[static_cast<size_t>(i)] *= current;
                }
            }
        }
    }
}

} // namespace audiogen

#pragma once
// Reads the RIFF WAVE files the game ships as sound effects: 16-bit integer or 32-bit float PCM,
// mono or stereo, at any rate.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class WavDecoder {
public:
    struct Result {
        int channels = 0;
        int sampleRate = 0;
        std::vector<float> samples; // Interleaved, -1..1.
    };

    // True when bytes start like a WAV file (the RIFF and WAVE tags).
    static bool looksLikeWav(const std::vector<std::uint8_t>& bytes);
    // False and a reason in error for damaged or unsupported data; out is then unspecified.
    static bool decode(const std::vector<std::uint8_t>& bytes, Result& out, std::string& error);
};

} // namespace engine

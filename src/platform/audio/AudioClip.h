#pragma once
// A sound or music track the game plays: float samples at the mixing rate of 48 kHz, mono or
// stereo, or an Ogg Vorbis track kept compressed and decoded by each voice while it plays.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // The rate the mixer runs at; decoded clips are converted to it when loaded.
    static constexpr int kMixRate = 48000;
    // Ogg tracks up to this long are decoded when loaded (sound effects); longer ones (music)
    // stay compressed.
    static constexpr double kDecodeAtLoadMaxSeconds = 10.0;

    // Samples at 48 kHz, interleaved when stereo. Null and a warning when channels is not 1 or 2
    // or the count is not whole frames.
    static std::shared_ptr<AudioClip> fromSamples(std::string name, std::vector<float> interleaved,
                                                  int channels);
    // WAV (16-bit integer or 32-bit float PCM) or Ogg Vorbis, chosen by the file's contents.
    // Decoded clips at another rate are resampled (linear) to 48 kHz; a streamed Ogg track keeps
    // its own rate and is resampled while playing. A missing or damaged file gives null and one
    // warning "AudioClip: <file>: <why>". Ogg tracks longer than decodeAtLoadMaxSeconds stream.
    static std::shared_ptr<AudioClip>
    loadFile(const std::filesystem::path& path,
             double decodeAtLoadMaxSeconds = kDecodeAtLoadMaxSeconds);
    // As loadFile, but quiet: null and the reason in error.
    static std::shared_ptr<AudioClip> load(const std::filesystem::path& path, std::string& error,
                                           double decodeAtLoadMaxSeconds = kDecodeAtLoadMaxSeconds);
    // The same from the bytes of a file already read.
    static std::shared_ptr<AudioClip>
    fromBytes(std::string name, std::vector<std::uint8_t> bytes, std::string& error,
              double decodeAtLoadMaxSeconds = kDecodeAtLoadMaxSeconds);
    // A clip of no frames: a voice playing it stops at once. It stands in for a damaged file.
    static std::shared_ptr<AudioClip> silent(std::string name);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    // Frames at sampleRate(): 48 kHz except for a streamed track.
    std::int64_t frames() const { return frames_; }
    int sampleRate() const { return sampleRate_; }
    double lengthSeconds() const { return static_cast<double>(frames_) / sampleRate_; }

    // True for an Ogg track decoded while playing; samples() is then empty.
    bool streamed() const { return encoded_ != nullptr; }
    const std::vector<float>& samples() const { return samples_; }
    // The compressed bytes every voice's decoder reads; null unless streamed.
    const std::shared_ptr<const std::vector<std::uint8_t>>& encoded() const { return encoded_; }

private:
    AudioClip() = default;

    std::string name_;
    int channels_ = 1;
    int sampleRate_ = kMixRate;
    std::int64_t frames_ = 0;
    std::vector<float> samples_;
    std::shared_ptr<const std::vector<std::uint8_t>> encoded_;
};

} // namespace engine

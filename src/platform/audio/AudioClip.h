#pragma once
// A sound or music track the game plays: float samples at the mixing rate of 48 kHz, mono or
// stereo, or an Ogg Vorbis track kept compressed and decoded by each voice while it plays.
//
// A clip may also be deferred: it holds its file's bytes and is decoded later, by the background
// decoder or by the first thread that needs it (prepare), so that loading a scene does not wait
// for sounds it does not play at once. Every accessor prepares a deferred clip first; once ready,
// a clip never changes again, so any thread may read it.
//
// A clip may also arrive later: its file is not there yet (a browser page downloads the music
// after the game has started). It stays not ready, and silent, until a prepare finds the file.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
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
    // The file read now and decoded later, as loadFile would. Null and the reason in error when
    // the file cannot be read or is neither WAV nor Ogg; damage found later makes the clip
    // silent, with the reason kept for takeFailure.
    static std::shared_ptr<AudioClip>
    deferred(const std::filesystem::path& path, std::string& error,
             double decodeAtLoadMaxSeconds = kDecodeAtLoadMaxSeconds);
    // A clip whose file is still to come: each prepare looks for it, and the first that finds it
    // decodes it as a deferred clip would be.
    static std::shared_ptr<AudioClip>
    arrivingLater(const std::filesystem::path& path,
                  double decodeAtLoadMaxSeconds = kDecodeAtLoadMaxSeconds);

    // Decoding a deferred clip
    // False only for a deferred clip not yet decoded. Never blocks.
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    // Decodes a deferred clip now, unless it is ready; when another thread is decoding it, waits
    // for that one. Returns at once for every other clip. A clip arriving later whose file is not
    // there yet stays not ready.
    void prepare() const {
        if (!ready()) {
            decodePending();
        }
    }
    // Once, after a deferred clip turned out damaged: "AudioClip: <file>: <why>; it plays as
    // silence", for the main thread to log. Empty before the clip is ready and afterwards.
    std::optional<std::string> takeFailure() const;

    const std::string& name() const { return name_; }
    int channels() const {
        prepare();
        return channels_;
    }
    // Frames at sampleRate(): 48 kHz except for a streamed track.
    std::int64_t frames() const {
        prepare();
        return frames_;
    }
    int sampleRate() const {
        prepare();
        return sampleRate_;
    }
    double lengthSeconds() const {
        prepare();
        return static_cast<double>(frames_) / sampleRate_;
    }

    // True for an Ogg track decoded while playing; samples() is then empty.
    bool streamed() const {
        prepare();
        return encoded_ != nullptr;
    }
    const std::vector<float>& samples() const {
        prepare();
        return samples_;
    }
    // The compressed bytes every voice's decoder reads; null unless streamed.
    const std::shared_ptr<const std::vector<std::uint8_t>>& encoded() const {
        prepare();
        return encoded_;
    }

private:
    // What a deferred clip decodes from.
    struct Pending {
        std::string file;
        std::vector<std::uint8_t> bytes;
        double decodeAtLoadMaxSeconds;
        bool arriving = false; // bytes still to be read from the file, once it is there
    };

    AudioClip() = default;
    void decodePending() const;

    std::string name_;
    // Written once: at creation, or by the one prepare that decodes a deferred clip, before
    // ready_ is set; read only after ready_ is seen.
    mutable int channels_ = 1;
    mutable int sampleRate_ = kMixRate;
    mutable std::int64_t frames_ = 0;
    mutable std::vector<float> samples_;
    mutable std::shared_ptr<const std::vector<std::uint8_t>> encoded_;
    mutable std::string failure_;

    mutable std::atomic<bool> ready_{true};
    mutable std::atomic<bool> failureTaken_{false};
    // Held by the thread decoding a deferred clip; never taken once the clip is ready.
    mutable std::mutex prepareLock_;
    mutable std::unique_ptr<Pending> pending_;
};

} // namespace engine

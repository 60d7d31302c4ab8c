/*
 * Builds audio clips from samples or from WAV and Ogg Vorbis files, either at once or later.
 * load() and loadFile() read and decode straight away, while deferred() and arrivingLater() hand
 * out a clip with a Pending record that decodePending() works off under a lock. Both ways end in
 * fromBytes(), which yields samples at the mix rate or, for a long Ogg file, keeps the encoded
 * bytes. The ready_ flag tells other threads when the fields of a postponed clip may be read.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/VorbisStream.h"
#include "platform/audio/WavDecoder.h"
#include "platform/core/DataLimits.h"
#include "platform/core/Log.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <system_error>

namespace engine {

namespace {

// Decoded Ogg clips are read in pieces of this many frames.
constexpr int kDecodeChunkFrames = 4096;
// Clips are files a designer ships; anything bigger than this is not one of them.
constexpr std::uintmax_t kMaxFileBytes = 512u * 1024u * 1024u;

// On failure `error` holds the bare reason without the path, because the callers put the file's
// name in front themselves.
bool readFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes,
              std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        error = "file not found";
        return false;
    }
    std::string why;
    std::optional<std::string> data = readDataFile(path, why, kMaxFileBytes);
    if (!data) {
        // The clip's messages name the file themselves: only the reason is kept.
        const std::string named = path.string() + ": ";
        const bool regular = std::filesystem::is_regular_file(path, ec);
        // The rfind at position 0 tests whether the message starts with the path: "a.wav: too
        // large" is cut to "too large", and a message without that start is kept whole.
        error = !regular ? "not a file" : why.rfind(named, 0) == 0 ? why.substr(named.size()) : why;
        return false;
    }
    bytes.assign(data->begin(), data->end());
    return true;
}

// Linear interpolation from rate to the mix rate; the last frame is held.
std::vector<float> resampleToMixRate(const std::vector<float>& in, int channels, int rate) {
    const std::int64_t inFrames = static_cast<std::int64_t>(in.size()) / channels;
    // A file at half the mix rate with 100 frames gives 200 frames and a step of 0.5.
    const auto outFrames = std::max<std::int64_t>(
        1, std::llround(static_cast<double>(inFrames) * AudioClip::kMixRate / rate));
    const double step = static_cast<double>(rate) / AudioClip::kMixRate;
    std::vector<float> out(static_cast<std::size_t>(outFrames * channels));
    for (std::int64_t f = 0; f < outFrames; ++f) {
        const double pos = static_cast<double>(f) * step;
        // With a step of 0.5, output frame 3 lies at 1.5, halfway between input frames 1 and 2.
        // Near the end both indices stop at the last input frame, so nothing is read past it.
        const auto i = std::min<std::int64_t>(static_cast<std::int64_t>(pos), inFrames - 1);
        const std::int64_t j = std::min<std::int64_t>(i + 1, inFrames - 1);
        const auto t = static_cast<float>(pos - static_cast<double>(i));
        for (int c = 0; c < channels; ++c) {
            const float a = in[i * channels + c];
            const float b = in[j * channels + c];
            out[f * channels + c] = a + t * (b - a);
        }
    }
    return out;
}

// Decodes to the end just to count, one chunk in memory at a time. The stream is left at its end,
// so the caller has to seek back before reading it again.
std::int64_t countFrames(VorbisStream& stream) {
    std::vector<float> chunk(static_cast<std::size_t>(kDecodeChunkFrames) * stream.channels());
    std::int64_t frames = 0;
    for (int got; (got = stream.read(chunk.data(), kDecodeChunkFrames)) > 0;) {
        frames += got;
    }
    return frames;
}

bool decodeAll(VorbisStream& stream, std::vector<float>& samples, std::string& error) {
    const int channels = stream.channels();
    std::vector<float> chunk(static_cast<std::size_t>(kDecodeChunkFrames) * channels);
    for (;;) {
        const int got = stream.read(chunk.data(), kDecodeChunkFrames);
        // The end of the stream and a read error both stop the loop; what was decoded up to there
        // is kept, and only an empty result counts as a failure.
        if (got <= 0) {
            break;
        }
        // `got` counts frames, the buffer counts samples, hence the factor.
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + got * channels);
    }
    if (samples.empty()) {
        error = "no audio could be decoded";
        return false;
    }
    return true;
}

} // namespace

// Stores the samples as given, without resampling. A channel count or sample count that does not
// fit is logged and gives null.
std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, std::vector<float> interleaved,
                                                  int channels) {
    if (channels != 1 && channels != 2) {
        Log::warning("AudioClip: " + name + ": " + std::to_string(channels) +
                     " channels (only mono and stereo play)");
        return nullptr;
    }
    // In stereo, 5 samples would leave half a frame over.
    if (interleaved.size() % static_cast<std::size_t>(channels) != 0) {
        Log::warning("AudioClip: " + name + ": sample count is not whole stereo frames");
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->frames_ = static_cast<std::int64_t>(interleaved.size()) / channels;
    clip->samples_ = std::move(interleaved);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::silent(std::string name) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    return clip;
}

// Reads the file now and postpones only the decoding. A missing file or a wrong signature
// therefore fails here, while damage further inside shows up in decodePending() and is reported
// through takeFailure().
std::shared_ptr<AudioClip> AudioClip::deferred(const std::filesystem::path& path,
                                               std::string& error, double decodeAtLoadMaxSeconds) {
    std::vector<std::uint8_t> bytes;
    if (!readFile(path, bytes, error)) {
        return nullptr;
    }
    // What is plainly not a sound is refused now, as an eager load would.
    const bool ogg = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
    if (!ogg && !WavDecoder::looksLikeWav(bytes)) {
        error = "not a WAV or Ogg Vorbis file";
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = path.stem().string();
    clip->pending_ =
        std::make_unique<Pending>(Pending{path.string(), std::move(bytes), decodeAtLoadMaxSeconds});
    // Relaxed order is enough because no other thread can see the clip yet.
    clip->ready_.store(false, std::memory_order_relaxed);
    return clip;
}

// Does not look at the disk at all: the Pending record starts without bytes and is marked as
// arriving, so decodePending() does the reading once the file exists.
std::shared_ptr<AudioClip> AudioClip::arrivingLater(const std::filesystem::path& path,
                                                    double decodeAtLoadMaxSeconds) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = path.stem().string();
    clip->pending_ = std::make_unique<Pending>(
        Pending{path.string(), std::vector<std::uint8_t>(), decodeAtLoadMaxSeconds, true});
    clip->ready_.store(false, std::memory_order_relaxed);
    return clip;
}

// Finishes the work of a postponed clip. It either leaves the clip ready, with samples, encoded
// data or a failure text, or changes nothing because the file has not arrived. pending_ is gone
// once the clip is ready, so the ready_ check has to come before any use of it.
void AudioClip::decodePending() const {
    std::lock_guard<std::mutex> hold(prepareLock_);
    // Another thread decoded it while this one waited for the lock.
    if (ready_.load(std::memory_order_relaxed)) {
        return;
    }
    std::string error;
    if (pending_->arriving) {
        std::error_code ec;
        if (!std::filesystem::exists(pending_->file, ec)) {
            return; // not there yet: silent, and looked for again at the next prepare
        }
        // Only absence is retried. Once the file is there it gets a single read, and a failure to
        // read it is final.
        pending_->arriving = false;
        if (!readFile(pending_->file, pending_->bytes, error)) {
            failure_ = "AudioClip: " + pending_->file + ": " + error + "; it plays as silence";
            pending_.reset();
            ready_.store(true, std::memory_order_release);
            return;
        }
    }
    // Decodes into a temporary clip through the same function as an eager load, then moves the
    // result over, because users already hold this object.
    auto decoded =
        fromBytes(name_, std::move(pending_->bytes), error, pending_->decodeAtLoadMaxSeconds);
    if (decoded) {
        channels_ = decoded->channels_;
        sampleRate_ = decoded->sampleRate_;
        frames_ = decoded->frames_;
        samples_ = std::move(decoded->samples_);
        encoded_ = std::move(decoded->encoded_);
    } else {
        // A failed clip still becomes ready, so it is not decoded again; the message waits in
        // failure_.
        failure_ = "AudioClip: " + pending_->file + ": " + error + "; it plays as silence";
    }
    pending_.reset();
    // Publishes every field above to the threads that see the clip ready.
    ready_.store(true, std::memory_order_release);
}

std::optional<std::string> AudioClip::takeFailure() const {
    // The order matters: failure_ may still be being written until the clip is ready, and the
    // exchange comes last so that asking too early does not use up the report. It lets just one
    // caller have the text, even if several threads ask.
    if (!ready() || failure_.empty() || failureTaken_.exchange(true)) {
        return std::nullopt;
    }
    return failure_;
}

std::shared_ptr<AudioClip> AudioClip::loadFile(const std::filesystem::path& path,
                                               double decodeAtLoadMaxSeconds) {
    std::string error;
    auto clip = load(path, error, decodeAtLoadMaxSeconds);
    if (!clip) {
        Log::warning("AudioClip: " + path.string() + ": " + error);
    }
    return clip;
}

// Reports failure through `error` alone; loadFile() is the variant that logs it.
std::shared_ptr<AudioClip> AudioClip::load(const std::filesystem::path& path, std::string& error,
                                           double decodeAtLoadMaxSeconds) {
    std::vector<std::uint8_t> bytes;
    if (!readFile(path, bytes, error)) {
        return nullptr;
    }
    return fromBytes(path.stem().string(), std::move(bytes), error, decodeAtLoadMaxSeconds);
}

std::shared_ptr<AudioClip> AudioClip::fromBytes(std::string name, std::vector<std::uint8_t> data,
                                                std::string& error, double decodeAtLoadMaxSeconds) {
    const auto fail = [&error](const std::string& why) {
        error = why;
        return nullptr;
    };
    // Shared ownership lets the stream and a clip that stays encoded use the same bytes without a
    // copy.
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(std::move(data));
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);

    if (WavDecoder::looksLikeWav(*bytes)) {
        WavDecoder::Result wav;
        if (!WavDecoder::decode(*bytes, wav, error)) {
            return fail(error);
        }
        clip->channels_ = wav.channels;
        clip->samples_ = wav.sampleRate == kMixRate
                             ? std::move(wav.samples)
                             : resampleToMixRate(wav.samples, wav.channels, wav.sampleRate);
        // Counted from the final samples, since resampling changes the number of frames.
        clip->frames_ = static_cast<std::int64_t>(clip->samples_.size()) / clip->channels_;
        return clip;
    }
    if (bytes->size() < 4 || std::memcmp(bytes->data(), "OggS", 4) != 0) {
        return fail("not a WAV or Ogg Vorbis file");
    }

    if (!VorbisStream::checkPages(*bytes, error)) {
        return fail(error);
    }
    std::shared_ptr<const std::vector<std::uint8_t>> shared = bytes;
    auto stream = VorbisStream::open(shared, error);
    if (!stream) {
        return fail(error);
    }
    const int channels = stream->channels();
    const int rate = stream->sampleRate();
    if (channels != 1 && channels != 2) {
        return fail(std::to_string(channels) + " channels (only mono and stereo play)");
    }
    if (rate <= 0) {
        return fail("no sample rate");
    }
    std::int64_t length = stream->lengthFrames();
    // The last page, which tells the length, is damaged: count what decodes instead.
    if (length <= 0) {
        length = countFrames(*stream);
        // Counting ran the stream to its end; without the seek decodeAll() below would find
        // nothing left.
        if (length <= 0 || !stream->seek(0)) {
            return fail("no audio could be decoded");
        }
    }
    clip->channels_ = channels;
    // 441000 frames at 44100 per second last 10 s: a limit of 5 keeps them encoded, a limit of 10
    // decodes them. An encoded clip is not resampled, so its frame count is in the file's own
    // rate, stored next to it.
    if (static_cast<double>(length) / rate > decodeAtLoadMaxSeconds) {
        clip->sampleRate_ = rate;
        clip->frames_ = length;
        clip->encoded_ = std::move(shared);
        return clip;
    }
    std::vector<float> samples;
    if (!decodeAll(*stream, samples, error)) {
        return fail(error);
    }
    clip->samples_ =
        rate == kMixRate ? std::move(samples) : resampleToMixRate(samples, channels, rate);
    // Uses what was really decoded and resampled, not the length the stream announced.
    clip->frames_ = static_cast<std::int64_t>(clip->samples_.size()) / channels;
    return clip;
}

} // namespace engine

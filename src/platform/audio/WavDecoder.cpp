/*
 * Turns a whole WAV file held in memory into interleaved floats. One walk over the chunks notes
 * where the format and data bodies lie, as pointers into the input rather than copies; the format
 * fields are then checked, and the result is filled in only once every check has passed. The byte
 * readers check no bounds themselves, so each read relies on a length test made before it.
 */
#include "platform/audio/WavDecoder.h"

#include <cstring>

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::size_t kRiffHeaderBytes = 12;
constexpr std::size_t kChunkHeaderBytes = 8;
constexpr std::size_t kFmtMinBytes = 16;
// The sub-format code sits at this offset of an extensible fmt chunk.
constexpr std::size_t kExtensibleSubFormatOffset = 24;
// Also keeps the rate small enough for the cast to int when the result is filled in.
constexpr int kMaxSampleRate = 768000;

std::uint16_t readU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t readU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool hasTag(const std::uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

} // namespace

// The size test comes first, since the tag comparisons read up to byte 11.
bool WavDecoder::looksLikeWav(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= kRiffHeaderBytes && hasTag(bytes.data(), "RIFF") &&
           hasTag(bytes.data() + 8, "WAVE");
}

bool WavDecoder::decode(const std::vector<std::uint8_t>& bytes, Result& out, std::string& error) {
    if (!looksLikeWav(bytes)) {
        error = "not a RIFF WAVE file";
        return false;
    }
    const std::uint8_t* fmt = nullptr;
    std::size_t fmtSize = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    // Chunks follow one another, each padded to an even size; unknown ones are skipped.
    std::size_t at = kRiffHeaderBytes;
    // Ends as soon as both chunks are known, so whatever follows them is neither read nor checked.
    // If a format chunk repeats before the data, the later one counts.
    while (at + kChunkHeaderBytes <= bytes.size() && (!fmt || !data)) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::size_t size = readU32(chunk + 4);
        const std::size_t bodyAt = at + kChunkHeaderBytes;
        // The loop condition keeps bodyAt within the file, so this subtraction cannot wrap,
        // whereas bodyAt + size could where size_t has 32 bits.
        if (size > bytes.size() - bodyAt) {
            error = "chunk '" + std::string(reinterpret_cast<const char*>(chunk), 4) +
                    "' runs past the end of the file";
            return false;
        }
        if (hasTag(chunk, "fmt ")) {
            fmt = bytes.data() + bodyAt;
            fmtSize = size;
        } else if (hasTag(chunk, "data")) {
            data = bytes.data() + bodyAt;
            dataSize = size;
        }
        // A body of 5 bytes moves on by 8 + 5 + 1 = 14. A missing pad byte after the last chunk
        // does no harm: the loop condition then fails.
        at = bodyAt + size + (size & 1);
    }
    // Sixteen bytes cover the fields read below, the last being the bit depth at offsets 14 and
    // 15.
    if (!fmt || fmtSize < kFmtMinBytes) {
        error = "no format chunk";
        return false;
    }
    if (!data) {
        error = "no data chunk";
        return false;
    }
    std::uint16_t format = readU16(fmt);
    const int channels = readU16(fmt + 2);
    const std::uint32_t sampleRate = readU32(fmt + 4);
    const int bits = readU16(fmt + 14);
    // An extensible chunk too short to hold the sub-format keeps its code 0xFFFE, which the format
    // check below refuses.
    if (format == kFormatExtensible && fmtSize >= kExtensibleSubFormatOffset + 2) {
        format = readU16(fmt + kExtensibleSubFormatOffset);
    }
    if (channels != 1 && channels != 2) {
        error = std::to_string(channels) + " channels (only mono and stereo play)";
        return false;
    }
    if (sampleRate == 0 || sampleRate > kMaxSampleRate) {
        error = "sample rate " + std::to_string(sampleRate) + " Hz";
        return false;
    }
    const bool pcm16 = format == kFormatPcm && bits == 16;
    const bool float32 = format == kFormatFloat && bits == 32;
    if (!pcm16 && !float32) {
        error = "unsupported sample format (" + std::to_string(bits) + "-bit, code " +
                std::to_string(format) + "); 16-bit PCM and 32-bit float play";
        return false;
    }
    // Never zero, as channels is 1 or 2 and bits 16 or 32 by now. For 16-bit stereo a frame is 2 *
    // 2 = 4 bytes, so 10 bytes of data give 2 frames and the odd 2 bytes are dropped.
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * (bits / 8);
    const std::size_t frames = dataSize / frameBytes;
    if (frames == 0) {
        error = "no samples";
        return false;
    }
    out.channels = channels;
    out.sampleRate = static_cast<int>(sampleRate);
    out.samples.resize(frames * channels);
    for (std::size_t i = 0; i < out.samples.size(); ++i) {
        if (pcm16) {
            // The signed cast makes 0x8000 into -32768, which becomes exactly -1.0; the largest
            // value, 32767, stays just below 1.0.
            const auto value = static_cast<std::int16_t>(readU16(data + 2 * i));
            out.samples[i] = static_cast<float>(value) / 32768.0f;
        } else {
            std::uint32_t raw = readU32(data + 4 * i);
            float value;
            // Copies the bit pattern; converting raw to float would give its integer value
            // instead.
            std::memcpy(&value, &raw, sizeof value);
            // A NaN or infinity in a damaged file would poison the whole mix.
            out.samples[i] = (value == value && value >= -1e3f && value <= 1e3f) ? value : 0.0f;
        }
    }
    return true;
}

} // namespace engine

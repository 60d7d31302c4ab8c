#pragma once
// Clips, files and measurements shared by the audio tests.
#include "platform/audio/AudioClip.h"
#include "platform/audio/VorbisStream.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine::audiotest {

constexpr int kRate = AudioClip::kMixRate;

inline std::filesystem::path dataDir() {
    return std::filesystem::path(KC_SOURCE_DIR) / "tests/platform/audio/data";
}

// A mono clip holding one value: rendered output then reads the chain's gain directly.
inline std::shared_ptr<AudioClip> constantClip(float value, int frames, int channels = 1) {
    return AudioClip::fromSamples(
        "constant", std::vector<float>(static_cast<std::size_t>(frames) * channels, value),
        channels);
}

// One second of a mono sine; whole cycles for frequencies dividing 48000, so it loops cleanly.
inline std::shared_ptr<AudioClip> sineClip(double hz, float amplitude = 0.5f) {
    std::vector<float> samples(kRate);
    for (int i = 0; i < kRate; ++i) {
        samples[i] =
            amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / kRate));
    }
    return AudioClip::fromSamples("sine", std::move(samples), 1);
}

// Root mean square of one channel of interleaved stereo, from frame first on.
inline double rms(const std::vector<float>& stereo, int channel, std::size_t first) {
    double sum = 0.0;
    std::size_t n = 0;
    for (std::size_t f = first; 2 * f + 1 < stereo.size(); ++f) {
        sum += double(stereo[2 * f + channel]) * stereo[2 * f + channel];
        ++n;
    }
    return n ? std::sqrt(sum / n) : 0.0;
}

// A folder of its own under the system's temporary folder, removed at the end.
class ScratchDir {
public:
    ScratchDir() {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("kc-audio-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::filesystem::path file(const std::string& name) const { return path_ / name; }
    std::filesystem::path write(const std::string& name,
                                const std::vector<std::uint8_t>& bytes) const {
        std::ofstream(file(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return file(name);
    }

private:
    std::filesystem::path path_;
};

inline void put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
inline void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
inline void putTag(std::vector<std::uint8_t>& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

struct WavSpec {
    int format = 1; // 1 integer PCM, 3 float
    int channels = 1;
    int rate = kRate;
    int bits = 16;
    std::vector<std::uint8_t> data;  // The data chunk's body.
    std::int64_t dataSizeField = -1; // When set, the size written instead of the real one.
};

inline std::vector<std::uint8_t> wavBytes(const WavSpec& spec) {
    std::vector<std::uint8_t> b;
    putTag(b, "RIFF");
    put32(b, static_cast<std::uint32_t>(36 + spec.data.size()));
    putTag(b, "WAVE");
    // An unknown chunk first: readers must skip it.
    putTag(b, "LIST");
    put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, spec.format);
    put16(b, spec.channels);
    put32(b, spec.rate);
    put32(b, spec.rate * spec.channels * spec.bits / 8);
    put16(b, spec.channels * spec.bits / 8);
    put16(b, spec.bits);
    putTag(b, "data");
    put32(b, static_cast<std::uint32_t>(spec.dataSizeField >= 0 ? spec.dataSizeField
                                                                : spec.data.size()));
    b.insert(b.end(), spec.data.begin(), spec.data.end());
    return b;
}

inline std::vector<std::uint8_t> pcm16(const std::vector<std::int16_t>& values) {
    std::vector<std::uint8_t> b;
    for (std::int16_t v : values) {
        put16(b, static_cast<std::uint16_t>(v));
    }
    return b;
}

inline std::vector<std::uint8_t> float32(const std::vector<float>& values) {
    std::vector<std::uint8_t> b;
    for (float v : values) {
        std::uint32_t raw;
        std::memcpy(&raw, &v, sizeof raw);
        put32(b, raw);
    }
    return b;
}

inline std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Rewrites every Ogg page's checksum, so that damage made on purpose reaches the decoder.
inline void fixOggChecksums(std::vector<std::uint8_t>& bytes) {
    std::uint32_t table[256];
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t r = i << 24;
        for (int bit = 0; bit < 8; ++bit) {
            r = (r << 1) ^ ((r & 0x80000000u) ? 0x04c11db7u : 0u);
        }
        table[i] = r;
    }
    std::size_t at = 0;
    while (at + 27 <= bytes.size()) {
        std::size_t size = 27 + bytes[at + 26];
        for (std::size_t i = 0; i < bytes[at + 26]; ++i) {
            size += bytes[at + 27 + i];
        }
        std::fill_n(bytes.begin() + at + 22, 4, 0);
        std::uint32_t crc = 0;
        for (std::size_t i = 0; i < size; ++i) {
            crc = (crc << 8) ^ table[((crc >> 24) ^ bytes[at + i]) & 0xFF];
        }
        for (int i = 0; i < 4; ++i) {
            bytes[at + 22 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
        }
        at += size;
    }
}

// The Ogg file with `damage` applied to the body of its page `pageIndex`, whose checksum is then
// set right again: the pages pass their check and the decoder meets the damage itself.
inline std::vector<std::uint8_t>
damageOggPage(std::vector<std::uint8_t> bytes, int pageIndex,
              const std::function<void(std::uint8_t* body, std::size_t size)>& damage) {
    std::size_t at = 0;
    for (int page = 0; at + 27 <= bytes.size(); ++page) {
        const std::size_t segments = bytes[at + 26];
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) {
            body += bytes[at + 27 + i];
        }
        const std::size_t header = 27 + segments;
        if (page == pageIndex) {
            damage(&bytes[at + header], body);
            const std::uint32_t crc = VorbisStream::pageChecksum(&bytes[at], header + body);
            for (int k = 0; k < 4; ++k) {
                bytes[at + 22 + k] = static_cast<std::uint8_t>(crc >> (8 * k));
            }
            return bytes;
        }
        at += header + body;
    }
    return bytes;
}

} // namespace engine::audiotest

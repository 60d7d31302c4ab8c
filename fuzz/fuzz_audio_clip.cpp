// Sound files (WAV and Ogg Vorbis): decoded at load, or kept compressed and decoded in pieces as a
// voice plays them, to the end of whatever the decoder makes of the bytes.
#include "FuzzSupport.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioVoice.h"
#include "platform/audio/VorbisStream.h"

#include <algorithm>
#include <vector>

namespace {

// Sets the checksum of every whole Ogg page right, so that mutated pages reach the decoder instead
// of stopping at the page check (which the damaged-file tests cover).
void fixOggChecksums(std::vector<std::uint8_t>& bytes) {
    std::size_t at = 0;
    while (at + 27 <= bytes.size() &&
           std::equal(bytes.begin() + static_cast<long>(at),
                      bytes.begin() + static_cast<long>(at) + 4, "OggS")) {
        const std::size_t segments = bytes[at + 26];
        std::size_t size = 27 + segments;
        if (at + size > bytes.size()) {
            return;
        }
        for (std::size_t i = 0; i < segments; ++i) {
            size += bytes[at + 27 + i];
        }
        if (at + size > bytes.size()) {
            return;
        }
        const std::uint32_t crc = engine::VorbisStream::pageChecksum(&bytes[at], size);
        for (int k = 0; k < 4; ++k) {
            bytes[at + 22 + static_cast<std::size_t>(k)] =
                static_cast<std::uint8_t>(crc >> (8 * k));
        }
        at += size;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    std::vector<std::uint8_t> bytes(data, data + size);
    fixOggChecksums(bytes);
    std::string error;
    auto decoded = engine::AudioClip::fromBytes("fuzz", bytes, error);
    auto streamed = engine::AudioClip::fromBytes("fuzz", std::move(bytes), error, 0.0);
    if (streamed && streamed->streamed()) {
        engine::AudioSystem audio;
        engine::AudioVoice* voice = audio.createVoice();
        voice->setClip(streamed);
        voice->play();
        std::vector<float> out(2 * 4096);
        for (int block = 0; block < 8 && voice->isPlaying(); ++block) {
            audio.render(out.data(), 4096);
        }
    }
    (void)decoded;
    return 0;
}

// Sound files (WAV and Ogg Vorbis): decoded at load, or kept compressed and decoded in pieces as a
// voice plays them, to the end of whatever the decoder makes of the bytes.
#include "FuzzSupport.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioVoice.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    std::vector<std::uint8_t> bytes(data, data + size);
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

#include "platform/sdl/AudioDevice.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"

#include <SDL.h>

namespace engine {
namespace {

constexpr int kSampleRate = 48000;
constexpr int kChannels = 2;
// About 21 ms a block: short enough that a kick sounds at once, long enough not to starve.
constexpr int kBlockFrames = 1024;

void mix(void* user, Uint8* stream, int bytes) {
    auto* audio = static_cast<AudioSystem*>(user);
    int frames = bytes / static_cast<int>(sizeof(float) * kChannels);
    audio->render(reinterpret_cast<float*>(stream), frames);
}

} // namespace

AudioDevice::~AudioDevice() {
    close();
}

bool AudioDevice::open(AudioSystem& audio) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("No audio device (") + SDL_GetError() + "); playing silently");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = kBlockFrames;
    want.callback = mix;
    want.userdata = &audio;
    SDL_AudioSpec got{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (device_ == 0) {
        Log::warning(std::string("No audio device (") + SDL_GetError() + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    audio_ = &audio;
    audio.setDeviceDriven(true);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioDevice::close() {
    if (device_ == 0) {
        return;
    }
    // Closing waits for the callback to return, so the audio system is free afterwards.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    audio_->setDeviceDriven(false);
    audio_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace engine

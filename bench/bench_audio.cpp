// Mixing cost of the game's audio: 32 playing PCM voices, mono and stereo, some pitched, mixed
// for one second of 48 kHz stereo, straight to the device or through the sound mixer into a
// master mixer whose low-pass is on (the paused game); and one streamed Ogg track.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioVoice.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr int kVoices = 32;
constexpr int kRate = AudioClip::kMixRate;
// What a device asks for at a time.
constexpr int kDeviceFrames = 1024;

// Each timed iteration mixes one second of audio in device-sized blocks.
void renderSecondsWhileTimed(benchmark::State& state, AudioSystem& audio) {
    std::vector<float> out(2 * kDeviceFrames);
    for (auto _ : state) {
        for (int done = 0; done < kRate; done += kDeviceFrames) {
            audio.render(out.data(), std::min(kDeviceFrames, kRate - done));
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

std::shared_ptr<AudioClip> noiseClip(int channels, double seconds, unsigned seed) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate) * channels);
    for (float& s : samples) {
        seed = seed * 1664525u + 1013904223u;
        s = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
    }
    return AudioClip::fromSamples("noise", std::move(samples), channels);
}

void mixOneSecond(benchmark::State& state, bool throughMixers) {
    AudioSystem audio;
    auto master = std::make_shared<AudioMixer>("Main");
    auto sound = std::make_shared<AudioMixer>("Sound");
    sound->addGroup("Master/SFX");
    sound->setOutput(&master->master());
    master->setFloat("CutoffFreq", 5000.0f);
    master->setFloat("volume", -6.0f);
    audio.registerMixer(master);
    audio.registerMixer(sound);

    std::vector<std::shared_ptr<AudioClip>> clips;
    for (int i = 0; i < 8; ++i) {
        clips.push_back(noiseClip(i % 2 ? 2 : 1, 0.5 + 0.25 * i, 17u + i));
    }
    for (int i = 0; i < kVoices; ++i) {
        AudioVoice* voice = audio.createVoice();
        voice->setClip(clips[i % clips.size()]);
        voice->setLoop(true);
        voice->setVolume(0.05f);
        // One voice in three is pitched, as the game's kicks and moans are.
        voice->setPitch(i % 3 == 0 ? 0.8f + 0.05f * static_cast<float>(i % 7) : 1.0f);
        if (throughMixers) {
            voice->setOutput(sound->findMatchingGroups("SFX").front());
        }
        voice->play();
    }
    renderSecondsWhileTimed(state, audio);
    state.counters["voices"] = kVoices;
}

void BM_Mix32VoicesOneSecondToDevice(benchmark::State& state) {
    mixOneSecond(state, false);
}
void BM_Mix32VoicesOneSecondThroughMixers(benchmark::State& state) {
    mixOneSecond(state, true);
}

// One streamed stereo Ogg track decoded while it plays, for one second: what a music track costs.
void BM_StreamOneOggTrackOneSecond(benchmark::State& state) {
    // From the source tree named at configure time: a compiler cache may shorten __FILE__.
    const auto file =
        std::filesystem::path(KC_SOURCE_DIR) / "tests/platform/audio/data/tone-48k-stereo.ogg";
    auto clip = AudioClip::loadFile(file, 0.0);
    if (!clip) {
        state.SkipWithError("no test track");
        return;
    }
    AudioSystem audio;
    AudioVoice* voice = audio.createVoice();
    voice->setClip(clip);
    voice->setLoop(true);
    voice->play();
    renderSecondsWhileTimed(state, audio);
}

} // namespace

BENCHMARK(BM_Mix32VoicesOneSecondToDevice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mix32VoicesOneSecondThroughMixers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamOneOggTrackOneSecond)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

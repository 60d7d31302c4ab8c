#include "platform/web/WebAudioOutput.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int kSampleRate = 48000;
constexpr int kChannels = 2;
// How far ahead of the output the mixed sound is queued: enough for a slow frame or two.
constexpr double kLeadSeconds = 0.12;
// The most mixed in one frame (after a stall the output starts again a little ahead).
constexpr int kMaxFramesPerPump = kSampleRate / 4;

// The context lives on the page's game object; a returned text is why there is no sound.
// JavaScript: clang-format would break its operators.
// clang-format off
EM_JS(char*, kc_audio_open, (int sampleRate), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
        return stringToNewUTF8("this browser has no Web Audio");
    }
    try {
        const context = new Context({sampleRate: sampleRate, latencyHint: "interactive"});
        Module.kcAudio = {context: context, next: 0};
        if (context.state !== "running") {
            context.resume();
        }
        return 0;
    } catch (e) {
        return stringToNewUTF8(String(e && e.message || e));
    }
});

EM_JS(int, kc_audio_frames_wanted, (double leadSeconds, int maxFrames), {
    const audio = Module.kcAudio;
    if (!audio || audio.context.state !== "running") {
        return -1;
    }
    const now = audio.context.currentTime;
    // Behind the output (a stall, a hidden page): start again just ahead of it.
    if (audio.next < now + 0.01) {
        audio.next = now + 0.02;
    }
    const wanted = Math.floor((now + leadSeconds - audio.next) * audio.context.sampleRate);
    return Math.max(0, Math.min(maxFrames, wanted));
});

EM_JS(void, kc_audio_queue, (const float* samples, int frames, int sampleRate), {
    const audio = Module.kcAudio;
    const buffer = audio.context.createBuffer(2, frames, sampleRate);
    const left = buffer.getChannelData(0);
    const right = buffer.getChannelData(1);
    const base = samples >> 2;
    for (let i = 0; i < frames; ++i) {
        left[i] = HEAPF32[base + 2 * i];
        right[i] = HEAPF32[base + 2 * i + 1];
    }
    const source = audio.context.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.context.destination);
    source.start(audio.next);
    audio.next += frames / sampleRate;
});

EM_JS(void, kc_audio_visible, (int visible), {
    const audio = Module.kcAudio;
    if (!audio) {
        return;
    }
    if (visible) {
        audio.context.resume();
    } else {
        audio.context.suspend();
    }
});
// clang-format on

} // namespace

namespace engine {

WebAudioOutput::WebAudioOutput(AudioSystem& audio) : audio_(audio) {}

WebAudioOutput::~WebAudioOutput() {
    if (playing_) {
        audio_.setDeviceDriven(false);
    }
}

void WebAudioOutput::start() {
    if (tried_) {
        return;
    }
    tried_ = true;
    if (char* why = kc_audio_open(kSampleRate)) {
        Log::warning(std::string("No audio output (") + why + "); playing silently");
        std::free(why);
        return;
    }
    opened_ = true;
}

void WebAudioOutput::pump() {
    if (!opened_) {
        return;
    }
    int frames = kc_audio_frames_wanted(kLeadSeconds, kMaxFramesPerPump);
    // Time follows the output only while it plays (it starts a moment after the gesture, and
    // stops while the page is hidden); otherwise the audio system keeps time itself.
    bool playing = frames >= 0;
    if (playing != playing_) {
        playing_ = playing;
        audio_.setDeviceDriven(playing);
    }
    if (frames <= 0) {
        return;
    }
    block_.resize(static_cast<std::size_t>(frames) * kChannels);
    audio_.render(block_.data(), frames);
    kc_audio_queue(block_.data(), frames, kSampleRate);
}

void WebAudioOutput::setPageVisible(bool visible) {
    if (opened_) {
        kc_audio_visible(visible ? 1 : 0);
    }
}

} // namespace engine

#include "AudioTestSupport.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioVoice.h"
#include "platform/audio/BackgroundDecoder.h"
#include "platform/core/Log.h"

#include <atomic>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace engine {
namespace {

using namespace audiotest;

// The game's own clips, read and waiting for their decoding.
std::vector<std::shared_ptr<AudioClip>> deferredGameClips() {
    std::vector<std::shared_ptr<AudioClip>> clips;
    std::error_code ec;
    const auto dir = std::filesystem::path(KC_TEST_ASSETS) / "Audio";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec)) {
        if (entry.path().extension() == ".ogg") {
            std::string error;
            if (auto clip = AudioClip::deferred(entry.path(), error)) {
                clips.push_back(std::move(clip));
            } else {
                ADD_FAILURE() << entry.path() << ": " << error;
            }
        }
    }
    return clips;
}

// The main thread plays every clip at once, in the opposite order to the decoder's, while the
// device thread mixes: each clip is decoded by exactly one of the two, every voice starts when
// asked, and the device thread only ever mixes finished clips. The sanitizer build catches a read
// of a clip being built.
TEST(BackgroundDecoder, ClipsPlayWhenAskedWhileTheDecoderAndTheDeviceRun) {
    auto clips = deferredGameClips();
    if (clips.empty()) {
        GTEST_SKIP() << "no Ogg files under the assets";
    }
    LogCapture log;
    AudioSystem audio;
    audio.setDeviceDriven(true);
    std::atomic<bool> running{true};
    std::thread device([&] {
        std::vector<float> out(2 * 256);
        while (running.load()) {
            audio.render(out.data(), 256);
        }
    });
    for (const auto& clip : clips) {
        audio.decodeInBackground(clip);
    }
    for (auto it = clips.rbegin(); it != clips.rend(); ++it) {
        AudioVoice* voice = audio.createVoice();
        voice->setClip(*it);
        // The device mixes as fast as it can: looping keeps a short clip playing to be seen.
        voice->setLoop(true);
        voice->play();
        EXPECT_TRUE((*it)->ready()) << (*it)->name();
        EXPECT_TRUE(voice->isPlaying()) << (*it)->name();
    }
    BackgroundDecoder::waitIdle();
    running.store(false);
    device.join();
    audio.frameEnd(0.0f);
    for (const auto& clip : clips) {
        EXPECT_GT(clip->frames(), 0) << clip->name();
    }
    EXPECT_TRUE(log.lines().empty());
}

// The level checker copies the process for its trials while the decoder may be busy: the copy
// must inherit no clip half decoded (whose lock would never be released there) and decodes what
// is left itself.
TEST(BackgroundDecoder, AForkedCopyDecodesWhatIsLeftItself) {
    auto clips = deferredGameClips();
    if (clips.empty()) {
        GTEST_SKIP() << "no Ogg files under the assets";
    }
    for (const auto& clip : clips) {
        BackgroundDecoder::queue(clip);
    }
    std::fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // A hang ends the copy by the alarm's signal instead of stalling the test run.
        alarm(60);
        bool ok = true;
        for (const auto& clip : clips) {
            ok = ok && clip->frames() > 0 && clip->ready();
        }
        BackgroundDecoder::waitIdle();
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    BackgroundDecoder::waitIdle();
    for (const auto& clip : clips) {
        EXPECT_TRUE(clip->ready()) << clip->name();
    }
}

} // namespace
} // namespace engine

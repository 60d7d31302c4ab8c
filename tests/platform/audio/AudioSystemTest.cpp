/*
 * Runs an AudioSystem without a sound device: render() plays the part of the device asking for
 * samples, and frameEnd() the end of a game frame. The tests watch which of the two moves a voice
 * on, and when a clip whose file is still missing gets its sound. A voice is a raw pointer from
 * createVoice() and can be destroyed only through the system that made it. One test calls render()
 * from a second thread, so its flag and join must come before the system goes out of scope.
 */
#include "AudioTestSupport.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioVoice.h"
#include "platform/core/Log.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace engine {
namespace {

using namespace audiotest;

TEST(AudioSystem, DeviceDrivenTimeFollowsRenderNotFrames) {
    AudioSystem audio;
    audio.setDeviceDriven(true);
    AudioVoice* voice = audio.createVoice();
    // The clip lasts a tenth of a second, so the full second given to frameEnd() would end it if
    // frames still moved the time.
    voice->setClip(constantClip(0.5f, kRate / 10));
    voice->play();
    audio.frameEnd(1.0f);
    EXPECT_TRUE(voice->isPlaying());

    std::vector<float> out(2 * kRate / 10);
    audio.render(out.data(), kRate / 10);
    EXPECT_FALSE(voice->isPlaying());
}

TEST(AudioSystem, ATrackStillToComePlaysSilentlyAndStartsFromItsBeginningWhenItsFileArrives) {
    ScratchDir dir;
    const auto music = dir.file("Music");
    AudioSystem audio;
    audio.setArrivingLater(music);
    EXPECT_TRUE(audio.arrivesLater(music / "Theme.ogg"));
    EXPECT_FALSE(audio.arrivesLater(dir.file("Sounds") / "Kick1.wav"));
    // The text of this path starts with the music folder but leads beside it, so comparing
    // prefixes alone would wrongly accept it.
    EXPECT_FALSE(audio.arrivesLater(music / ".." / "Kick1.wav"));

    auto clip = AudioClip::arrivingLater(music / "Theme.ogg");
    audio.waitForArrival(clip);
    AudioVoice* voice = audio.createVoice();
    voice->setClip(clip);
    voice->setLoop(true);
    voice->play();
    audio.setDeviceDriven(true);
    std::vector<float> out(2 * kRate / 10);
    audio.render(out.data(), kRate / 10);
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_EQ(rms(out, 0, 0), 0.0);
    audio.frameEnd(0.1f);
    EXPECT_FALSE(clip->ready()) << "looked for at the frame's end, and not there yet";

    std::filesystem::create_directories(music);
    std::filesystem::copy_file(dataDir() / "tone-48k-stereo.ogg", music / "Theme.ogg");
    audio.frameEnd(0.1f);
    EXPECT_TRUE(clip->ready());
    // The buffer held only zeros until now, so any level measured below comes from this render.
    audio.render(out.data(), kRate / 10);
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_GT(rms(out, 0, 0), 0.01) << "the arrived track plays";
}

// The device thread renders while the main thread drives voices and mixers; the sanitizer build
// catches any use of a voice that is being changed or destroyed.
TEST(AudioSystem, ControlCallsAreSafeWhileTheDeviceRenders) {
    AudioSystem audio;
    audio.setDeviceDriven(true);
    auto mixer = std::make_shared<AudioMixer>("Music");
    audio.registerMixer(mixer);
    auto streamed = AudioClip::loadFile(dataDir() / "tone-48k-stereo.ogg", 0.0);
    ASSERT_NE(streamed, nullptr);

    std::atomic<bool> running{true};
    std::thread device([&] {
        std::vector<float> out(2 * 256);
        while (running.load()) {
            audio.render(out.data(), 256);
        }
    });
    for (int i = 0; i < 300; ++i) {
        AudioVoice* voice = audio.createVoice();
        voice->setClip(i % 2 ? streamed : constantClip(0.1f, 2000));
        voice->setOutput(&mixer->master());
        voice->setPitch(1.0f + static_cast<float>(i % 5) * 0.25f);
        voice->play();
        mixer->setFloat("volume", -static_cast<float>(i % 40));
        mixer->setFloat("CutoffFreq", 500.0f + 100.0f * static_cast<float>(i % 50));
        std::this_thread::yield();
        // Playing again restarts a voice that the device thread may be mixing at this moment.
        voice->play();
        audio.destroyVoice(voice);
    }
    running.store(false);
    device.join();
}

TEST(AudioSystem, QuittingStopsEveryVoiceAndForeignVoicesAreRefused) {
    AudioSystem audio;
    AudioSystem other;
    AudioVoice* voice = audio.createVoice();
    voice->setClip(constantClip(0.5f, kRate));
    // A looping clip has no end of its own, so only quitting() can stop it.
    voice->setLoop(true);
    voice->play();
    audio.quitting();
    EXPECT_FALSE(voice->isPlaying());

    LogCapture log;
    other.destroyVoice(voice);
    audio.destroyVoice(nullptr);
    EXPECT_EQ(log.lines().size(), 2u);
    // The refused call left the voice alive: its owner can still destroy it, and no third line is
    // logged.
    audio.destroyVoice(voice);
    EXPECT_EQ(log.lines().size(), 2u);
}

} // namespace
} // namespace engine

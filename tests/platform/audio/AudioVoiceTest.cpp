#include "AudioTestSupport.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioVoice.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace audiotest;

// A frame time that adds up exactly, so a one-second clip ends on a known frame.
constexpr float kFrameSeconds = 1.0f / 64.0f;

struct Headless : ::testing::Test {
    AudioSystem audio;
    AudioVoice* voice = audio.createVoice();

    // Frames of kFrameSeconds run until the voice stops; -1 when it still plays after limit.
    int framesUntilStopped(int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            audio.frameEnd(kFrameSeconds);
            if (!voice->isPlaying()) {
                return frame;
            }
        }
        return -1;
    }
};

TEST_F(Headless, AClipEndsByItselfWhenItWouldHaveAndPitchScalesTheTime) {
    struct Case {
        float pitch;
        bool loop;
        int frames; // -1: still playing after 10 s.
    };
    for (const Case c : {Case{1.0f, false, 64}, Case{2.0f, false, 32}, Case{0.5f, false, 128},
                         Case{1.0f, true, -1}, Case{2.0f, true, -1}}) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " loop " << c.loop);
        voice->setClip(constantClip(0.5f, kRate));
        voice->setPitch(c.pitch);
        voice->setLoop(c.loop);
        voice->play();
        EXPECT_EQ(framesUntilStopped(640), c.frames);
    }
}

TEST_F(Headless, PlayRestartsFromTheBeginning) {
    voice->setClip(constantClip(0.5f, kRate));
    voice->play();
    for (int i = 0; i < 40; ++i) {
        audio.frameEnd(kFrameSeconds);
    }
    EXPECT_DOUBLE_EQ(voice->positionSeconds(), 40 * kFrameSeconds);

    voice->play();
    EXPECT_EQ(voice->positionSeconds(), 0.0);
    // A full second again from here, not the 24 frames that were left.
    EXPECT_EQ(framesUntilStopped(100), 64);
}

TEST_F(Headless, StopRewindsAndSettingsAreKeptOrRefused) {
    LogCapture log;
    voice->play();
    EXPECT_FALSE(voice->isPlaying());
    voice->setClip(constantClip(0.5f, kRate));
    voice->play();
    audio.frameEnd(0.25f);
    voice->stop();
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_EQ(voice->positionSeconds(), 0.0);

    voice->setVolume(1.5f);
    voice->setPitch(0.0f);
    voice->setPitch(-1.0f);
    voice->setMaxDistance(0.5f);
    EXPECT_EQ(voice->volume(), 1.0f);
    EXPECT_EQ(voice->pitch(), 1.0f);
    EXPECT_EQ(voice->maxDistance(), 0.5f);
    // Play without a clip, then the two refused pitches.
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST(AudioVoice, RenderedOutputPlaysAtPitchAndVolumeThenFallsSilent) {
    struct Case {
        float pitch;
        int channels;
        int soundingFrames;
    };
    for (const Case c : {Case{1.0f, 1, 4800}, Case{2.0f, 2, 2400}, Case{0.5f, 1, 9600}}) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch);
        AudioSystem audio;
        AudioVoice* voice = audio.createVoice();
        voice->setClip(constantClip(0.8f, 4800, c.channels));
        voice->setPitch(c.pitch);
        voice->setVolume(0.5f);
        voice->play();
        std::vector<float> out(2 * 12000, -1.0f);
        audio.render(out.data(), c.soundingFrames - 1);
        EXPECT_TRUE(voice->isPlaying());
        audio.render(out.data() + 2 * (c.soundingFrames - 1), 12000 - (c.soundingFrames - 1));
        EXPECT_FALSE(voice->isPlaying());

        for (int f : {0, c.soundingFrames / 2, c.soundingFrames - 1}) {
            EXPECT_FLOAT_EQ(out[2 * f], 0.4f) << f;
            EXPECT_FLOAT_EQ(out[2 * f + 1], 0.4f) << f;
        }
        EXPECT_EQ(out[2 * c.soundingFrames], 0.0f);
        EXPECT_EQ(out.back(), 0.0f);
    }
}

TEST(AudioVoice, PitchInterpolatesBetweenFrames) {
    AudioSystem audio;
    AudioVoice* voice = audio.createVoice();
    voice->setClip(AudioClip::fromSamples("ramp", {0.0f, 0.2f, 0.4f, 0.6f}, 1));
    voice->setPitch(0.5f);
    voice->play();
    std::vector<float> out(2 * 8);
    audio.render(out.data(), 8);
    const std::vector<float> left = {out[0], out[2],  out[4],  out[6],
                                     out[8], out[10], out[12], out[14]};
    // The last frame is held rather than blended with silence.
    const std::vector<float> expected = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.6f};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(left[i], expected[i], 1e-6f) << i;
    }
}

// A streamed track decodes while playing (in pieces, seeking back when it loops) and must sound
// exactly like the same track decoded at load.
TEST(AudioVoice, StreamedOggSoundsLikeTheDecodedClip) {
    struct Case {
        std::string file;
        float pitch;
        bool loop;
    };
    for (const Case& c :
         {Case{"tone-48k-stereo.ogg", 1.0f, true}, Case{"tone-48k-stereo.ogg", 1.5f, true},
          Case{"tone-22k-mono.ogg", 1.0f, false}}) {
        SCOPED_TRACE(testing::Message() << c.file << " pitch " << c.pitch);
        auto decoded = AudioClip::loadFile(dataDir() / c.file);
        auto streamed = AudioClip::loadFile(dataDir() / c.file, 0.0);
        ASSERT_TRUE(decoded && streamed);
        const int frames = 3 * kRate / 2;
        std::vector<float> a(2 * frames), b(2 * frames);
        for (auto [clip, out] : {std::pair{decoded, &a}, std::pair{streamed, &b}}) {
            AudioSystem audio;
            AudioVoice* voice = audio.createVoice();
            voice->setClip(clip);
            voice->setPitch(c.pitch);
            voice->setLoop(c.loop);
            voice->play();
            // Odd lengths, so that blocks and decoded pieces do not line up.
            for (int done = 0; done < frames; done += 777) {
                audio.render(out->data() + 2 * done, std::min(777, frames - done));
            }
        }
        // Resampled at load and resampled while playing may differ on the very last frame.
        const auto compared = static_cast<std::size_t>(2 * (decoded->frames() - 1));
        double worst = 0.0;
        double energy = 0.0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (c.loop || i < compared) {
                worst = std::max(worst, double(std::abs(a[i] - b[i])));
            }
            energy += double(b[i]) * b[i];
        }
        EXPECT_LT(worst, 1e-5);
        EXPECT_GT(energy, 100.0);
    }
}

// A track whose one audio page claims hours it does not hold (found by the fuzz program): the
// decoder's page search, which takes its last page to lie after its first, would leave the data
// (a failed assertion, or reads past it). The voice plays what there is and ends.
TEST(AudioVoice, ATrackOfOneAudioPageClaimingHoursPlaysWhatItHoldsAndEnds) {
    auto bytes = readBytes(dataDir() / "one-page-claiming-hours.ogg");
    fixOggChecksums(bytes);
    std::string error;
    auto clip = AudioClip::fromBytes("claiming", std::move(bytes), error, 0.0);
    ASSERT_TRUE(clip && clip->streamed()) << error;
    AudioSystem audio;
    AudioVoice* voice = audio.createVoice();
    voice->setClip(clip);
    voice->play();
    std::vector<float> out(2 * 4096);
    for (int block = 0; block < 8 && voice->isPlaying(); ++block) {
        audio.render(out.data(), 4096);
    }
    EXPECT_FALSE(voice->isPlaying());
}

// Damage inside the audio of a track with sound checksums reaches the decoder only while playing:
// the voice plays what decodes and still ends.
TEST(AudioVoice, ATrackDamagedInsideItsAudioPlaysToItsEnd) {
    ScratchDir dir;
    const auto original = readBytes(dataDir() / "tone-48k-stereo.ogg");
    for (unsigned seed = 1; seed <= 40; ++seed) {
        auto bytes = original;
        unsigned state = seed;
        // The headers take the first 3932 bytes of this file; the audio page follows.
        for (int k = 0; k < 8; ++k) {
            state = state * 1664525u + 1013904223u;
            bytes[4000 + (state >> 8) % (bytes.size() - 4000)] =
                static_cast<std::uint8_t>(state >> 24);
        }
        fixOggChecksums(bytes);
        const auto path = dir.write("damaged" + std::to_string(seed) + ".ogg", bytes);
        for (double decodeBelowSeconds : {0.0, 10.0}) {
            LogCapture log;
            auto clip = AudioClip::loadFile(path, decodeBelowSeconds);
            if (!clip) {
                EXPECT_EQ(log.lines().size(), 1u);
                continue;
            }
            AudioSystem audio;
            AudioVoice* voice = audio.createVoice();
            voice->setClip(clip);
            voice->setPitch(1.25f);
            voice->play();
            std::vector<float> out(2 * kRate);
            audio.render(out.data(), kRate);
            EXPECT_FALSE(voice->isPlaying());
        }
    }
}

} // namespace
} // namespace engine

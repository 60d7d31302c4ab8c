// The Ogg files in data/ were made with sox and oggenc -q 0: half a second of 440 Hz left and
// 660 Hz right at 48 kHz, and a quarter second of 300 Hz mono at 22.05 kHz.
#include "AudioTestSupport.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/AudioVoice.h"
#include "platform/audio/BackgroundDecoder.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace audiotest;

// Each refusal gives null and logs one line, while a good buffer keeps its name and takes its
// length from the 48 kHz rate.
TEST(AudioClip, FromSamplesRefusesWhatIsNotMonoOrStereoFrames) {
    LogCapture log;
    // Nine samples do make three whole frames, so it is the channel count that is refused.
    EXPECT_EQ(AudioClip::fromSamples("three", std::vector<float>(9), 3), nullptr);
    // Five samples leave half a stereo frame over.
    EXPECT_EQ(AudioClip::fromSamples("odd", std::vector<float>(5), 2), nullptr);
    EXPECT_EQ(log.lines().size(), 2u);

    // 48000 interleaved samples are 24000 frames, half a second.
    auto clip = AudioClip::fromSamples("kick", std::vector<float>(2 * 24000), 2);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "kick");
    EXPECT_EQ(clip->frames(), 24000);
    EXPECT_DOUBLE_EQ(clip->lengthSeconds(), 0.5);
}

// Sixteen-bit samples are divided by 32768, so 16384 becomes 0.5 and -32768 exactly -1, while
// 32767 stays just below 1. Float samples pass through unchanged. The clip's name is the file name
// without its extension.
TEST(AudioClip, LoadsSixteenBitAndFloatWav) {
    ScratchDir dir;
    WavSpec pcm{.channels = 2, .data = pcm16({16384, -32768, 32767, 0})};
    WavSpec flt{.format = 3, .bits = 32, .data = float32({0.25f, -0.5f, 1.0f})};
    auto stereo = AudioClip::loadFile(dir.write("Kick1.wav", wavBytes(pcm)));
    auto mono = AudioClip::loadFile(dir.write("Clap.wav", wavBytes(flt)));
    ASSERT_NE(stereo, nullptr);
    ASSERT_NE(mono, nullptr);

    EXPECT_EQ(stereo->name(), "Kick1");
    EXPECT_EQ(stereo->channels(), 2);
    EXPECT_EQ(stereo->frames(), 2);
    EXPECT_EQ(stereo->samples(), (std::vector<float>{0.5f, -1.0f, 32767.0f / 32768.0f, 0.0f}));
    EXPECT_EQ(mono->channels(), 1);
    EXPECT_EQ(mono->samples(), (std::vector<float>{0.25f, -0.5f, 1.0f}));
}

// A file at 24 kHz doubles its frame count on loading and keeps its length of 0.1 s. A ramp is
// used because linear interpolation on it gives values that can be worked out by hand.
TEST(AudioClip, ResamplesAnotherRateToFortyEightKilohertz) {
    ScratchDir dir;
    std::vector<std::int16_t> ramp;
    for (int i = 0; i < 2400; ++i) {
        // The last value is 2399 * 8 = 19192, which still fits sixteen bits.
        ramp.push_back(static_cast<std::int16_t>(i * 8));
    }
    auto clip =
        AudioClip::loadFile(dir.write("slow.wav", wavBytes({.rate = 24000, .data = pcm16(ramp)})));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->sampleRate(), kRate);
    EXPECT_EQ(clip->frames(), 4800);
    EXPECT_NEAR(clip->lengthSeconds(), 0.1, 1e-9);
    // Every second frame is new; the ones between are halfway.
    EXPECT_FLOAT_EQ(clip->samples()[200], 100 * 8 / 32768.0f);
    // Output frame 201 falls at input position 100.5, between the values 800 and 808, so 804 /
    // 32768 is expected.
    EXPECT_FLOAT_EQ(clip->samples()[201], 100.5f * 8 / 32768.0f);
}

// Runs one table of broken files through loadFile, from an empty file to Ogg data damaged inside a
// page whose checksum is right. Each must come back null with a single warning that holds the full
// path and the reason, so a loader that warns twice or blames the wrong thing fails too.
TEST(AudioClip, MissingOrDamagedFilesGiveNullAndOneWarningNamingTheFile) {
    ScratchDir dir;
    const auto ogg = readBytes(dataDir() / "tone-48k-stereo.ogg");
    ASSERT_GT(ogg.size(), 1000u);
    // Starts with the Ogg page signature and goes on with filler, so it is taken for Ogg and must
    // fail on the page itself.
    std::vector<std::uint8_t> fakeOgg = {'O', 'g', 'g', 'S'};
    fakeOgg.resize(600, 0x5A);
    auto flipped = ogg;
    // Changes every seventh byte in a stretch late in the file. XOR with a nonzero value alters
    // each byte it touches, so the page checksums there no longer match.
    for (std::size_t i = flipped.size() * 3 / 4; i < flipped.size() * 7 / 8; i += 7) {
        flipped[i] = static_cast<std::uint8_t>(flipped[i] ^ 0xA5);
    }
    // Twelve bytes hold the RIFF and WAVE marks with the size between them, and no chunk after
    // that.
    auto headerOnly = wavBytes({});
    headerOnly.resize(12);

    struct Case {
        std::string file;
        std::vector<std::uint8_t> bytes;
        std::string why;
    };
    // In cut.wav the data chunk claims 4000 bytes while only two samples, 4 bytes, follow. In
    // cut.ogg the last 10 bytes are gone, which leaves the final page incomplete.
    const std::vector<Case> cases = {
        {"empty.wav", {}, "not a WAV or Ogg Vorbis file"},
        {"text.ogg", {'h', 'e', 'l', 'l', 'o'}, "not a WAV or Ogg Vorbis file"},
        {"header.wav", headerOnly, "no format chunk"},
        {"eight.wav", wavBytes({.bits = 8, .data = {1, 2, 3}}), "unsupported sample format"},
        {"three.wav", wavBytes({.channels = 3, .data = pcm16({1, 2, 3})}), "3 channels"},
        {"cut.wav", wavBytes({.data = pcm16({1, 2}), .dataSizeField = 4000}), "runs past the end"},
        {"silent.wav", wavBytes({}), "no samples"},
        {"cut.ogg", std::vector<std::uint8_t>(ogg.begin(), ogg.end() - 10), "Ogg page cut short"},
        {"fake.ogg", fakeOgg, "Ogg page"},
        {"flipped.ogg", flipped, "damaged Ogg page (checksum)"},
        // The setup header (on the second page) turned to garbage, checksums right: the decoder
        // gives up half-way through its set-up, and nothing it took is left behind.
        {"setup.ogg",
         damageOggPage(ogg, 1,
                       [](std::uint8_t* body, std::size_t size) {
                           // The first third stays intact, so decoder set-up gets some way in
                           // before it meets the garbage.
                           for (std::size_t i = size / 3; i < size; ++i) {
                               body[i] = static_cast<std::uint8_t>(0xFF - i * 31);
                           }
                       }),
         "Vorbis"},
        // A comment header claiming more comments than it has bytes for.
        {"comments.ogg",
         damageOggPage(ogg, 1,
                       [](std::uint8_t* body, std::size_t) {
                           // The packet opens with a type byte and the six letters "vorbis", so
                           // the vendor text's length starts at byte 7, low byte first. The two
                           // low bytes of its four are enough for a text shorter than 65536 bytes.
                           const std::size_t vendor = body[7] | body[8] << 8;
                           // The comment count follows the 4-byte length and the vendor text, at 7
                           // + 4 + vendor. Written low byte first, FF FF FF 7F makes it
                           // 2147483647.
                           for (int k = 0; k < 4; ++k) {
                               body[11 + vendor + static_cast<std::size_t>(k)] =
                                   k == 3 ? 0x7F : 0xFF;
                           }
                       }),
         "damaged Vorbis comment header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto path = dir.write(c.file, c.bytes);
        // A fresh capture for each case, so that the count below belongs to this file alone.
        LogCapture log;
        EXPECT_EQ(AudioClip::loadFile(path), nullptr);
        // Fatal on a mismatch, because the lines below index the first entry.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.lines()[0].text.find(path.string()), std::string::npos);
        EXPECT_NE(log.lines()[0].text.find(c.why), std::string::npos) << log.lines()[0].text;
    }
    LogCapture log;
    EXPECT_EQ(AudioClip::loadFile(dir.file("Nothing.ogg")), nullptr);
    // An empty name gives the scratch directory itself, which exists but is not a file.
    EXPECT_EQ(AudioClip::loadFile(dir.file("")), nullptr);
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{"AudioClip: " + dir.file("Nothing.ogg").string() +
                                            ": file not found",
                                        "AudioClip: " + dir.file("").string() + ": not a file"}));
}

// Through the game's loader a clip is read at once and decoded later. A damaged one is reported
// once and plays as silence, so the scene naming it still loads: at the load when it is plainly
// not a sound, otherwise when the decoding finds the damage, at the end of the frame in which the
// background decoder finished it or at its first play if that comes sooner. A clip that is not
// there at all is still an error of the data.
TEST(AudioClip, ADamagedClipInTheDataPlaysSilentWithOneWarning) {
    ScratchDir dir;
    std::filesystem::create_directories(dir.file("Audio"));
    const auto ogg = readBytes(dataDir() / "tone-48k-stereo.ogg");
    // 200 bytes end inside an Ogg page, yet the start still looks like Ogg, so the damage shows
    // only on decoding.
    const std::vector<std::uint8_t> cut(ogg.begin(), ogg.begin() + 200);
    dir.write("Audio/garbage.ogg", std::vector<std::uint8_t>(300, 0x5A));
    dir.write("Audio/cut.ogg", cut);
    // The same bytes under a second name. A clip already loaded is handed out again, so the played
    // case needs a file of its own to start undecoded.
    dir.write("Audio/cut-played.ogg", cut);
    dir.write("Audio/tone.ogg", ogg);
    Resources resources(dir.file(""));
    AudioSystem audio;
    registerAudioLoaders(resources, audio);
    AudioVoice* voice = audio.createVoice();

    struct Case {
        std::string file;
        std::string why;
        bool playedBeforeDecoded;
    };
    for (const Case& c : {Case{"garbage.ogg", "not a WAV or Ogg Vorbis file", false},
                          Case{"cut.ogg", "Ogg page cut short", false},
                          Case{"cut-played.ogg", "Ogg page cut short", true}}) {
        SCOPED_TRACE(c.file);
        LogCapture log;
        std::string error;
        auto clip = resources.loadAsset<AudioClip>("Audio/" + c.file, &error);
        ASSERT_NE(clip, nullptr) << error;
        // Loading it again gives the same clip, and must not add a second warning to the count
        // below.
        EXPECT_EQ(resources.loadAsset<AudioClip>("Audio/" + c.file), clip);
        if (c.playedBeforeDecoded) {
            voice->setClip(clip);
            voice->play();
            // Playing decodes the clip on the spot, so the warning is there before any frame has
            // ended.
            EXPECT_EQ(log.lines().size(), 1u);
        }
        // The decoder must be done before the frame ends, or frameEnd could find nothing to report
        // yet. The second frameEnd shows that a reported failure is not reported again.
        BackgroundDecoder::waitIdle();
        audio.frameEnd(0.0f);
        audio.frameEnd(0.0f);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.lines()[0].text.find(dir.file("Audio/" + c.file).string() + ": " + c.why),
                  std::string::npos)
            << log.lines()[0].text;
        EXPECT_NE(log.lines()[0].text.find("; it plays as silence"), std::string::npos)
            << log.lines()[0].text;

        // A failed clip has no frames, so the voice that plays it has stopped by the end of the
        // next frame and no further warning appears.
        EXPECT_EQ(clip->frames(), 0);
        voice->setClip(clip);
        voice->play();
        audio.frameEnd(0.1f);
        EXPECT_FALSE(voice->isPlaying());
        EXPECT_EQ(log.lines().size(), 1u);
    }

    std::string error;
    auto tone = resources.loadAsset<AudioClip>("Audio/tone.ogg", &error);
    ASSERT_NE(tone, nullptr) << error;
    // Asked straight after the load, without waiting for the decoder, a good clip already gives
    // its frame count.
    EXPECT_GT(tone->frames(), 0);
    // Unlike a damaged file, a missing one gives null and fills the error, so whatever names it
    // can fail its own load.
    EXPECT_EQ(resources.loadAsset<AudioClip>("Audio/none.ogg", &error), nullptr);
    EXPECT_NE(error.find("no audio clip at"), std::string::npos) << error;
}

// A clip read now and decoded later holds what a load gives, decoded or streamed, whichever
// thread decodes it: the background decoder, or a voice asked to play it first, which decodes it
// then and sounds in the very next block.
TEST(AudioClip, ADeferredClipBecomesWhatALoadGivesWhoeverDecodesIt) {
    AudioSystem audio;
    AudioVoice* voice = audio.createVoice();
    std::vector<float> out(2 * 1024);
    for (const char* file : {"tone-48k-stereo.ogg", "tone-22k-mono.ogg"}) {
        // The limit in seconds picks the form: with the default these short tones are decoded
        // whole, and with 0.0 they stay compressed and are streamed.
        for (double decodeBelow : {AudioClip::kDecodeAtLoadMaxSeconds, 0.0}) {
            SCOPED_TRACE(std::string(file) + (decodeBelow > 0.0 ? " decoded" : " streamed"));
            auto loaded = AudioClip::loadFile(dataDir() / file, decodeBelow);
            ASSERT_NE(loaded, nullptr);
            std::string error;
            // Two separate clips of one file, so that each route does its own decoding and neither
            // finds the work already done.
            auto byVoice = AudioClip::deferred(dataDir() / file, error, decodeBelow);
            auto byDecoder = AudioClip::deferred(dataDir() / file, error, decodeBelow);
            ASSERT_NE(byVoice, nullptr) << error;
            ASSERT_NE(byDecoder, nullptr) << error;
            EXPECT_FALSE(byVoice->ready());

            // Not queued: nothing but the voice decodes it.
            voice->setClip(byVoice);
            voice->play();
            EXPECT_TRUE(byVoice->ready());
            EXPECT_TRUE(voice->isPlaying());
            audio.render(out.data(), 1024);
            // The first block after play must already sound; a voice that waited for the
            // background decoder would give silence here.
            EXPECT_GT(rms(out, 0, 0), 0.1);

            // This clip is never played, so the decoder alone makes it ready. The wait is needed
            // because the decoding runs in the background.
            BackgroundDecoder::queue(byDecoder);
            BackgroundDecoder::waitIdle();
            EXPECT_TRUE(byDecoder->ready());
            for (const auto& clip : {byVoice, byDecoder}) {
                EXPECT_EQ(clip->name(), loaded->name());
                EXPECT_EQ(clip->channels(), loaded->channels());
                EXPECT_EQ(clip->sampleRate(), loaded->sampleRate());
                EXPECT_EQ(clip->frames(), loaded->frames());
                EXPECT_EQ(clip->streamed(), loaded->streamed());
                EXPECT_EQ(clip->samples(), loaded->samples());
                // Neither route may leave a failure behind to be reported later.
                EXPECT_EQ(clip->takeFailure(), std::nullopt);
            }
        }
    }
}

// Loads each tone twice, decoded and streamed. The decoded clip is resampled to the mixing rate
// and holds frames times channels samples; the streamed one holds none, yet still knows its
// channels and length.
TEST(AudioClip, OggDecodesAtLoadOrStaysCompressed) {
    struct Case {
        std::string file;
        int channels;
        double seconds;
    };
    for (const Case& c :
         {Case{"tone-48k-stereo.ogg", 2, 0.5}, Case{"tone-22k-mono.ogg", 1, 0.25}}) {
        SCOPED_TRACE(c.file);
        auto decoded = AudioClip::loadFile(dataDir() / c.file);
        auto streamed = AudioClip::loadFile(dataDir() / c.file, 0.0);
        ASSERT_NE(decoded, nullptr);
        ASSERT_NE(streamed, nullptr);

        EXPECT_FALSE(decoded->streamed());
        EXPECT_EQ(decoded->sampleRate(), kRate);
        EXPECT_EQ(decoded->channels(), c.channels);
        EXPECT_NEAR(decoded->lengthSeconds(), c.seconds, 1e-3);
        EXPECT_EQ(decoded->samples().size(),
                  static_cast<std::size_t>(decoded->frames() * c.channels));
        // The tones were written at half of full scale.
        float peak = 0.0f;
        for (float s : decoded->samples()) {
            peak = std::max(peak, std::abs(s));
        }
        // Wide enough for the small overshoot that lossy coding adds to a tone.
        EXPECT_NEAR(peak, 0.5f, 0.1f);

        EXPECT_TRUE(streamed->streamed());
        EXPECT_TRUE(streamed->samples().empty());
        EXPECT_EQ(streamed->channels(), c.channels);
        EXPECT_NEAR(streamed->lengthSeconds(), c.seconds, 1e-3);
    }
}

// Plays a quarter second of each Ogg file in the game's assets and expects an empty log at the
// end. It skips itself when no such file is found.
TEST(AudioClip, LoadsAndPlaysTheGamesOggTracks) {
    const auto dir = std::filesystem::path(KC_TEST_ASSETS) / "Audio";
    std::vector<std::filesystem::path> tracks;
    std::error_code ec;
    // With the error code passed in, a folder that is not there gives an empty walk instead of an
    // exception, and the test goes on to the skip below.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec)) {
        if (entry.path().extension() == ".ogg") {
            tracks.push_back(entry.path());
        }
    }
    if (tracks.empty()) {
        GTEST_SKIP() << "no Ogg files under " << dir;
    }
    LogCapture log;
    AudioSystem audio;
    AudioVoice* voice = audio.createVoice();
    // A quarter second is 12000 frames, or 24000 floats in stereo.
    std::vector<float> out(2 * kRate / 4);
    for (const auto& track : tracks) {
        SCOPED_TRACE(track.string());
        auto clip = AudioClip::loadFile(track);
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->lengthSeconds(), 0.0);
        // A clip exactly at the limit is still decoded; only a longer one is streamed.
        EXPECT_EQ(clip->streamed(), clip->lengthSeconds() > AudioClip::kDecodeAtLoadMaxSeconds);
        voice->setClip(clip);
        voice->play();
        audio.render(out.data(), kRate / 4);
    }
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
} // namespace engine

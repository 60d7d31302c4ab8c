/*
 * Checks mixers from their group names up to the sound they let through. Some tests work on a
 * mixer alone, its group paths, exposed parameters and JSON description; the Chain fixture joins
 * two mixers and a voice and measures the rendered samples. There a voice plays into a group of
 * Sound, which feeds Main, which feeds the device, so gains along the way multiply. Outputs that
 * would close a loop are tested both when set by hand and when loaded from files.
 */
#include "AudioTestSupport.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/AudioVoice.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using namespace audiotest;
using nlohmann::json;

// Turns groups into their paths, keeping the order, so a mismatch prints as readable text.
std::vector<std::string> paths(const std::vector<AudioMixerGroup*>& groups) {
    std::vector<std::string> out;
    for (const AudioMixerGroup* g : groups) {
        out.push_back(g->path());
    }
    return out;
}

// Adding a path also creates the parents it lacks: the first one makes Master, Master/Music and
// Master/Music/Ambience. Results come in the order of creation, which is why Master/SFX stands
// before Master/Music/SFX.
TEST(AudioMixer, FindsGroupsByWholeTrailingParts) {
    AudioMixer mixer("Sound");
    for (const char* path :
         {"Master/Music/Ambience", "Master/SFX", "Master/Musics", "Master/Music/SFX"}) {
        ASSERT_NE(mixer.addGroup(path), nullptr);
    }
    using Paths = std::vector<std::string>;
    // A query matches whole parts at the end of a path, with case respected: "usic" finds nothing,
    // and "Music" does not find Master/Musics. The empty query gives back the full list.
    const std::vector<std::pair<std::string, Paths>> cases = {
        {"Master", {"Master"}},
        {"Music", {"Master/Music"}},
        {"Master/Music", {"Master/Music"}},
        {"Music/Ambience", {"Master/Music/Ambience"}},
        {"SFX", {"Master/SFX", "Master/Music/SFX"}},
        {"usic", {}},
        {"master", {}},
        {"Master/", {}},
        {"",
         {"Master", "Master/Music", "Master/Music/Ambience", "Master/SFX", "Master/Musics",
          "Master/Music/SFX"}},
    };
    for (const auto& [query, expected] : cases) {
        EXPECT_EQ(paths(mixer.findMatchingGroups(query)), expected) << "'" << query << "'";
    }
    LogCapture log;
    // Adding a path that exists returns the group already there and logs nothing. The two refusals
    // after it, another root and an empty part, account for the two lines.
    EXPECT_EQ(mixer.addGroup("Master/Music"), mixer.findMatchingGroups("Music").front());
    EXPECT_EQ(mixer.addGroup("Other/Music"), nullptr);
    EXPECT_EQ(mixer.addGroup("Master//Music"), nullptr);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(AudioMixer, ExposedParametersAreVolumeAndCutoffOnly) {
    AudioMixer mixer("Music");
    float value = 0.0f;
    ASSERT_TRUE(mixer.getFloat("volume", value));
    EXPECT_EQ(value, 0.0f);
    ASSERT_TRUE(mixer.getFloat("CutoffFreq", value));
    EXPECT_EQ(value, 22000.0f);

    // Volume is held at a floor of -80 dB, and a value below it is raised to the floor, not
    // refused.
    EXPECT_TRUE(mixer.setFloat("volume", -200.0f));
    ASSERT_TRUE(mixer.getFloat("volume", value));
    EXPECT_EQ(value, -80.0f);

    // A marker value: a failed getFloat must leave the caller's variable as it was.
    value = 7.0f;
    EXPECT_FALSE(mixer.setFloat("Volume", 3.0f));
    EXPECT_FALSE(mixer.getFloat("cutoff", value));
    EXPECT_EQ(value, 7.0f);
    LogCapture log;
    // NaN is refused with one line in the log, and the cutoff keeps its old value.
    EXPECT_FALSE(mixer.setFloat("CutoffFreq", std::nanf("")));
    ASSERT_TRUE(mixer.getFloat("CutoffFreq", value));
    EXPECT_EQ(value, 22000.0f);
    EXPECT_EQ(log.lines().size(), 1u);
}

// The sound mixer feeds the master mixer, as the game's settings and pause screen expect.
struct Chain : ::testing::Test {
    // The transparent comparison lets the lookup search by string_view without building a string.
    std::map<std::string, std::shared_ptr<AudioMixer>, std::less<>> byName;
    AudioMixer::Lookup lookup = [this](std::string_view name) -> std::shared_ptr<AudioMixer> {
        const auto it = byName.find(name);
        return it == byName.end() ? nullptr : it->second;
    };
    AudioSystem audio;
    // Members are initialised in the order they are declared, so audio has to stay above this
    // line.
    AudioVoice* voice = audio.createVoice();

    void SetUp() override {
        std::string error;
        // Main has to be in the map before Sound is read, because the lookup resolves
        // "Main:Master" during that call.
        byName["Main"] = AudioMixer::fromJson(json{{"name", "Main"}}, error);
        byName["Sound"] = AudioMixer::fromJson(json{{"name", "Sound"},
                                                    {"groups", {"Master", "Master/SFX"}},
                                                    {"output", "Main:Master"}},
                                               error, lookup);
        ASSERT_TRUE(byName["Main"] && byName["Sound"]) << error;
        audio.registerMixer(byName["Main"]);
        audio.registerMixer(byName["Sound"]);
        // The clips are shorter than some of the renders below, so the voice has to loop to keep
        // sounding.
        voice->setLoop(true);
        voice->setOutput(byName["Sound"]->findMatchingGroups("SFX").front());
    }

    // Renders frames and returns them; the first block holds any volume glide.
    std::vector<float> render(int frames) {
        // Two floats a frame, left and right in turn.
        std::vector<float> out(2 * frames);
        audio.render(out.data(), frames);
        return out;
    }
};

// Gain is 10^(dB / 20), so -6.0206 dB halves the signal, and halving it in both mixers leaves a
// quarter. By that formula -80 dB would leave 0.0001, but the floor counts as full silence and the
// output must be exactly 0; minus infinity ends up there too.
TEST_F(Chain, VolumeInDecibelsScalesTheRenderedOutput) {
    voice->setClip(constantClip(0.8f, 1000));
    voice->play();
    struct Case {
        float soundDb;
        float mainDb;
        float gain;
    };
    for (const Case c :
         {Case{0.0f, 0.0f, 1.0f}, Case{-6.0206f, 0.0f, 0.5f}, Case{0.0f, -6.0206f, 0.5f},
          Case{-6.0206f, -6.0206f, 0.25f}, Case{-20.0f, 0.0f, 0.1f}, Case{-80.0f, 0.0f, 0.0f},
          Case{0.0f, -INFINITY, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << c.soundDb << " dB into " << c.mainDb << " dB");
        ASSERT_TRUE(byName["Sound"]->setFloat("volume", c.soundDb));
        ASSERT_TRUE(byName["Main"]->setFloat("volume", c.mainDb));
        // Thrown away: the change of volume glides during this block, and the next render starts
        // at the settled gain.
        render(AudioMixer::kBlockFrames);
        const auto out = render(300);
        EXPECT_NEAR(out[0], 0.8f * c.gain, 1e-5f);
        // Index 599 is the right sample of the last of 300 frames, so the gain is shown to hold to
        // the end.
        EXPECT_NEAR(out[599], 0.8f * c.gain, 1e-5f);
        if (c.gain == 0.0f) {
            EXPECT_EQ(rms(out, 0, 0), 0.0);
        }
    }
}

TEST_F(Chain, CutoffOnTheMasterMixerFiltersWhatFeedsIt) {
    struct Case {
        double toneHz;
        float cutoffHz;
        double minDb;
        double maxDb;
    };
    // Limits in dB against the unfiltered tone. A tone at the cutoff itself must lose about 3 dB,
    // half its power; one ten times higher loses at least 20, and one well below passes almost
    // untouched. At 22000 the filter must leave a 10 kHz tone as it was.
    const std::vector<Case> cases = {
        {200, 1000, -1, 1},     {10000, 1000, -200, -20}, {1000, 1000, -3.2, -2.8},
        {200, 5000, -0.1, 0.1}, {2000, 5000, -0.5, 0.1},  {10000, 22000, -0.001, 0.001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.toneHz << " Hz tone, cutoff " << c.cutoffHz);
        voice->setClip(sineClip(c.toneHz));
        voice->play();
        ASSERT_TRUE(byName["Main"]->setFloat("CutoffFreq", c.cutoffHz));
        const auto out = render(kRate);
        // The first tenth of a second lets the filter settle.
        const double db = 20.0 * std::log10(rms(out, 1, kRate / 10) / (0.5 / std::sqrt(2.0)));
        // The tone has an amplitude of 0.5, so its RMS is 0.5 / sqrt(2) and 0 dB means unchanged.
        EXPECT_GE(db, c.minDb - 1e-6);
        EXPECT_LE(db, c.maxDb + 1e-6);
    }
}

TEST_F(Chain, ReachesTheDeviceOnlyThroughTheMixers) {
    // The group's voice is heard once, through Sound and then Main.
    voice->setClip(constantClip(0.3f, 1000));
    voice->play();
    AudioVoice* direct = audio.createVoice();
    direct->setClip(constantClip(0.2f, 1000, 2));
    direct->setLoop(true);
    direct->play();
    // 0.3 through the mixers plus 0.2 played directly. Were the group's voice also sent straight
    // to the device, this would be 0.8.
    EXPECT_FLOAT_EQ(render(10)[0], 0.5f);

    // An unregistered mixer a voice plays into is mixed too.
    auto loose = std::make_shared<AudioMixer>("Loose");
    voice->setOutput(&loose->master());
    loose->setFloat("volume", -80.0f);
    // Lets the glide down to silence pass, so that only the direct voice's 0.2 remains.
    render(AudioMixer::kBlockFrames);
    EXPECT_FLOAT_EQ(render(10)[0], 0.2f);
}

// The whole message is compared, not a part of it, so any change of wording in the parser has to
// be made here as well.
TEST(AudioMixer, DescriptionErrorsSayWhereAndLoopsAreRefused) {
    auto main = std::make_shared<AudioMixer>("Main");
    const AudioMixer::Lookup lookup = [&main](std::string_view name) {
        return name == "Main" ? main : nullptr;
    };
    const std::vector<std::pair<json, std::string>> cases = {
        {json::array(), "mixer: the description is not an object"},
        {json{{"groups", json::array()}}, "mixer: \"name\" is missing or not a text"},
        {json{{"name", "M"}, {"groups", "Master"}}, "mixer 'M': \"groups\" is not a list"},
        {json{{"name", "M"}, {"groups", {"Master", 3}}}, "mixer 'M': groups[1] is not a text"},
        {json{{"name", "M"}, {"groups", {"Master", "Music"}}},
         "mixer 'M': groups[1] 'Music': not under the root 'Master'"},
        {json{{"name", "M"}, {"output", "Main"}},
         "mixer 'M': output 'Main' is not \"<mixer>:<group>\""},
        {json{{"name", "M"}, {"output", "Other:Master"}},
         "mixer 'M': output 'Other:Master': no mixer named 'Other'"},
        {json{{"name", "M"}, {"output", "Main:Music"}},
         "mixer 'M': output 'Main:Music': mixer 'Main' has no group 'Music'"},
    };
    for (const auto& [description, expected] : cases) {
        std::string error;
        EXPECT_EQ(AudioMixer::fromJson(description, error, lookup), nullptr) << description;
        EXPECT_EQ(error, expected);
    }

    std::string error;
    auto music =
        AudioMixer::fromJson(json{{"name", "Music"}, {"output", "Main:Master"}}, error, lookup);
    ASSERT_NE(music, nullptr) << error;
    EXPECT_EQ(music->output(), &main->master());
    LogCapture log;
    // Music already feeds Main, so this would close a loop of two; the next line tries a loop of
    // one.
    EXPECT_FALSE(main->setOutput(&music->master()));
    EXPECT_FALSE(main->setOutput(&main->master()));
    AudioMixer onStack("Stack");
    // No loop here: this mixer lives on the stack, owned by no shared_ptr, and is refused as an
    // output.
    EXPECT_FALSE(music->setOutput(&onStack.master()));
    EXPECT_EQ(log.lines().size(), 3u);
    // A refused output leaves the mixer as it was, still without one.
    EXPECT_EQ(main->output(), nullptr);
}

// Mixers whose outputs lead back to one of them are refused with the chain of names, whether the
// loop closes on the mixer itself or through others; a chain that ends at the device loads.
TEST(AudioMixer, OutputsThatLeadBackAreRefusedNamingTheMixers) {
    ScratchDir dir;
    std::filesystem::create_directories(dir.file("Audio/Mixers"));
    const std::map<std::string, std::string> mixers = {
        {"Self", "Self:Master"}, {"A", "B:Master"}, {"B", "C:Master"},
        {"C", "A:Master"},       {"Top", ""},       {"Leaf", "Top:Master"},
    };
    for (const auto& [name, output] : mixers) {
        json description{{"name", name}};
        // Top gets no output entry at all, which makes it the end of its chain.
        if (!output.empty()) {
            description["output"] = output;
        }
        // The temporary stream closes at the end of this statement, so the file is complete before
        // anything loads it.
        std::ofstream(dir.file("Audio/Mixers/" + name + ".json")) << description.dump();
    }
    Resources resources(dir.file(""));
    AudioSystem audio;
    registerAudioLoaders(resources, audio);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Self", "'Self' -> 'Self'"},
        {"A", "'A' -> 'B' -> 'C' -> 'A'"},
        {"C", "'C' -> 'A' -> 'B' -> 'C'"},
    };
    // The chain starts at the mixer that was asked for, so A and C report the same ring from
    // different places. C is asked for after A has failed and must still give its full chain.
    for (const auto& [name, chain] : cases) {
        std::string error;
        EXPECT_EQ(resources.loadAsset<AudioMixer>("Audio/Mixers/" + name + ".json", &error),
                  nullptr)
            << name;
        EXPECT_NE(error.find("mixer outputs lead back to themselves: " + chain), std::string::npos)
            << error;
    }
    std::string error;
    auto leaf = resources.loadAsset<AudioMixer>("Audio/Mixers/Leaf.json", &error);
    ASSERT_NE(leaf, nullptr) << error;
    ASSERT_NE(leaf->output(), nullptr);
    // Only Leaf was asked for; Top was loaded along the way to resolve its output.
    EXPECT_EQ(leaf->output()->mixer().name(), "Top");
}

} // namespace
} // namespace engine

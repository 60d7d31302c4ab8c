/*
 * Checks the path from a volume setting to the mixers and back. Sliders store a volume from 0.0001
 * to 1 and set the mixer in decibels, as 20 * log10(volume); the muffle used while paused halves
 * the stored music volume and lowers the master mixer until it is released. Because the muffle
 * changes the stored setting itself, the tests follow the setting through release, scene change,
 * quit and the next launch. The last test does the same for the sound switch, which is kept in its
 * own setting.
 */
#include "audio/GameVolume.h"
#include "audio/MixLevels.h"
#include "audio/MusicaMenu.h"
#include "audio/SoundController.h"

#include "platform/audio/AudioMixer.h"
#include "platform/storage/SettingsStore.h"
#include "support/GameHarness.h"
#include "support/StoreFileCopy.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testing_support::GameHarness;

// Starts from NaN, which equals nothing, so a parameter that getFloat leaves unwritten fails the
// comparison instead of passing as 0.
float param(const engine::AudioMixer& mixer, const char* name) {
    float v = NAN;
    mixer.getFloat(name, v);
    return v;
}

// Plain pointers to components that belong to the harness's engine: use them only while that
// harness lives.
struct VolumePanel {
    GameVolume* volume;
    engine::Slider* music;
    engine::Slider* sound;
};

// The settings panel as the menu lays it out: sliders from 0.0001 to 1 bound to the volume.
VolumePanel makePanel(GameHarness& h, std::shared_ptr<engine::AudioMixer> musicMixer,
                      std::shared_ptr<engine::AudioMixer> soundMixer) {
    engine::GameObject* o = h.engine().createObject("Settings");
    auto* v = o->addComponent<GameVolume>();
    v->musicMixer = std::move(musicMixer);
    v->soundMixer = std::move(soundMixer);
    // Builds one slider under the panel object and binds it as scene data would, by looking up the
    // operation by name. The member pointer serves just to choose that name.
    auto slider = [&](const char* name, void (GameVolume::*apply)(float)) {
        auto* s = h.engine().createObject(name, o)->addComponent<engine::Slider>();
        s->minValue = 0.0001f;
        s->maxValue = 1.0f;
        s->value = 1.0f;
        engine::ActionCall call;
        call.target = o;
        call.type = &engine::typeInfo<GameVolume>();
        call.operation = call.type->operation(
            apply == &GameVolume::SetVolumeMusic ? "SetVolumeMusic" : "SetVolumeSound");
        // Hands the slider's new value to the operation as its argument.
        call.passesValue = true;
        s->onValueChanged.calls.push_back(call);
        return s;
    };
    v->sliderVolumeMusic = slider("Music", &GameVolume::SetVolumeMusic);
    v->sliderVolumeSound = slider("Sound", &GameVolume::SetVolumeSound);
    return {v, v->sliderVolumeMusic, v->sliderVolumeSound};
}

class VolumeTest : public ::testing::Test {
protected:
    engine::SettingsStore& settings() { return h.game().settings(); }

    GameHarness h;
    std::shared_ptr<engine::AudioMixer> music = std::make_shared<engine::AudioMixer>("Music");
    std::shared_ptr<engine::AudioMixer> sound = std::make_shared<engine::AudioMixer>("Sound");
};

TEST_F(VolumeTest, MissingOrZeroVolumesComeBackAsFullAndOthersReachTheMixers) {
    struct Case {
        const char* what;
        bool stored;
        float music, sound;         // stored before the panel starts
        float wantMusic, wantSound; // stored and shown after
    };
    // A stored 0 counts as missing and comes back as 1, while 0.0001, the bottom of the slider, is
    // kept. In decibels 0.5 is about -6, 0.1 is -20 and 0.0001 is -80.
    const Case cases[] = {
        {"fresh install", false, 0, 0, 1, 1},
        {"stored zeros", true, 0, 0, 1, 1},
        {"half and a tenth", true, 0.5f, 0.1f, 0.5f, 0.1f},
        {"slider bottom stays silent", true, 0.0001f, 1, 0.0001f, 1},
    };
    for (const Case& c : cases) {
        // Each case needs a game of its own, so that no stored volume is left from the case
        // before. The settings are written before the panel exists, because it reads them when it
        // starts.
        GameHarness g;
        if (c.stored) {
            g.game().settings().setFloat("volumeMusic", c.music);
            g.game().settings().setFloat("volumeSound", c.sound);
        }
        auto m = std::make_shared<engine::AudioMixer>("Music");
        auto s = std::make_shared<engine::AudioMixer>("Sound");
        VolumePanel p = makePanel(g, m, s);
        // One frame lets the panel start and apply the stored volumes.
        g.frames(1);
        EXPECT_FLOAT_EQ(g.game().settings().getFloat("volumeMusic"), c.wantMusic) << c.what;
        EXPECT_FLOAT_EQ(g.game().settings().getFloat("volumeSound"), c.wantSound) << c.what;
        EXPECT_FLOAT_EQ(p.music->value, c.wantMusic) << c.what;
        EXPECT_FLOAT_EQ(p.sound->value, c.wantSound) << c.what;
        EXPECT_NEAR(param(*m, "volume"), 20.0f * std::log10(c.wantMusic), 1e-3) << c.what;
        EXPECT_NEAR(param(*s, "volume"), 20.0f * std::log10(c.wantSound), 1e-3) << c.what;
    }
}

TEST_F(VolumeTest, SliderMovesStoreTheVolumeAndSetDecibels) {
    VolumePanel p = makePanel(h, music, sound);
    h.frames(1);
    p.music->setValue(0.5f);
    p.sound->setValue(0.1f);
    // No frame runs between moving the slider and this check, so the change has to reach the mixer
    // and the settings within setValue.
    EXPECT_NEAR(param(*music, "volume"), -6.0206f, 1e-3);
    EXPECT_NEAR(param(*sound, "volume"), -20.0f, 1e-3);
    EXPECT_FLOAT_EQ(settings().getFloat("volumeMusic"), 0.5f);
    EXPECT_FLOAT_EQ(settings().getFloat("volumeSound"), 0.1f);
    // The bottom of the slider is silence, and stays a stored volume rather than "missing".
    p.music->setValue(0.0f);
    EXPECT_FLOAT_EQ(param(*music, "volume"), engine::AudioMixer::kSilenceDb);
    // The slider's minimum is 0.0001, so asking for 0 must not store 0: at the next start that
    // would come back as full volume.
    EXPECT_GT(settings().getFloat("volumeMusic"), 0.0f);
}

class MuffleTest : public VolumeTest {
protected:
    // Makes the component at the first call and returns the same one afterwards, so muffle and
    // release act on one state. Tests can store a volume before it exists.
    MixLevels& mix() {
        if (!mix_) {
            mix_ = h.engine().createObject("Mix")->addComponent<MixLevels>();
            mix_->masterMixer = master;
            mix_->muffledSound = 800.0f;
        }
        return *mix_;
    }
    float stored() { return settings().getFloat("volumeMusic"); }

    std::shared_ptr<engine::AudioMixer> master = std::make_shared<engine::AudioMixer>("Main");
    MixLevels* mix_ = nullptr;
};

TEST_F(MuffleTest, AQuietMusicVolumeIsLeftAloneAndTheReleaseRestoresOnlyTheCutoff) {
    // 0.08 is too low to be halved, while 0.1 is halved in a test below, so the limit lies between
    // the two.
    settings().setFloat("volumeMusic", 0.08f);
    mix().changeMuffle();
    EXPECT_FLOAT_EQ(param(*master, "CutoffFreq"), 800.0f);
    EXPECT_FLOAT_EQ(param(*master, "volume"), 0.0f);
    EXPECT_FLOAT_EQ(stored(), 0.08f);
    // The flag records that the stored volume was halved. While it is false a release must not
    // double the volume, or 0.08 would come back as 0.16.
    EXPECT_FALSE(mix()._soundChanged);
    mix().backToNormal();
    EXPECT_FLOAT_EQ(param(*master, "CutoffFreq"), engine::AudioMixer::kDefaultCutoffHz);
    EXPECT_FLOAT_EQ(stored(), 0.08f);
}

TEST_F(MuffleTest, FullVolumeIsHalvedWhilePausedAndRestoredAfter) {
    settings().setFloat("volumeMusic", 1.0f);
    mix().changeMuffle();
    EXPECT_FLOAT_EQ(stored(), 0.5f);
    // The master follows the halved volume: 20 * log10(0.5) is about -6.02 dB.
    EXPECT_NEAR(param(*master, "volume"), -6.0206f, 1e-3);
    EXPECT_TRUE(mix()._soundChanged);
    mix().backToNormal();
    EXPECT_FLOAT_EQ(stored(), 1.0f);
    EXPECT_NEAR(param(*master, "volume"), 0.0f, 1e-4);
    EXPECT_FLOAT_EQ(param(*master, "CutoffFreq"), engine::AudioMixer::kDefaultCutoffHz);
    EXPECT_FALSE(mix()._soundChanged);
}

// The muffle lasts only while paused: the release puts back the cutoff the mixer had before the
// first muffle (none, as the game's mixer data leaves it, or one the data set), also after two
// muffles, and a release with nothing muffled leaves the cutoff as it is.
TEST_F(MuffleTest, TheReleasePutsBackTheCutoffOfBeforeTheMuffle) {
    // Both rounds use the same component and mixer, so the second also shows that the cutoff
    // remembered in the first is not used again.
    for (float before : {engine::AudioMixer::kDefaultCutoffHz, 12000.0f}) {
        SCOPED_TRACE(before);
        master->setFloat("CutoffFreq", before);
        mix().backToNormal();
        EXPECT_FLOAT_EQ(param(*master, "CutoffFreq"), before);
        mix().changeMuffle();
        // The second muffle finds the cutoff already at 800. It must not take that as the value to
        // go back to, or the release would leave the sound muffled.
        mix().changeMuffle();
        EXPECT_FLOAT_EQ(param(*master, "CutoffFreq"), 800.0f);
        mix().backToNormal();
        EXPECT_FLOAT_EQ(param(*master, "CutoffFreq"), before);
        mix().backToNormal();
        EXPECT_FLOAT_EQ(param(*master, "CutoffFreq"), before);
    }
}

// The master mixer carries the effects too: resuming gives it back its own volume, not the
// music volume (with music at 0.1 that would leave the effects 20 dB down for good).
TEST_F(MuffleTest, TheReleasePutsBackTheMasterVolumeOfBeforeTheMuffle) {
    for (float music : {0.1f, 0.5f, 1.0f}) {
        for (float before : {0.0f, -3.0f}) {
            SCOPED_TRACE(std::to_string(music) + " / " + std::to_string(before));
            settings().setFloat("volumeMusic", music);
            master->setFloat("volume", before);
            mix().changeMuffle();
            // The muffle sets the master outright instead of lowering it from where it was: music
            // at 0.1 gives 20 * log10(0.05), about -26 dB, whether the master stood at 0 or at -3.
            EXPECT_NEAR(param(*master, "volume"), 20.0f * std::log10(music * 0.5f), 1e-3);
            mix().backToNormal();
            EXPECT_FLOAT_EQ(param(*master, "volume"), before);
            EXPECT_FLOAT_EQ(stored(), music);
        }
    }
}

TEST_F(MuffleTest, TwoMufflesHalveTwiceAndOneReleaseDoublesOnce) {
    settings().setFloat("volumeMusic", 1.0f);
    mix().changeMuffle();
    mix().changeMuffle();
    // From 1 to 0.5 to 0.25. The flag holds a yes or no and not a count, so the first release
    // doubles once, to 0.5, and the second finds nothing to undo.
    EXPECT_FLOAT_EQ(stored(), 0.25f);
    mix().backToNormal();
    EXPECT_FLOAT_EQ(stored(), 0.5f);
    mix().backToNormal();
    EXPECT_FLOAT_EQ(stored(), 0.5f);
}

TEST_F(MuffleTest, LeavingThePlaySceneWhileMuffledPutsTheVolumeBack) {
    settings().setFloat("volumeMusic", 1.0f);
    // A scene is loaded first so that the object made next belongs to it and goes away with it at
    // the second load. There is no call to backToNormal(), so leaving the scene has to do the
    // restoring.
    h.load("RenderCheck");
    auto* m = h.engine().createObject("Mix")->addComponent<MixLevels>();
    m->masterMixer = master;
    m->changeMuffle();
    ASSERT_FLOAT_EQ(stored(), 0.5f);
    h.load("RenderCheck");
    // Only the settings and the mixer are read from here on; m belonged to the scene that was
    // left.
    EXPECT_FLOAT_EQ(stored(), 1.0f);
    EXPECT_FLOAT_EQ(param(*master, "CutoffFreq"), engine::AudioMixer::kDefaultCutoffHz);
}

TEST(MuffleQuit, QuittingWhilePausedFlushesTheRestoredVolume) {
    testing_support::TempDir dir;
    {
        GameHarness g(dir.path());
        g.game().settings().setFloat("volumeMusic", 0.8f);
        auto* m = g.engine().createObject("Mix")->addComponent<MixLevels>();
        // No mixer is set here, so the halving of the stored volume has to work without one.
        m->changeMuffle();
        ASSERT_FLOAT_EQ(g.game().settings().getFloat("volumeMusic"), 0.4f);
        g.engine().requestQuit();
        // The quit is only requested above; this frame carries it out, which has to put 0.4 back
        // to 0.8 before the settings are written.
        g.frames(1);
        // What the quit flush wrote, read from the file while the game is still up.
        testing_support::StoreOnDisk<engine::SettingsStore> onDisk(dir.path() / "settings.db");
        EXPECT_FLOAT_EQ(onDisk->getFloat("volumeMusic"), 0.8f);
    }
    // Starts after the block above has closed the first game, as both use the same folder.
    GameHarness next(dir.path());
    EXPECT_FLOAT_EQ(next.game().settings().getFloat("volumeMusic"), 0.8f);
}

TEST(SoundSwitch, IsOnAtTheFirstStartAndKeepsWhatTheButtonSetAcrossLaunches) {
    testing_support::TempDir dir;
    // One launch of the game on the shared folder. It reports what was seen after the first frame,
    // and a flip comes after that, so its effect shows in the launch that follows.
    auto launch = [&](bool flip) {
        GameHarness g(dir.path());
        engine::GameObject* o = g.engine().createObject("Sound");
        auto* sc = o->addComponent<SoundController>();
        engine::GameObject* track = g.engine().createObject("Track");
        auto* source = track->addComponent<engine::AudioSource>();
        source->setClip(engine::AudioClip::fromSamples("t", std::vector<float>(48000), 1));
        // The track asks the object given here whether it may play, which ties trackPlays to the
        // stored switch.
        track->addComponent<MusicaMenu>()->controlador = o;
        g.frames(1);
        struct Seen {
            bool canPlay, trackPlays, logged;
            // ConfigMute holds 1 while sound is on and 0 once it has been switched off.
            int stored;
        } seen{sc->canPlay, source->isPlaying(), false, g.game().settings().getInt("ConfigMute")};
        for (const auto& l : g.log().lines()) {
            // rfind with position 0 tests whether the line begins with this text. The line appears
            // when a stored switch was found, so it is missing at the first launch.
            seen.logged =
                seen.logged || l.text.rfind("Ja existem as configuracoes de SAVE, ", 0) == 0;
        }
        if (flip) {
            sc->setCanPlay();
        }
        return seen;
    };
    auto first = launch(false);
    EXPECT_TRUE(first.canPlay);
    EXPECT_TRUE(first.trackPlays);
    EXPECT_FALSE(first.logged);
    EXPECT_EQ(first.stored, 1);
    // This launch still sees the sound on, because the button is pressed after the values are
    // read; the third one sees it off.
    auto second = launch(true);
    EXPECT_TRUE(second.canPlay);
    EXPECT_TRUE(second.logged);
    auto third = launch(false);
    EXPECT_FALSE(third.canPlay);
    EXPECT_FALSE(third.trackPlays);
    EXPECT_EQ(third.stored, 0);
}

} // namespace

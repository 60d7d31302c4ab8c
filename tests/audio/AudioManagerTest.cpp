/*
 * Checks how AudioManager finds sounds and music by name and drives one audio source for each
 * entry. Most tests fill its two lists by hand through build(), which runs created() again to make
 * the sources, and then compare what the manager reports with the state of the sources themselves.
 * Time moves only when the harness is told to advance, so clip lengths and waits are chosen
 * together. The last test leaves the hand-made lists and loads the game's own GameController
 * template, to see that the names it lists have usable entries.
 */
#include "audio/AudioManager.h"

#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testing_support::GameHarness;

// Silence of the given length at the mixing rate: headless runs only keep time.
std::shared_ptr<engine::AudioClip> silence(const std::string& name, double seconds) {
    // Rounded rather than cut, so that a product just under a whole number does not lose a frame.
    const auto frames =
        static_cast<std::size_t>(std::lround(seconds * engine::AudioClip::kMixRate));
    return engine::AudioClip::fromSamples(name, std::vector<float>(frames), 1);
}

// One template serves both Sound and Music, because the fields set here have the same names in the
// two types.
template <class Entry> Entry entry(std::string name, double seconds = 0.5, bool loop = false) {
    Entry e;
    e.name = std::move(name);
    // Uses e.name, not name, whose text was moved away above.
    e.clip = silence(e.name, seconds);
    e.volume = 1.0f;
    e.pitch = 1.0f;
    e.loop = loop;
    return e;
}

std::vector<std::string> warnings(const engine::LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& line : log.lines()) {
        if (line.level == engine::LogLevel::Warning) {
            out.push_back(line.text);
        }
    }
    return out;
}

class AudioManagerTest : public ::testing::Test {
protected:
    // An AudioManager on its own object, set up from these lists as scene data would set it up.
    AudioManager& build(std::vector<Sound> sounds, std::vector<Music> musics) {
        auto* am = h.engine().createObject("Audio")->addComponent<AudioManager>();
        // Adding runs created() before the lists can be filled; run it again with them in place,
        // as an object built from scene data has them before it is created.
        am->sounds = std::move(sounds);
        // The mixers and lists must be in place before created() runs below, since that call makes
        // each entry's source and connects its output.
        am->musics = std::move(musics);
        am->soundMixer = soundMixer;
        am->musicMixer = musicMixer;
        am->created();
        return *am;
    }

    GameHarness h;
    std::shared_ptr<engine::AudioMixer> soundMixer = std::make_shared<engine::AudioMixer>("Sound");
    std::shared_ptr<engine::AudioMixer> musicMixer = std::make_shared<engine::AudioMixer>("Music");
};

TEST_F(AudioManagerTest, NamesAreComparedExactlyAndUnknownOnesWarn) {
    AudioManager& am = build({entry<Sound>("Kick1")}, {entry<Music>("MusicaMenu")});
    struct Case {
        void (AudioManager::*op)(std::string);
        std::string name;
        std::string warning;
    };
    // The near misses are wrong case, a trailing space, a name from the other list and an empty
    // name. The text in the warning is the name as it was passed, so "Kick1 " leaves two spaces
    // before "not found!".
    const Case cases[] = {
        {&AudioManager::Play, "kick1", "Sound: kick1 not found!"},
        {&AudioManager::Play, "Kick1 ", "Sound: Kick1  not found!"},
        {&AudioManager::Play, "MusicaMenu", "Sound: MusicaMenu not found!"},
        {&AudioManager::Stop, "KICK1", "Sound: KICK1 not found!"},
        {&AudioManager::PlayMusic, "musicamenu", "Music: musicamenu not found!"},
        {&AudioManager::PlayMusic, "Kick1", "Music: Kick1 not found!"},
        {&AudioManager::StopMusic, "", "Music:  not found!"},
    };
    for (const auto& c : cases) {
        // Cleared on each round, so that the comparison below proves exactly one warning for this
        // call.
        h.log().clear();
        (am.*c.op)(c.name);
        EXPECT_EQ(warnings(h.log()), std::vector<std::string>{c.warning}) << c.name;
        EXPECT_FALSE(am.sounds[0].source->isPlaying()) << c.name;
        EXPECT_FALSE(am.musics[0].source->isPlaying()) << c.name;
    }
    // For a name that is not in the list the answer is simply false.
    EXPECT_FALSE(am.TestIsPlaying("musicamenu"));
    EXPECT_FALSE(am.TestIsPlaying("Nada"));

    h.log().clear();
    am.Play("Kick1");
    am.PlayMusic("MusicaMenu");
    EXPECT_TRUE(am.sounds[0].source->isPlaying());
    EXPECT_TRUE(am.TestIsPlaying("MusicaMenu"));
    // Looks at lines of every level, not just warnings: a name that is found logs nothing.
    EXPECT_TRUE(h.log().texts().empty());
}

TEST_F(AudioManagerTest, TheFirstOfTwoEntriesWithOneNameIsTheOneUsed) {
    AudioManager& am = build({entry<Sound>("Moan1"), entry<Sound>("Moan1")},
                             {entry<Music>("MusicaPraia"), entry<Music>("MusicaPraia")});
    am.Play("Moan1");
    am.PlayMusic("MusicaPraia");
    // Entries keep their place in the lists, so index 0 is the first of each pair.
    EXPECT_TRUE(am.sounds[0].source->isPlaying());
    EXPECT_FALSE(am.sounds[1].source->isPlaying());
    EXPECT_TRUE(am.musics[0].source->isPlaying());
    EXPECT_FALSE(am.musics[1].source->isPlaying());

    // Only the first answers and is stopped, whatever the second does.
    am.sounds[1].source->play();
    // The second sources are started directly, as no call by name can reach them. With both
    // running, the stops below show which one the manager picks.
    am.musics[1].source->play();
    am.Stop("Moan1");
    am.StopMusic("MusicaPraia");
    EXPECT_FALSE(am.sounds[0].source->isPlaying());
    EXPECT_TRUE(am.sounds[1].source->isPlaying());
    EXPECT_FALSE(am.musics[0].source->isPlaying());
    EXPECT_TRUE(am.musics[1].source->isPlaying());
    // False although the second entry is still playing, because the question too goes to the first
    // match.
    EXPECT_FALSE(am.TestIsPlaying("MusicaPraia"));
}

TEST_F(AudioManagerTest, SoundsAndMusicAreSeparateNameSpaces) {
    AudioManager& am = build({entry<Sound>("Apito")}, {entry<Music>("Apito")});
    auto* sound = am.sounds[0].source;
    auto* music = am.musics[0].source;
    // With a shared source the checks below could not tell sound from music.
    ASSERT_NE(sound, music);

    am.Play("Apito");
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(am.TestIsPlaying("Apito"));

    // The sound is still playing from the step above, so both now run under one name and Stop has
    // to choose the right one.
    am.PlayMusic("Apito");
    am.Stop("Apito");
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(am.TestIsPlaying("Apito"));

    // The mirror case: the sound is started again beside the playing track, and StopMusic must
    // leave it running.
    am.Play("Apito");
    am.StopMusic("Apito");
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_FALSE(am.TestIsPlaying("Apito"));
    EXPECT_TRUE(h.log().texts().empty());
}

TEST_F(AudioManagerTest, PlayingAPlayingEntryRestartsItsOneSource) {
    AudioManager& am = build({entry<Sound>("Kick2", 0.5)}, {entry<Music>("MusicaCidade", 0.5)});
    am.Play("Kick2");
    am.PlayMusic("MusicaCidade");
    // The clips last 0.5 s, so at 0.4 s both are still playing when they are started again.
    h.seconds(0.4f);
    am.Play("Kick2");
    am.PlayMusic("MusicaCidade");
    // 0.7 s after the first start, 0.3 s after the second: only a restart is still playing.
    h.seconds(0.3f);
    EXPECT_TRUE(am.sounds[0].source->isPlaying());
    EXPECT_TRUE(am.TestIsPlaying("MusicaCidade"));
    // Now 0.6 s after the second start, past the end of the 0.5 s clips. A restart therefore gives
    // one full play and does not loop.
    h.seconds(0.3f);
    EXPECT_FALSE(am.sounds[0].source->isPlaying());
    EXPECT_FALSE(am.TestIsPlaying("MusicaCidade"));
    // No second copy: one source per entry, made at set-up.
    EXPECT_EQ(am.gameObject().getComponents<engine::AudioSource>().size(), 2u);
}

TEST_F(AudioManagerTest, StopAllMusicStopsEveryTrackAndNoSound) {
    // The sound loops because its 0.5 s clip would otherwise end before the last check. The third
    // track does not loop but lasts 2 s, so at 1 s it is still playing and has to be stopped like
    // the others.
    AudioManager& am =
        build({entry<Sound>("Clap", 0.5, true)},
              {entry<Music>("MusicaMenu", 2.0, true), entry<Music>("AmbienceCampinho", 2.0, true),
               entry<Music>("MusicaCampinho", 2.0)});
    am.Play("Clap");
    for (const auto& m : am.musics) {
        am.PlayMusic(m.name);
    }
    h.seconds(1.0f);
    am.StopAllMusic();
    for (const auto& m : am.musics) {
        EXPECT_FALSE(am.TestIsPlaying(m.name)) << m.name;
    }
    // Another second passes so that a sound cut off by StopAllMusic would show as stopped here.
    h.seconds(1.0f);
    EXPECT_TRUE(am.sounds[0].source->isPlaying());
}

TEST_F(AudioManagerTest, EachEntryGetsASourceWithItsSettingsAndNothingPlays) {
    Sound kick = entry<Sound>("Kick1");
    kick.volume = 0.5f;
    kick.pitch = 1.25f;
    Music menu = entry<Music>("MusicaMenu", 0.5, true);
    menu.volume = 0.7f;
    // The lists take copies, so kick and menu stay usable below as the expected values.
    AudioManager& am = build({kick}, {menu});

    const engine::AudioSource* s = am.sounds[0].source;
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(&s->gameObject(), &am.gameObject());
    EXPECT_EQ(s->clip, kick.clip);
    EXPECT_FLOAT_EQ(s->volume, 0.5f);
    // The source's maxDistance takes the entry's volume as well: 0.5 here and 0.7 for the track.
    EXPECT_FLOAT_EQ(s->maxDistance, 0.5f);
    EXPECT_FLOAT_EQ(s->pitch, 1.25f);
    EXPECT_FALSE(s->loop);
    // build() sets no OutputMixer, so each source goes to the master group of the mixer for its
    // kind.
    EXPECT_EQ(s->output(), &soundMixer->master());
    EXPECT_FALSE(s->isPlaying());

    const engine::AudioSource* m = am.musics[0].source;
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->clip, menu.clip);
    EXPECT_FLOAT_EQ(m->volume, 0.7f);
    EXPECT_FLOAT_EQ(m->maxDistance, 0.7f);
    EXPECT_TRUE(m->loop);
    EXPECT_EQ(m->output(), &musicMixer->master());
    EXPECT_FALSE(m->isPlaying());
}

TEST_F(AudioManagerTest, ANonLoopingTrackEndsByItselfAndALoopingOneGoesOn) {
    AudioManager& am = build(
        {}, {entry<Music>("MusicaSuburbio", 0.25), entry<Music>("AmbienceSuburbio", 0.25, true)});
    am.PlayMusic("MusicaSuburbio");
    am.PlayMusic("AmbienceSuburbio");
    // At 0.1 s both 0.25 s clips are in their first pass. At 0.5 s the plain one has ended, while
    // the looping one has run its length twice and goes on.
    h.seconds(0.1f);
    EXPECT_TRUE(am.TestIsPlaying("MusicaSuburbio"));
    h.seconds(0.4f);
    EXPECT_FALSE(am.TestIsPlaying("MusicaSuburbio"));
    EXPECT_TRUE(am.TestIsPlaying("AmbienceSuburbio"));
}

TEST_F(AudioManagerTest, OutputMixerPicksTheGroupAndAMixerWithoutItFallsBackToItsMaster) {
    // The group is added to the sound mixer alone and by its full path, while OutputMixer below
    // gives just its last part.
    auto* sfx = soundMixer->addGroup("Master/Effects");
    ASSERT_NE(sfx, nullptr);
    auto* am = h.engine().createObject("Audio")->addComponent<AudioManager>();
    am->OutputMixer = "Effects";
    am->sounds = {entry<Sound>("Kick1"), entry<Sound>("Kick2")};
    am->musics = {entry<Music>("MusicaMenu"), entry<Music>("MusicaPraia")};
    am->soundMixer = soundMixer;
    am->musicMixer = musicMixer;
    // Adding the component has already run created() once with empty lists; clearing here leaves
    // only what the second run logs.
    h.log().clear();
    am->created();

    for (const auto& s : am->sounds) {
        EXPECT_EQ(s.source->output(), sfx) << s.name;
    }
    for (const auto& m : am->musics) {
        EXPECT_EQ(m.source->output(), &musicMixer->master()) << m.name;
    }
    const auto w = warnings(h.log());
    // Two tracks fall back but there is a single warning: it is given per mixer, not per entry.
    ASSERT_EQ(w.size(), 1u);
    EXPECT_NE(w[0].find("Music"), std::string::npos) << w[0];
}

// The shared object's own data: every name the game plays, each with a clip that loaded.
TEST(AudioManagerData, GameControllerCarriesEveryNameTheGamePlays) {
    GameHarness h;
    std::string error;
    const engine::Template* tmpl = h.engine().resources().loadTemplate("GameController", &error);
    ASSERT_NE(tmpl, nullptr) << error;
    ASSERT_NE(h.engine().instantiate(tmpl), nullptr);
    auto* am = h.component<AudioManager>("tag:GameController");
    ASSERT_NE(am, nullptr);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(warnings(h.log()).empty()) << warnings(h.log()).front();

    const char* const soundNames[] = {"Button",       "Kick1",     "Kick2",     "Moan1",
                                      "Moan2",        "GameOver1", "GameOver2", "CelebrateHigh",
                                      "CelebrateLow", "Apito",     "Clap",      "Charge",
                                      "Goal",         "Thud",      "Negado"};
    const char* const musicNames[] = {"MusicaMenu",       "AmbienceCampinho", "AmbiencePraia",
                                      "AmbienceSuburbio", "AmbienceCidade",   "MusicaCampinho",
                                      "MusicaCampinho2",  "MusicaPraia",      "MusicaPraia2",
                                      "MusicaSuburbio",   "MusicaSuburbio2",  "MusicaCidade",
                                      "MusicaCidade2"};
    // The ASSERT lines return from this lambda, not from the test, so a broken entry ends the
    // check of its own name and the remaining names are still tried.
    auto check = [&](const auto& entries, const char* name) {
        int found = 0;
        for (const auto& e : entries) {
            if (e.name != name) {
                continue;
            }
            ++found;
            ASSERT_NE(e.clip, nullptr) << name;
            EXPECT_GT(e.clip->lengthSeconds(), 0.0) << name;
            ASSERT_NE(e.source, nullptr) << name;
            EXPECT_NE(e.source->output(), nullptr) << name;
            EXPECT_GT(e.volume, 0.0f) << name;
        }
        // Exactly one, since a second entry with the same name could not be reached by name.
        EXPECT_EQ(found, 1) << name;
    };
    for (const char* name : soundNames) {
        check(am->sounds, name);
    }
    for (const char* name : musicNames) {
        check(am->musics, name);
    }

    am->Play("Kick1");
    am->PlayMusic("MusicaMenu");
    h.frames(2);
    EXPECT_TRUE(am->TestIsPlaying("MusicaMenu"));
    am->StopAllMusic();
    EXPECT_FALSE(am->TestIsPlaying("MusicaMenu"));
    // Covers the whole test: the log is not cleared after loading, so set-up and playing must both
    // be free of warnings.
    EXPECT_TRUE(warnings(h.log()).empty()) << warnings(h.log()).front();
}

} // namespace

/*
 * Checks the goal chain of the Campinho scene: which goals are placed, how they are numbered, and
 * what a checkpoint pays, stores and resets. A stored checkpoint is written before the scene
 * loads, because it decides the container the run enters at. Most tests then imitate arrivals by
 * calling incrementID and getNextPosition in that order, without flying the ball; those on music,
 * the fade and very high checkpoints let simulated time pass instead. Results are read from the
 * controller, the goal objects, the settings, the save file and the log.
 */
#include "support/GameHarness.h"

#include "audio/AudioManager.h"
#include "outcome/CoinController.h"
#include "platform/core/Template.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Text.h"
#include "run/IDGoalController.h"
#include "run/MovimentPlayer.h"
#include "run/UIGoal.h"

#include <gtest/gtest.h>

#include <algorithm>

using testing_support::GameHarness;

namespace {

class GoalChain : public ::testing::Test {
protected:
    void start(int checkpoint) {
        // For 0 the key is left unwritten, so the run begins with no checkpoint set by the test.
        if (checkpoint > 0) {
            h.game().settings().setInt("Campinho", checkpoint);
        }
        h.load("Campinho");
        h.frames(1);
        idc = h.component<IDGoalController>("tag:Controller");
    }
    // What the ball does on arriving at a goal.
    void reach() {
        // The target returned by getNextPosition is dropped here, so a test that needs it makes
        // the two calls itself, in this same order.
        idc->incrementID();
        idc->getNextPosition();
    }
    // Gives an empty text for a null goal or one without a numbered UIGoal, so a missing goal
    // shows up as a failed comparison and not as a crash.
    static std::string number(engine::GameObject* goal) {
        auto* ui = goal ? goal->getComponentInChildren<UIGoal>(true) : nullptr;
        return ui && ui->numero ? ui->numero->text : "";
    }
    static std::string templateOf(engine::GameObject* goal) {
        return goal && goal->sourceTemplate() ? goal->sourceTemplate()->path : "";
    }
    // The goal template of slot s in container m, as the Campinho data lays them out.
    static std::string expectedTemplate(int m, int s) {
        // Integer division puts four containers on each T number: container 7 gives 70 / 40 = 1,
        // and its slot 0 gives (0 + 7) % 5 = 2, so T1_G2.
        return "Goals/Campinho/T" + std::to_string(m * 10 / 40) + "_G" +
               std::to_string((s + m) % 5);
    }

    // gtest builds a new fixture for each test, so no harness is shared between them. idc points
    // into the loaded scene and is null until start() has run.
    GameHarness h;
    IDGoalController* idc = nullptr;
};

} // namespace

TEST_F(GoalChain, TheWorkedChainFromTheFirstCheckpoint) {
    start(0);
    EXPECT_TRUE(h.log().contains("O Conteiner atual é 0"));
    struct Row {
        int goal; // k
        float x, z;
        int container, slot;
    };
    // Goals 1-3 are placed at the start, goal k >= 4 when goal k - 3 is reached.
    const Row rows[] = {{1, -1, 0, 0, 0},  {2, 1, 10, 0, 1},  {3, -1, 20, 0, 2},  {4, 1, 30, 0, 3},
                        {5, -1, 40, 0, 4}, {6, 1, 50, 0, 0},  {7, -1, 60, 0, 1},  {8, 1, 70, 1, 2},
                        {9, -1, 80, 1, 3}, {10, 1, 90, 1, 4}, {11, -1, 100, 1, 0}};
    // Each row is checked as soon as its goal is placed, because slots are reused: goal 6 lands in
    // slot 0, where goal 1 was. The container changes later than the slots wrap: reaching goal 5
    // completes container 0, and that arrival places goal 8, so goals 6 and 7 still have container
    // 0's templates.
    for (const Row& r : rows) {
        if (r.goal >= 4) {
            reach();
        }
        engine::GameObject* g = idc->atuaisConteiners[static_cast<std::size_t>(r.slot)];
        ASSERT_TRUE(g) << "goal " << r.goal;
        EXPECT_EQ(g->transform().position(), engine::Vec3(r.x, 0, r.z)) << "goal " << r.goal;
        EXPECT_EQ(number(g), std::to_string(r.goal)) << "goal " << r.goal;
        EXPECT_EQ(templateOf(g), expectedTemplate(r.container, r.slot)) << "goal " << r.goal;
    }
    // After goal 8 the next target is goal 9.
    EXPECT_EQ(idc->IdGlobal, 8);
    EXPECT_EQ(idc->getPrimeiroGol()->position(), engine::Vec3(-1, 0, 80));
}

TEST_F(GoalChain, ARunFromCheckpointSevenStartsAtTheSamePlaceWithItsNumbers) {
    start(7);
    EXPECT_TRUE(h.log().contains("O Conteiner atual é 7"));
    EXPECT_EQ(idc->IdContainer, 7);
    // Numbers carry on from the checkpoint, 5 x 7 + 1 = 36, while positions start over: goal 36
    // stands where goal 1 stands in a run from the beginning.
    const char* numbers[] = {"36", "37", "38"};
    for (int s = 0; s < 3; ++s) {
        engine::GameObject* g = idc->atuaisConteiners[static_cast<std::size_t>(s)];
        ASSERT_TRUE(g);
        EXPECT_EQ(number(g), numbers[s]);
        EXPECT_EQ(g->transform().position(),
                  engine::Vec3(s % 2 == 0 ? -1.0f : 1.0f, 0, 10.0f * static_cast<float>(s)));
        EXPECT_EQ(templateOf(g), expectedTemplate(7, s));
    }
}

TEST_F(GoalChain, EveryFifthGoalIsACheckpoint) {
    start(0);
    auto* coins = h.at("tag:Controller")->getComponent<CoinController>();
    for (int k = 1; k <= 4; ++k) {
        reach();
    }
    EXPECT_EQ(h.log().count("HOra da missão"), 0);
    EXPECT_EQ(coins->moedasAtuais, 40);
    // No frame runs between this line and the arrival, so the timer cannot grow: exactly 7.5 has
    // to be stored under the completed container's index, 0, before the timer returns to 0.
    idc->tempoAtual = 7.5f;
    reach();
    EXPECT_EQ(h.log().count("HOra da missão"), 1);
    EXPECT_EQ(h.log().count("Verifica tempo missão"), 1) << "the missions are checked once";
    EXPECT_EQ(coins->moedasAtuais, 60) << "the checkpoint goal pays 20";
    EXPECT_EQ(idc->IdContainer, 1);
    EXPECT_EQ(idc->IdGoleiro, 0);
    EXPECT_EQ(idc->tempoAtual, 0.0f);
    EXPECT_FLOAT_EQ(h.game().settings().getFloat("TempoCheckPoint0"), 7.5f);
    EXPECT_EQ(h.game().settings().getInt("Campinho"), 1);
    // The goal placed at this checkpoint is goal 8, numbered 5c + 8 for c = 0.
    EXPECT_EQ(number(idc->atuaisConteiners[2]), "8");
    // The container three ahead of the completed one is loaded.
    EXPECT_TRUE(idc->allGoalConteiner[3]);
    EXPECT_FALSE(idc->allGoalConteiner[4]);
    // One celebration sound for the checkpoint.
    auto* audio = h.component<AudioManager>("tag:GameController");
    int celebrating = 0;
    for (const auto& s : audio->sounds) {
        // rfind from position 0 matches only at the start of the name, so every sound with this
        // prefix is counted, whichever one was started.
        if (s.name.rfind("Celebrate", 0) == 0 && s.source->isPlaying()) {
            ++celebrating;
        }
    }
    EXPECT_EQ(celebrating, 1);
}

TEST_F(GoalChain, TheFortiethCheckpointEndsTheChainAndNothingIsStoredPastIt) {
    start(39);
    ASSERT_EQ(idc->IdContainer, 39);
    // With 43 entries the last index is 42, so the container three ahead of 39 still has a place
    // in the list.
    EXPECT_EQ(idc->allGoalConteiner.size(), 43u);
    // Looks at every object in the scene and not just at the slots, so a goal numbered past 200 is
    // found even if no slot holds it.
    auto goalNumbers = [&] {
        std::vector<int> out;
        for (auto* o : h.engine().objects()) {
            if (auto* ui = o->getComponent<UIGoal>(); ui && ui->numero) {
                out.push_back(std::stoi(ui->numero->text));
            }
        }
        return out;
    };
    engine::Transform* next = nullptr;
    // These five arrivals are goals 196 to 200, the whole of container 39. The last returned
    // target is kept, since it must be null.
    for (int k = 1; k <= 5; ++k) {
        idc->incrementID();
        next = idc->getNextPosition();
    }
    EXPECT_TRUE(h.log().contains("O Save agora \xEF\xBF\xBD 40"));
    EXPECT_EQ(idc->IdContainer, 40);
    EXPECT_EQ(next, nullptr) << "no goal to fly to past the last one";
    // Five more arrivals, as a run without a victory screen would make: no checkpoint past 40,
    // no flag past 39, no goal past 200.
    for (int k = 1; k <= 5; ++k) {
        idc->instanciarGol();
        idc->incrementID();
        EXPECT_EQ(idc->getNextPosition(), nullptr);
    }
    EXPECT_EQ(h.game().settings().getInt("Campinho"), 40);
    EXPECT_EQ(h.game().saveFile().loadAs<int32_t>("Campinho"), 40);
    // The flag carries the index of the completed container, 39, while the stored checkpoint is
    // the one after it, 40.
    EXPECT_EQ(h.game().settings().getInt("GolSalvoCampinho39"), 1);
    EXPECT_EQ(h.game().settings().getInt("GolSalvoCampinho40"), 0);
    std::vector<int> numbers = goalNumbers();
    // Must stop the test here: max_element on an empty list returns end(), which may not be
    // dereferenced.
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(*std::max_element(numbers.begin(), numbers.end()), 200);
}

// An older file, or a scene started without the loading routine: the last container is replayed.
TEST(GoalChainEntry, AStoredCheckpointOfFortyOrMoreEntersAtTheLastContainer) {
    // 40 is what a finished chain stores, 41 lies just past it, and 2147483647 is the largest
    // 32-bit int, where adding even 1 would overflow.
    for (int stored : {40, 41, 2147483647}) {
        GameHarness h;
        h.game().settings().setInt("Campinho", stored);
        h.load("Campinho");
        h.frames(2);
        auto* idc = h.component<IDGoalController>("tag:Controller");
        EXPECT_EQ(idc->IdContainer, 39) << stored;
        EXPECT_TRUE(h.log().contains("O Conteiner atual é 39")) << stored;
        ASSERT_TRUE(idc->atuaisConteiners[0]) << stored;
        EXPECT_EQ(idc->atuaisConteiners[0]->getComponentInChildren<UIGoal>(true)->numero->text,
                  "196");
        // Playable: the kick reaches goal 196.
        auto* ball = h.component<MovimentPlayer>("tag:Player");
        ball->power = 4.0f;
        ball->canWalk = true;
        // The goal is about 8 units away and power 4 covers 36 units a second, so 2 s is ample.
        // Arriving clears canWalk, so one kick gives one arrival; IdGlobal counts arrivals in this
        // run, not goal numbers.
        h.seconds(2.0f);
        EXPECT_EQ(idc->IdGlobal, 1) << stored;
        EXPECT_EQ(ball->ultimaPosicao, engine::Vec3(-1, 0, 0)) << stored;
    }
}

TEST_F(GoalChain, MusicWaitsForItsPauseAndHoldsWhileATrackPlays) {
    start(0);
    auto* audio = h.component<AudioManager>("tag:GameController");
    auto playing = [&] {
        return audio->TestIsPlaying("MusicaCampinho") || audio->TestIsPlaying("MusicaCampinho2");
    };
    EXPECT_GE(idc->numberSeconds, idc->minNumberReset);
    EXPECT_LE(idc->numberSeconds, idc->maxNumberReset);
    EXPECT_TRUE(audio->TestIsPlaying("AmbienceCampinho"));
    float pause = idc->numberSeconds;
    // The pause is read from the controller because it can lie anywhere between the two bounds;
    // the checks fall half a second before and half a second after its end.
    h.seconds(pause - 0.5f);
    EXPECT_FALSE(playing());
    h.seconds(1.0f);
    ASSERT_TRUE(playing());
    float held = idc->numberSeconds;
    h.seconds(5.0f);
    EXPECT_EQ(idc->numberSeconds, held);
    EXPECT_GE(held, idc->minNumberReset);
}

TEST_F(GoalChain, TheFadeInShowsThePanelForOneSecondThenBlowsTheWhistle) {
    start(0);
    engine::GameObject* fade = h.at("path:/Canvas/Fade");
    EXPECT_TRUE(fade->activeSelf());
    // The checks at about 0.9 s and 1.1 s bracket the one-second mark, leaving room for the frame
    // already run in start().
    h.seconds(0.9f);
    EXPECT_TRUE(fade->activeSelf());
    h.seconds(0.2f);
    EXPECT_FALSE(fade->activeSelf());
    auto* audio = h.component<AudioManager>("tag:GameController");
    bool whistle = false;
    for (const auto& s : audio->sounds) {
        whistle = whistle || (s.name == "Apito" && s.source->isPlaying());
    }
    EXPECT_TRUE(whistle);
}

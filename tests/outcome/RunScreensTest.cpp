/*
 * Checks the screens around a run in the loaded Campinho scene: pausing, retrying, leaving for the
 * menu, closing the game and going to the background. Two things have to survive all of these
 * paths. Settings changed for a pause, the time scale and music volume, must be put back however
 * the pause ends, and the run's coins must reach the stored balance "Moedas" exactly once. Scene
 * changes take about a second of transition, so the tests advance time and then look components up
 * again.
 */
#include "outcome/RunScreens.h"

#include "outcome/CoinController.h"
#include "outcome/GameOverController.h"
#include "platform/core/Log.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "run/IDGoalController.h"
#include "run/MovimentPlayer.h"
#include "run/StatusGameplayController.h"
#include "run/ToqueGameplay.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

namespace {

class RunScreensTest : public ::testing::Test {
protected:
    RunScreensTest() {
        // Stored before the load, so the scene finds it in place when its components start.
        h.game().settings().setInt("AvalieAPP", 1);
        h.load("Campinho");
        h.frames(2);
        screens = h.component<RunScreens>("tag:Controller");
        gameOver = h.component<GameOverController>("tag:Controller");
        coins = h.component<CoinController>("tag:Controller");
        touch = h.component<ToqueGameplay>("type:ToqueGameplay");
        ball = h.component<MovimentPlayer>("tag:Player");
    }
    engine::Engine& eng() { return h.engine(); }

    testing_support::GameHarness h;
    RunScreens* screens = nullptr;
    GameOverController* gameOver = nullptr;
    CoinController* coins = nullptr;
    ToqueGameplay* touch = nullptr;
    MovimentPlayer* ball = nullptr;
};

} // namespace

TEST_F(RunScreensTest, LosingFocusMidHoldLetsGoWithoutAKickKeepsTheChargeAndPauses) {
    // The press is never released: the hold goes on until the focus is lost.
    h.press("type:ToqueGameplay");
    h.seconds(1.0f);
    float charge = touch->sliderPower->getValue();
    // Makes sure the hold really built up a charge; otherwise the comparison at the end would
    // prove little.
    ASSERT_GT(charge, 0.5f);

    eng().notifyFocusLost();
    h.frames(1);
    EXPECT_FALSE(touch->tocou);
    EXPECT_TRUE(screens->paused);
    EXPECT_EQ(eng().time().timeScale(), 0.0f);
    EXPECT_TRUE(gameOver->pauseScreen->activeSelf());

    screens->resume();
    // Gives a kick held back by the pause a full second of running time to show itself.
    h.seconds(1.0f);
    EXPECT_FALSE(ball->canWalk) << "no kick came of the lost press";
    EXPECT_FLOAT_EQ(touch->sliderPower->getValue(), charge);
    EXPECT_EQ(eng().time().timeScale(), 1.0f);
}

TEST_F(RunScreensTest, PausingMufflesTheMusicAndResumingOrLeavingPutsItBack) {
    engine::SettingsStore& settings = h.game().settings();
    settings.setFloat("volumeMusic", 1.0f);
    screens->pause();
    // Pausing halves the stored setting itself, 1.0 to 0.5, so a path that forgot to restore it
    // would leave the music quiet beyond this run.
    EXPECT_FLOAT_EQ(settings.getFloat("volumeMusic"), 0.5f);
    screens->resume();
    EXPECT_FLOAT_EQ(settings.getFloat("volumeMusic"), 1.0f);

    // This second pause ends through the menu button, without resume being called, so leaving has
    // to restore the volume too.
    screens->pause();
    h.component<engine::Button>("name:MenuButton")->click();
    EXPECT_FLOAT_EQ(settings.getFloat("volumeMusic"), 1.0f);
}

TEST_F(RunScreensTest, OnlyALiveRunPausesAndEscOnTheEndScreensDoesNothing) {
    gameOver->GameOver();
    // Checked after each of two presses, so that neither the first nor a repeat opens the pause.
    for (int i = 0; i < 2; ++i) {
        eng().input().queueKeyDown("Escape");
        h.frames(1);
        EXPECT_FALSE(screens->paused);
    }
    eng().notifyFocusLost();
    h.frames(1);
    EXPECT_FALSE(screens->paused);
    EXPECT_FALSE(gameOver->pauseScreen->activeSelf());
    EXPECT_EQ(eng().time().timeScale(), 1.0f);
}

// The retry is a scene change like any other: the transition shows for its second of real time,
// then the run starts again. Pressing again meanwhile banks nothing more.
TEST_F(RunScreensTest, SpaceOnTheGameOverPanelRetriesWithoutKickingTheBall) {
    coins->adicionaMoeda(30);
    gameOver->GameOver();
    eng().input().queueKeyDown("Space");
    h.frames(1);
    EXPECT_FALSE(ball->canWalk);
    // The coins are banked by the key press, before the scene has changed.
    EXPECT_EQ(h.game().settings().getInt("Moedas"), 30);
    EXPECT_TRUE(h.at("name:Transition")->activeInHierarchy());
    // The change is already under way; a second transfer now would make the balance 60.
    eng().input().queueKeyDown("Return");
    h.frames(1);
    EXPECT_EQ(h.game().settings().getInt("Moedas"), 30);
    // Slightly more than the transition's one second, so the new run has begun.
    h.seconds(1.05f);
    EXPECT_EQ(eng().sceneName(), "Campinho");
    // Looked up again, because the fixture's pointers were taken before the scene change.
    EXPECT_TRUE(h.component<StatusGameplayController>("tag:Controller")->canPlay);
}

// At the end of an area the retry enters its last container, repaired once, by the loader: the
// settings copy goes back to 39 while the save store keeps 40 as the record of completion. A
// stored number past 40 is left to the goal chain, which enters at 39 too and says so once.
TEST_F(RunScreensTest, ARetryAtTheAreasEndEntersItsLastContainerWithOneRepair) {
    struct Case {
        int stored;
        int settingsAfter;
        int warnings;
    };
    for (const Case& c : {Case{40, 39, 0}, Case{41, 41, 1}}) {
        SCOPED_TRACE(c.stored);
        h.game().settings().setInt("Campinho", c.stored);
        h.game().saveFile().save("Campinho", int32_t{40});
        // Opened after the stored numbers are set up, so it holds the lines of this retry alone.
        engine::LogCapture log;
        // Fetched in each pass, since the retry of the pass before has reloaded the scene.
        h.component<RunScreens>("tag:Controller")->restartRun();
        h.seconds(1.05f);
        EXPECT_EQ(h.component<IDGoalController>("tag:Controller")->IdContainer, 39);
        EXPECT_EQ(h.game().settings().getInt("Campinho"), c.settingsAfter);
        EXPECT_EQ(h.game().saveFile().load("Campinho"), engine::SaveValue(int32_t{40}));
        int warnings = 0;
        for (const auto& line : log.lines()) {
            // The comparison counts as 1 for a warning and 0 for any other level.
            warnings += line.level == engine::LogLevel::Warning;
        }
        EXPECT_EQ(warnings, c.warnings) << ::testing::PrintToString(log.texts());
        // A single line means the container was entered once, already with the right number, and
        // not entered and then corrected.
        EXPECT_EQ(log.count("O Conteiner atual é 39"), 1);
    }
}

TEST_F(RunScreensTest, NoKeyRetriesWhileAnAdvertisementIsUpOrTheRatingIsAsked) {
    gameOver->GameOver();
    // Opened by hand on top of the game-over panel, so the key arrives while the rating question
    // is up.
    gameOver->_screenAvalie->setActive(true);
    eng().input().queueKeyDown("Return");
    h.frames(1);
    // A retry would show as a scene waiting to load.
    EXPECT_FALSE(eng().pendingScene());
    screens->closeRateUs();
    EXPECT_FALSE(gameOver->_screenAvalie->activeSelf());
}

TEST_F(RunScreensTest, ClosingTheGameMidRunBanksTheRunsCoinsOnce) {
    coins->adicionaMoeda(40);
    eng().requestQuit();
    // The second frame gives a repeated transfer the chance to show; the balance must stay at 40,
    // not reach 80.
    h.frames(2);
    EXPECT_EQ(h.game().settings().getInt("Moedas"), 40);
}

TEST_F(RunScreensTest, ClosingTheGameRightAfterAButtonBankedTheCoinsAddsNothingMore) {
    coins->adicionaMoeda(25);
    screens->pause();
    auto* menu = h.component<engine::Button>("name:MenuButton");
    // The click banks the 25 coins at once, and the quit comes before any frame has run, with the
    // old run still in place. The closing path must see that the coins are banked, or the balance
    // would be 50.
    ASSERT_TRUE(menu->click());
    eng().requestQuit();
    h.frames(1);
    EXPECT_EQ(h.game().settings().getInt("Moedas"), 25);
}

TEST_F(RunScreensTest, GoingToTheBackgroundBanksTheRunsCoinsUntilTheRunComesBack) {
    h.game().settings().setInt("Moedas", 7);
    coins->adicionaMoeda(30);
    // No frame runs before the check: the coins have to be stored within this call, as the game
    // may not get another.
    eng().notifySuspended();
    // Ended there without a word (a discarded browser tab): the store already holds them.
    EXPECT_EQ(h.game().settings().getInt("Moedas"), 37);
    eng().notifySuspended();
    EXPECT_EQ(h.game().settings().getInt("Moedas"), 37) << "banked once however often";

    // Coming back takes the 30 out again, 37 to 7, because the run goes on and will bank its whole
    // count later. Without this the next suspension would give 37 + 40 = 77 instead of 7 + 40 =
    // 47.
    eng().notifyResumed();
    EXPECT_EQ(h.game().settings().getInt("Moedas"), 7);
    coins->adicionaMoeda(10);
    eng().notifySuspended();
    EXPECT_EQ(h.game().settings().getInt("Moedas"), 47);
}

TEST_F(RunScreensTest, CoinsBankedInTheBackgroundCountOnceWhateverEndsTheRun) {
    struct Ending {
        const char* what;
        bool resumeFirst;
        bool quit;
    };
    for (const Ending& e :
         {Ending{"closed while away", false, true}, Ending{"closed after coming back", true, true},
          Ending{"a button's transfer while away", false, false},
          Ending{"a button's transfer after coming back", true, false}}) {
        SCOPED_TRACE(e.what);
        // Each ending has its own harness, so neither the quit nor the balance of one case reaches
        // the next.
        testing_support::GameHarness g;
        g.game().settings().setInt("AvalieAPP", 1);
        g.game().settings().setInt("Moedas", 5);
        g.load("Campinho");
        g.frames(2);
        auto* c = g.component<CoinController>("tag:Controller");
        c->adicionaMoeda(20);
        g.engine().notifySuspended();
        if (e.resumeFirst) {
            g.engine().notifyResumed();
        }
        if (e.quit) {
            g.engine().requestQuit();
            g.frames(2);
        } else {
            c->addCoinsPlayerprefs();
        }
        // 5 + 20 = 25 for all four endings. Counting the coins both at the suspension and at the
        // end would give 45.
        EXPECT_EQ(g.game().settings().getInt("Moedas"), 25);
    }
}

TEST_F(RunScreensTest, LeavingThePausedRunGivesTheNextSceneItsTimeBack) {
    screens->pause();
    ASSERT_EQ(eng().time().timeScale(), 0.0f);
    // The time scale is still 0 here; the transition runs in real time, so the change completes
    // all the same.
    screens->restartRun();
    h.seconds(1.05f);
    // The time scale belongs to the engine, not the scene, so the next run would start frozen if
    // leaving did not reset it.
    EXPECT_EQ(eng().time().timeScale(), 1.0f);
    EXPECT_FALSE(h.component<RunScreens>("tag:Controller")->paused);
}

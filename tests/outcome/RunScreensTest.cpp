#include "outcome/RunScreens.h"

#include "outcome/CoinController.h"
#include "outcome/GameOverController.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "run/MovimentPlayer.h"
#include "run/StatusGameplayController.h"
#include "run/ToqueGameplay.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

namespace {

class RunScreensTest : public ::testing::Test {
protected:
    RunScreensTest() {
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
    h.press("type:ToqueGameplay");
    h.seconds(1.0f);
    float charge = touch->sliderPower->getValue();
    ASSERT_GT(charge, 0.5f);

    eng().notifyFocusLost();
    h.frames(1);
    EXPECT_FALSE(touch->tocou);
    EXPECT_TRUE(screens->paused);
    EXPECT_EQ(eng().time().timeScale(), 0.0f);
    EXPECT_TRUE(gameOver->pauseScreen->activeSelf());

    screens->resume();
    h.seconds(1.0f);
    EXPECT_FALSE(ball->canWalk) << "no kick came of the lost press";
    EXPECT_FLOAT_EQ(touch->sliderPower->getValue(), charge);
    EXPECT_EQ(eng().time().timeScale(), 1.0f);
}

TEST_F(RunScreensTest, PausingMufflesTheMusicAndResumingOrLeavingPutsItBack) {
    engine::SettingsStore& settings = h.game().settings();
    settings.setFloat("volumeMusic", 1.0f);
    screens->pause();
    EXPECT_FLOAT_EQ(settings.getFloat("volumeMusic"), 0.5f);
    screens->resume();
    EXPECT_FLOAT_EQ(settings.getFloat("volumeMusic"), 1.0f);

    screens->pause();
    h.component<engine::Button>("name:MenuButton")->click();
    EXPECT_FLOAT_EQ(settings.getFloat("volumeMusic"), 1.0f);
}

TEST_F(RunScreensTest, OnlyALiveRunPausesAndEscOnTheEndScreensDoesNothing) {
    gameOver->GameOver();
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

TEST_F(RunScreensTest, SpaceOnTheGameOverPanelRetriesWithoutKickingTheBall) {
    coins->adicionaMoeda(30);
    gameOver->GameOver();
    eng().input().queueKeyDown("Space");
    h.frames(1);
    EXPECT_FALSE(ball->canWalk);
    EXPECT_EQ(h.game().settings().getInt("Moedas"), 30);
    EXPECT_EQ(eng().pendingScene(), std::optional<std::string>("Campinho"));
}

TEST_F(RunScreensTest, NoKeyRetriesWhileAnAdvertisementIsUpOrTheRatingIsAsked) {
    gameOver->GameOver();
    gameOver->_screenAvalie->setActive(true);
    eng().input().queueKeyDown("Return");
    h.frames(1);
    EXPECT_FALSE(eng().pendingScene());
    screens->closeRateUs();
    EXPECT_FALSE(gameOver->_screenAvalie->activeSelf());
}

TEST_F(RunScreensTest, ClosingTheGameMidRunBanksTheRunsCoinsOnce) {
    coins->adicionaMoeda(40);
    eng().requestQuit();
    h.frames(2);
    EXPECT_EQ(h.game().settings().getInt("Moedas"), 40);
}

TEST_F(RunScreensTest, ClosingTheGameRightAfterAButtonBankedTheCoinsAddsNothingMore) {
    coins->adicionaMoeda(25);
    screens->pause();
    auto* menu = h.component<engine::Button>("name:MenuButton");
    ASSERT_TRUE(menu->click());
    eng().requestQuit();
    h.frames(1);
    EXPECT_EQ(h.game().settings().getInt("Moedas"), 25);
}

TEST_F(RunScreensTest, LeavingThePausedRunGivesTheNextSceneItsTimeBack) {
    screens->pause();
    ASSERT_EQ(eng().time().timeScale(), 0.0f);
    screens->restartRun();
    h.frames(2);
    EXPECT_EQ(eng().time().timeScale(), 1.0f);
    EXPECT_FALSE(h.component<RunScreens>("tag:Controller")->paused);
}

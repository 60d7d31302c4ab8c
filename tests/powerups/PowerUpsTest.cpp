#include "support/GameHarness.h"

#include "outcome/GameOverController.h"
#include "platform/core/Template.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "powerups/PowerUpController.h"
#include "run/IDGoalController.h"
#include "run/MovimentPlayer.h"
#include "run/StatusGameplayController.h"

#include <gtest/gtest.h>

using testing_support::GameHarness;

namespace {

const char* const kTouch = "path:/Canvas/TouchArea";
const char* const kButtons = "path:/Canvas/PowerUps/";
// The extra life is used from the game-over panel.
const char* const kLifeButton = "path:/Canvas/OutcomeScreens/GameOverPanel/Card/ExtraLifeButton";

class PowerUps : public ::testing::Test {
protected:
    void start() {
        h.load("Campinho");
        h.frames(2);
        ups = h.component<PowerUpController>("tag:Controller");
        ball = h.component<MovimentPlayer>("tag:Player");
        slider = h.component<engine::Slider>("path:/Canvas/PowerGauge/PowerSlider");
        back = h.component<engine::Image>("path:/Canvas/PowerGauge/PowerSliderBack");
        status = h.component<StatusGameplayController>("tag:Controller");
    }
    engine::GameObject* button(const std::string& name) {
        return h.at(name == "Life" ? std::string(kLifeButton)
                                   : std::string(kButtons) + name + "Button");
    }
    void click(const std::string& name) {
        engine::GameObject* b = button(name);
        // A mission reward or a stored mark shows the button first.
        b->setActive(true);
        ASSERT_TRUE(b->getComponent<engine::Button>()->click());
    }
    std::string text(const std::string& path) { return h.component<engine::Text>(path)->text; }
    int extraBalls() { return static_cast<int>(h.engine().findAllWithTag("TripleBall").size()); }

    GameHarness h;
    PowerUpController* ups = nullptr;
    MovimentPlayer* ball = nullptr;
    engine::Slider* slider = nullptr;
    engine::Image* back = nullptr;
    StatusGameplayController* status = nullptr;
};

} // namespace

TEST_F(PowerUps, QuickPowerDoublesTheFillAndCountsDownToZero) {
    start();
    click("Quick");
    EXPECT_FALSE(button("Quick")->activeSelf());
    EXPECT_TRUE(ups->quickPower);
    EXPECT_TRUE(h.at("path:/Canvas/PowerUps/QuickCountdown")->activeSelf());
    h.press(kTouch);
    h.seconds(0.5f);
    EXPECT_NEAR(slider->getValue(), 1.0f, 0.05f) << "twice the frame time per frame";
    h.release(kTouch);
    h.frames(1);

    const char* countdown = "path:/Canvas/PowerUps/QuickCountdown/Time";
    // Ten seconds in all: 0.5 held, one frame, then the rest.
    h.seconds(2.4f);
    EXPECT_EQ(text(countdown), "7s");
    // Pressed again while it runs (its button shown again): the countdown goes on.
    click("Quick");
    h.seconds(6.5f);
    EXPECT_EQ(text(countdown), "0s") << "through the last second";
    EXPECT_TRUE(ups->quickPower);
    h.seconds(0.7f);
    EXPECT_FALSE(ups->quickPower);
    EXPECT_FALSE(h.at("path:/Canvas/PowerUps/QuickCountdown")->activeSelf());
    EXPECT_FLOAT_EQ(ups->quickPowerTimeGoing, ups->quickPoweT);
}

TEST_F(PowerUps, MaxPowerReachesLevelFourAndItsEndDropsTheSliderToThree) {
    start();
    EXPECT_FLOAT_EQ(back->fillAmount, 0.75f);
    click("Max");
    h.frames(1);
    EXPECT_FLOAT_EQ(back->fillAmount, 1.0f);
    h.hold(kTouch, 4.2f);
    EXPECT_FLOAT_EQ(ball->power, 4.0f);

    // Let the flight end, then hold across the end of the ten seconds.
    while (ball->canWalk) {
        h.frames(1);
    }
    float left = ups->maxPowerTimeGoing;
    ASSERT_GT(left, 3.6f);
    h.press(kTouch);
    h.seconds(left - 0.1f);
    EXPECT_GT(slider->getValue(), 3.0f);
    EXPECT_TRUE(ups->maxPower);
    h.seconds(0.2f);
    EXPECT_FALSE(ups->maxPower);
    EXPECT_FLOAT_EQ(slider->getValue(), 3.0f);
    EXPECT_FLOAT_EQ(back->fillAmount, 0.75f);
    EXPECT_FALSE(h.at("path:/Canvas/PowerUps/MaxCountdown")->activeSelf());
    h.release(kTouch);
    h.frames(1);
    EXPECT_FLOAT_EQ(ball->power, 3.0f);
}

TEST_F(PowerUps, TripleShotTimelineRunsOnRealTimeAndPutsTheBallOnTheGoal) {
    start();
    // Half-speed game time: the launch keeps its real-time pace, the flights slow down.
    h.engine().time().setTimeScale(0.5f);
    auto* idc = h.component<IDGoalController>("tag:Controller");
    engine::Vec3 goal = ball->target->position();
    click("Triple");
    EXPECT_TRUE(ups->triplePower);
    EXPECT_FALSE(button("Triple")->activeSelf());
    EXPECT_EQ(extraBalls(), 1) << "the first at 0 s";
    // A release during the triple shot is ignored.
    h.press(kTouch);
    h.frames(10);
    h.release(kTouch);
    h.frames(19);
    EXPECT_FALSE(ball->canWalk);
    EXPECT_EQ(extraBalls(), 1);
    h.frames(1);
    EXPECT_EQ(extraBalls(), 2) << "the second at 0.5 s";
    h.frames(29);
    EXPECT_FALSE(ball->canWalk);
    h.frames(1);
    EXPECT_TRUE(ball->canWalk) << "the ball itself at 1.0 s";
    EXPECT_FALSE(ups->triplePower);
    EXPECT_FLOAT_EQ(ball->power, 1.0f) << "the ball itself flies at level 1";

    // At half speed the first extra ball is still on its way; at full speed it arrives, and a
    // game over meanwhile does not stop it: the ball is put on the goal all the same.
    h.engine().time().setTimeScale(1.0f);
    status->canPlay = false;
    for (int i = 0; i < 200 && extraBalls() > 0; ++i) {
        h.frames(1);
    }
    EXPECT_EQ(extraBalls(), 0);
    EXPECT_TRUE(h.log().contains("2")) << "both extra balls were there on arrival";
    EXPECT_EQ(ball->transform().position(), goal);
    h.frames(2);
    EXPECT_EQ(idc->IdGlobal, 0) << "the ball itself waits for the run to go on";
    status->canPlay = true;
    h.frames(1);
    EXPECT_EQ(idc->IdGlobal, 1);
    EXPECT_EQ(ball->ultimaPosicao, goal);
    EXPECT_NEAR(slider->getValue(), 10.0f / 120.0f, 1e-4f) << "the ignored release kept its charge";
}

TEST_F(PowerUps, ExtraBallsAreLostOnAKeeperAndTheBallMeetsItAtLevelOne) {
    start();
    const engine::Template* t = h.engine().resources().loadTemplate("Keepers/Keeper2");
    engine::Vec3 between = (ball->transform().position() + ball->target->position()) * 0.5f;
    engine::GameObject* keeper = h.engine().instantiate(t, between, engine::Quat(1, 0, 0, 0));
    h.frames(1);
    // A strong last kick: the ball itself still goes at level 1.
    ball->power = 4.0f;
    click("Triple");
    h.seconds(1.05f);
    EXPECT_EQ(h.log().count("Morreu para um goleiro"), 2);
    EXPECT_EQ(h.log().count("O tripleBall colidiu com um goleiro"), 2);
    EXPECT_EQ(extraBalls(), 0);
    EXPECT_TRUE(ball->canWalk);
    for (int i = 0; i < 120 && !h.log().contains("Game Over"); ++i) {
        h.frames(1);
    }
    EXPECT_TRUE(h.log().contains("Game Over")) << "power 1 against strength 2";
    EXPECT_FALSE(keeper->destroyPending());
}

TEST_F(PowerUps, TheTripleButtonDoesNothingWhileTheBallFlies) {
    start();
    h.hold(kTouch, 0.3f);
    ASSERT_TRUE(ball->canWalk);
    click("Triple");
    h.frames(1);
    EXPECT_TRUE(button("Triple")->activeSelf());
    EXPECT_FALSE(ups->triplePower);
    EXPECT_EQ(extraBalls(), 0);
}

TEST_F(PowerUps, TheExtraLifePutsTheBallBackOnTheLastGoalAndIsSpent) {
    h.game().settings().setInt("ExtraPowerUp", 1);
    start();
    ASSERT_TRUE(ups->extraPower);
    auto* gameOver = h.component<GameOverController>("tag:Controller");
    if (!gameOver->panelGameOver) {
        gameOver->panelGameOver = h.engine().createObject("GameOverPanel");
    }
    h.hold(kTouch, 0.3f);
    h.frames(20);
    gameOver->GameOver();
    ASSERT_FALSE(status->canPlay);
    ASSERT_TRUE(gameOver->panelGameOver->activeSelf());
    click("Life");
    EXPECT_FALSE(gameOver->panelGameOver->activeSelf());
    EXPECT_EQ(gameOver->numberUsesExtraPower, 1);
    EXPECT_FALSE(ball->canWalk);
    EXPECT_EQ(ball->transform().position(), ball->ultimaPosicao);
    EXPECT_TRUE(status->canPlay);
    EXPECT_FALSE(ups->extraPower);
    EXPECT_EQ(h.game().settings().getInt("ExtraPowerUp"), 2);
    EXPECT_FALSE(button("Life")->activeSelf());

    // With none held it does nothing.
    status->canPlay = false;
    ups->ExtraPower();
    EXPECT_FALSE(status->canPlay);
}

namespace {

// Triple shots at the first goals at a given frame rate, or at the first goal with a strength-2
// keeper on the way.
struct SlowFrames {
    float fps;
    bool keeper;
};

class TripleShotAtLowFrameRates : public ::testing::TestWithParam<SlowFrames> {};

} // namespace

// However long the frames, the extra balls leave the ball's power alone, reach the goal by the
// ball's own arrival rule (never circling it) and are caught by a keeper they pass between two
// physics steps.
TEST_P(TripleShotAtLowFrameRates, ExtraBallsArriveOrAreCaughtAndLeaveTheBallsPowerAlone) {
    const SlowFrames c = GetParam();
    GameHarness h(1, 1.0f / c.fps);
    h.load("Campinho");
    h.seconds(1.5f);
    auto* ball = h.component<MovimentPlayer>("tag:Player");
    auto* chain = h.component<IDGoalController>("tag:Controller");
    if (c.keeper) {
        const engine::Template* t = h.engine().resources().loadTemplate("Keepers/Keeper2");
        // 4.5 units on: at 5 frames a second the extra balls end their frames 1.8 units apart,
        // 0.9 before and after it, out of its reach at both.
        engine::Vec3 from = ball->transform().position();
        engine::Vec3 at = from + glm::normalize(ball->target->position() - from) * 4.5f;
        h.engine().instantiate(t, at, engine::Quat(1, 0, 0, 0));
        h.frames(1);
    }
    engine::GameObject* button = h.at(std::string(kButtons) + "TripleButton");
    // The first four goals of Campinho stand free.
    for (int shot = 1; shot <= (c.keeper ? 1 : 4); ++shot) {
        SCOPED_TRACE(shot);
        engine::Vec3 goal = ball->target->position();
        ball->power = 3.0f;
        button->setActive(true);
        ASSERT_TRUE(button->getComponent<engine::Button>()->click());
        h.seconds(0.9f);
        EXPECT_FLOAT_EQ(ball->power, 3.0f) << "the ball has not been released yet";
        h.seconds(3.0f);
        EXPECT_TRUE(h.engine().findAllWithTag("TripleBall").empty());
        EXPECT_EQ(h.log().count("Morreu para um goleiro"), c.keeper ? 2 : 0);
        if (!c.keeper) {
            EXPECT_EQ(ball->ultimaPosicao, goal);
            EXPECT_EQ(chain->IdGlobal, shot);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, TripleShotAtLowFrameRates,
                         ::testing::Values(SlowFrames{60.0f, false}, SlowFrames{12.5f, false},
                                           SlowFrames{10.0f, false}, SlowFrames{60.0f, true},
                                           SlowFrames{10.0f, true}, SlowFrames{5.0f, true}),
                         [](const ::testing::TestParamInfo<SlowFrames>& info) {
                             return std::to_string(static_cast<int>(info.param.fps * 10.0f)) +
                                    (info.param.keeper ? "DeciFpsPastAKeeper" : "DeciFps");
                         });

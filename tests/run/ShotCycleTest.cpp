/*
 * Follows a shot from holding the touch area, through the slider's charge and the power level, to
 * the ball's flight and its rest at the goal. Holding raises the slider, releasing turns the
 * charge into the ball's power and sets canWalk, and arriving clears canWalk and moves
 * ultimaPosicao to the goal. Power-ups change how fast and how far the charge rises. Some tests go
 * through touch input, while others set power and canWalk directly to look at the flight alone.
 */
#include "support/GameHarness.h"

#include "platform/anim/Animator.h"
#include "platform/ui/Slider.h"
#include "powerups/MissoesController.h"
#include "powerups/PowerUpController.h"
#include "run/IDGoalController.h"
#include "run/MovimentPlayer.h"
#include "run/PowerController.h"
#include "run/StatusGameplayController.h"
#include "run/ToqueGameplay.h"

#include <gtest/gtest.h>

using testing_support::GameHarness;

namespace {

// The slider moves in whole frame steps, so its upper limits below allow one step past the stop,
// or two when quick power doubles the rate.
constexpr float kFrame = 1.0f / 60.0f;
const char* const kTouch = "path:/Canvas/TouchArea";

class ShotCycle : public ::testing::Test {
protected:
    ShotCycle() {
        h.load("Campinho");
        h.frames(2);
        controller = h.at("tag:Controller");
        ball = h.component<MovimentPlayer>("tag:Player");
        slider = h.component<engine::Slider>("path:/Canvas/PowerGauge/PowerSlider");
        toque = h.component<ToqueGameplay>(kTouch);
        skin = h.component<engine::Animator>("tag:PlayerSkin");
        power = controller->getComponent<PowerController>();
    }
    PowerUpController* powerUps() { return controller->getComponent<PowerUpController>(); }
    MissoesController* missions() { return controller->getComponent<MissoesController>(); }

    // The pointers below refer to objects of the scene this harness loaded; the fixture does not
    // own them.
    GameHarness h;
    engine::GameObject* controller = nullptr;
    MovimentPlayer* ball = nullptr;
    engine::Slider* slider = nullptr;
    ToqueGameplay* toque = nullptr;
    engine::Animator* skin = nullptr;
    PowerController* power = nullptr;
};

} // namespace

TEST_F(ShotCycle, PowerTableAndChargedKickMarks) {
    auto* marks = missions();
    auto* ups = powerUps();
    struct Case {
        float time;
        bool maxPower;
        float expected;
        bool marked;
    };
    // The times sit on both sides of each threshold: 0.9 sets the charged-kick mark while the
    // level is still 1, 1.9 gives level 2, 2.9 level 3, and 3.9 level 4 only with max power, so
    // 3.95 without it stays at 3.
    const Case cases[] = {
        {0.0f, false, 1, false}, {0.89f, false, 1, false}, {0.9f, false, 1, true},
        {1.9f, false, 2, true},  {2.9f, false, 3, true},   {3.95f, false, 3, true},
        {3.89f, true, 3, true},  {3.9f, true, 4, true},    {4.0f, true, 4, true},
    };
    for (const auto& c : cases) {
        // Cleared before each case, so that a mark found afterwards was made by this call and not
        // by an earlier one.
        marks->usouPowerCharger = false;
        ups->maxPower = c.maxPower;
        power->time = c.time;
        EXPECT_FLOAT_EQ(power->getPowerLevel(), c.expected) << c.time << " max " << c.maxPower;
        EXPECT_EQ(marks->usouPowerCharger, c.marked) << c.time;
    }
}

TEST_F(ShotCycle, HoldLengthsDecideTheLevelAndWhereTheSliderStops) {
    auto* ups = powerUps();
    struct Case {
        float holdSeconds;
        bool quick, max;
        float power;
        float sliderMin, sliderMax; // just before release
    };
    // The level goes by the charge reached, not by the seconds held: 1.5 s with quick power fills
    // the slider to about 3.0 and kicks at level 3, though 1.95 s without it gives only level 2.
    const Case cases[] = {
        {0.5f, false, false, 1, 0.48f, 0.52f},
        {1.95f, false, false, 2, 1.93f, 1.97f},
        // Without max power the slider stops one step past 3.0.
        {5.0f, false, false, 3, 3.0f - 1e-4f, 3.0f + kFrame + 1e-4f},
        {1.5f, true, false, 3, 3.0f - 1e-4f, 3.0f + 2 * kFrame + 1e-4f},
        // With max power it rises until the hold timer reaches 4 s.
        {4.5f, false, true, 4, 3.95f, 4.0f},
        {2.0f, true, true, 4, 3.95f, 4.0f},
    };
    for (const auto& c : cases) {
        ups->quickPower = c.quick;
        ups->maxPower = c.max;
        // Ends the flight left by the previous case, since a release during a flight does not
        // kick. The slider is emptied too, because a hold continues from whatever charge it finds.
        ball->returnToLastPosition();
        slider->setValue(0.0f);
        h.press(kTouch);
        h.seconds(c.holdSeconds);
        float before = slider->getValue();
        EXPECT_GE(before, c.sliderMin) << c.holdSeconds;
        EXPECT_LE(before, c.sliderMax) << c.holdSeconds;
        EXPECT_LE(toque->tempoDeToque, 4.0f);
        h.release(kTouch);
        h.frames(1);
        EXPECT_FLOAT_EQ(ball->power, c.power) << c.holdSeconds;
        EXPECT_TRUE(ball->canWalk);
        EXPECT_FLOAT_EQ(slider->getValue(), 0.0f);
        EXPECT_EQ(skin->getInteger("PowerLevel"), 0);
    }
}

TEST_F(ShotCycle, PowerLevelFollowsTheHoldTimeNotTheSlider) {
    auto* ups = powerUps();
    ups->quickPower = true;
    h.press(kTouch);
    h.seconds(1.5f);
    // Quick power: the slider is at its 3.0 stop while the animation still shows level 2.
    EXPECT_GE(slider->getValue(), 3.0f - 1e-4f);
    // The animator's value does not climb steadily with the hold: it reads 2 after 1.5 s, 1 after
    // 3.5 s, and 0 one frame after the release.
    EXPECT_EQ(skin->getInteger("PowerLevel"), 2);
    h.seconds(2.0f);
    EXPECT_EQ(skin->getInteger("PowerLevel"), 1);
    h.release(kTouch);
    h.frames(1);
    EXPECT_EQ(skin->getInteger("PowerLevel"), 0);
    EXPECT_EQ(skin->transform().localPosition(), engine::Vec3(0.0f));
}

TEST_F(ShotCycle, ReleaseDuringAFlightOrATripleShotKeepsTheCharge) {
    auto* ups = powerUps();
    h.hold(kTouch, 0.3f);
    ASSERT_TRUE(ball->canWalk);
    h.press(kTouch);
    // At power 1 the first goal is about 0.9 s away (8 units at 9 a second), so this release still
    // falls within the flight.
    h.seconds(0.5f);
    h.release(kTouch);
    h.frames(1);
    float kept = slider->getValue();
    EXPECT_GT(kept, 0.45f);
    EXPECT_FLOAT_EQ(ball->power, 1.0f);

    // Stops the flight but leaves the slider's charge alone, so the triple shot is now the only
    // thing holding back the kick.
    ball->returnToLastPosition();
    ups->triplePower = true;
    h.press(kTouch);
    h.frames(1);
    h.release(kTouch);
    h.frames(1);
    EXPECT_FALSE(ball->canWalk);
    EXPECT_GT(slider->getValue(), kept) << "the next hold starts from the kept charge";
}

TEST_F(ShotCycle, AReleaseWhileTheRunIsStoppedKicksWhenItGoesOn) {
    auto* status = controller->getComponent<StatusGameplayController>();
    // canPlay holds back the ball's movement but not the charging: the 2 s hold still sets power 2
    // and canWalk, and the ball waits in place until canPlay is true again.
    status->canPlay = false;
    engine::Vec3 start = ball->transform().position();
    h.hold(kTouch, 2.0f);
    EXPECT_TRUE(ball->canWalk);
    EXPECT_FLOAT_EQ(ball->power, 2.0f);
    h.frames(10);
    EXPECT_EQ(ball->transform().position(), start);
    status->canPlay = true;
    h.frames(1);
    EXPECT_GT(ball->transform().position().z, start.z);
}

TEST_F(ShotCycle, FlightTimeIsInverselyProportionalToPower) {
    auto framesToArrive = [&](float p) {
        ball->returnToLastPosition();
        ball->power = p;
        ball->canWalk = true;
        int n = 0;
        // The limit on n ends the loop if the ball never arrives; the ratio check below would then
        // fail.
        while (ball->canWalk && n < 1000) {
            h.frames(1);
            ++n;
        }
        return n;
    };
    // The same target both times: returnToLastPosition keeps it.
    auto* idc = controller->getComponent<IDGoalController>();
    int slow = framesToArrive(1.0f);
    // Undo the arrival's count so the second flight goes to the same goal from the same place.
    ASSERT_EQ(idc->IdGlobal, 1);
    // returnToLastPosition puts the ball on ultimaPosicao, so writing the starting point here is
    // enough to move it back. Slot 0 still holds goal 1, as it is only refilled when goal 3 is
    // reached.
    ball->ultimaPosicao = engine::Vec3(0, 0, -8);
    ball->target = &idc->atuaisConteiners[0]->transform();
    int fast = framesToArrive(2.0f);
    // Arrivals are counted in whole frames, so the ratio is only close to 2: at 60 frames a
    // second, 53 and 27 frames give 1.96.
    EXPECT_NEAR(static_cast<double>(slow) / fast, 2.0, 0.1);
}

TEST_F(ShotCycle, ArrivalRestsInTheZoneOnTheFlightLineWhileTheRestingPointIsExact) {
    engine::Vec3 start = ball->transform().position();
    // Copied before the kick, because the arrival moves ball->target on to the next goal.
    engine::Vec3 goal = ball->target->position();
    ball->power = 4.0f;
    ball->canWalk = true;
    while (ball->canWalk) {
        h.frames(1);
    }
    EXPECT_EQ(ball->ultimaPosicao, goal);
    engine::Vec3 rest = ball->transform().position();
    EXPECT_LE(glm::distance(rest, goal), 0.2f);
    EXPECT_LT(rest.z, goal.z) << "the ball stops short of the goal, not past it";
    // On the straight line from where it was kicked.
    engine::Vec3 line = glm::normalize(goal - start);
    // The cross product with a unit vector has the length of the sideways distance from the line,
    // so 0 means the ball never left its course sideways by the time it rested.
    EXPECT_NEAR(glm::length(glm::cross(rest - start, line)), 0.0f, 1e-4f);
}

TEST_F(ShotCycle, ReturnToLastPositionStopsTheFlightOnTheRestingPoint) {
    // Kept from before the first kick to show that the interrupted flight leaves the target as it
    // was and that the second kick ends at that same goal.
    engine::Transform* target = ball->target;
    h.hold(kTouch, 0.3f);
    h.frames(10);
    ball->returnToLastPosition();
    EXPECT_FALSE(ball->canWalk);
    EXPECT_EQ(ball->transform().position(), engine::Vec3(0, 0, -8));
    EXPECT_EQ(ball->target, target);
    h.hold(kTouch, 0.3f);
    while (ball->canWalk) {
        h.frames(1);
    }
    EXPECT_EQ(ball->ultimaPosicao, target->position());
}

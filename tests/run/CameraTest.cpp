#include "support/GameHarness.h"

#include "run/CameraConteiner.h"

#include <gtest/gtest.h>

using testing_support::GameHarness;

TEST(Camera, TheRigFollowsForwardGraduallySidewaysAtOnceAndNeverInHeight) {
    GameHarness h;
    h.load("Campinho");
    h.frames(2);
    engine::GameObject* rig = h.at("type:CameraConteiner");
    engine::GameObject* ball = h.at("tag:Player");
    rig->transform().setPosition(engine::Vec3(0, 1.5f, 0));
    ball->transform().setPosition(engine::Vec3(0, 0, 0.05f));
    h.frames(1);

    // Within 0.1 along z nothing moves, however far to the side the ball is.
    ball->transform().setPosition(engine::Vec3(5, 0, 0.05f));
    h.frames(30);
    EXPECT_EQ(rig->transform().position(), engine::Vec3(0, 1.5f, 0));

    // A forward gap closes by 5 % per follow step; the side gap at once.
    ball->transform().setPosition(engine::Vec3(2, 0, 20));
    float lastGap = 20.0f;
    for (int i = 0; i < 120; ++i) {
        h.frames(1);
        engine::Vec3 p = rig->transform().position();
        EXPECT_EQ(p.y, 1.5f);
        float gap = 20.0f - p.z;
        EXPECT_LE(gap, lastGap);
        lastGap = gap;
    }
    EXPECT_NEAR(rig->transform().position().x, 2.0f, 1e-5f);
    EXPECT_LT(lastGap, 1.0f);
    EXPECT_GT(lastGap, 0.0f);
    // Each fixed step runs three follow steps (one per frame), so 2 s hold 100 steps' worth of
    // routines: the gap after them is 20 x 0.95^n for the n follow steps made.
    int steps = static_cast<int>(std::lround(std::log(lastGap / 20.0f) / std::log(0.95f)));
    EXPECT_NEAR(lastGap, 20.0f * std::pow(0.95f, static_cast<float>(steps)), 1e-3f);
}

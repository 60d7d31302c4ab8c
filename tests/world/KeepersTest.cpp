/*
 * Checks the keepers' side of a goal: how fast the rings turn, which strength model a keeper
 * shows, and what a goal does when something enters it. Each test loads the Campinho scene, lets
 * it run two frames, and then builds its own rings, keepers or goal beside the scene's. New
 * objects take up their settings on the next frame, so fields are set before that frame and
 * results are read after it. Play is stopped and resumed through the scene's own run controller.
 */
#include "support/GameHarness.h"

#include "platform/core/Template.h"
#include "run/Goal.h"
#include "run/GoalTweak.h"
#include "run/StatusGameplayController.h"
#include "world/AnelGoleiro.h"
#include "world/DetectaColisao.h"
#include "world/Goleiro.h"

#include <gtest/gtest.h>

#include <algorithm>

using testing_support::GameHarness;

namespace {

float yaw(engine::GameObject* o) {
    return engine::toEulerDegrees(o->transform().localRotation()).y;
}

// A goal far from the run's chain with one ring of the given speed, started and running.
struct RingRig {
    engine::GameObject* goal;
    engine::GameObject* ring;
};

// The ring gets no speed of its own here. The speed goes on the goal, which hands it to the ring
// when it starts, so the caller must run a frame before the ring can turn.
RingRig makeRing(GameHarness& h, float vel) {
    engine::GameObject* goal = h.engine().createObject("TestGoal");
    auto* g = goal->addComponent<Goal>();
    engine::GameObject* ring = h.engine().createObject("Ring", goal);
    ring->addComponent<AnelGoleiro>();
    g->goleirosInternos = ring;
    g->interno = true;
    g->velInterno = vel;
    return {goal, ring};
}

// The keepers' own log lines (the lanes of the run's goals write theirs too).
std::vector<std::string> keeperLines(GameHarness& h) {
    std::vector<std::string> out;
    for (const std::string& line : h.log().texts()) {
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // prefix test.
        if (line.rfind("O Humano", 0) == 0) {
            out.push_back(line);
        }
    }
    return out;
}

} // namespace

TEST(Keepers, RingsTurnSixTimesTheirSpeedPerSecondWithPartialEdgeFrames) {
    for (float dt : {1.0f / 60.0f, 1.0f / 30.0f}) {
        GameHarness h(1, dt);
        h.load("Campinho");
        h.frames(2);
        RingRig rig = makeRing(h, 10.0f);
        // One third of a full frame's turn. At 60 frames a second and speed 10 it is 0.333
        // degrees, so a full frame turns 1 degree and a second turns 60, six times the speed.
        float turn = dt * 2.0f * 10.0f;
        // Starts run first, then the ring's first live frame: one turn only.
        h.frames(1);
        EXPECT_NEAR(yaw(rig.ring), turn, 1e-3f) << dt;
        // Rounded, because the float quotient may land just under the whole number and a plain
        // cast would then drop a frame.
        int frames = static_cast<int>(std::lround(1.0f / dt));
        h.frames(frames);
        // The first frame gave one third and each later one gives three: 181 thirds, or 60.33
        // degrees, at 60 frames a second. That is well under a half turn, so the Euler angle can
        // be compared directly.
        EXPECT_NEAR(yaw(rig.ring), turn * static_cast<float>(1 + 3 * frames), 1e-2f) << dt;
        float before = yaw(rig.ring);
        h.component<StatusGameplayController>("tag:Controller")->canPlay = false;
        h.frames(1);
        EXPECT_NEAR(yaw(rig.ring) - before, 2.0f * turn, 1e-3f) << "two thirds after a stop";
        // Taken again after the partial stop frame, so the five stopped frames are compared with
        // the angle the ring came to rest at.
        before = yaw(rig.ring);
        h.frames(5);
        EXPECT_NEAR(yaw(rig.ring), before, 1e-5f);
        h.component<StatusGameplayController>("tag:Controller")->canPlay = true;
        h.frames(1);
        EXPECT_NEAR(yaw(rig.ring) - before, turn, 1e-3f) << "a third when play goes on";
    }
}

TEST(Keepers, ZeroSpeedStandsStillAndNegativeTurnsTheOtherWay) {
    GameHarness h;
    h.load("Campinho");
    h.frames(2);
    RingRig still = makeRing(h, 0.0f);
    RingRig back = makeRing(h, -5.0f);
    h.frames(30);
    EXPECT_NEAR(yaw(still.ring), 0.0f, 1e-5f);
    EXPECT_LT(yaw(back.ring), 0.0f);
}

TEST(Keepers, EachKeeperShowsTheModelOfItsStrength) {
    GameHarness h;
    h.load("Campinho");
    h.frames(2);
    const engine::Template* t = h.engine().resources().loadTemplate("Keepers/Keeper3");
    engine::GameObject* k =
        h.engine().instantiate(t, engine::Vec3(8, 0, 0), engine::identityRotation());
    // Cleared between the creation and the first frame, so only what this keeper logs when it
    // starts is counted.
    h.log().clear();
    h.frames(1);
    auto* g = k->getComponent<Goleiro>();
    ASSERT_EQ(g->humanos.size(), 3u);
    EXPECT_FALSE(g->humanos[0]->activeSelf());
    EXPECT_TRUE(g->humanos[1]->activeSelf());
    EXPECT_FALSE(g->humanos[2]->activeSelf());
    EXPECT_EQ(keeperLines(h), std::vector<std::string>{"O Humano ativo é o 1"});

    engine::GameObject* strong =
        h.engine().instantiate(t, engine::Vec3(9, 0, 0), engine::identityRotation());
    // Set before the first frame, when the model is chosen. Strength 3 showed model 1, so 5 would
    // call for model 3, one past the end of the three models, and none is shown.
    strong->getComponent<DetectaColisao>()->powerLevelToDead = 5;
    h.log().clear();
    h.frames(1);
    for (auto* model : strong->getComponent<Goleiro>()->humanos) {
        EXPECT_FALSE(model->activeSelf());
    }
    EXPECT_TRUE(keeperLines(h).empty());
}

TEST(Keepers, AGoalSetsUpItsRingsAndOnlyTheBallSetsItOff) {
    GameHarness h;
    h.load("Campinho");
    h.frames(2);
    // The first goal template has no inner ring; its speed is still handed over.
    const engine::Template* t = h.engine().resources().loadTemplate("Goals/Campinho/T0_G0");
    engine::GameObject* goalObj =
        h.engine().instantiate(t, engine::Vec3(20, 0, 0), engine::identityRotation());
    h.frames(1);
    auto* goal = goalObj->getComponent<Goal>();
    ASSERT_FALSE(goal->interno);
    EXPECT_FALSE(goal->goleirosInternos->activeSelf());
    EXPECT_EQ(goal->goleirosInternos->getComponent<AnelGoleiro>()->vel, goal->velInterno);
    EXPECT_EQ(goal->Controller, h.at("tag:Controller"));
    auto* tweak = goal->gol->getComponentInChildren<GoalTweak>(true);
    ASSERT_TRUE(tweak);
    EXPECT_EQ(tweak->animatorGol->speed, 0.0f);

    // The three objects made in the loop are the only growth allowed; a celebration set off by a
    // wrong tag would raise the count further.
    std::size_t objectsBefore = h.engine().objects().size();
    for (const char* tag : {"Goleiro", "Pedestre", "TripleBall"}) {
        engine::GameObject* other = h.engine().createObject(tag);
        other->setTag(tag);
        goal->triggerEnter(*other);
    }
    EXPECT_FALSE(tweak->sair);
    EXPECT_EQ(h.engine().objects().size(), objectsBefore + 3);

    goal->triggerEnter(*h.at("tag:Player"));
    EXPECT_TRUE(tweak->sair);
    EXPECT_EQ(tweak->animatorGol->speed, 1.0f);
    for (auto* ring : {goal->goleirosInternos, goal->goleirosMeio, goal->goleirosExternos}) {
        EXPECT_FALSE(ring->activeSelf());
    }
    const auto& objects = h.engine().objects();
    // New objects join the end of the list, so the search skips the old ones and the three made
    // above. A celebration left from elsewhere in the scene cannot satisfy it.
    EXPECT_TRUE(std::any_of(
        objects.begin() + static_cast<std::ptrdiff_t>(objectsBefore) + 3, objects.end(),
        [&](engine::GameObject* o) { return o->sourceTemplate() == goal->particulaGol.target; }))
        << "the celebration is set off";

    // The frame sinks at 50 x velocidade units per second.
    float y0 = goal->gol->transform().position().y;
    h.seconds(1.0f);
    EXPECT_NEAR(goal->gol->transform().position().y, y0 - 50.0f * tweak->velocidade, 1e-3f);
}

/*
 * Runs an engine frame by frame and checks the order and timing of hooks, physics steps, routines,
 * input, destruction and scene changes. The test components append words to the shared call list,
 * or to a vector that the test hands them by pointer. A test sets up its objects, often runs one
 * frame to get the start hooks over with, clears the list, and then compares the whole sequence of
 * the next frames. Frames last 1/60 s unless a test passes another length to runFrame.
 */
#include "Recorder.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

using namespace engine;
using coretest::calls;
using coretest::Recorder;

namespace {

class EngineTest : public ::testing::Test {
protected:
    EngineTest() : eng(EngineConfig{KC_TEST_ASSETS, 1, 1.0f / 60.0f}) {
        coretest::registerTestComponents();
        calls().clear();
    }
    Recorder* recorder(const std::string& label, GameObject* parent = nullptr) {
        GameObject* o = eng.createObject(label, parent);
        auto* r = o->addComponent<Recorder>();
        r->label = label;
        return r;
    }
    Engine eng;
};

// Yields for one frame, then logs.
class Waiter : public Component {
public:
    // Must be set before the first frame, because update writes through it without a check.
    std::vector<std::string>* out = nullptr;
    Routine waitFrame() {
        out->push_back("first run");
        co_await nextFrame();
        out->push_back("resumed");
    }
    Routine waitGame(float s) {
        co_await waitSeconds(s);
        out->push_back("game");
    }
    Routine waitReal(float s) {
        co_await waitRealSeconds(s);
        out->push_back("real");
    }
    void update() override { out->push_back("update"); }
};

// The calls without the physics steps, which come every 0.02 s of game time.
std::vector<std::string> frameCalls() {
    std::vector<std::string> out;
    for (const auto& c : calls()) {
        // Matches the ending that Recorder writes for a step; a label with ".physics" in it would
        // be dropped too.
        if (c.find(".physics") == std::string::npos) {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace

TEST_F(EngineTest, StartsRunBeforeTheFirstFrameHookInExecutionOrder) {
    // Created first on purpose: the order expected below then cannot come from the order of
    // creation, only from the -10 against 0 given at registration.
    recorder("late");
    GameObject* o = eng.createObject("early");
    o->addComponent<coretest::EarlyRecorder>()->label = "early";
    // Drops what was recorded during the setup, so the comparison holds only the frame's own
    // calls.
    calls().clear();
    eng.runFrame();
    // Starts of both come first, the early type first; then physics never (1/60 < 0.02), updates.
    EXPECT_EQ(calls(), (std::vector<std::string>{"early.start", "late.start", "early.update",
                                                 "late.update"}));
}

TEST_F(EngineTest, PhysicsStepsFollowGameTimeAtFixedSteps) {
    recorder("r");
    int physics = 0;
    for (int i = 0; i < 60; ++i) {
        // Cleared in each frame, so that a step is not counted again in the next one.
        calls().clear();
        eng.runFrame();
        for (auto& c : calls()) {
            physics += c == "r.physics";
        }
    }
    // One second of game time is 50 fixed steps whatever the frame time.
    EXPECT_EQ(physics, 50);
    // At scale 0 no game time passes, so no number of frames adds up to a step.
    eng.time().setTimeScale(0.0f);
    calls().clear();
    for (int i = 0; i < 10; ++i) {
        eng.runFrame();
    }
    EXPECT_EQ(std::count(calls().begin(), calls().end(), "r.physics"), 0);
}

TEST_F(EngineTest, RoutineRunsAtOnceAndResumesAfterTheNextFramesUpdates) {
    std::vector<std::string> log;
    auto* w = eng.createObject("w")->addComponent<Waiter>();
    w->out = &log;
    // Without this frame the start would fall into the frame under test.
    eng.runFrame(); // start + first update
    log.clear();
    w->startRoutine(w->waitFrame());
    EXPECT_EQ(log, (std::vector<std::string>{"first run"}));
    eng.runFrame();
    // The update of the frame comes before the resumed routine, so a routine sees the values that
    // this frame's updates have set.
    EXPECT_EQ(log, (std::vector<std::string>{"first run", "update", "resumed"}));
    // A routine that has run to its end no longer counts as running.
    EXPECT_EQ(w->runningRoutines(), 0);
}

TEST_F(EngineTest, GameTimeWaitsFreezeAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    std::vector<std::string> log;
    auto* w = eng.createObject("w")->addComponent<Waiter>();
    w->out = &log;
    eng.runFrame();
    w->startRoutine(w->waitGame(0.5f));
    w->startRoutine(w->waitReal(0.5f));
    eng.time().setTimeScale(0.0f);
    // 60 frames are 1 s of real time, well past the 0.5 s, so the real wait ends while the game
    // wait has not moved.
    for (int i = 0; i < 60; ++i) {
        eng.runFrame();
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), "real"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "game"), 0);
    eng.time().setTimeScale(1.0f);
    // 0.5 s of game time at 1/60 s per frame is 30 frames.
    for (int i = 0; i < 29; ++i) {
        eng.runFrame();
    }
    // 29 frames are about 0.483 s, just short; the thirtieth frame below reaches the 0.5 s.
    EXPECT_EQ(std::count(log.begin(), log.end(), "game"), 0);
    eng.runFrame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "game"), 1);
}

TEST_F(EngineTest, DestroyTakesEffectAtTheEndOfTheFrameWithChildren) {
    Recorder* parent = recorder("parent");
    Recorder* child = recorder("child", &parent->gameObject());
    eng.runFrame();
    calls().clear();
    // Only marks the object: both objects stay in the list and still get their update in the next
    // frame. At the end of that frame the child goes before its parent, so a child's destroyed
    // hook can still count on the parent.
    eng.destroy(&parent->gameObject());
    EXPECT_EQ(eng.objects().size(), 2u);
    eng.runFrame();
    EXPECT_EQ(frameCalls(), (std::vector<std::string>{"parent.update", "child.update",
                                                      "child.destroyed", "parent.destroyed"}));
    EXPECT_TRUE(eng.objects().empty());
    (void)child;
}

TEST_F(EngineTest, DeactivationStopsHooksAndRoutinesAndReactivationStartsLateStarts) {
    std::vector<std::string> log;
    GameObject* root = eng.createObject("root");
    auto* w = eng.createObject("w", root)->addComponent<Waiter>();
    w->out = &log;
    eng.runFrame();
    w->startRoutine(w->waitFrame());
    // Added after the frame, so its start is still due when the root is switched off. It has to
    // wait until the root is active again.
    Recorder* sleeper = recorder("sleeper", root);
    root->setActive(false);
    // Routines on a child stop as soon as the parent is deactivated, without a frame in between.
    EXPECT_EQ(w->runningRoutines(), 0);
    log.clear();
    calls().clear();
    eng.runFrame();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(calls().empty());
    root->setActive(true);
    eng.runFrame();
    EXPECT_EQ(frameCalls(), (std::vector<std::string>{"sleeper.start", "sleeper.update"}));
    (void)sleeper;
}

TEST_F(EngineTest, RoutineStoppingItsOwnObjectEndsSafely) {
    struct SelfStopper : Component {
        Routine run() {
            co_await nextFrame();
            // Stops the routine from inside its own body. Its frame must outlive this call, since
            // the code still has to run on to the next co_await; freeing it at once would pull it
            // from under the running code.
            gameObject().setActive(false);
            co_await nextFrame();
            ADD_FAILURE() << "a stopped routine went on";
        }
    };
    auto* s = eng.createObject("s")->addComponent<SelfStopper>();
    s->startRoutine(s->run());
    eng.runFrame();
    // More frames than the routine needs, so that a wrongly kept one would get to the failure
    // line.
    eng.runFrame();
    eng.runFrame();
    EXPECT_EQ(s->runningRoutines(), 0);
}

TEST_F(EngineTest, OneFrameRunsItsPhasesInOrder) {
    // Every hook of one frame appends to the shared list; the frame is 0.02 s so that it holds
    // exactly one physics step.
    struct Phases : Component {
        Routine resume() {
            // Never returns by itself; it ends when its object is destroyed.
            for (;;) {
                co_await nextFrame();
                calls().push_back("routine");
            }
        }
        void start() override {
            calls().push_back("start");
            startRoutine(resume());
        }
        void physicsStep() override { calls().push_back("physics"); }
        void pointerDown() override { calls().push_back("pointer"); }
        void update() override { calls().push_back("update"); }
        void destroyed() override { calls().push_back("destroyed"); }
    };
    GameObject* o = eng.createObject("phases");
    o->addComponent<Phases>();
    eng.input().queuePointer(PointerPhase::Down, o);
    eng.runFrame(0.02f);
    // No "routine" yet: started during this frame, it waits for the next one.
    EXPECT_EQ(calls(), (std::vector<std::string>{"start", "physics", "pointer", "update"}));
    calls().clear();
    eng.destroy(o);
    eng.runFrame(0.02f);
    // The marked object still goes through every phase of its last frame, and destroyed comes
    // after the routine.
    EXPECT_EQ(calls(), (std::vector<std::string>{"physics", "update", "routine", "destroyed"}));
}

namespace {

// Writes down the presses and the Space key that reach it.
class Presser : public Component {
public:
    std::vector<std::string>* out = nullptr;
    void pointerDown() override { out->push_back("down"); }
    void pointerUp() override { out->push_back("up"); }
    // Keys are polled here, while presses arrive through the hooks above, so the test covers both
    // ways input reaches a component.
    void update() override {
        if (engine().input().getKeyDown("Space")) {
            out->push_back("space");
        }
        if (engine().input().getKeyUp("Space")) {
            out->push_back("space up");
        }
    }
};

} // namespace

TEST_F(EngineTest, NoInputReachesTheSceneWhileItChangesAndAPressHeldAcrossTheChangeNeverEnds) {
    // Loaded under the name "Blank", by which loadScene finds it further down.
    const Template* blank = eng.resources().loadTemplateFromJson(
        "Blank",
        nlohmann::json::parse(R"({"objects": [{"name": "Shared", "tag": "GameController"}]})"),
        true);
    ASSERT_TRUE(blank && eng.loadSceneNow(blank));
    // On the shared object, which lives across the change.
    GameObject* shared = eng.findWithTag(kSharedObjectTag);
    ASSERT_TRUE(shared);
    std::vector<std::string> got;
    shared->addComponent<Presser>()->out = &got;
    eng.runFrame();
    Input& in = eng.input();

    // Neither the press nor the key is released before the change; that open state is what the
    // rest of the test is about.
    in.queuePointer(PointerPhase::Down, shared);
    in.queueKeyDown("Space");
    eng.runFrame();
    EXPECT_EQ(got, (std::vector<std::string>{"down", "space"}));

    // The loading screen is up: a second press, a key and the release go nowhere.
    eng.beginSceneChange();
    EXPECT_TRUE(eng.sceneChanging());
    in.queuePointer(PointerPhase::Up, shared, 0);
    in.queueKeyDown("Return");
    eng.runFrame();
    EXPECT_TRUE(in.held());
    // Only asks for the scene; the load happens in the next frame, which also ends the change and
    // lets input through again.
    eng.loadScene("Blank");
    eng.runFrame();
    EXPECT_FALSE(eng.sceneChanging());
    EXPECT_FALSE(in.held());
    // Let go in the new scene: the press and the key held since before the change do not end.
    in.queueKeyUp("Space");
    in.queuePointer(PointerPhase::Up, shared);
    eng.runFrame();
    EXPECT_EQ(got, (std::vector<std::string>{"down", "space"}));

    // A new press is the player's again.
    in.queuePointer(PointerPhase::Down, shared);
    in.queuePointer(PointerPhase::Up, shared);
    in.queueKeyDown("Space");
    eng.runFrame();
    EXPECT_EQ(got, (std::vector<std::string>{"down", "space", "down", "up", "space"}));

    // A scene that cannot be loaded ends the change: the scene stays and takes input again.
    LogCapture log;
    got.clear();
    // The request alone holds the input, with no call to beginSceneChange.
    eng.loadScene("NoSuchScene");
    EXPECT_TRUE(in.held());
    in.queuePointer(PointerPhase::Down, shared);
    in.queuePointer(PointerPhase::Up, shared);
    // The press was queued during the hold and still arrives, so the failed load has to lift the
    // hold before this frame hands out its input.
    eng.runFrame();
    EXPECT_FALSE(eng.sceneChanging());
    EXPECT_EQ(eng.sceneName(), "Blank");
    EXPECT_EQ(got, (std::vector<std::string>{"down", "up"}));
}

#include "PhysicsFixture.h"

using namespace engine;
using physicstest::PhysicsFixture;
using Strings = std::vector<std::string>;

namespace {

class TriggerEntry : public PhysicsFixture {};

// Destroys the ball, or deactivates its own object, when the ball enters.
class ActOnEnter : public Component {
public:
    bool destroyOther = false;
    std::vector<std::string>* out = nullptr;
    void triggerEnter(GameObject& other) override {
        if (other.name() != "Ball") {
            return;
        }
        out->push_back(gameObject().name() + "<" + other.name());
        if (destroyOther) {
            engine().destroy(&other);
        } else {
            gameObject().setActive(false);
        }
    }
};

} // namespace

TEST_F(TriggerEntry, BallFlyingThroughEntersOnceAtTheFirstOverlapAndAgainAfterLeaving) {
    GameObject* ball = object("Ball", Vec3(0, 0, -5));
    sphere(ball, 0.5f);
    logTo(ball);
    GameObject* keeper = object("Keeper", Vec3(0, 0, 0));
    box(keeper, Vec3(1.0f), true);
    logTo(keeper);

    // Overlap starts when the ball's front passes z = -1 (radius 0.5 + half box 0.5).
    constexpr float kSpeed = 0.1f; // units per frame
    float enteredAt = 0.0f;
    for (int pass = 0; pass < 2; ++pass) {
        for (float z = -5.0f; z <= 5.0f; z += kSpeed) {
            ball->transform().setPosition(Vec3(0, 0, z));
            std::size_t before = entries.size();
            eng.runFrame(kFrame);
            if (entries.size() > before && pass == 0) {
                enteredAt = z;
            }
        }
    }
    // At least one step runs every two frames of 1/60 s.
    EXPECT_GT(enteredAt, -1.0f);
    EXPECT_LE(enteredAt, -1.0f + 2.0f * kSpeed + 1e-4f);
    EXPECT_EQ(entries, (Strings{"Ball<Keeper", "Keeper<Ball", "Ball<Keeper", "Keeper<Ball"}));
}

TEST_F(TriggerEntry, EntriesOfOneStepFollowTheCollidersRegistrationOrder) {
    GameObject* goal = object("Goal", Vec3(0, 0, 0));
    sphere(goal, 1.0f, true);
    logTo(goal);
    GameObject* ball = object("Ball", Vec3(0, 0, 20));
    sphere(ball, 0.5f);
    logTo(ball);
    // Only enabled components are told.
    logTo(ball)->setEnabled(false);
    GameObject* keeper = object("Keeper", Vec3(0.5f, 0, 0));
    box(keeper, Vec3(1.0f), true);
    logTo(keeper);
    runFrames(3);
    EXPECT_EQ(entries, (Strings{"Goal<Keeper", "Keeper<Goal"}));
    entries.clear();

    ball->transform().setPosition(Vec3(0.2f, 0, 0));
    runFrames(2);
    EXPECT_EQ(entries, (Strings{"Goal<Ball", "Ball<Goal", "Ball<Keeper", "Keeper<Ball"}));
}

TEST_F(TriggerEntry, TriggerThatIsOutOfTheWorldIsNotEnteredAndComesBackWhenActive) {
    struct Case {
        const char* what;
        void (*takeOut)(Engine&, GameObject&, Collider&);
        void (*putBack)(GameObject&, Collider&); // null: gone for good
    };
    const Case cases[] = {
        {"deactivated", [](Engine&, GameObject& o, Collider&) { o.setActive(false); },
         [](GameObject& o, Collider&) { o.setActive(true); }},
        {"parent deactivated",
         [](Engine&, GameObject& o, Collider&) { o.parent()->setActive(false); },
         [](GameObject& o, Collider&) { o.parent()->setActive(true); }},
        {"collider disabled", [](Engine&, GameObject&, Collider& c) { c.setEnabled(false); },
         [](GameObject&, Collider& c) { c.setEnabled(true); }},
        {"destroyed", [](Engine& e, GameObject& o, Collider&) { e.destroy(&o); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        entries.clear();
        GameObject* goal = object("Goal", Vec3(0, 0, 0));
        GameObject* keeper = object("Keeper", Vec3(0, 0, 0), goal);
        Collider* trigger = box(keeper, Vec3(2.0f), true);
        logTo(keeper);
        GameObject* ball = object("Ball", Vec3(0, 0, 10));
        sphere(ball, 0.5f);
        logTo(ball);
        runFrames(2);

        c.takeOut(eng, *keeper, *trigger);
        runFrames(2);
        ball->transform().setPosition(Vec3(0, 0, 0));
        runFrames(5);
        EXPECT_TRUE(entries.empty());
        if (c.putBack) {
            c.putBack(*keeper, *trigger);
            runFrames(2);
            EXPECT_EQ(entries, (Strings{"Keeper<Ball", "Ball<Keeper"}));
        }
        eng.destroy(goal);
        eng.destroy(ball);
        runFrames(1);
    }
}

TEST_F(TriggerEntry, RingBackAmongHundredsOfIdleOnesEntersAtItsFirstStep) {
    // A long run's passed goals: idle triggers, and rings of keepers that were deactivated.
    for (int i = 0; i < 200; ++i) {
        GameObject* goal = object("Goal", Vec3(10.0f + 3.0f * static_cast<float>(i), 0, 0));
        box(goal, Vec3(1.0f), true);
        GameObject* ring = object("Ring", Vec3(0), goal);
        box(object("Keeper", Vec3(0, 0, 1.0f), ring), Vec3(1.0f), true);
        ring->setActive(false);
    }
    GameObject* ball = object("Ball", Vec3(0));
    sphere(ball, 0.5f);
    logTo(ball);
    GameObject* ring = object("Ring", Vec3(0));
    GameObject* keeper = object("Keeper", Vec3(0), ring);
    box(keeper, Vec3(1.0f), true);
    ring->setActive(false);
    GameObject* goal = object("Goal", Vec3(-10.0f, 0, 0));
    box(goal, Vec3(1.0f), true);
    runFrames(30);
    ASSERT_TRUE(entries.empty());

    // One frame of one fixed step each: back in, out, back in again.
    const Strings entered{"Ball<Keeper"};
    ring->setActive(true);
    eng.runFrame(kFixedDeltaSeconds);
    EXPECT_EQ(entries, entered);
    ring->setActive(false);
    eng.runFrame(kFixedDeltaSeconds);
    ring->setActive(true);
    eng.runFrame(kFixedDeltaSeconds);
    EXPECT_EQ(entries, (Strings{"Ball<Keeper", "Ball<Keeper"}));

    // Resting together the pair stays entered; an idle trigger placed on them enters at once.
    entries.clear();
    runFrames(30);
    EXPECT_TRUE(entries.empty());
    goal->transform().setPosition(Vec3(0.2f, 0, 0));
    eng.runFrame(kFixedDeltaSeconds);
    EXPECT_EQ(entries, (Strings{"Ball<Goal"}));
}

TEST_F(TriggerEntry, HandlerThatDestroysOrDeactivatesCutsTheRestOfTheDeliveryShort) {
    // Two keepers entered at the same step; the first one's handler acts.
    for (bool destroyOther : {true, false}) {
        SCOPED_TRACE(destroyOther ? "destroys the ball" : "deactivates itself");
        entries.clear();
        GameObject* first = object("First", Vec3(0, 0, 0));
        box(first, Vec3(1.0f), true);
        auto* act = first->addComponent<ActOnEnter>();
        act->destroyOther = destroyOther;
        act->out = &entries;
        logTo(first);
        GameObject* second = object("Second", Vec3(0, 0, 0.5f));
        box(second, Vec3(1.0f), true);
        logTo(second);
        runFrames(2);
        entries.clear();
        GameObject* ball = object("Ball", Vec3(0, 0, 0.2f));
        sphere(ball, 0.5f);
        logTo(ball);
        runFrames(3);
        if (destroyOther) {
            // The ball is on its way out: it hears nothing, nor does Second of it.
            EXPECT_EQ(entries, (Strings{"First<Ball", "First<Ball"}));
        } else {
            // First's other component is not told; the ball and Second go on.
            EXPECT_EQ(entries, (Strings{"First<Ball", "Ball<First", "Second<Ball", "Ball<Second"}));
            eng.destroy(ball);
        }
        eng.destroy(first);
        eng.destroy(second);
        runFrames(1);
    }
}

TEST_F(TriggerEntry, KeeperOnATurningRingEntersTheRestingBall) {
    // The ring turns about its up axis; its keeper starts on its right and swings round.
    GameObject* ring = object("Ring", Vec3(0, 0, 10));
    GameObject* keeper = object("Keeper", Vec3(3, 0, 0), ring);
    auto* body = keeper->addComponent<CapsuleCollider>();
    body->radius = 0.4f;
    body->height = 1.8f;
    body->isTrigger = true;
    logTo(keeper);
    GameObject* ball = object("Ball", ring->transform().position() + Vec3(0, 0, -3));
    sphere(ball, 0.5f);
    logTo(ball);

    float turnedAt = -1.0f;
    for (int frame = 0; frame < 180 && turnedAt < 0.0f; ++frame) {
        ring->transform().rotateAboutUp(1.0f);
        eng.runFrame(kFrame);
        if (!entries.empty()) {
            turnedAt = static_cast<float>(frame + 1);
        }
    }
    EXPECT_EQ(entries, (Strings{"Keeper<Ball", "Ball<Keeper"}));
    // Forward turns towards right: the keeper on the right reaches the back after 90 degrees,
    // and touches the ball a little before (0.9 units of arc at a radius of 3).
    EXPECT_GT(turnedAt, 65.0f);
    EXPECT_LT(turnedAt, 90.0f);
}

TEST_F(TriggerEntry, TriggerCoversItsObjectsScaledSize) {
    struct Case {
        Vec3 scale;
        bool entered;
    };
    // A unit sphere with the ball 2.5 away: it reaches the ball (radius 0.5) from a scale of 2.
    const Case cases[] = {{Vec3(1.0f), false}, {Vec3(2.2f), true}, {Vec3(1.0f, 2.2f, 1.0f), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale.y);
        entries.clear();
        GameObject* parent = object("Parent", Vec3(0, 0, 0));
        parent->transform().setLocalScale(c.scale);
        GameObject* zone = object("Zone", Vec3(0, 0, 0), parent);
        sphere(zone, 1.0f, true);
        logTo(zone);
        GameObject* ball = object("Ball", Vec3(2.5f, 0, 0));
        sphere(ball, 0.5f);
        runFrames(2);
        EXPECT_EQ(!entries.empty(), c.entered);
        eng.destroy(parent);
        eng.destroy(ball);
        runFrames(1);
    }
}

TEST_F(TriggerEntry, PartsOfOneBodyAndJoinedBodiesNeverEnterEachOther) {
    world->setGroundEnabled(false);
    // An arm whose hand trigger overlaps its own collider and the jointed forearm.
    GameObject* arm = object("Arm", Vec3(0, 5, 0));
    auto* armBody = arm->addComponent<Rigidbody>();
    armBody->useGravity = false;
    box(arm, Vec3(1.0f));
    GameObject* hand = object("Hand", Vec3(0.4f, 0, 0), arm);
    sphere(hand, 0.4f, true);
    logTo(hand);
    GameObject* forearm = object("Forearm", Vec3(1.0f, 5, 0));
    forearm->addComponent<Rigidbody>()->useGravity = false;
    box(forearm, Vec3(1.0f), true);
    logTo(forearm);
    auto* joint = forearm->addComponent<RagdollJoint>();
    joint->connectedBody = armBody;
    joint->anchor = Vec3(-0.5f, 0, 0);
    runFrames(5);
    EXPECT_TRUE(entries.empty());

    // Anything else still enters.
    GameObject* ball = object("Ball", Vec3(0.2f, 5, 0));
    sphere(ball, 0.2f);
    runFrames(2);
    EXPECT_EQ(entries, (Strings{"Hand<Ball"}));
}

/*
 * Checks how a single Rigidbody behaves: falling, coming to rest, sleeping, taking impulses,
 * following its transform when kinematic, and coping with bad settings. Each test sets up an
 * object through the fixture, runs frames, and reads the result from the body's velocity and the
 * object's transform. The table tests reuse one world for their cases, so each case destroys its
 * objects and runs another frame before the next begins.
 */
#include "PhysicsFixture.h"

#include <functional>

using namespace engine;
using physicstest::PhysicsFixture;

namespace {

class RigidbodyTest : public PhysicsFixture {};

} // namespace

TEST_F(RigidbodyTest, FallsUnderGravityAtTheFixedStep) {
    // Without the ground nothing can interrupt the fall, so the speed depends on gravity alone.
    world->setGroundEnabled(false);
    GameObject* o = object("Rock", Vec3(0, 5, 0));
    box(o, Vec3(1.0f));
    auto* rb = o->addComponent<Rigidbody>();
    // 30 frames of 1/60 s are 25 fixed steps.
    runFrames(30);
    // 25 steps of 0.02 s make half a second, so the speed is 9.81 * 0.5 = 4.905 downwards.
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.5f, 1e-3f);
    // Half a second of falling covers about 0.5 * 9.81 * 0.25 = 1.2 units, so more than 1 is
    // certain to be lost.
    EXPECT_LT(o->transform().position().y, 5.0f - 1.0f);
    EXPECT_NEAR(o->transform().position().x, 0.0f, 1e-6f);
}

TEST_F(RigidbodyTest, ComesToRestOnTheGroundOrOnStaticGeometry) {
    struct Case {
        const char* what;
        float groundHeight;
        std::function<void(PhysicsFixture&, GameObject*)> shape;
        bool onPlatform;
        // The expected height of the object, not of its collider. A unit box on ground at 2 rests
        // at 2 + 0.5 = 2.5. The platform is centred at 2.5 and 1 high, so its top is at 3 and the
        // box on it rests at 3.5.
        float restY;
    };
    auto boxShape = [](PhysicsFixture&, GameObject* o) {
        o->addComponent<BoxCollider>()->size = Vec3(1.0f);
    };
    const Case cases[] = {
        {"box on the ground", 0.0f, boxShape, false, 0.5f},
        {"box on a raised ground", 2.0f, boxShape, false, 2.5f},
        {"sphere", 0.0f,
         [](PhysicsFixture&, GameObject* o) { o->addComponent<SphereCollider>()->radius = 0.3f; },
         false, 0.3f},
        {"lying capsule", -1.0f,
         [](PhysicsFixture&, GameObject* o) {
             auto* c = o->addComponent<CapsuleCollider>();
             c->radius = 0.25f;
             c->height = 1.5f;
             // Along x the capsule lies flat, so only its radius lifts it: -1 + 0.25 = -0.75. The
             // height plays no part.
             c->direction = 0;
         },
         false, -0.75f},
        {"box offset from its object", 0.0f,
         [](PhysicsFixture&, GameObject* o) {
             auto* c = o->addComponent<BoxCollider>();
             c->size = Vec3(1.0f);
             // The box's underside is 1 - 0.5 = 0.5 above the object's origin, so the object
             // itself ends up half a unit below the ground.
             c->center = Vec3(0, 1.0f, 0);
         },
         false, -0.5f},
        {"box on a static box", 0.0f, boxShape, true, 3.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world->setGroundHeight(c.groundHeight);
        GameObject* platform = nullptr;
        if (c.onPlatform) {
            platform = object("Platform", Vec3(0, 2.5f, 0));
            // A collider without a Rigidbody stays where it is put, which makes this the static
            // geometry.
            box(platform, Vec3(4.0f, 1.0f, 4.0f));
        }
        GameObject* o = object("Body", Vec3(0, 6, 0));
        c.shape(*this, o);
        auto* rb = o->addComponent<Rigidbody>();
        rb->mass = 3.0f;
        runSeconds(4.0f);
        EXPECT_NEAR(o->transform().position().y, c.restY, 0.03f);
        EXPECT_LT(glm::length(rb->velocity()), 0.05f);
        eng.destroy(o);
        if (platform) {
            eng.destroy(platform);
        }
        // Gives the engine a frame after the destruction, so the next body does not drop onto
        // leftovers at the same spot.
        runFrames(1);
    }
}

// A knocked-down ragdoll stops costing the step soon after it lies still.
TEST_F(RigidbodyTest, IsPutToRestHalfASecondAfterItLiesStill) {
    // The underside starts 0.6 - 0.5 = 0.1 above the ground, a drop short enough to settle
    // quickly.
    GameObject* o = object("Limb", Vec3(0, 0.6f, 0));
    box(o, Vec3(1.0f));
    auto* rb = o->addComponent<Rigidbody>();
    // It lands at once and settles within a few tenths of a second.
    runSeconds(0.3f);
    // Only 0.3 s have passed since the start, so the body cannot yet have lain still for half a
    // second.
    EXPECT_FALSE(rb->resting());
    runSeconds(0.9f);
    EXPECT_TRUE(rb->resting());
    EXPECT_NEAR(o->transform().position().y, 0.5f, 0.01f);
    float restY = o->transform().position().y;
    runSeconds(1.0f);
    // Exact equality is meant: a body at rest is not moved at all, not even by the small
    // corrections a live contact makes.
    EXPECT_EQ(o->transform().position().y, restY);
    rb->addImpulse(Vec3(0.0f, 2.0f, 0.0f));
    runFrames(2);
    // The impulse has to end the rest, or the body would hang on to its place despite its new
    // velocity.
    EXPECT_FALSE(rb->resting());
}

TEST_F(RigidbodyTest, ImpulseChangesVelocityByImpulseOverMass) {
    struct Case {
        const char* what;
        float secondsFirst; // before the impulse; 0 is before the body's first step
        bool useGravity;
    };
    // After three seconds on the ground the body sleeps, and must wake for the impulse.
    const Case cases[] = {{"before the first step", 0.0f, false},
                          {"while flying", 0.2f, false},
                          {"asleep on the ground", 3.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* o = object("Ragdoll", Vec3(0, 0.5f, 0));
        box(o, Vec3(1.0f));
        auto* rb = o->addComponent<Rigidbody>();
        rb->mass = 2.0f;
        // Without gravity the first two bodies stay where they are, so the impulse is the only
        // thing that moves them.
        rb->useGravity = c.useGravity;
        runSeconds(c.secondsFirst);
        Vec3 before = rb->velocity();
        Vec3 start = o->transform().position();
        rb->addImpulse(Vec3(4.0f, 6.0f, 0.0f));
        // Read with no frame in between: the impulse must show in the velocity at once, whether or
        // not the body has been stepped yet or is asleep.
        Vec3 change = rb->velocity() - before;
        // An impulse of (4, 6, 0) on a mass of 2 changes the velocity by (2, 3, 0).
        EXPECT_NEAR(change.x, 2.0f, 1e-4f);
        EXPECT_NEAR(change.y, 3.0f, 1e-4f);
        runFrames(3);
        // At 2 units a second, three frames of 1/60 s give about 0.1 units. The lower bound leaves
        // room for a fixed step that falls just outside them, and still fails for a body that
        // stayed asleep.
        EXPECT_GT(o->transform().position().x - start.x, 0.05f);
        eng.destroy(o);
        runFrames(1);
    }
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndIgnoresImpulses) {
    world->setGroundEnabled(false);
    GameObject* o = object("Walker", Vec3(0, 3, 0));
    box(o, Vec3(1.0f));
    auto* rb = o->addComponent<Rigidbody>();
    rb->isKinematic = true;
    rb->addImpulse(Vec3(10, 0, 0));
    runFrames(10);
    // Gravity is on and an impulse was given, yet the position must be exactly the one set.
    EXPECT_EQ(o->transform().position(), Vec3(0, 3, 0));
    EXPECT_FALSE(rb->simulated());

    // Switched to dynamic it falls.
    rb->isKinematic = false;
    runFrames(10);
    EXPECT_TRUE(rb->simulated());
    EXPECT_LT(o->transform().position().y, 3.0f);
}

TEST_F(RigidbodyTest, BodyMovedByTheGameIsCarriedAlong) {
    world->setGroundEnabled(false);
    GameObject* o = object("Limb", Vec3(0, 0, 0));
    box(o, Vec3(1.0f));
    auto* rb = o->addComponent<Rigidbody>();
    rb->useGravity = false;
    rb->setVelocity(Vec3(1, 0, 0));
    runFrames(6);
    // This also puts x back to 0, so the check on x below sees only the travel of the last six
    // frames.
    o->transform().setPosition(Vec3(0, 10, 0));
    runFrames(6);
    Vec3 p = o->transform().position();
    EXPECT_NEAR(p.y, 10.0f, 1e-4f);
    // Six frames at 1 unit a second cover 0.1 units. The tolerance is one fixed step's travel,
    // 0.02, and a little more, because frames and steps do not line up.
    EXPECT_NEAR(p.x, 0.1f, 0.021f);
    // Being moved by hand changes where the body is but not how fast it goes.
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, BadDataWarnsOnceAndFallsBack) {
    struct Case {
        const char* what;
        std::function<void(PhysicsFixture&, GameObject*)> build;
        // The full text has to match, including the value printed with six decimals and the one
        // used instead.
        const char* warning;
    };
    const Case cases[] = {
        {"negative mass",
         [](PhysicsFixture& f, GameObject* o) {
             f.box(o, Vec3(1.0f));
             o->addComponent<Rigidbody>()->mass = -2.0f;
         },
         "Rigidbody on \"Thing\": mass -2.000000 is not a positive number; using 1"},
        {"zero radius", [](PhysicsFixture& f, GameObject* o) { f.sphere(o, 0.0f, true); },
         "SphereCollider on \"Thing\": radius 0.000000 is not a positive number; using 0.010000"},
        {"capsule axis out of range",
         [](PhysicsFixture&, GameObject* o) {
             o->addComponent<CapsuleCollider>()->direction = 5;
             o->addComponent<Rigidbody>();
         },
         "CapsuleCollider on \"Thing\": direction 5 is not 0, 1 or 2; using 1 (y)"},
        {"joint without connected body",
         [](PhysicsFixture& f, GameObject* o) {
             f.box(o, Vec3(1.0f));
             o->addComponent<Rigidbody>();
             o->addComponent<RagdollJoint>();
         },
         "RagdollJoint on \"Thing\": no connected body; holding the limb to the world"},
        {"joint without a body of its own",
         [](PhysicsFixture&, GameObject* o) { o->addComponent<RagdollJoint>(); },
         "RagdollJoint on \"Thing\": no Rigidbody on its object; it holds nothing"},
    };
    // The warnings are expected here, so they are kept out of the test output. The setting is not
    // tied to this object, so it is turned back on at the end.
    Log::setEchoToStderr(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A capture for each case keeps one case's warnings out of the next one's count.
        LogCapture log;
        GameObject* o = object("Thing", Vec3(0, 2, 0));
        c.build(*this, o);
        // Twenty frames hold many fixed steps, so a warning repeated at each step would push the
        // count above one.
        runFrames(20);
        EXPECT_EQ(log.count(c.warning), 1) << ::testing::PrintToString(log.texts());
        eng.destroy(o);
        runFrames(1);
    }
    Log::setEchoToStderr(true);
}

TEST_F(RigidbodyTest, NegativeMassFallsBackToOne) {
    Log::setEchoToStderr(false);
    GameObject* o = object("Thing", Vec3(0, 2, 0));
    box(o, Vec3(1.0f));
    auto* rb = o->addComponent<Rigidbody>();
    rb->mass = -5.0f;
    rb->useGravity = false;
    runFrames(2);
    rb->addImpulse(Vec3(3, 0, 0));
    // With the fallback mass of 1, an impulse of 3 gives a speed of 3. The mass of -5 would have
    // given -0.6, backwards.
    EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-5f);
    Log::setEchoToStderr(true);
}

#include "PhysicsFixture.h"

using namespace engine;
using physicstest::PhysicsFixture;
using Strings = std::vector<std::string>;

namespace {

class SweptContact : public PhysicsFixture {
protected:
    // Moves the object by `delta` and reports the move when asked, then runs one frame.
    void move(GameObject* o, Collider* c, const Vec3& delta, bool report) {
        Vec3 from = o->transform().position();
        o->transform().setPosition(from + delta);
        if (report) {
            c->reportMove(from);
        }
        runFrames(1);
    }
};

} // namespace

TEST_F(SweptContact, AReportedMoveEntersWhatItPassedOnceAndAJumpDoesNot) {
    // Two thin walls crossed in one frame; the nearer one was registered last.
    GameObject* far = object("Far", Vec3(0, 0, 3));
    box(far, Vec3(2, 2, 0.1f), true);
    logTo(far);
    GameObject* near = object("Near", Vec3(0, 0, 1));
    box(near, Vec3(2, 2, 0.1f), true);
    logTo(near);
    GameObject* ball = object("Ball", Vec3(0, 0, -1));
    SphereCollider* c = sphere(ball, 0.2f);
    logTo(ball);
    runFrames(3);
    ASSERT_TRUE(entries.empty());

    move(ball, c, Vec3(0, 0, 6), false);
    runFrames(2);
    EXPECT_TRUE(entries.empty()) << "a jump counts only where it ends";

    move(ball, c, Vec3(0, 0, -6), true);
    runFrames(3);
    // In registration order, not in the order the ball met them; once each.
    EXPECT_EQ(entries, (Strings{"Far<Ball", "Ball<Far", "Near<Ball", "Ball<Near"}));
}

TEST_F(SweptContact, GrazingASphereCountsUpToTheSumOfTheRadiiAcrossFramesWithoutASteps) {
    struct Case {
        float offset;
        bool hit;
    };
    // The radii add up to 0.65.
    for (Case k : {Case{0.0f, true}, Case{0.4f, true}, Case{0.64f, true}, Case{0.66f, false}}) {
        entries.clear();
        GameObject* keeper = object("Keeper", Vec3(k.offset, 0, 0));
        sphere(keeper, 0.45f, true);
        logTo(keeper);
        GameObject* ball = object("Ball", Vec3(0, 0, -3));
        SphereCollider* c = sphere(ball, 0.2f);
        runFrames(2);
        // Two short frames in a row, the first of them without a physics step: one sweep
        // covers both moves.
        for (int i = 0; i < 2; ++i) {
            Vec3 from = ball->transform().position();
            ball->transform().setPosition(from + Vec3(0, 0, 3));
            c->reportMove(from);
            eng.runFrame(0.005f);
        }
        runFrames(2);
        EXPECT_EQ(entries.size(), k.hit ? 1u : 0u) << k.offset;
        eng.destroy(keeper);
        eng.destroy(ball);
        runFrames(1);
    }
}

TEST_F(SweptContact, OtherShapesAreTestedAlongTheWayAndAStillOrDisabledMoverIsNot) {
    GameObject* post = object("Post", Vec3(0, 0, 0));
    sphere(post, 0.1f, true);
    logTo(post);
    GameObject* car = object("Car", Vec3(0, 0, -4));
    BoxCollider* c = box(car, Vec3(0.5f, 0.5f, 0.5f));
    runFrames(2);
    move(car, c, Vec3(0, 0, 8), true);
    EXPECT_EQ(entries, (Strings{"Post<Car"}));

    entries.clear();
    c->setEnabled(false);
    move(car, c, Vec3(0, 0, -8), true);
    c->setEnabled(true);
    runFrames(2);
    EXPECT_TRUE(entries.empty()) << "a disabled collider's moves are not kept";
}

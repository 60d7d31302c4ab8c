/*
 * Sets obstacles against the ball and checks the outcome: a ragdoll and a counted knock-down when
 * the ball's power reaches the obstacle's strength, a lost run when it does not. Most of the tests
 * call the obstacle's trigger entry directly, which leaves physics out of the judgement; the
 * walking keeper and the grazing test let the physics world deliver it. A destroyed obstacle stays
 * in the object list until the end of a frame, so a frame is run between the hit and the look at
 * the scene. The fixture holds one loaded scene with its ball, sounds and mission counter for each
 * test.
 */
#include "support/GameHarness.h"

#include "audio/AudioManager.h"
#include "platform/core/Template.h"
#include "powerups/MissoesController.h"
#include "run/MovimentPlayer.h"
#include "run/StatusGameplayController.h"
#include "world/DetectaColisao.h"

#include <gtest/gtest.h>

#include <limits>

using testing_support::GameHarness;

namespace {

class KnockDown : public ::testing::Test {
protected:
    // The two frames let the scene's objects start before the tests use them. The pointers kept
    // here belong to the scene, and the fixture never frees them.
    KnockDown() {
        h.load("Campinho");
        h.frames(2);
        missions = h.component<MissoesController>("tag:Controller");
        ball = h.at("tag:Player");
        audio = h.component<AudioManager>("tag:GameController");
    }
    // The frame run here lets the keeper start before it is returned. Changes a test makes
    // afterwards are therefore not overwritten by that start, but they also come too late to
    // affect it.
    engine::GameObject* keeper(int strength, engine::Vec3 where, float yawDegrees) {
        const engine::Template* t =
            h.engine().resources().loadTemplate("Keepers/Keeper" + std::to_string(strength));
        engine::GameObject* k =
            h.engine().instantiate(t, where, engine::eulerDegrees(engine::Vec3(0, yawDegrees, 0)));
        h.frames(1);
        return k;
    }
    int playing(const std::string& prefix) {
        int n = 0;
        for (const auto& s : audio->sounds) {
            // The comparison binds tighter than the and, so a sound adds 1 only if its name begins
            // with the prefix and its source is playing now.
            n += s.name.rfind(prefix, 0) == 0 && s.source->isPlaying();
        }
        return n;
    }
    std::vector<engine::GameObject*> named(const std::string& name) {
        std::vector<engine::GameObject*> out;
        for (auto* o : h.engine().objects()) {
            if (o->name() == name) {
                out.push_back(o);
            }
        }
        return out;
    }

    GameHarness h;
    engine::GameObject* ball = nullptr;
    AudioManager* audio = nullptr;
    MissoesController* missions = nullptr;
};

} // namespace

TEST_F(KnockDown, EnoughPowerLeavesTheRagdollOfTheStrengthInItsPlace) {
    struct Case {
        int strength;
        float power;
    };
    // Power equal to the strength is enough, as with 2 against 2, and more also does, as with 4
    // against 3. Strength 3 comes up twice, so its second ragdoll may stand beside the first.
    for (Case c : {Case{2, 2.0f}, Case{3, 3.0f}, Case{3, 4.0f}, Case{4, 4.0f}}) {
        engine::Vec3 where(5.0f * static_cast<float>(c.strength), 0, 3.0f);
        engine::GameObject* k = keeper(c.strength, where, 30.0f);
        // Copied now, because the keeper is gone by the time its ragdoll is compared with it.
        engine::Quat rotation = k->transform().rotation();
        ball->getComponent<MovimentPlayer>()->power = c.power;
        k->getComponent<DetectaColisao>()->triggerEnter(*ball);
        EXPECT_TRUE(k->destroyPending());
        h.frames(1);
        std::string ragdollName = "Ragdoll" + std::to_string(c.strength);
        auto ragdolls = named(ragdollName);
        ASSERT_FALSE(ragdolls.empty()) << ragdollName;
        // The newest object comes last in the list, so this is the ragdoll of the present case
        // even if an earlier one of the same name remains.
        engine::GameObject* r = ragdolls.back();
        EXPECT_EQ(r->sourceTemplate()->path, "Ragdolls/" + ragdollName);
        EXPECT_EQ(r->parent(), nullptr);
        EXPECT_EQ(r->transform().position(), where);
        // The dot product of two unit quaternions is 1 when they hold the same rotation, so this
        // compares the whole orientation and not just the yaw.
        EXPECT_NEAR(glm::dot(r->transform().rotation(), rotation), 1.0f, 1e-5f);
        EXPECT_EQ(playing("Moan"), 1);
        // Let the moan end before the next knock-down.
        h.seconds(1.5f);
    }
    EXPECT_EQ(missions->numeroDerrubados, 4);
    EXPECT_FALSE(h.log().contains("Game Over"));
}

TEST_F(KnockDown, TooLittlePowerLosesTheRunAndTheObstacleStays) {
    engine::GameObject* k = keeper(3, engine::Vec3(4, 0, 4), 0.0f);
    ball->getComponent<MovimentPlayer>()->power = 2.0f;
    k->getComponent<DetectaColisao>()->triggerEnter(*ball);
    h.frames(1);
    EXPECT_FALSE(k->destroyPending());
    EXPECT_TRUE(h.log().contains("Game Over"));
    EXPECT_TRUE(named("Ragdoll3").empty());
    // The game-over call stops the run and plays exactly one of the losing sounds.
    EXPECT_EQ(playing("GameOver"), 1);
    EXPECT_FALSE(h.component<StatusGameplayController>("tag:Controller")->canPlay);
    EXPECT_EQ(missions->numeroDerrubados, 0);
}

TEST_F(KnockDown, ARunControllerWithoutTheGameOverScreenOnlyLogs) {
    engine::GameObject* k = keeper(3, engine::Vec3(4, 0, 4), 0.0f);
    auto* d = k->getComponent<DetectaColisao>();
    // Swapped after the keeper's first frame, so a lookup made at its start cannot put the scene's
    // controller back. The loss is then reported to an object with none of the expected
    // components.
    d->controller = h.engine().createObject("BareController");
    ball->getComponent<MovimentPlayer>()->power = 2.0f;
    d->triggerEnter(*ball);
    h.frames(1);
    EXPECT_TRUE(h.log().contains("Game Over"));
    EXPECT_EQ(playing("GameOver"), 0);
    EXPECT_TRUE(h.component<StatusGameplayController>("tag:Controller")->canPlay);
}

TEST_F(KnockDown, AnExtraBallOnlyLogsAndOtherTagsAreIgnored) {
    engine::GameObject* k = keeper(2, engine::Vec3(4, 0, 4), 0.0f);
    engine::GameObject* extra = h.engine().createObject("Extra");
    // The tag decides what the keeper makes of a visitor, not the name. The stranger keeps the tag
    // it was created with and must add nothing to the count of one below.
    extra->setTag("TripleBall");
    engine::GameObject* stranger = h.engine().createObject("Stranger");
    k->getComponent<DetectaColisao>()->triggerEnter(*extra);
    k->getComponent<DetectaColisao>()->triggerEnter(*stranger);
    h.frames(1);
    EXPECT_EQ(h.log().count("O tripleBall colidiu com um goleiro"), 1);
    EXPECT_FALSE(k->destroyPending());
    EXPECT_FALSE(h.log().contains("Game Over"));
}

TEST_F(KnockDown, AStrengthWithoutARagdollStillRemovesTheObstacle) {
    engine::GameObject* k = keeper(2, engine::Vec3(4, 0, 4), 0.0f);
    auto* d = k->getComponent<DetectaColisao>();
    // Strength and power are both 2, so the hit counts as a knock-down; only the ragdoll to put in
    // the keeper's place is lacking.
    d->Ragdoll.clear();
    ball->getComponent<MovimentPlayer>()->power = 2.0f;
    d->triggerEnter(*ball);
    h.frames(1);
    EXPECT_TRUE(named("Ragdoll2").empty());
    EXPECT_TRUE(named("Keeper2").empty());
}

// A strength far outside the ragdoll list (a scene may say anything) picks no ragdoll, with no
// arithmetic past the range of a whole number.
TEST_F(KnockDown, StrengthsAtTheEndsOfTheWholeNumbersKnockDownWithoutARagdoll) {
    for (int strength : {std::numeric_limits<int>::min(), -1, std::numeric_limits<int>::max()}) {
        engine::GameObject* k = keeper(2, engine::Vec3(4, 0, 4), 0.0f);
        auto* d = k->getComponent<DetectaColisao>();
        d->powerLevelToDead = strength;
        // Above the largest int, 2147483647, so even the highest strength is beaten and all three
        // cases take the knock-down path. A power this large also does not fit in an int, so it
        // has to be compared as a float.
        ball->getComponent<MovimentPlayer>()->power = 3e9f;
        d->triggerEnter(*ball);
        h.frames(1);
        EXPECT_TRUE(named("Keeper2").empty()) << strength;
        EXPECT_TRUE(named("Ragdoll2").empty()) << strength;
    }
    EXPECT_FALSE(h.log().contains("Game Over"));
}

TEST_F(KnockDown, AWalkerMovingIntoTheRestingBallIsJudgedByTheLastKick) {
    // The physics world delivers the entry when the obstacle's trigger reaches the ball.
    auto* mp = ball->getComponent<MovimentPlayer>();
    mp->power = 3.0f;
    engine::Vec3 rest = ball->transform().position();
    // The gap of 3 units closes at 0.1 a frame, which takes at most 30 frames to the ball's
    // centre. The limit of 60 leaves room and still ends the loop if no hit comes.
    keeper(3, rest + engine::Vec3(3, 0, 0), 0.0f);
    // The keeper walks into the ball until it is knocked down (and freed at the frame's end).
    for (int i = 0; i < 60; ++i) {
        // Looked up afresh each time, since the keeper may have been freed at the end of the frame
        // before and a kept pointer would dangle.
        auto walkers = named("Keeper3");
        if (walkers.empty()) {
            break;
        }
        walkers.front()->transform().translateWorld(engine::Vec3(-0.1f, 0, 0));
        h.frames(1);
    }
    EXPECT_TRUE(named("Keeper3").empty());
    // The ball was at rest, and being walked into must not set it moving.
    EXPECT_FALSE(mp->canWalk);
    EXPECT_FALSE(named("Ragdoll3").empty());
    EXPECT_FALSE(h.log().contains("Game Over"));
}

TEST_F(KnockDown, TheRagdollIsPushedAndFalls) {
    engine::GameObject* k = keeper(2, engine::Vec3(6, 0, 20), 0.0f);
    ball->getComponent<MovimentPlayer>()->power = 2.0f;
    k->getComponent<DetectaColisao>()->triggerEnter(*ball);
    h.frames(2);
    engine::GameObject* torso = nullptr;
    for (auto* o : named("Torso")) {
        // Keeps the last match, which is the newest torso and so the one of the ragdoll just left.
        torso = o;
    }
    ASSERT_TRUE(torso);
    float startY = torso->transform().position().y;
    float startZ = torso->transform().position().z;
    h.seconds(3.0f);
    engine::Vec3 end = torso->transform().position();
    EXPECT_GT(end.z, startZ + 0.5f) << "pushed away from the ball, along +z";
    EXPECT_LT(end.y, startY) << "it falls";
    EXPECT_GT(end.y, -0.5f) << "onto the ground, not through it";
}

namespace {
// Counts the keepers the ball it sits on enters.
class KeeperHits : public engine::Component {
public:
    int hits = 0;
    // Adds one for each entry by a keeper, so a keeper entered twice would show as 2 and fail the
    // exact comparison in the test.
    void triggerEnter(engine::GameObject& other) override { hits += other.compareTag("Goleiro"); }
};
} // namespace

// What the player sees counts: a keeper whose body the drawn ball overlaps on its way is hit,
// however far the ball flies between two physics steps. The capsule's lower end reaches the
// ball's path up to 0.60 units from the keeper's centre.
TEST(KnockDownContact, GrazingKeepersAreHitAtEveryFrameRateAndPower) {
    struct Case {
        float offset;
        bool hit;
    };
    // The offsets 0.59 and 0.62 sit on either side of the 0.60 limit, so a contact shape that is
    // slightly too small or too large fails one of them.
    const Case offsets[] = {{0.0f, true},  {0.41f, true}, {0.5f, true},
                            {0.58f, true}, {0.59f, true}, {0.62f, false}};
    for (int fps : {30, 60, 144}) {
        for (float power : {3.0f, 4.0f}) {
            GameHarness h(1, 1.0f / static_cast<float>(fps));
            h.load("Campinho");
            h.frames(2);
            auto* ball = h.component<MovimentPlayer>("tag:Player");
            auto* hits = ball->gameObject().addComponent<KeeperHits>();
            engine::Transform* goal = ball->target;
            engine::Vec3 from = ball->transform().position();
            engine::Vec3 along = glm::normalize(goal->position() - from);
            // A unit vector at right angles to the flight, so an offset along it is exactly the
            // distance from the keeper's centre to the line of the ball's centre.
            engine::Vec3 side = glm::normalize(glm::cross(along, engine::kWorldUp));
            const engine::Template* keeper = h.engine().resources().loadTemplate("Keepers/Keeper2");
            for (const Case& c : offsets) {
                // Only the test's keeper stands on the way, and the ball starts afresh.
                for (engine::GameObject* k : h.engine().findAllWithTag("Goleiro")) {
                    h.engine().destroy(k);
                }
                // Clears what the last flight left behind. The position and target are set after
                // it, so the saved start point and goal hold whatever the reset chose.
                ball->returnToLastPosition();
                ball->transform().setPosition(from);
                ball->target = goal;
                hits->hits = 0;
                h.engine().instantiate(keeper, from + along * 3.0f + side * c.offset,
                                       engine::Quat());
                // The keepers marked for destruction are gone and the new one has started before
                // the ball is released.
                h.frames(2);
                ball->power = power;
                ball->canWalk = true;
                // Up to two seconds of flight, whatever the frame rate: 60 frames at 30 a second,
                // 288 at 144. The loop ends early once the ball stops, and the check after it
                // fails if the time ran out first.
                for (int i = 0; i < 2 * fps && ball->canWalk; ++i) {
                    h.frames(1);
                }
                EXPECT_FALSE(ball->canWalk);
                EXPECT_EQ(hits->hits, c.hit ? 1 : 0)
                    << fps << " fps, power " << power << ", offset " << c.offset;
            }
        }
    }
}

/*
 * Checks that jointed bodies hold together, move the same way on each run, and can be built from
 * template data. buildChain makes a row of boxes joined by RagdollJoints, and worstJointGap
 * measures how far the two sides of a joint have come apart. The first two tests drive such chains
 * through the physics world; the third loads a pelvis and leg from JSON, with Push giving the
 * impulse when it starts.
 */
#include "PhysicsFixture.h"

#include "platform/core/Reflection.h"

#include <glm/gtx/string_cast.hpp>

using namespace engine;
using physicstest::PhysicsFixture;

namespace {

class RagdollJointTest : public PhysicsFixture {};

constexpr int kLinks = 6;
constexpr float kLinkLength = 0.6f;
// Space left between the boxes of neighbouring links. Their centres are 0.6 + 0.1 = 0.7 apart, and
// the joint sits in the middle of the gap, 0.35 from each centre.
constexpr float kGap = 0.1f;

// The first link has no joint, so joints[i] belongs to links[i + 1] and there are five joints for
// six links.
struct Chain {
    std::vector<GameObject*> links;
    std::vector<RagdollJoint*> joints;
};

// A limb chain lying along x, each link held by the one before at their touching ends.
Chain buildChain(Engine& eng, const Vec3& at) {
    Chain c;
    Rigidbody* previous = nullptr;
    for (int i = 0; i < kLinks; ++i) {
        GameObject* o = eng.createObject("Link" + std::to_string(i));
        o->transform().setPosition(at + Vec3(static_cast<float>(i) * (kLinkLength + kGap), 0, 0));
        o->addComponent<BoxCollider>()->size = Vec3(kLinkLength, 0.2f, 0.2f);
        auto* rb = o->addComponent<Rigidbody>();
        // The masses rise from 1.0 to 2.0 along the chain, so the joints have to hold unequal
        // bodies.
        rb->mass = 1.0f + 0.2f * static_cast<float>(i);
        if (previous) {
            auto* j = o->addComponent<RagdollJoint>();
            j->connectedBody = previous;
            // The anchor is in this link's own space. For the second link, centred 0.7 along x
            // from the first, -0.35 gives the point 0.35 from both centres.
            j->anchor = Vec3(-(kLinkLength + kGap) * 0.5f, 0, 0);
            j->axis = Vec3(1, 0, 0);
            j->swingLimitDegrees = 60.0f;
            j->twistLimitDegrees = 20.0f;
            c.joints.push_back(j);
        }
        c.links.push_back(o);
        previous = rb;
    }
    return c;
}

// How far apart the two sides of each joint have drifted, at most.
float worstJointGap(const Chain& c) {
    float worst = 0.0f;
    for (int i = 1; i < kLinks; ++i) {
        const Transform& a = c.links[static_cast<std::size_t>(i)]->transform();
        const Transform& b = c.links[static_cast<std::size_t>(i - 1)]->transform();
        // The same half length serves both sides: the joint is at the near end of link i and the
        // far end of link i - 1. With the chain as built both points coincide and the gap is zero.
        Vec3 half((kLinkLength + kGap) * 0.5f, 0, 0);
        Vec3 onA = a.position() + a.rotation() * -half;
        Vec3 onB = b.position() + b.rotation() * half;
        worst = std::max(worst, glm::length(onA - onB));
    }
    return worst;
}

// Gives a body a push when it starts, as a knocked-down keeper's ragdoll gets one.
class Push : public Component {
public:
    // Has to be set before start(), which uses it unchecked; here the "ref" in the template's JSON
    // names it.
    Rigidbody* body = nullptr;
    Vec3 impulse{0.0f};
    static void reflect(Reflect<Push>& r) {
        // These names are the keys the template's JSON uses for the component.
        r.field("body", &Push::body).field("impulse", &Push::impulse);
    }
    void start() override { body->addImpulse(impulse); }
};

} // namespace

TEST_F(RagdollJointTest, ChainOfSixStaysTogetherWhileFallingAndLanding) {
    Chain chain = buildChain(eng, Vec3(0, 2, 0));
    // Dropped from standing height, swinging: the first link gets a kick upwards at one end.
    chain.links[0]->getComponent<Rigidbody>()->addImpulseAtPosition(Vec3(0, 3, 1), Vec3(0, 2, 0));
    float worst = 0.0f;
    for (int frame = 0; frame < 240; ++frame) {
        eng.runFrame(kFrame);
        // The largest gap over the whole run is kept, so a joint that stretches for one frame and
        // closes again still counts.
        worst = std::max(worst, worstJointGap(chain));
    }
    for (RagdollJoint* j : chain.joints) {
        EXPECT_TRUE(j->engaged());
    }
    EXPECT_LT(worst, 0.05f);
    for (GameObject* o : chain.links) {
        EXPECT_LT(o->transform().position().y, 0.5f) << o->name();
    }
}

TEST_F(RagdollJointTest, TwoIdenticalRunsGiveIdenticalPoses) {
    auto run = [](std::vector<Vec3>& positions, std::vector<Quat>& rotations) {
        // Each run gets an engine of its own instead of the fixture's, so nothing from the first
        // run can reach the second.
        Engine e(EngineConfig{KC_TEST_ASSETS, 1, kFrame});
        e.addModule<PhysicsWorld>();
        Chain chain = buildChain(e, Vec3(0, 3, 0));
        chain.links[2]->getComponent<Rigidbody>()->addImpulse(Vec3(1, 2, -3));
        GameObject* walker = e.createObject("Walker");
        walker->addComponent<BoxCollider>()->size = Vec3(1, 2, 1);
        for (int frame = 0; frame < 150; ++frame) {
            // The walker has a collider but no Rigidbody, and is placed by hand. It goes from x =
            // 3 to 3 - 0.05 * 149 = -4.45, across the stretch where the chain comes down, so
            // contacts with a moving obstacle are part of the comparison.
            walker->transform().setPosition(Vec3(3.0f - 0.05f * static_cast<float>(frame), 1, 0));
            e.runFrame(kFrame);
        }
        for (GameObject* o : chain.links) {
            positions.push_back(o->transform().position());
            rotations.push_back(o->transform().rotation());
        }
    };
    std::vector<Vec3> p1, p2;
    std::vector<Quat> r1, r2;
    run(p1, r1);
    run(p2, r2);
    for (std::size_t i = 0; i < p1.size(); ++i) {
        // Compared exactly on purpose: a tolerance would hide small differences between the runs.
        EXPECT_EQ(p1[i], p2[i]) << glm::to_string(p1[i]) << " vs " << glm::to_string(p2[i]);
        EXPECT_EQ(r1[i], r2[i]);
    }
}

TEST_F(RagdollJointTest, RagdollTemplateFromDataIsPlacedJointedAndPushed) {
    // The template below names this type, so it is registered before the JSON is loaded.
    registerComponent<Push>("Push", 0);
    std::string error;
    const Template* t = eng.resources().loadTemplateFromJson("ragdoll", Json::parse(R"({
        "name": "Ragdoll",
        "components": [{"type": "Push", "body": {"ref": "pelvis"}, "impulse": [0, 0, 20]}],
        "children": [
          {"id": "pelvis", "name": "Pelvis", "position": [0, 1, 0],
           "components": [{"type": "Rigidbody", "mass": 4},
                          {"type": "BoxCollider", "size": [0.4, 0.3, 0.3]}]},
          {"id": "leg", "name": "Leg", "position": [0, 0.5, 0],
           "components": [{"type": "Rigidbody", "mass": 2},
                          {"type": "CapsuleCollider", "radius": 0.1, "height": 0.6},
                          {"type": "RagdollJoint", "connectedBody": {"ref": "pelvis"},
                           "anchor": [0, 0.3, 0], "swingLimitDegrees": 30}]}]
    })"),
                                                             false, &error);
    ASSERT_TRUE(t) << error;
    GameObject* ragdoll = eng.instantiate(t, Vec3(5, 0, 0), identityRotation());
    // The children come in the order the JSON lists them, pelvis first and leg second.
    GameObject* pelvis = ragdoll->children().at(0);
    GameObject* leg = ragdoll->children().at(1);
    auto* pelvisBody = pelvis->getComponent<Rigidbody>();
    auto* legBody = leg->getComponent<Rigidbody>();
    // The push lands at the start, before the bodies' first step; the hip shares it out.
    runFrames(2);
    EXPECT_GT(pelvisBody->velocity().z, 2.0f);
    // The joint only passes momentum between the two bodies, so along z their sum stays at the
    // impulse of 20. Moving as one they would go at 20 / 6, about 3.3; the pelvis alone would take
    // 20 / 4 = 5.
    EXPECT_NEAR(4.0f * pelvisBody->velocity().z + 2.0f * legBody->velocity().z, 20.0f, 0.01f);
    EXPECT_TRUE(leg->getComponent<RagdollJoint>()->engaged());
    EXPECT_NEAR(pelvis->transform().position().x, 5.0f, 0.05f);

    runSeconds(1.0f);
    // The hip sits 0.2 below the pelvis's middle.
    Vec3 hipOnLeg = leg->transform().position() + leg->transform().rotation() * Vec3(0, 0.3f, 0);
    // The leg starts at height 0.5 with its anchor 0.3 up, which is 0.8; the pelvis starts at 1,
    // so the same point is at -0.2 in its space.
    Vec3 hipOnPelvis =
        pelvis->transform().position() + pelvis->transform().rotation() * Vec3(0, -0.2f, 0);
    EXPECT_LT(glm::length(hipOnLeg - hipOnPelvis), 0.05f);
    EXPECT_GT(pelvis->transform().position().z, 0.5f);
    EXPECT_LT(pelvis->transform().position().y, 0.5f);
}

// One physics step of a busy run: a chain of goals whose triggers and turning keeper rings are
// moved by their transforms, the ball flying through them, and knocked-down keepers' ragdolls
// falling at once.
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RagdollJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

using namespace engine;

namespace {

// Times frames of a scene built once per benchmark run. The scene creates its goals, ball and
// ragdolls through one engine and keeps raw pointers to what must later be turned, moved or put
// back. Each timed iteration moves the transforms and then runs one frame, while the periodic
// ragdoll reset happens with the clock paused. Three benchmarks run the same loop with the goals,
// the ragdolls or both present, so their costs can be compared.
constexpr int kGoals = 30;
constexpr int kRingsPerGoal = 3;
constexpr int kKeepersPerRing = 3; // 30 × (1 goal + 9 keepers) = 300 triggers
constexpr float kGoalSpacing = 10.0f;
constexpr int kStepsPerDrop = 60; // ragdolls are dropped again after this many steps

// A ragdoll part and the world position to which each drop returns it.
struct Limb {
    GameObject* object;
    Vec3 start;
};

class RunScene {
public:
    // Ten ragdolls stand in a row from x = -10 to x = 8, at the z where the ball starts. The
    // closing drop gives them their first kick, so it must come after all limbs are registered.
    RunScene(int goals, int ragdolls)
        : engine_(EngineConfig{std::filesystem::temp_directory_path(), 1, kFixedDeltaSeconds}) {
        engine_.addModule<PhysicsWorld>();
        for (int g = 0; g < goals; ++g) {
            addGoal(static_cast<float>(g) * kGoalSpacing);
        }
        ball_ = engine_.createObject("Ball");
        ball_->addComponent<SphereCollider>()->radius = 0.3f;
        for (int r = 0; r < ragdolls; ++r) {
            addRagdoll(Vec3(static_cast<float>(r) * 2.0f - 10.0f, 2.0f, -5.0f));
        }
        drop();
    }

    void step() {
        for (std::size_t i = 0; i < rings_.size(); ++i) {
            // Rings are stored goal by goal, three to a goal, so i % 3 is the ring's place in its
            // goal: the inner one turns 1 degree a step, the outer one 3.
            rings_[i]->transform().rotateAboutUp(1.0f + static_cast<float>(i % 3));
        }
        // The wrap uses the full chain length (300) even in a scene without goals. At 0.4 a step,
        // one flight from -5 takes about 763 steps.
        ballZ_ = ballZ_ > kGoalSpacing * kGoals ? -5.0f : ballZ_ + 0.4f;
        ball_->transform().setPosition(Vec3(0.0f, 0.5f, ballZ_));
        // The transforms are set before this call, so the frame works on this step's positions.
        // Its length is the fixed step the engine was configured with.
        engine_.runFrame(kFixedDeltaSeconds);
        ++steps_;
    }
    // Also true at step 0, so the first iteration of the timed loop drops too. Only step()
    // advances the count.
    bool dropDue() const { return steps_ % kStepsPerDrop == 0; }

    // Ragdolls back to standing, each with a kick, as after a knock-down.
    void drop() {
        // Limbs are siblings under a root that stays put, so placing one does not shift another
        // and their order is free. Velocities are cleared before the impulses below, so that every
        // fall starts from rest.
        for (const Limb& l : limbs_) {
            l.object->transform().setPosition(l.start);
            l.object->transform().setRotation(identityRotation());
            auto* rb = l.object->getComponent<Rigidbody>();
            rb->setVelocity(Vec3(0.0f));
            rb->setAngularVelocity(Vec3(0.0f));
        }
        for (Rigidbody* chest : chests_) {
            chest->addImpulse(Vec3(0.0f, 30.0f, 60.0f));
        }
    }

private:
    void addGoal(float z) {
        GameObject* goal = engine_.createObject("Goal");
        goal->transform().setPosition(Vec3(0.0f, 0.0f, z));
        auto* mouth = goal->addComponent<BoxCollider>();
        mouth->size = Vec3(4.0f, 2.0f, 1.0f);
        mouth->center = Vec3(0.0f, 1.0f, 0.0f);
        mouth->isTrigger = true;
        for (int r = 0; r < kRingsPerGoal; ++r) {
            // The ring is a bare pivot: turning it carries its keepers' triggers round the goal.
            GameObject* ring = engine_.createObject("Ring", goal);
            rings_.push_back(ring);
            // Radii 2.0, 3.5 and 5.0; the outer ring reaches halfway to the next goal, 10 away.
            float radius = 2.0f + 1.5f * static_cast<float>(r);
            for (int k = 0; k < kKeepersPerRing; ++k) {
                GameObject* keeper = engine_.createObject("Keeper", ring);
                float angle = 360.0f * static_cast<float>(k) / kKeepersPerRing;
                Quat turn = glm::angleAxis(glm::radians(angle), kWorldUp);
                // Keepers stand at 0, 120 and 240 degrees. A height of 0.9 is half the 1.8
                // capsule, which puts its foot at the goal's ground level.
                keeper->transform().setLocalPosition(turn * Vec3(radius, 0.9f, 0.0f));
                auto* body = keeper->addComponent<CapsuleCollider>();
                body->radius = 0.3f;
                body->height = 1.8f;
                body->isTrigger = true;
            }
        }
    }

    Rigidbody* limb(GameObject* root, const char* name, const Vec3& at, float mass) {
        GameObject* o = engine_.createObject(name, root);
        o->transform().setPosition(at);
        limbs_.push_back({o, at});
        auto* rb = o->addComponent<Rigidbody>();
        rb->mass = mass;
        return rb;
    }
    // The anchor is an offset from the child's centre, chosen to lie on the parent's surface: the
    // chest at 1.45 with -0.25 gives 1.20, its own lower face.
    void joint(Rigidbody* child, Rigidbody* parent, const Vec3& anchor) {
        auto* j = child->gameObject().addComponent<RagdollJoint>();
        j->connectedBody = parent;
        j->anchor = anchor;
        j->swingLimitDegrees = 40.0f;
        j->twistLimitDegrees = 15.0f;
    }
    void addRagdoll(const Vec3& at) {
        GameObject* root = engine_.createObject("Ragdoll");
        Rigidbody* pelvis = limb(root, "Pelvis", at + Vec3(0.0f, 1.0f, 0.0f), 8.0f);
        pelvis->gameObject().addComponent<BoxCollider>()->size = Vec3(0.35f, 0.2f, 0.2f);
        Rigidbody* chest = limb(root, "Chest", at + Vec3(0.0f, 1.45f, 0.0f), 12.0f);
        chest->gameObject().addComponent<BoxCollider>()->size = Vec3(0.4f, 0.5f, 0.25f);
        joint(chest, pelvis, Vec3(0.0f, -0.25f, 0.0f));
        Rigidbody* head = limb(root, "Head", at + Vec3(0.0f, 1.85f, 0.0f), 4.0f);
        head->gameObject().addComponent<SphereCollider>()->radius = 0.13f;
        joint(head, chest, Vec3(0.0f, -0.15f, 0.0f));
        for (float side : {-0.1f, 0.1f}) {
            Rigidbody* leg = limb(root, "Leg", at + Vec3(side, 0.5f, 0.0f), 5.0f);
            auto* c = leg->gameObject().addComponent<CapsuleCollider>();
            c->radius = 0.08f;
            c->height = 0.8f;
            // The leg's top, 0.5 + 0.4 = 0.9, meets the underside of the pelvis box (1.0 - 0.1).
            joint(leg, pelvis, Vec3(0.0f, 0.4f, 0.0f));
        }
        Rigidbody* arm = limb(root, "Arm", at + Vec3(0.5f, 1.55f, 0.0f), 3.0f);
        auto* c = arm->gameObject().addComponent<CapsuleCollider>();
        c->radius = 0.06f;
        c->height = 0.6f;
        // Lays the capsule along x, so the arm spans x from 0.2 to 0.8 and its anchor at 0.2
        // touches the chest's side.
        c->direction = 0;
        joint(arm, chest, Vec3(-0.3f, 0.0f, 0.0f));
        chests_.push_back(chest);
    }

    // Declared first, so it is destroyed last; the pointers below do not own their objects.
    Engine engine_;
    GameObject* ball_ = nullptr;
    float ballZ_ = -5.0f;
    std::vector<GameObject*> rings_;
    std::vector<Limb> limbs_;
    std::vector<Rigidbody*> chests_;
    int steps_ = 0;
};

void runSteps(benchmark::State& state, int goals, int ragdolls) {
    Log::setEchoToStderr(false);
    RunScene scene(goals, ragdolls);
    for (auto _ : state) {
        // With no ragdolls the drop has nothing to reset, but the timer is still paused and
        // resumed every 60 steps.
        if (scene.dropDue()) {
            state.PauseTiming();
            scene.drop();
            state.ResumeTiming();
        }
        scene.step();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ChainWithRagdolls(benchmark::State& state) {
    runSteps(state, kGoals, 10);
}
void BM_ChainOnly(benchmark::State& state) {
    runSteps(state, kGoals, 0);
}
void BM_RagdollsOnly(benchmark::State& state) {
    runSteps(state, 0, 10);
}

} // namespace

BENCHMARK(BM_ChainWithRagdolls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChainOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RagdollsOnly)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

/*
 * Carries what the physics tests share: a test places objects with object(), gives them colliders
 * with sphere() or box(), and hooks up a TriggerLog with logTo() where entries matter. None of
 * these helpers runs a frame, so time passes only through runFrames, runSeconds or the engine
 * itself. The logs write into the one list entries, which the test reads and clears between
 * phases.
 */
#pragma once
// A headless engine with a physics world, and a component that records trigger entries.
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RagdollJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace physicstest {

// Appends "Receiver<Other" for each entry it is told of.
class TriggerLog : public engine::Component {
public:
    // Must be set before the first entry arrives, since triggerEnter uses it unchecked; logTo does
    // so.
    std::vector<std::string>* out = nullptr;
    void triggerEnter(engine::GameObject& other) override {
        out->push_back(gameObject().name() + "<" + other.name());
    }
};

class PhysicsFixture : public ::testing::Test {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    PhysicsFixture() : eng(engine::EngineConfig{KC_TEST_ASSETS, 1, kFrame}) {
        engine::registerPhysicsComponents();
        world = eng.addModule<engine::PhysicsWorld>();
    }

    engine::GameObject* object(const std::string& name, const engine::Vec3& at,
                               engine::GameObject* parent = nullptr) {
        engine::GameObject* o = eng.createObject(name, parent);
        // With a parent, the given place is an offset in the parent's space; without one it is the
        // world position.
        o->transform().setLocalPosition(at);
        return o;
    }
    engine::SphereCollider* sphere(engine::GameObject* o, float radius, bool trigger = false) {
        auto* c = o->addComponent<engine::SphereCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
        return c;
    }
    engine::BoxCollider* box(engine::GameObject* o, const engine::Vec3& size,
                             bool trigger = false) {
        auto* c = o->addComponent<engine::BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return c;
    }
    TriggerLog* logTo(engine::GameObject* o) {
        auto* l = o->addComponent<TriggerLog>();
        // Sharing one list keeps the order of entries between different receivers, which separate
        // lists would lose.
        l->out = &entries;
        return l;
    }
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) {
            eng.runFrame(kFrame);
        }
    }
    // Adding 0.5 rounds to the nearest frame: 0.3 s is 18 frames, even if the float division comes
    // out just under 18. Zero seconds runs no frame.
    void runSeconds(float s) { runFrames(static_cast<int>(s / kFrame + 0.5f)); }

    engine::Engine eng;
    engine::PhysicsWorld* world = nullptr;
    std::vector<std::string> entries;
};

} // namespace physicstest

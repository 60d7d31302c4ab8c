// The physics world's fixed step, in the order PhysicsWorld.h gives: follow the objects, move the
// world by one step, write the bodies back, deliver trigger entries.
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace engine {

void PhysicsWorld::physicsStep(float fixedDeltaSeconds) {
    Impl& s = *impl_;
    s.compact();
    // Without an engine every step counts as a change.
    s.followRoster(engine_ ? engine_->activityEpoch() : ++unattachedSteps_);
    s.syncGround(groundEnabled_, groundHeight_);
    s.classify();
    s.syncBodies();
    s.standalone.sync(s.roster.live());
    s.syncJoints();
    s.triggers.prepare(s.dispatcher);
    // One step of exactly the engine's fixed time: below Bullet's own fixed step it would run
    // no collision detection at all.
    s.world.stepSimulation(fixedDeltaSeconds, 0, fixedDeltaSeconds);
    s.writeBack();
    s.triggers.collect(s.dispatcher, s.joined, s.swept.sweep(s.roster.live()));
    s.triggers.deliver();
}

void PhysicsWorld::Impl::compact() {
    if (!removed) {
        return;
    }
    removed = false;
    // A collider whose body has left belongs to the next body up, if any.
    for (auto& c : colliders) {
        if (c->collider && c->owner && !c->owner->rb) {
            resolveOwner(*c);
        }
    }
    roster.dropRemoved();
    std::erase_if(colliders, [](const auto& e) { return !e->collider; });
    std::erase_if(bodies, [](const auto& e) { return !e->rb; });
    std::erase_if(joints, [](const auto& e) { return !e->joint; });
}

void PhysicsWorld::Impl::resolveOwner(ColliderEntry& e) {
    e.owner = nullptr;
    if (!e.collider) {
        return;
    }
    if (Rigidbody* rb = e.collider->attachedRigidbody()) {
        auto it = bodyOf.find(rb);
        e.owner = it == bodyOf.end() ? nullptr : it->second;
    }
}

void PhysicsWorld::Impl::followRoster(uint64_t activityEpoch) {
    roster.refresh(activityEpoch);
    for (ColliderEntry* e : roster.left()) {
        standalone.teardown(*e);
        e->partOf = nullptr;
        e->moves.clear();
    }
    // Coming back into the world: it may have been moved under another body meanwhile.
    for (ColliderEntry* e : roster.woken()) {
        resolveOwner(*e);
    }
    for (const Rigidbody* rb : addedBodies) {
        for (Collider* c : rb->gameObject().getComponentsInChildren<Collider>(true)) {
            auto it = entryOf.find(c);
            if (it != entryOf.end() && it->second->live) {
                resolveOwner(*it->second);
            }
        }
    }
    addedBodies.clear();
}

void PhysicsWorld::Impl::syncGround(bool enabled, float height) {
    if (enabled != groundInWorld) {
        groundInWorld = enabled;
        if (enabled) {
            world.addRigidBody(ground.get(), kGroupGround, kMaskGround);
        } else {
            world.removeRigidBody(ground.get());
        }
    }
    if (ground->getWorldTransform().getOrigin().y() != height) {
        ground->setWorldTransform(offsetBy(Vec3(0.0f, height, 0.0f)));
        if (groundInWorld) {
            world.updateSingleAabb(ground.get());
        }
    }
}

// Which colliders are in the world this step, and which of them make up a dynamic body.
void PhysicsWorld::Impl::classify() {
    for (auto& b : bodies) {
        b->parts.clear();
        b->dynamic = b->rb && alive(*b->rb) && !b->rb->isKinematic;
    }
    for (ColliderEntry* e : roster.live()) {
        e->partOf = nullptr;
        if (!e->collider->isTrigger && e->owner && e->owner->dynamic) {
            e->partOf = e->owner;
            e->owner->parts.push_back(makePart(*e, *e->owner));
        }
    }
}

BodyPart PhysicsWorld::Impl::makePart(ColliderEntry& e, const BodyEntry& body) const {
    BodyPart p;
    p.entry = &e;
    const GameObject& own = e.collider->gameObject();
    const GameObject& top = body.rb->gameObject();
    p.key = {e.collider->shapeDesc(), worldPose(own).scale, false};
    // Local transforms compose exactly, so the part stays equal from step to step.
    for (const GameObject* o = &own; o && o != &top; o = o->parent()) {
        const Transform& t = o->transform();
        p.position = t.localPosition() + t.localRotation() * (t.localScale() * p.position);
        p.rotation = t.localRotation() * p.rotation;
    }
    if (&own != &top) {
        p.position *= worldPose(top).scale;
    }
    return p;
}

void PhysicsWorld::Impl::writeBack() {
    // Parents before children: writing a body moves its object's descendants.
    writeOrder.clear();
    for (auto& entry : bodies) {
        if (entry->body && entry->body->isActive()) {
            int depth = 0;
            for (const GameObject* o = entry->rb->gameObject().parent(); o; o = o->parent()) {
                ++depth;
            }
            writeOrder.push_back({depth, entry.get()});
        }
    }
    std::stable_sort(writeOrder.begin(), writeOrder.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [depth, entry] : writeOrder) {
        BodyEntry& b = *entry;
        btTransform t = b.body->getWorldTransform() * offsetBy(-b.centerOfMass);
        Transform& tr = b.rb->gameObject().transform();
        tr.setPosition(fromBt(t.getOrigin()));
        tr.setRotation(fromBt(t.getRotation()));
        WorldPose now = worldPose(b.rb->gameObject());
        b.writtenPosition = now.position;
        b.writtenRotation = now.rotation;
    }
}

} // namespace engine

#include "platform/physics/StandaloneColliders.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderShapes.h"

namespace engine {

void StandaloneColliders::sync(const std::vector<ColliderEntry*>& live) {
    ParentPoseCache poses;
    // A parent whose chain up to the root was found as remembered at this step. Every placed
    // object's watch was brought up to date at the step before, so its siblings' watches agree.
    const GameObject* stillParent = nullptr;
    for (ColliderEntry* entry : live) {
        ColliderEntry& e = *entry;
        if (e.partOf) {
            teardown(e);
            continue;
        }
        const GameObject& o = e.collider->gameObject();
        ShapeDesc desc = e.collider->shapeDesc();
        bool trigger = e.collider->isTrigger;
        if (e.object) {
            const GameObject* parent = o.parent();
            bool ancestors = (parent && parent == stillParent && e.watch.hadParent(parent)) ||
                             e.watch.ancestorsUnchanged(o);
            if (ancestors) {
                stillParent = parent;
            }
            if (ancestors && e.watch.ownUnchanged(o) && desc == e.key.desc &&
                trigger == e.key.trigger) {
                if (!e.asleep) {
                    e.object->forceActivationState(ISLAND_SLEEPING);
                    e.asleep = true;
                }
                continue;
            }
        }
        WorldPose now = poses.of(o);
        e.watch.remember(o);
        ShapeKey key{desc, now.scale, trigger};
        if (!e.object || !(key == e.key)) {
            build(e, key, now);
            continue;
        }
        place(e, now);
        if (e.asleep) {
            e.object->forceActivationState(ACTIVE_TAG);
            e.asleep = false;
        }
    }
}

void StandaloneColliders::place(ColliderEntry& e, const WorldPose& pose) {
    btTransform t = toBt(pose.position, pose.rotation) * offsetBy(e.offset);
    e.object->setWorldTransform(t);
    e.object->setInterpolationWorldTransform(t);
}

void StandaloneColliders::build(ColliderEntry& e, const ShapeKey& key, const WorldPose& pose) {
    teardown(e);
    ColliderShape cs = buildColliderShape(key.desc, key.scale, e.collider->gameObject().name());
    e.key = key;
    e.offset = cs.offset;
    e.shape = std::move(cs.shape);
    e.object = std::make_unique<btCollisionObject>();
    e.object->setCollisionShape(e.shape.get());
    int flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    if (key.trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    e.object->setCollisionFlags(flags);
    e.object->setFriction(kFriction);
    // Bullet never puts a collision object that is not a rigid body to sleep: only sync does.
    e.object->forceActivationState(ACTIVE_TAG);
    e.asleep = false;
    e.object->setUserIndex(kOwnerCollider);
    e.object->setUserPointer(&e);
    place(e, pose);
    world_.addCollisionObject(e.object.get(), key.trigger ? kGroupTrigger : kGroupSolid,
                              key.trigger ? kMaskTrigger : kMaskSolid);
}

void StandaloneColliders::teardown(ColliderEntry& e) {
    if (!e.object) {
        return;
    }
    world_.removeCollisionObject(e.object.get());
    e.object.reset();
    e.shape.reset();
    e.watch.forget();
    e.asleep = false;
}

} // namespace engine

/*
 * Mirrors colliders that stand alone into Bullet collision objects. For each live entry sync()
 * picks the cheapest course: let an unmoved one sleep, place a moved one, or build anew when
 * shape, scale or trigger flag changed. The entry owns its object and shape and remembers in key
 * and placedMoves what they were made from, for the next sync() to compare.
 */
#include "platform/physics/StandaloneColliders.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderShapes.h"

namespace engine {

void StandaloneColliders::sync(const std::vector<ColliderEntry*>& live) {
    for (ColliderEntry* entry : live) {
        ColliderEntry& e = *entry;
        if (e.partOf) {
            teardown(e);
            continue;
        }
        const GameObject& o = e.collider->gameObject();
        ShapeDesc desc = e.collider->shapeDesc();
        bool trigger = e.collider->isTrigger;
        // Nothing above it or on it has moved since it was placed: one comparison of counts.
        if (e.object && o.transform().moves() == e.placedMoves && desc == e.key.desc &&
            trigger == e.key.trigger) {
            // An object stays awake for the step after its last move and is put to sleep at the
            // next sync that finds it unmoved.
            if (!e.asleep) {
                e.object->forceActivationState(ISLAND_SLEEPING);
                e.asleep = true;
            }
            continue;
        }
        WorldPose now = worldPose(o);
        // Read after worldPose(), which brings the transform up to date; an earlier count could
        // miss a move.
        e.placedMoves = o.transform().moves();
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
    // colliderAt() reads this address back, so the entry must not move in memory while its object
    // exists.
    e.object->setUserPointer(&e);
    place(e, pose);
    world_.addCollisionObject(e.object.get(), key.trigger ? kGroupTrigger : kGroupSolid,
                              key.trigger ? kMaskTrigger : kMaskSolid);
}

void StandaloneColliders::teardown(ColliderEntry& e) {
    if (!e.object) {
        return;
    }
    // The world points at the object and the object at the shape, so they go in that order.
    world_.removeCollisionObject(e.object.get());
    e.object.reset();
    e.shape.reset();
    e.asleep = false;
}

} // namespace engine

#pragma once
// What the physics world keeps for each of its components: the Bullet objects built for it and
// the settings they were built with, so that a change of data rebuilds them. Internal to
// PhysicsWorld and TriggerTracker.
#include "platform/physics/Collider.h"
#include "platform/physics/WorldPose.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class RagdollJoint;
class Rigidbody;
struct BodyEntry;

// userIndex of a Bullet object: what its userPointer points at.
inline constexpr int kOwnerCollider = 1;
inline constexpr int kOwnerBody = 2;

// Who may pair with whom. Bullet's default filters never pair two kinematic or static objects,
// but the ball, the keepers and the goal triggers are all moved by their transforms.
inline constexpr int kGroupBody = 1 << 0;
inline constexpr int kGroupSolid = 1 << 1;
inline constexpr int kGroupTrigger = 1 << 2;
inline constexpr int kGroupGround = 1 << 3;
inline constexpr int kMaskBody = kGroupBody | kGroupSolid | kGroupTrigger | kGroupGround;
inline constexpr int kMaskSolid = kGroupBody | kGroupTrigger;
inline constexpr int kMaskTrigger = kGroupBody | kGroupSolid | kGroupTrigger;
inline constexpr int kMaskGround = kGroupBody;
inline constexpr float kFriction = 0.5f;
// Penetration depth, in units, below which two shapes count as overlapping: touching is not
// entering.
inline constexpr float kOverlapDistance = 0.0f;

struct ShapeKey {
    ShapeDesc desc;
    Vec3 scale{1.0f};
    bool trigger = false;
    bool operator==(const ShapeKey&) const = default;
};

// A straight move of a collider's object reported since the last step, as world positions of the
// object, with the rotation it had on the way.
struct ReportedMove {
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    Quat rotation = identityRotation();
};

struct ColliderEntry {
    Collider* collider = nullptr; // null once the collider has left for good
    uint64_t order = 0;           // registration order: the order of trigger delivery
    BodyEntry* owner = nullptr;   // the Rigidbody it belongs to, dynamic or kinematic
    BodyEntry* partOf = nullptr;  // the dynamic body whose shape holds it this step
    bool live = false;            // enabled, active and not being destroyed
    // The object moved by its transform, when it is not part of a dynamic body.
    ShapeKey key;
    Vec3 offset{0.0f};
    std::unique_ptr<btConvexShape> shape;
    std::unique_ptr<btCollisionObject> object;
    uint64_t placedMoves = 0;        // the object's Transform::moves() when `object` was placed
    bool asleep = false;             // left out of Bullet's bounding-box updates while it stays put
    std::vector<ReportedMove> moves; // since the last step, swept at the next one

    bool isTrigger() const { return object && key.trigger; }
};

// A solid collider inside a dynamic body's shape.
struct BodyPart {
    ColliderEntry* entry = nullptr;
    ShapeKey key;
    // The collider's object in the body object's unscaled frame.
    Vec3 position{0.0f};
    Quat rotation = identityRotation();
    bool operator==(const BodyPart&) const = default;
};

struct BodyEntry {
    Rigidbody* rb = nullptr; // null once the body has left for good
    bool dynamic = false;    // simulated this step
    bool rebuild = false;
    std::vector<BodyPart> parts; // this step's
    std::vector<BodyPart> builtParts;
    std::vector<std::unique_ptr<btConvexShape>> shapes;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> placeholder; // a body without colliders
    std::unique_ptr<btRigidBody> body;
    uint32_t generation = 0;
    Vec3 centerOfMass{0.0f}; // in the object's unscaled frame
    // Settings the body runs with.
    float mass = 0.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    bool useGravity = true;
    // The object's pose as last written, to notice the game moving it.
    Vec3 writtenPosition{0.0f};
    Quat writtenRotation = identityRotation();
    std::string lastWarning;
};

// The collider whose shape a Bullet object holds: `childIndex` picks the part of a compound
// body. Null for objects that are no collider's (the ground).
ColliderEntry* colliderAt(const btCollisionObject* o, int childIndex);

struct JointEntry {
    RagdollJoint* joint = nullptr; // null once the joint has left for good
    std::unique_ptr<btConeTwistConstraint> constraint;
    BodyEntry* a = nullptr;
    BodyEntry* b = nullptr;
    uint32_t generationA = 0;
    uint32_t generationB = 0;
    Rigidbody* connected = nullptr;
    Vec3 anchor{0.0f};
    Vec3 axis{0.0f};
    float swing = 0.0f;
    float twist = 0.0f;
    std::string lastWarning;
};

} // namespace engine

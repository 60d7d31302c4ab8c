/*
 * Registers five component types under their class names, the three collider shapes with Collider
 * as a second type argument and Rigidbody and RagdollJoint without one.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RagdollJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace engine {

void registerPhysicsComponents() {
    registerComponent<SphereCollider, Collider>("SphereCollider", 0);
    registerComponent<BoxCollider, Collider>("BoxCollider", 0);
    registerComponent<CapsuleCollider, Collider>("CapsuleCollider", 0);
    registerComponent<Rigidbody>("Rigidbody", 0);
    registerComponent<RagdollJoint>("RagdollJoint", 0);
}

} // namespace engine

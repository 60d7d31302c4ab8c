#pragma once
// Registers the physics component types (colliders, Rigidbody, RagdollJoint) so that data files
// can name them. Safe to call more than once.
namespace engine {
void registerPhysicsComponents();
}

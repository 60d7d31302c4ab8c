/*
 * Finds what transform-driven colliders passed through between two steps. sweep() hands the
 * reported moves of each live entry to sweepSphere() or sweepSamples(), which lay a temporary
 * probe along the way; touching() asks Bullet what the probe overlaps and adds the pairs to
 * touched_. The result is a reference to that vector, which the next sweep() clears. One pair may
 * appear in it several times.
 */
#include "platform/physics/SweptContact.h"

#include "platform/physics/BulletMath.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A move shorter than this is a standstill: the step's own test covers where it ends.
constexpr float kShortestMove = 1e-6f;
// A long move of a non-round shape is tested at no more points than this.
constexpr int kMaxSamples = 64;

// Reports every collider the probe overlaps, whatever its own contact response.
struct Touching : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    std::vector<ColliderEntry*> found;

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        if (cp.getDistance() > kOverlapDistance) {
            return 0;
        }
        // The probe may come as either object of a result, so the other side and its child index
        // are picked together.
        bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other =
            probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        if (ColliderEntry* e = colliderAt(other, probeFirst ? index1 : index0)) {
            found.push_back(e);
        }
        return 0;
    }
};

} // namespace

const std::vector<SweptContact::Pair>&
SweptContact::sweep(const std::vector<ColliderEntry*>& live) {
    touched_.clear();
    for (ColliderEntry* entry : live) {
        ColliderEntry& e = *entry;
        if (e.moves.empty()) {
            continue;
        }
        // Only colliders moved by their transforms are swept: a dynamic body moves by itself.
        if (e.object && !e.partOf) {
            for (const ReportedMove& m : e.moves) {
                // Both ends take the move's single rotation, so the offset turns alike at both and
                // cancels out of the distance below.
                btTransform from = toBt(m.from, m.rotation) * offsetBy(e.offset);
                btTransform to = toBt(m.to, m.rotation) * offsetBy(e.offset);
                if (from.getOrigin().distance(to.getOrigin()) < kShortestMove) {
                    continue;
                }
                if (e.key.desc.kind == ShapeKind::Sphere) {
                    // The radius is read from the built shape because the one in the description
                    // is not scaled.
                    auto* ball = static_cast<btSphereShape*>(e.shape.get());
                    sweepSphere(e, from.getOrigin(), to.getOrigin(), ball->getRadius());
                } else {
                    sweepSamples(e, from, to);
                }
            }
        }
        // Moves of colliders held by a body are dropped too, or they would be swept late, once the
        // collider stood alone again.
        e.moves.clear();
    }
    return touched_;
}

void SweptContact::sweepSphere(ColliderEntry& e, const btVector3& from, const btVector3& to,
                               float radius) {
    btVector3 way = to - from;
    btScalar length = way.length();
    // A capsule's height is the distance between its end centres: radius 0.5 and a move of 3 give
    // a shape 4 long, centred halfway. The length is not zero, as sweep() skips moves below
    // kShortestMove.
    btCapsuleShape capsule(radius, length);
    btVector3 axis(0.0f, 1.0f, 0.0f);
    btVector3 along = way / length;
    btCollisionObject probe;
    probe.setCollisionShape(&capsule);
    probe.setWorldTransform(
        btTransform(shortestArcQuatNormalize2(axis, along), (from + to) * btScalar(0.5)));
    touching(e, probe);
}

void SweptContact::sweepSamples(ColliderEntry& e, const btTransform& from, const btTransform& to) {
    btVector3 lo;
    btVector3 hi;
    e.shape->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 size = hi - lo;
    // With a smallest extent of 1 the spacing is 0.5, so a move of 1.8 gives ceil(3.6) = 4 points,
    // at 0, 0.25, 0.5 and 0.75 of the way. The lower bound keeps a flat shape from dividing by
    // zero.
    float spacing = std::max(0.5f * std::min({size.x(), size.y(), size.z()}), kShortestMove);
    float length = from.getOrigin().distance(to.getOrigin());
    int samples = std::clamp(static_cast<int>(std::ceil(length / spacing)), 1, kMaxSamples);
    btCollisionObject probe;
    probe.setCollisionShape(e.shape.get());
    // The last point is where the move ends: the step has tested it already.
    for (int i = 0; i < samples; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(samples);
        probe.setWorldTransform(
            btTransform(from.getRotation(), from.getOrigin().lerp(to.getOrigin(), t)));
        touching(e, probe);
    }
}

void SweptContact::touching(ColliderEntry& e, btCollisionObject& probe) {
    Touching result;
    result.probe = &probe;
    btBroadphaseProxy* proxy = e.object->getBroadphaseHandle();
    if (!proxy) {
        return;
    }
    // The probe is not in the world and has no filter of its own, so it borrows the collider's
    // group and mask.
    result.m_collisionFilterGroup = proxy->m_collisionFilterGroup;
    result.m_collisionFilterMask = proxy->m_collisionFilterMask;
    world_.contactTest(&probe, result);
    for (ColliderEntry* other : result.found) {
        // The probe can overlap the very collider it stands for.
        if (other != &e) {
            touched_.emplace_back(&e, other);
        }
    }
}

} // namespace engine

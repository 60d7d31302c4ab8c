/*
 * Turns Bullet's contact points into one-time entry calls. The order is prepare() before the step,
 * collect() after it, then deliver(). collect() gathers the step's overlapping pairs in current_,
 * compares them with overlapping_ from the step before, and leaves the new ones in entered_ for
 * deliver() to announce through tell(). A pair that stops overlapping is dropped without a call
 * and counts as new if it meets again.
 */
#include "platform/physics/TriggerTracker.h"

#include "platform/core/GameObject.h"

#include <algorithm>

namespace engine {
namespace {

// The owner index is checked first, because the user pointer is a ColliderEntry only under
// kOwnerCollider; a body's object carries a BodyEntry.
bool isTriggerObject(const btCollisionObject* o) {
    return o->getUserIndex() == kOwnerCollider &&
           static_cast<const ColliderEntry*>(o->getUserPointer())->isTrigger();
}

bool stillThere(const ColliderEntry* e) {
    if (!e->collider || !e->collider->enabled()) {
        return false;
    }
    const GameObject& o = e->collider->gameObject();
    return o.activeInHierarchy() && !o.destroyPending();
}

} // namespace

// Maps a Bullet object back to the collider behind it, or to null when its owner is neither kind
// or its body has no parts. For a body, childIndex picks from builtParts: with three parts, 2
// gives the third, while -1 or 3 falls back to the first.
ColliderEntry* colliderAt(const btCollisionObject* o, int childIndex) {
    if (o->getUserIndex() == kOwnerCollider) {
        return static_cast<ColliderEntry*>(o->getUserPointer());
    }
    if (o->getUserIndex() != kOwnerBody) {
        return nullptr;
    }
    auto* body = static_cast<BodyEntry*>(o->getUserPointer());
    if (body->builtParts.empty()) {
        return nullptr;
    }
    std::size_t i =
        childIndex >= 0 && static_cast<std::size_t>(childIndex) < body->builtParts.size()
            ? static_cast<std::size_t>(childIndex)
            : 0;
    return body->builtParts[i].entry;
}

void TriggerTracker::prepare(btCollisionDispatcher& dispatcher) {
    int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // Bullet does not refill a pair that is fully asleep, so clearing it would make collect()
        // lose the overlap and report it as new on waking.
        if ((isTriggerObject(o0) || isTriggerObject(o1)) && (o0->isActive() || o1->isActive())) {
            m->clearManifold();
        }
    }
}

bool TriggerTracker::counts(ColliderEntry* a, ColliderEntry* b,
                            const std::vector<BodyPair>& joined) {
    if (!a || !b || a == b || !a->collider || !b->collider) {
        return false;
    }
    if (&a->collider->gameObject() == &b->collider->gameObject()) {
        return false;
    }
    if (a->owner && a->owner == b->owner) {
        return false;
    }
    if (a->owner && b->owner && a->owner->rb && b->owner->rb) {
        // Lower address first, so joined must hold its pairs that way round as well. Naming the
        // type copies the pointers; auto would keep the references that minmax returns.
        BodyPair key = std::minmax<const Rigidbody*>(a->owner->rb, b->owner->rb);
        if (std::binary_search(joined.begin(), joined.end(), key)) {
            return false;
        }
    }
    return true;
}

void TriggerTracker::add(ColliderEntry* a, ColliderEntry* b) {
    // Lower order first makes (7, 3) and (3, 7) the same pair, so that repeats can be dropped
    // after sorting.
    if (b->order < a->order) {
        std::swap(a, b);
    }
    current_.push_back({a, b});
}

void TriggerTracker::collect(btCollisionDispatcher& dispatcher, const std::vector<BodyPair>& joined,
                             const std::vector<SweptPair>& swept) {
    current_.clear();
    int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (!isTriggerObject(o0) && !isTriggerObject(o1)) {
            continue;
        }
        // One manifold can cover several colliders of a body, so the pair is worked out anew for
        // each point.
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            if (p.getDistance() > kOverlapDistance) {
                continue;
            }
            ColliderEntry* a = colliderAt(o0, p.m_index0);
            ColliderEntry* b = colliderAt(o1, p.m_index1);
            if (counts(a, b, joined)) {
                add(a, b);
            }
        }
    }
    // What a reported move passed on its way counts as overlapping at this step too: it is
    // entered now if it was not overlapping before, and it is not entered again at the next step
    // while the move goes on through it.
    for (const auto& [a, b] : swept) {
        if ((a->isTrigger() || b->isTrigger()) && counts(a, b, joined)) {
            add(a, b);
        }
    }
    std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) {
        return x.a->order != y.a->order ? x.a->order < y.a->order : x.b->order < y.b->order;
    });
    current_.erase(
        std::unique(current_.begin(), current_.end(),
                    [](const Pair& x, const Pair& y) { return x.a == y.a && x.b == y.b; }),
        current_.end());

    entered_.clear();
    nextOverlapping_.clear();
    // Both lists are sorted, so one pass finds the new pairs. With (1, 4), (2, 3) before and (1,
    // 4), (2, 5) now, (1, 4) is matched, (2, 3) is skipped and (2, 5) is entered. The old keys are
    // order numbers, not pointers, so no entry from the step before is read.
    auto previous = overlapping_.begin();
    for (const Pair& p : current_) {
        std::pair<uint64_t, uint64_t> key{p.a->order, p.b->order};
        nextOverlapping_.push_back(key);
        while (previous != overlapping_.end() && *previous < key) {
            ++previous;
        }
        if (previous == overlapping_.end() || *previous != key) {
            entered_.push_back(p);
        }
    }
    overlapping_.swap(nextOverlapping_);
}

void TriggerTracker::deliver() {
    for (const Pair& p : entered_) {
        // An earlier entry's handlers may have deactivated or destroyed one of the two.
        if (!stillThere(p.a) || !stillThere(p.b)) {
            continue;
        }
        GameObject& a = p.a->collider->gameObject();
        GameObject& b = p.b->collider->gameObject();
        // tell() checks its receiver only: if a handler on the first object deactivates that
        // object, the second still hears of the entry.
        tell(a, b);
        tell(b, a);
    }
    entered_.clear();
}

void TriggerTracker::tell(GameObject& receiver, GameObject& other) {
    // Copy: a handler may add components.
    std::vector<Component*> components;
    components.reserve(receiver.components().size());
    for (const auto& c : receiver.components()) {
        components.push_back(c.get());
    }
    for (Component* c : components) {
        // A handler may deactivate or destroy its own object: the rest of it hears nothing more.
        if (!receiver.activeInHierarchy() || receiver.destroyPending()) {
            return;
        }
        // Tested just before the call, since an earlier handler may have disabled this component.
        if (c->enabled() && c->started()) {
            c->triggerEnter(other);
        }
    }
}

} // namespace engine

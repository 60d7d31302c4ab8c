/*
 * Builds world poses by composing local transforms from the root down, and notices changes by
 * comparing local transforms with remembered ones. worldPose and ParentPoseCache share compose, so
 * their results agree. PoseWatch's checks read the chain that remember fills, and an empty chain
 * counts as changed.
 */
#include "platform/physics/PoseWatch.h"

namespace engine {

WorldPose compose(const WorldPose& p, const Transform& t) {
    return {p.position + p.rotation * (p.scale * t.localPosition()), p.rotation * t.localRotation(),
            p.scale * t.localScale()};
}

WorldPose worldPose(const GameObject& o) {
    const Transform& t = o.transform();
    if (!o.parent()) {
        return {t.localPosition(), t.localRotation(), t.localScale()};
    }
    return compose(worldPose(*o.parent()), t);
}

// Only the parent's address is checked, so a cache must not be kept across a move of that parent
// or its ancestors.
WorldPose ParentPoseCache::of(const GameObject& o) {
    if (!o.parent()) {
        return worldPose(o);
    }
    if (o.parent() != parent) {
        parent = o.parent();
        pose = worldPose(*parent);
    }
    return compose(pose, o.transform());
}

void PoseWatch::remember(const GameObject& o) {
    chain_.clear();
    for (const GameObject* p = &o; p; p = p->parent()) {
        const Transform& t = p->transform();
        chain_.push_back({p, t.localPosition(), t.localRotation(), t.localScale()});
    }
}

bool PoseWatch::same(const Link& link, const GameObject& o) {
    const Transform& t = o.transform();
    return link.object == &o && link.position == t.localPosition() &&
           link.rotation == t.localRotation() && link.scale == t.localScale();
}

bool PoseWatch::ownUnchanged(const GameObject& o) const {
    return !chain_.empty() && same(chain_[0], o);
}

bool PoseWatch::ancestorsUnchanged(const GameObject& o) const {
    std::size_t i = 1;
    for (const GameObject* p = o.parent(); p; p = p->parent(), ++i) {
        if (i >= chain_.size() || !same(chain_[i], *p)) {
            return false;
        }
    }
    // A remembered chain longer than the present one also counts as changed.
    return i == chain_.size();
}

// A chain of one link means the object was a root, which matches only a null parent.
bool PoseWatch::hadParent(const GameObject* parent) const {
    return chain_.size() > 1 ? chain_[1].object == parent : !chain_.empty() && !parent;
}

} // namespace engine

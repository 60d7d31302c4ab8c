#pragma once
// World poses of scene objects as the physics world needs them: computed in one walk up the
// hierarchy, and watched for change without computing them. Internal to the physics world.
#include "platform/core/GameObject.h"

#include <vector>

namespace engine {

// World pose of an object, its scale included.
struct WorldPose {
    Vec3 position{0.0f};
    Quat rotation = identityRotation();
    Vec3 scale{1.0f};
};

// The same sums as Transform::position/rotation/lossyScale, so that poses agree with them exactly.
WorldPose compose(const WorldPose& parent, const Transform& t);
WorldPose worldPose(const GameObject& o);

// Siblings come one after another (the keepers of a ring): their parent's pose is reused.
struct ParentPoseCache {
    const GameObject* parent = nullptr;
    WorldPose pose;

    WorldPose of(const GameObject& o);
};

// The local transforms of an object and of each of its ancestors, as last remembered. While they
// and the chain of parents are the same, so is the world pose, and comparing them takes no
// arithmetic at all.
class PoseWatch {
public:
    void remember(const GameObject& o);
    void forget() { chain_.clear(); }

    bool ownUnchanged(const GameObject& o) const;
    // The parent chain above the object, each link's parent and local transform.
    bool ancestorsUnchanged(const GameObject& o) const;
    // The object's parent when last remembered was `parent`.
    bool hadParent(const GameObject* parent) const;

private:
    struct Link {
        const GameObject* object;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    static bool same(const Link& link, const GameObject& o);

    std::vector<Link> chain_; // the object first, then its ancestors up to the root
};

} // namespace engine

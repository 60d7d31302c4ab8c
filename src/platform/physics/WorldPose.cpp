/*
 * Copies a transform's position, rotation and lossy scale into one value.
 */
#include "platform/physics/WorldPose.h"

namespace engine {

WorldPose worldPose(const GameObject& o) {
    const Transform& t = o.transform();
    return {t.position(), t.rotation(), t.lossyScale()};
}

} // namespace engine

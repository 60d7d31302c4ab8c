/*
 * Compares the engine's frame count with that of the last update and shakes the active camera on
 * the first update or after a gap.
 */
#include "platform/render/CameraShake.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace engine {

void CameraShake::reflect(Reflect<CameraShake>& r) {
    r.field("amplitude", &CameraShake::amplitude).field("seconds", &CameraShake::seconds);
}

void CameraShake::update() {
    const uint64_t frame = engine().time().frameCount();
    // Updates in frames 10 and 11 are unbroken; 10 and then 12 is a return.
    const bool cameBack = !seen_ || frame > lastFrame_ + 1;
    seen_ = true;
    lastFrame_ = frame;
    if (!cameBack) {
        return;
    }
    // With no active camera this return goes unshaken: the frame is already stored, so the next
    // update sees no gap.
    if (Camera* camera = activeCamera(engine())) {
        camera->shake(amplitude, seconds);
        ++shakes_;
    }
}

} // namespace engine

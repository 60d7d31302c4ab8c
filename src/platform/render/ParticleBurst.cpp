/*
 * Notes the game time at the start and works out the burst's age from it on demand, so there is no
 * per-frame update.
 */
#include "platform/render/ParticleBurst.h"

#include "platform/core/Engine.h"

namespace engine {

void ParticleBurst::reflect(Reflect<ParticleBurst>& r) {
    r.field("count", &ParticleBurst::count)
        .field("speed", &ParticleBurst::speed)
        .field("lifetime", &ParticleBurst::lifetime)
        .field("size", &ParticleBurst::size)
        .field("colors", &ParticleBurst::colors)
        .field("gravity", &ParticleBurst::gravity);
}

void ParticleBurst::start() {
    startTime_ = engine().time().time();
}

float ParticleBurst::age() const {
    if (startTime_ < 0.0) {
        return -1.0f;
    }
    // Subtracted in double and narrowed afterwards, so a large clock value does not coarsen the
    // age.
    return static_cast<float>(engine().time().time() - startTime_);
}

} // namespace engine

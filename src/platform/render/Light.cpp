/*
 * Binds the light's colours, strength and shadow switch to the names they are reflected under.
 */
#include "platform/render/Light.h"

namespace engine {

void Light::reflect(Reflect<Light>& r) {
    r.field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("ambientColor", &Light::ambientColor)
        .field("shadows", &Light::shadows);
}

} // namespace engine

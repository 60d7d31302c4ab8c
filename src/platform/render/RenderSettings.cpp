/*
 * Binds the fog's colour and range and the sky colour to the names they are reflected under.
 */
#include "platform/render/RenderSettings.h"

namespace engine {

void RenderSettings::reflect(Reflect<RenderSettings>& r) {
    r.field("fogColor", &RenderSettings::fogColor)
        .field("fogStart", &RenderSettings::fogStart)
        .field("fogEnd", &RenderSettings::fogEnd)
        .field("skyColor", &RenderSettings::skyColor);
}

} // namespace engine

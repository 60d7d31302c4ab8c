/*
 * Ties each render component type to the name that scenes spell. Changing a string here breaks
 * data that uses the old one, and a new component needs its own line before a scene can name it.
 */
#include "platform/render/RenderTypes.h"

#include "platform/render/Camera.h"
#include "platform/render/CameraShake.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Trail.h"

namespace engine {

void registerRenderComponents() {
    registerComponent<Camera>("Camera", 0);
    registerComponent<MeshRenderer>("MeshRenderer", 0);
    registerComponent<Light>("Light", 0);
    registerComponent<RenderSettings>("RenderSettings", 0);
    registerComponent<ParticleBurst>("ParticleBurst", 0);
    registerComponent<Trail>("Trail", 0);
    registerComponent<CameraShake>("CameraShake", 0);
}

} // namespace engine

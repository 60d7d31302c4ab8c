#include "platform/render/gl/GlRenderer.h"

#include "platform/core/Log.h"
#include "platform/render/gl/Window.h"

namespace engine {

GlRenderer::GlRenderer(Window& window, std::filesystem::path assetsDir)
    : window_(window), assetsDir_(std::move(assetsDir)) {}

void GlRenderer::attached(Engine& engine) {
    engine_ = &engine;
    if (!scene_.init(window_.isGles())) {
        Log::warning("Renderer: the scene shaders failed; only the background is drawn");
    }
    if (!ui_.init(window_.isGles(), assetsDir_)) {
        Log::warning("Renderer: the widget shader failed; widgets are not drawn");
    }
}

void GlRenderer::frameEnd(float /*realDeltaSeconds*/) {
    IVec2 size = window_.drawableSize();
    scene_.render(*engine_, size);
    Mat4 viewProj;
    ui_.render(*engine_, size, scene_.lastViewProjection(viewProj) ? &viewProj : nullptr);
}

} // namespace engine

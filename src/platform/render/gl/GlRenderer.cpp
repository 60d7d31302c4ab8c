#include "platform/render/gl/GlRenderer.h"

#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace engine {

GlRenderer::GlRenderer(bool gles, std::function<IVec2()> drawableSize,
                       std::filesystem::path assetsDir, int samples)
    : gles_(gles), samples_(samples), drawableSize_(std::move(drawableSize)),
      assetsDir_(std::move(assetsDir)) {}

void GlRenderer::attached(Engine& engine) {
    engine_ = &engine;
    // OpenGL ES resolves a multisampled framebuffer on its own; desktop OpenGL is told to.
    if (samples_ > 0 && !gles_) {
        gl::Enable(GL_MULTISAMPLE);
    }
    Log::info(samples_ > 0 ? "Renderer: " + std::to_string(samples_) + "x multisampling"
                           : std::string("Renderer: no multisampling"));
    makeResources();
}

void GlRenderer::makeResources() {
    scene_ = std::make_unique<SceneRenderer>();
    ui_ = std::make_unique<UiRenderer>();
    if (!scene_->init(gles_)) {
        Log::warning("Renderer: the scene shaders failed; only the background is drawn");
    }
    if (!ui_->init(gles_, assetsDir_)) {
        Log::warning("Renderer: the widget shader failed; widgets are not drawn");
    }
}

void GlRenderer::contextLost() {
    lost_ = true;
}

void GlRenderer::contextRestored() {
    if (!lost_) {
        return;
    }
    // The old objects' names died with the lost context: deleting them in the new one would
    // only make the browser warn, so they are let go without it.
    (void)scene_.release();
    (void)ui_.release();
    makeResources();
    lost_ = false;
    Log::info("Renderer: the context is back; drawing again");
}

void GlRenderer::frameEnd(float /*realDeltaSeconds*/) {
    if (lost_ || !scene_) {
        return;
    }
    IVec2 size = drawableSize_();
    scene_->render(*engine_, size);
    Mat4 viewProj;
    ui_->render(*engine_, size, scene_->lastViewProjection(viewProj) ? &viewProj : nullptr);
}

Vec2 GlRenderer::screenPixels() const {
    return Vec2(drawableSize_());
}

DrawnText GlRenderer::drawnText(const Text& text, Vec2 screen) const {
    return ui_ ? ui_->drawnText(text, text.screenRect(screen), text.canvasScale(screen))
               : DrawnText{};
}

} // namespace engine

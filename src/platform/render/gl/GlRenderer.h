#pragma once
// The windowed renderer as an engine module: at the end of every frame it draws the scene and
// then the widgets into the current context's back buffer, whose pixel size `drawableSize`
// gives. The caller swaps (after reading the pixels, when it wants a screenshot). The window
// that owns the context is the platform back end's; the renderer knows only its size. It is also
// the widgets' view of the window (UiView), for tools that check a layout.
#include "platform/core/Module.h"
#include "platform/render/gl/SceneRenderer.h"
#include "platform/render/gl/UiRenderer.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace engine {

class GlRenderer : public Module, public UiView {
public:
    // `gles`: the context is OpenGL ES 3.0 rather than OpenGL 3.3 core; `samples`: the samples
    // per pixel of its framebuffer (0 = not multisampled).
    GlRenderer(bool gles, std::function<IVec2()> drawableSize, std::filesystem::path assetsDir,
               int samples = 0);

    // Engine hooks
    void attached(Engine& engine) override;
    void frameEnd(float realDeltaSeconds) override;

    int drawCalls() const { return scene_->drawCalls(); }
    int widgetDrawCalls() const { return ui_->drawCalls(); }
    // The camera of the last frame drawn; false before one drew.
    bool lastViewProjection(Mat4& out) const { return scene_ && scene_->lastViewProjection(out); }

    // The context was lost (a browser took its WebGL context back): nothing is drawn until it
    // is restored, when every shader, mesh and texture is made again in the new one.
    void contextLost();
    void contextRestored();

    // UiView
    Vec2 screenPixels() const override;
    DrawnText drawnText(const Text& text, Vec2 screen) const override;
    std::vector<DrawnLabel> drawnLabels() const override {
        return ui_ ? ui_->drawnLabels() : std::vector<DrawnLabel>{};
    }

private:
    void makeResources();

    bool gles_;
    int samples_;
    std::function<IVec2()> drawableSize_;
    std::filesystem::path assetsDir_;
    Engine* engine_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    bool lost_ = false;
};

} // namespace engine

#pragma once
// The windowed renderer as an engine module: at the end of every frame it draws the scene and
// then the widgets into the window's back buffer. The caller swaps (after reading the pixels,
// when it wants a screenshot).
#include "platform/core/Module.h"
#include "platform/render/gl/SceneRenderer.h"
#include "platform/render/gl/UiRenderer.h"

#include <filesystem>

namespace engine {

class Window;

class GlRenderer : public Module {
public:
    GlRenderer(Window& window, std::filesystem::path assetsDir);

    // Engine hooks
    void attached(Engine& engine) override;
    void frameEnd(float realDeltaSeconds) override;

    int drawCalls() const { return scene_.drawCalls(); }

private:
    Window& window_;
    std::filesystem::path assetsDir_;
    Engine* engine_ = nullptr;
    SceneRenderer scene_;
    UiRenderer ui_;
};

} // namespace engine

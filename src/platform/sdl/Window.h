#pragma once
// The game's window and its OpenGL context: "Kick Chain", resizable, HiDPI-aware. Asks for
// OpenGL 3.3 core and falls back to OpenGL ES 3.0; the shaders are written for both; with
// multisampling where the driver offers it, and without where it does not. Left to itself it
// multisamples on graphics hardware only: a renderer that draws on the CPU (Mesa's llvmpipe)
// loses a third of its frame rate and a fifth more memory to it. The context is made current
// here; the renderer loads its functions from it (gl::initContext).
#include "platform/core/Math.h"

#include <memory>
#include <string>
#include <string_view>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    int width = 1280; // window size in screen points
    int height = 720;
    bool vsync = true; // wait for the display's refresh when the driver allows it
    bool gles = false; // ask for OpenGL ES 3.0 first (checks the shaders on the ES path)
    // Multisample anti-aliasing asked for; a driver without it gets none. kAutoSamples: 4 on
    // graphics hardware, none on a software renderer; 0 off; N forces N samples.
    int samples = kAutoSamples;
    static constexpr int kAutoSamples = -1;
};

// Whether an OpenGL renderer string (GL_RENDERER) names one that draws on the CPU: Mesa's
// llvmpipe, softpipe and swrast, and the like.
bool isSoftwareRenderer(std::string_view glRenderer);

class Window {
public:
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Null with `error` set when no window or context could be made. SDL's video must be
    // initialised.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);

    // Pixels of the framebuffer (larger than the window's points on a HiDPI screen).
    IVec2 drawableSize() const;
    // Screen points of the window, as mouse events report them.
    IVec2 windowSize() const;
    bool isGles() const { return gles_; }
    // Samples per pixel of the framebuffer the driver gave (0 = no anti-aliasing).
    int samples() const { return samples_; }
    // The driver's GL_RENDERER, such as "llvmpipe (LLVM 15.0.6, 256 bits)".
    const std::string& renderer() const { return renderer_; }
    void toggleFullscreen();
    // On a driver without vsync this stays off.
    void setVsync(bool on);
    void swap();
    SDL_Window* sdl() const { return window_; }

private:
    Window() = default;
    // One attempt with this many samples (0 = none); null with `error` set when it failed.
    static std::unique_ptr<Window> openWith(const WindowOptions& options, int samples,
                                            unsigned flags, std::string& error);
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = false;
    int samples_ = 0;
    std::string renderer_;
    bool fullscreen_ = false;
};

} // namespace engine

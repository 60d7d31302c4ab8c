#pragma once
// The game's window and its OpenGL context: "Kick Chain", resizable, HiDPI-aware. Asks for
// OpenGL 3.3 core and falls back to OpenGL ES 3.0; the shaders are written for both; with
// multisampling where the driver offers it, and without where it does not. The
// context is made current here; the renderer loads its functions from it (gl::initContext).
#include "platform/core/Math.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    int width = 1280; // window size in screen points
    int height = 720;
    bool vsync = true; // wait for the display's refresh when the driver allows it
    bool gles = false; // ask for OpenGL ES 3.0 first (checks the shaders on the ES path)
    int samples = 4;   // multisample anti-aliasing asked for; a driver without it gets none
};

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
    void toggleFullscreen();
    // On a driver without vsync this stays off.
    void setVsync(bool on);
    void swap();
    SDL_Window* sdl() const { return window_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = false;
    int samples_ = 0;
    bool fullscreen_ = false;
};

} // namespace engine

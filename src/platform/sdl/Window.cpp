#include "platform/sdl/Window.h"

#include "platform/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

constexpr const char* kTitle = "Kick Chain";
// Samples per pixel asked of graphics hardware when the command line leaves it to the window.
constexpr int kHardwareSamples = 4;
constexpr unsigned kGlRenderer = 0x1F01; // GL_RENDERER

// The current context's GL_RENDERER; the renderer's own function table is not loaded yet.
std::string rendererName() {
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

void requestContext(bool gles, int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
}

} // namespace

bool isSoftwareRenderer(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software", "swiftshader"}) {
        if (lower.find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

Window::~Window() {
    if (context_) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
}

std::unique_ptr<Window> Window::openWith(const WindowOptions& options, int samples, unsigned flags,
                                         std::string& error) {
    std::unique_ptr<Window> w(new Window());
    // Multisampled first; a driver that has no such framebuffer gets a plain one.
    const int tries[] = {std::max(0, samples), 0};
    for (int tried : tries) {
        for (bool gles : {options.gles, !options.gles}) {
            requestContext(gles, tried);
            w->window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, flags);
            if (!w->window_) {
                error = std::string("window: ") + SDL_GetError();
                continue;
            }
            w->context_ = SDL_GL_CreateContext(w->window_);
            if (w->context_) {
                w->gles_ = gles;
                break;
            }
            error = std::string("OpenGL context: ") + SDL_GetError();
            SDL_DestroyWindow(w->window_);
            w->window_ = nullptr;
        }
        if (w->context_ || tried == 0) {
            break;
        }
    }
    if (!w->context_) {
        return nullptr;
    }
    int buffers = 0, got = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers);
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &got);
    w->samples_ = buffers > 0 ? got : 0;
    w->renderer_ = rendererName();
    return w;
}

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    const bool automatic = options.samples < 0;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // The renderer is known only once a context exists: the window stays hidden until it is
    // settled. It opens plain first, since a software renderer (the slow case, where a second
    // window costs most) keeps it; graphics hardware then gets a multisampled one instead.
    std::unique_ptr<Window> w = openWith(options, automatic ? 0 : options.samples,
                                         automatic ? flags | SDL_WINDOW_HIDDEN : flags, error);
    if (w && automatic) {
        if (isSoftwareRenderer(w->renderer_)) {
            Log::info("Window: " + w->renderer_ +
                      " draws in software: no multisampling (--samples 4 asks for it)");
        } else {
            w.reset();
            w = openWith(options, kHardwareSamples, flags | SDL_WINDOW_HIDDEN, error);
        }
    }
    if (!w) {
        return nullptr;
    }
    if (automatic) {
        SDL_ShowWindow(w->window_);
    }
    w->setVsync(options.vsync);
    return w;
}

IVec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

IVec2 Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void Window::toggleFullscreen() {
    fullscreen_ = !fullscreen_;
    if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warning(std::string("Fullscreen: ") + SDL_GetError());
        fullscreen_ = !fullscreen_;
    }
}

void Window::setVsync(bool on) {
    if (!on) {
        SDL_GL_SetSwapInterval(0);
        return;
    }
    // Adaptive sync first (a late frame tears instead of waiting a whole refresh), then plain.
    if (SDL_GL_SetSwapInterval(-1) != 0 && SDL_GL_SetSwapInterval(1) != 0) {
        SDL_GL_SetSwapInterval(0);
    }
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

} // namespace engine

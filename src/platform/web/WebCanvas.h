#pragma once
// The page's canvas and its WebGL 2 context (the renderer's OpenGL ES 3.0 path, so the same
// shaders run). The page lays the canvas over the whole window; its drawing buffer follows the
// size the page gives it times the device pixel ratio (at most 2), so it stays sharp on a phone,
// in portrait and landscape, and after every resize.
#include "platform/core/Math.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class WebCanvas {
public:
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // The canvas found by a CSS selector ("#canvas"), its context made current; null with `error`
    // set when the browser has no WebGL 2.
    static std::unique_ptr<WebCanvas> open(const std::string& selector, std::string& error);

    // Matches the drawing buffer to the canvas's size on the page; once a frame, before drawing.
    void fitToPage();
    // Pixels of the drawing buffer.
    IVec2 drawableSize() const { return drawable_; }
    // CSS pixels of the canvas on the page, as pointer events report positions.
    Vec2 pageSize() const { return page_; }
    // CSS pixels from the page's top left corner to the canvas's (the safe area's insets).
    Vec2 pageOffset() const { return offset_; }
    // CSS pixels across per pixel of the drawing buffer.
    float cssPerPixel() const;

    // The browser took the context away (too many pages drawing, a GPU reset) and gave a new one
    // back: called from its events, on the page's thread.
    std::function<void()> onContextLost;
    std::function<void()> onContextRestored;
    bool contextLost() const { return lost_; }
    // A function of the context by name, for the renderer's loader.
    static void* procAddress(const char* name);

private:
    WebCanvas() = default;
    static int lostEvent(int type, const void* reserved, void* self);
    static int restoredEvent(int type, const void* reserved, void* self);

    std::string selector_;
    int context_ = 0;
    IVec2 drawable_{0, 0};
    Vec2 page_{0.0f, 0.0f};
    Vec2 offset_{0.0f, 0.0f};
    bool lost_ = false;
};

} // namespace engine

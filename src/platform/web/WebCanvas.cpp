/*
 * Creates a WebGL 2 context on the page's canvas and keeps its drawing buffer in step with the
 * page's layout. open makes the context current, registers the context events and sizes the buffer
 * once; later fitToPage calls refresh the sizes and offset that the getters and cssPerPixel read.
 * The two event handlers flip lost_ and then pass control to the owner's hooks.
 */
#include "platform/web/WebCanvas.h"

#include "platform/core/Log.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A phone's device pixel ratio of 3 costs half the frame rate for a sharpness that no one sees
// in a moving run: the drawing buffer has at most twice the page's pixels across.
constexpr double kMaxPixelRatio = 2.0;

// JavaScript: clang-format would break its operators.
// clang-format off
EM_JS(void, kc_canvas_offset, (const char* selector, float* out), {
    const canvas = document.querySelector(UTF8ToString(selector));
    const box = canvas ? canvas.getBoundingClientRect() : {left: 0, top: 0};
    HEAPF32[out >> 2] = box.left;
    HEAPF32[(out >> 2) + 1] = box.top;
});
// clang-format on

} // namespace

int WebCanvas::lostEvent(int, const void*, void* self) {
    auto* c = static_cast<WebCanvas*>(self);
    Log::warning("The WebGL context was lost; the run waits for the browser to give it back");
    // Set before the hook runs, so a hook that asks contextLost() already gets true.
    c->lost_ = true;
    if (c->onContextLost) {
        c->onContextLost();
    }
    // Taken: the browser is asked to restore the context.
    return EM_TRUE;
}

int WebCanvas::restoredEvent(int, const void*, void* self) {
    auto* c = static_cast<WebCanvas*>(self);
    c->lost_ = false;
    // Made current before the hook, which can then issue GL calls to rebuild what the loss
    // destroyed.
    emscripten_webgl_make_context_current(c->context_);
    if (c->onContextRestored) {
        c->onContextRestored();
    }
    return EM_TRUE;
}

WebCanvas::~WebCanvas() {
    // A failed creation leaves zero or a negative value here, and then there is no context to
    // destroy.
    if (context_ > 0) {
        emscripten_webgl_destroy_context(context_);
    }
}

std::unique_ptr<WebCanvas> WebCanvas::open(const std::string& selector, std::string& error) {
    std::unique_ptr<WebCanvas> c(new WebCanvas());
    c->selector_ = selector;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // As the desktop window: no multisampling of the default framebuffer.
    attributes.antialias = EM_FALSE;
    // The buffer's content is not kept once the browser has shown it, so each frame has to draw
    // the whole picture.
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.enableExtensionsByDefault = EM_TRUE;
    c->context_ = emscripten_webgl_create_context(selector.c_str(), &attributes);
    if (c->context_ <= 0) {
        error = "this browser has no WebGL 2";
        return nullptr;
    }
    if (emscripten_webgl_make_context_current(c->context_) != EMSCRIPTEN_RESULT_SUCCESS) {
        error = "the WebGL 2 context could not be made current";
        return nullptr;
    }
    // The events carry the object's raw address, which stays the same when the unique_ptr is
    // handed to the caller.
    emscripten_set_webglcontextlost_callback(selector.c_str(), c.get(), EM_FALSE, lostEvent);
    emscripten_set_webglcontextrestored_callback(selector.c_str(), c.get(), EM_FALSE,
                                                 restoredEvent);
    c->fitToPage();
    return c;
}

void WebCanvas::fitToPage() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    if (emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight) !=
        EMSCRIPTEN_RESULT_SUCCESS) {
        return;
    }
    double ratio = emscripten_get_device_pixel_ratio();
    // Written as a negation so that NaN falls back to 1 as well.
    if (!(ratio > 0.0)) {
        ratio = 1.0;
    }
    ratio = std::min(ratio, kMaxPixelRatio);
    // Page size and offset are refreshed before the early return below, since the canvas can move
    // while its pixel size stays the same.
    page_ = {static_cast<float>(cssWidth), static_cast<float>(cssHeight)};
    float offset[2] = {0.0f, 0.0f};
    kc_canvas_offset(selector_.c_str(), offset);
    offset_ = {offset[0], offset[1]};
    // A canvas of 390 x 844 CSS pixels at ratio 3 is capped to 2 and gets 780 x 1688; a collapsed
    // one still gets 1 x 1.
    IVec2 wanted{std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
                 std::max(1, static_cast<int>(std::lround(cssHeight * ratio)))};
    // Setting a canvas's size clears it even when the numbers are equal, so an unchanged size is
    // left alone.
    if (wanted == drawable_) {
        return;
    }
    emscripten_set_canvas_element_size(selector_.c_str(), wanted.x, wanted.y);
    drawable_ = wanted;
}

float WebCanvas::cssPerPixel() const {
    return drawable_.x > 0 ? page_.x / static_cast<float>(drawable_.x) : 1.0f;
}

void* WebCanvas::procAddress(const char* name) {
    return emscripten_webgl_get_proc_address(name);
}

} // namespace engine

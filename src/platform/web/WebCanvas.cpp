#include "platform/web/WebCanvas.h"

#include "platform/core/Log.h"

#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

EM_BOOL contextLost(int, const void*, void*) {
    Log::warning("The WebGL context was lost; reload the page to draw again");
    return EM_TRUE;
}

} // namespace

WebCanvas::~WebCanvas() {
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
    emscripten_set_webglcontextlost_callback(selector.c_str(), nullptr, EM_FALSE, contextLost);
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
    if (!(ratio > 0.0)) {
        ratio = 1.0;
    }
    page_ = {static_cast<float>(cssWidth), static_cast<float>(cssHeight)};
    IVec2 wanted{std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
                 std::max(1, static_cast<int>(std::lround(cssHeight * ratio)))};
    if (wanted == drawable_) {
        return;
    }
    emscripten_set_canvas_element_size(selector_.c_str(), wanted.x, wanted.y);
    drawable_ = wanted;
}

void* WebCanvas::procAddress(const char* name) {
    return emscripten_webgl_get_proc_address(name);
}

} // namespace engine

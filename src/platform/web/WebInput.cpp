#include "platform/web/WebInput.h"

#include "platform/core/Engine.h"
#include "platform/web/WebCanvas.h"

#include <emscripten/html5.h>

namespace engine {
namespace {

// The mouse is kept under this key, fingers under their touch identifier.
constexpr int64_t kMouseKey = -1;
constexpr unsigned short kLeftButton = 0;

const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;

EM_BOOL blurred(int, const EmscriptenFocusEvent*, void* self) {
    static_cast<WebInput*>(self)->focusLost();
    return EM_FALSE;
}

EM_BOOL visibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    static_cast<WebInput*>(self)->pageVisible(!e->hidden);
    return EM_FALSE;
}

// Keys left to the browser: its own shortcuts and what it does with function keys.
bool browserKey(const EmscriptenKeyboardEvent& e, const std::string& name) {
    return e.ctrlKey || e.metaKey || e.altKey || (name.size() > 1 && name[0] == 'F');
}

} // namespace

std::string webKeyName(const std::string& code, const std::string& key) {
    if (code.size() == 4 && code.compare(0, 3, "Key") == 0 && code[3] >= 'A' && code[3] <= 'Z') {
        return code.substr(3);
    }
    if (code.size() == 6 && code.compare(0, 5, "Digit") == 0) {
        return code.substr(5);
    }
    if (code == "Space") {
        return "Space";
    }
    if (code == "Enter" || code == "NumpadEnter") {
        return "Return";
    }
    if (code == "Escape" || code == "F11") {
        return code;
    }
    return key.empty() ? code : key;
}

WebInput::WebInput(Engine& engine, WebCanvas& canvas, const std::string& canvasSelector)
    : engine_(engine), canvas_(canvas), selector_(canvasSelector), presses_(engine) {
    const char* target = selector_.c_str();
    emscripten_set_touchstart_callback(target, this, EM_TRUE, touched);
    emscripten_set_touchmove_callback(target, this, EM_TRUE, touched);
    emscripten_set_touchend_callback(target, this, EM_TRUE, touched);
    emscripten_set_touchcancel_callback(target, this, EM_TRUE, touched);
    emscripten_set_mousedown_callback(target, this, EM_TRUE, mouse);
    // Moves and the release are followed off the canvas too, as a window follows a held button.
    emscripten_set_mousemove_callback(kWindow, this, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(kWindow, this, EM_TRUE, mouse);
    emscripten_set_keydown_callback(kWindow, this, EM_TRUE, key);
    emscripten_set_keyup_callback(kWindow, this, EM_TRUE, key);
    emscripten_set_blur_callback(kWindow, this, EM_TRUE, blurred);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, visibility);
}

WebInput::~WebInput() {
    const char* target = selector_.c_str();
    emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(kWindow, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(kWindow, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(kWindow, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(kWindow, nullptr, EM_TRUE, nullptr);
    emscripten_set_blur_callback(kWindow, nullptr, EM_TRUE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
}

void WebInput::focusLost() {
    presses_.clear();
    engine_.notifyFocusLost();
    if (onFocusLost) {
        onFocusLost();
    }
}

void WebInput::pageVisible(bool visible) {
    if (!visible) {
        // A hidden page may be discarded without another event: what quitting would keep is
        // put away first, then the stores flush as on any focus loss.
        engine_.notifySuspended();
        focusLost();
    } else {
        engine_.notifyResumed();
    }
    const auto& hook = visible ? onPageShown : onPageHidden;
    if (hook) {
        hook();
    }
}

void WebInput::gesture() {
    if (onGesture) {
        onGesture();
    }
}

Vec2 WebInput::screen() const {
    return Vec2(canvas_.drawableSize());
}

Vec2 WebInput::toScreen(double x, double y) const {
    Vec2 pixels = screen();
    Vec2 page = canvas_.pageSize();
    if (page.x <= 0.0f || page.y <= 0.0f) {
        return Vec2(0.0f);
    }
    Vec2 at = Vec2(static_cast<float>(x), static_cast<float>(y)) - canvas_.pageOffset();
    return {(at.x + 0.5f) * pixels.x / page.x, pixels.y - (at.y + 0.5f) * pixels.y / page.y};
}

int WebInput::touched(int type, const EmscriptenTouchEvent* e, void* self) {
    auto* in = static_cast<WebInput*>(self);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) {
            continue;
        }
        Vec2 at = in->toScreen(static_cast<double>(t.clientX), static_cast<double>(t.clientY));
        switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            in->presses_.pressed(t.identifier, at, in->screen());
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            in->presses_.moved(t.identifier, at, in->screen());
            break;
        default:
            // A cancelled touch (the system took it over) ends like a lifted finger.
            in->presses_.released(t.identifier);
            break;
        }
    }
    // Lifting a finger is a gesture the browser lets start sound; putting one down is not.
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
        in->gesture();
    }
    // Taken: no scrolling, zooming, long-press menu or mouse events made from the touch.
    return EM_TRUE;
}

int WebInput::mouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto* in = static_cast<WebInput*>(self);
    Vec2 at = in->toScreen(static_cast<double>(e->clientX), static_cast<double>(e->clientY));
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        if (e->button != kLeftButton) {
            return EM_FALSE;
        }
        in->gesture();
        in->presses_.pressed(kMouseKey, at, in->screen());
        return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        if (e->button == kLeftButton) {
            in->presses_.released(kMouseKey);
        }
        return EM_FALSE;
    default:
        in->presses_.moved(kMouseKey, at, in->screen());
        return EM_FALSE;
    }
}

int WebInput::key(int type, const EmscriptenKeyboardEvent* e, void* self) {
    auto* in = static_cast<WebInput*>(self);
    std::string name = webKeyName(e->code, e->key);
    if (browserKey(*e, name)) {
        return EM_FALSE;
    }
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
        in->gesture();
        if (!e->repeat) {
            in->presses_.keyDown(name);
        }
    } else {
        in->presses_.keyUp(name);
    }
    // Space would scroll the page, Enter press a focused control.
    return EM_TRUE;
}

} // namespace engine

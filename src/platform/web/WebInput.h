#pragma once
// Turns the page's events into the engine's input through a PressTracker, as the window's
// back end does: each finger on the canvas and the left mouse button are presses, keys go by
// their Input.h names. Touches never scroll or zoom the page, a long press opens no menu, and
// the keys the game reads do not scroll it. The window losing focus, or the page being hidden
// (another tab, the phone locked), tells the engine that focus went, after which `onFocusLost`
// runs (the stores are then written out); a hidden page also suspends the game's components
// first (the run's coins are banked) and resumes them when it is shown again. Every touch, click or
// key press calls `onGesture`: browsers start sound only from one.
#include "platform/core/Math.h"
#include "platform/ui/PressTracker.h"

#include <functional>
#include <string>

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenKeyboardEvent;

namespace engine {

class Engine;
class WebCanvas;

class WebInput {
public:
    WebInput(Engine& engine, WebCanvas& canvas, const std::string& canvasSelector);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    std::function<void()> onGesture;
    std::function<void()> onFocusLost;
    std::function<void()> onPageHidden; // after onFocusLost
    std::function<void()> onPageShown;  // visible again

    // Focus went (the page hidden, the window left): nothing held stays pressed.
    void focusLost();
    void pageVisible(bool visible);

private:
    static int touched(int type, const EmscriptenTouchEvent* e, void* self);
    static int mouse(int type, const EmscriptenMouseEvent* e, void* self);
    static int key(int type, const EmscriptenKeyboardEvent* e, void* self);

    void gesture();
    // Page (CSS) pixels from the top left to layout pixels from the bottom left.
    Vec2 toScreen(double x, double y) const;
    Vec2 screen() const;

    Engine& engine_;
    WebCanvas& canvas_;
    std::string selector_;
    PressTracker presses_;
};

// The Input.h name of a key from the page's KeyboardEvent code and key: "A".."Z", "0".."9",
// "Space", "Escape", "Return", "F11", else the key's own text.
std::string webKeyName(const std::string& code, const std::string& key);

} // namespace engine

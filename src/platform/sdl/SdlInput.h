#pragma once
// Turns the window's events into the engine's input through a PressTracker: the left mouse
// button and each finger are presses, keys go by their Input.h names. F11 also switches
// fullscreen; closing the window asks the engine to quit; losing focus tells it so.
#include "platform/core/Math.h"
#include "platform/ui/PressTracker.h"

#include <cstdint>
#include <string>

union SDL_Event;

namespace engine {

class Engine;
class Window;

class SdlInput {
public:
    SdlInput(Engine& engine, Window& window);

    // Handles every waiting event. Without player input (screenshots) only the window's own
    // events are handled: quitting, focus and resizing.
    void pumpEvents(bool playerInput);

private:
    // Mouse presses are kept under this key, fingers under their touch id.
    static constexpr int64_t kMouseKey = -1;

    void handle(const SDL_Event& e);
    Vec2 screenSize() const;
    Vec2 fromWindowPoints(int x, int y) const;
    Vec2 fromTouch(float x, float y) const;

    Engine& engine_;
    Window& window_;
    PressTracker presses_;
};

// The Input.h name of an SDL key: "A".."Z", "0".."9", "Space", "Escape", "F11", "Return", else
// SDL's own name.
std::string keyName(int32_t sdlKeycode);

} // namespace engine

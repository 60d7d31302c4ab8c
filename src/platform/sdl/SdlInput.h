#pragma once
// Turns the window's events into the engine's input: a mouse button or a finger becomes a
// pointer down on the widget under it and a pointer up on the same object; keys go to the
// engine by their Input.h names; an interactable slider under the pointer follows it. One
// finger at a time unless the engine has multi-touch on. F11 also switches fullscreen; closing
// the window asks the engine to quit; losing focus tells it so.
#include "platform/core/Math.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

union SDL_Event;

namespace engine {

class Engine;
class GameObject;
class Window;

class SdlInput {
public:
    SdlInput(Engine& engine, Window& window);

    // Handles every waiting event. Without player input (screenshots) only the window's own
    // events are handled: quitting, focus and resizing.
    void pumpEvents(bool playerInput);

private:
    struct Press {
        int fingerId;       // as the engine sees it: 0 for the first pointer
        GameObject* target; // the object that got the down; null for empty space
        bool dragsSlider;
    };
    // Mouse presses are kept under this key, fingers under their touch id.
    static constexpr int64_t kMouseKey = -1;

    void handle(const SDL_Event& e);
    void pressed(int64_t key, Vec2 point);
    void moved(int64_t key, Vec2 point);
    void released(int64_t key);
    // The object still lives (a scene load may have removed it while held).
    bool alive(const GameObject* o) const;
    void dragSlider(GameObject* target, Vec2 point);
    Vec2 screenSize() const;
    Vec2 fromWindowPoints(int x, int y) const;
    Vec2 fromTouch(float x, float y) const;

    Engine& engine_;
    Window& window_;
    std::map<int64_t, Press> presses_;
    std::set<std::string> keysHeld_; // down and not yet up since the focus came
};

// The Input.h name of an SDL key: "A".."Z", "0".."9", "Space", "Escape", "F11", "Return", else
// SDL's own name.
std::string keyName(int32_t sdlKeycode);

} // namespace engine

#pragma once
// What the player holds, as any back end reports it (a window's mouse and fingers, a page's
// touches, mouse and keys), turned into the engine's input: a press becomes a pointer down on
// the widget under it and its release a pointer up on the same object; an interactable slider
// under a press follows it; a key goes down and up by its Input.h name. The first press is finger
// 0; more presses count only with multi-touch on. Focus loss drops everything held, so that its
// release, seen later or never, is not delivered.
#include "platform/core/Math.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace engine {

class Engine;
class GameObject;

class PressTracker {
public:
    explicit PressTracker(Engine& engine) : engine_(engine) {}

    // `key` tells presses apart (a back end's finger id, or its own key for the mouse); points
    // and `screen` are in pixels, origin at the bottom left.
    void pressed(int64_t key, Vec2 point, Vec2 screen);
    void moved(int64_t key, Vec2 point, Vec2 screen);
    void released(int64_t key);

    void keyDown(const std::string& name);
    void keyUp(const std::string& name);

    // Focus went: forgets every press and key without delivering their releases.
    void clear();

private:
    struct Press {
        int fingerId;       // as the engine sees it: 0 for the first pointer
        GameObject* target; // the object that got the down; null for empty space
        bool dragsSlider;
    };

    // The object still lives (a scene load may have removed it while held).
    bool alive(const GameObject* o) const;
    void dragSlider(GameObject* target, Vec2 point, Vec2 screen);

    Engine& engine_;
    std::map<int64_t, Press> presses_;
    std::set<std::string> keysHeld_; // down and not yet up since the focus came
};

} // namespace engine

#pragma once
// Input of one frame: pointer events routed to the object under the pointer, keys that went
// down this frame, and the multi-touch switch. Events queued between frames are delivered in
// the input phase of the next frame.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

class GameObject;

enum class PointerPhase { Down, Up };

struct PointerEvent {
    PointerPhase phase;
    GameObject* target; // may be null: the pointer is over nothing
    int fingerId = 0;
};

class Input {
public:
    void queuePointer(PointerPhase phase, GameObject* target, int fingerId = 0);
    // Key names: "A".."Z", "0".."9", "Space", "Escape", "F11", "Return".
    void queueKeyDown(std::string key);
    void queueKeyUp(std::string key);

    // The key went down (up) in this frame.
    bool getKeyDown(std::string_view key) const;
    bool getKeyUp(std::string_view key) const;

    // The window lost focus before this frame (windowed builds; tests and scripts may say so).
    void queueFocusLost() { pendingFocusLost_ = true; }
    bool focusLost() const { return focusLost_; }

    bool multiTouchEnabled() const { return multiTouch_; }
    void setMultiTouchEnabled(bool on) { multiTouch_ = on; }

    // A destroyed object must never receive a queued event.
    void forget(const GameObject* object);

private:
    friend class Engine;
    std::vector<PointerEvent> takePointerEvents();
    void beginFrame();

    std::vector<PointerEvent> pendingPointers_;
    std::vector<std::string> pendingKeys_;
    std::vector<std::string> pendingKeysUp_;
    std::unordered_set<std::string> keysDown_;
    std::unordered_set<std::string> keysUp_;
    bool multiTouch_ = false;
    bool pendingFocusLost_ = false;
    bool focusLost_ = false;
};

} // namespace engine

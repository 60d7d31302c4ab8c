#pragma once
// Input of one frame: pointer events routed to the object under the pointer, keys that went
// down this frame, and the multi-touch switch. Events queued between frames are delivered in
// the input phase of the next frame.
//
// Input can be held from the scene: while a scene change is under way (from the moment its
// loading screen goes up until the next scene is loaded) nothing reaches the scene, and while a
// service's screen covers the game (an advertisement) only that screen's own objects get pointer
// events, even while the scene changes under it. A held key or pointer event is dropped, not kept
// for later; a press that was down when the hold began never ends in the scene, whenever it is let
// go.
#include <set>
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

    // The key went down (up) in this frame, and input is not held.
    bool getKeyDown(std::string_view key) const;
    bool getKeyUp(std::string_view key) const;

    // Nothing or only a cover's own objects reach the scene now.
    bool held() const { return sceneChanging_ || covered_; }
    // A pointer event on `target` would reach it now.
    bool reaches(const GameObject* target) const;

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
    // Whether an event taken reaches the scene, asked as each is delivered (an event may begin a
    // hold): not while held, nor the up of a finger whose down was held from it.
    bool admit(const PointerEvent& event);
    void beginFrame();
    void setSceneChanging(bool changing);
    // `root` holds the cover's own objects (null: none of its own).
    void setCover(bool covered, const GameObject* root);
    // A hold begins: presses and keys down so far are forgotten.
    void forgetPresses();

    std::vector<PointerEvent> pendingPointers_;
    std::vector<std::string> pendingKeys_;
    std::vector<std::string> pendingKeysUp_;
    std::unordered_set<std::string> keysDown_;
    std::unordered_set<std::string> keysUp_;
    // Keys and fingers whose down reached the scene and that are not up yet, and those whose
    // down was held from it (or was down when a hold began): their next up is dropped.
    std::unordered_set<std::string> keysHeldDown_;
    std::unordered_set<std::string> keysDropped_;
    std::set<int> fingersDown_;
    std::set<int> fingersDropped_;
    bool sceneChanging_ = false;
    bool covered_ = false;
    const GameObject* coverRoot_ = nullptr;
    bool multiTouch_ = false;
    bool pendingFocusLost_ = false;
    bool focusLost_ = false;
};

} // namespace engine

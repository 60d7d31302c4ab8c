/*
 * Collects pointer events and key changes as they are queued and hands them on once per frame.
 * beginFrame turns the queued keys into the sets that getKeyDown and getKeyUp answer from, while
 * taken pointer events go through admit one at a time. A hold, by scene change or by cover, moves
 * the presses under way into the dropped sets, and the next up of such a key or finger is
 * swallowed there.
 */
#include "platform/core/Input.h"

#include "platform/core/GameObject.h"

#include <algorithm>

namespace engine {

void Input::queuePointer(PointerPhase phase, GameObject* target, int fingerId) {
    pendingPointers_.push_back({phase, target, fingerId});
}

void Input::queueKeyDown(std::string key) {
    pendingKeys_.push_back(std::move(key));
}

void Input::queueKeyUp(std::string key) {
    pendingKeysUp_.push_back(std::move(key));
}

bool Input::getKeyUp(std::string_view key) const {
    return !held() && keysUp_.count(std::string(key)) > 0;
}

bool Input::getKeyDown(std::string_view key) const {
    return !held() && keysDown_.count(std::string(key)) > 0;
}

bool Input::reaches(const GameObject* target) const {
    // The cover is no part of the scene: its own buttons work even while the scene changes.
    if (covered_) {
        // The walk goes up through the parents, so a target at any depth under the cover root is
        // reached. A null target or a null root gives false.
        for (const GameObject* o = target; o && coverRoot_; o = o->parent()) {
            if (o == coverRoot_) {
                return true;
            }
        }
        return false;
    }
    return !sceneChanging_;
}

bool Input::admit(const PointerEvent& event) {
    if (!reaches(event.target)) {
        // Its up, whenever it comes, is dropped with it.
        if (event.phase == PointerPhase::Down) {
            fingersDropped_.insert(event.fingerId);
        }
        return false;
    }
    if (event.phase == PointerPhase::Down) {
        // A mark left by an earlier press whose up never arrived must go, or it would swallow the
        // up of this new press.
        fingersDropped_.erase(event.fingerId);
        fingersDown_.insert(event.fingerId);
        return true;
    }
    fingersDown_.erase(event.fingerId);
    // erase returns 1 for a marked finger, so its up is refused and the mark is used up; 0 lets
    // the up through.
    return fingersDropped_.erase(event.fingerId) == 0;
}

void Input::setSceneChanging(bool changing) {
    // Only the step from free to held forgets presses. If a cover is already up, a finger down on
    // one of its buttons stays valid when a scene change begins beneath it.
    if (changing && !held()) {
        forgetPresses();
    }
    sceneChanging_ = changing;
}

void Input::setCover(bool covered, const GameObject* root) {
    if (covered && !held()) {
        forgetPresses();
    }
    covered_ = covered;
    coverRoot_ = covered ? root : nullptr;
}

void Input::forgetPresses() {
    keysDropped_.insert(keysDown_.begin(), keysDown_.end());
    keysDropped_.insert(keysHeldDown_.begin(), keysHeldDown_.end());
    keysHeldDown_.clear();
    fingersDropped_.insert(fingersDown_.begin(), fingersDown_.end());
    fingersDown_.clear();
}

void Input::forget(const GameObject* object) {
    for (auto& e : pendingPointers_) {
        if (e.target == object) {
            // The event stays queued without a target, so admit can still keep track of its
            // finger.
            e.target = nullptr;
        }
    }
    if (object == coverRoot_) {
        coverRoot_ = nullptr;
    }
}

std::vector<PointerEvent> Input::takePointerEvents() {
    std::vector<PointerEvent> out;
    // The swap leaves the queue empty, so events queued during delivery wait for the next take.
    out.swap(pendingPointers_);
    if (!multiTouch_) {
        // One finger only: events of other fingers than the first seen are dropped.
        out.erase(std::remove_if(out.begin(), out.end(),
                                 [](const PointerEvent& e) { return e.fingerId != 0; }),
                  out.end());
    }
    return out;
}

void Input::beginFrame() {
    // Keys that go down while input is held are dropped, and so are their ups.
    keysDown_.clear();
    for (auto& k : pendingKeys_) {
        if (held()) {
            keysDropped_.insert(k);
        } else {
            keysDropped_.erase(k);
            keysDown_.insert(k);
            keysHeldDown_.insert(k);
        }
    }
    pendingKeys_.clear();
    keysUp_.clear();
    // Ups come after downs, so a key pressed and let go between two frames reports both in the
    // same frame.
    for (auto& k : pendingKeysUp_) {
        keysHeldDown_.erase(k);
        // The erase stands first so that the mark is used up even while input is held.
        if (keysDropped_.erase(k) == 0 && !held()) {
            keysUp_.insert(k);
        }
    }
    pendingKeysUp_.clear();
    focusLost_ = pendingFocusLost_;
    pendingFocusLost_ = false;
}

} // namespace engine

#include "platform/core/Input.h"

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
    return keysUp_.count(std::string(key)) > 0;
}

bool Input::getKeyDown(std::string_view key) const {
    return keysDown_.count(std::string(key)) > 0;
}

void Input::forget(const GameObject* object) {
    for (auto& e : pendingPointers_) {
        if (e.target == object) {
            e.target = nullptr;
        }
    }
}

std::vector<PointerEvent> Input::takePointerEvents() {
    std::vector<PointerEvent> out;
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
    keysDown_.clear();
    for (auto& k : pendingKeys_) {
        keysDown_.insert(k);
    }
    pendingKeys_.clear();
    keysUp_.clear();
    for (auto& k : pendingKeysUp_) {
        keysUp_.insert(k);
    }
    pendingKeysUp_.clear();
    focusLost_ = pendingFocusLost_;
    pendingFocusLost_ = false;
}

} // namespace engine

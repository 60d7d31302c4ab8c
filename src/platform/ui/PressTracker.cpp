/*
 * Remembers the presses and keys held now and queues the matching events on the engine's input.
 * pressed records the object it hit, moved uses that record to drag a slider, and released sends
 * the up to the recorded object, not to whatever lies under the pointer by then. A press that was
 * refused or cleared has no record, so its later moves and release are ignored.
 */
#include "platform/ui/PressTracker.h"

#include "platform/core/Engine.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/Slider.h"

#include <algorithm>

namespace engine {

void PressTracker::pressed(int64_t key, Vec2 point, Vec2 screen) {
    if (presses_.count(key)) {
        return;
    }
    int fingerId = 0;
    if (!presses_.empty()) {
        if (!engine_.input().multiTouchEnabled()) {
            return;
        }
        // Takes the lowest id not in use: with fingers 0 and 2 held, the next press becomes finger
        // 1.
        while (std::any_of(presses_.begin(), presses_.end(),
                           [&](const auto& p) { return p.second.fingerId == fingerId; })) {
            ++fingerId;
        }
    }
    GameObject* target = widgetAt(engine_, point, screen);
    Slider* slider = target ? target->getComponent<Slider>() : nullptr;
    bool drags = slider && slider->interactable && slider->isActiveAndEnabled();
    // A press on empty space is recorded too, with a null target, so it still occupies a finger id
    // and gets its release.
    presses_[key] = {fingerId, target, drags};
    // The slider jumps to the pointer at once, without waiting for a move.
    if (drags) {
        dragSlider(target, point, screen);
    }
    engine_.input().queuePointer(PointerPhase::Down, target, fingerId);
}

void PressTracker::moved(int64_t key, Vec2 point, Vec2 screen) {
    auto it = presses_.find(key);
    if (it != presses_.end() && it->second.dragsSlider && alive(it->second.target)) {
        dragSlider(it->second.target, point, screen);
    }
}

void PressTracker::released(int64_t key) {
    auto it = presses_.find(key);
    if (it == presses_.end()) {
        return;
    }
    // Copied out because erasing the entry invalidates the iterator.
    Press p = it->second;
    presses_.erase(it);
    // The up is queued even when the object is gone, with a null target, so the finger's down
    // still gets its release.
    engine_.input().queuePointer(PointerPhase::Up, alive(p.target) ? p.target : nullptr,
                                 p.fingerId);
}

void PressTracker::keyDown(const std::string& name) {
    keysHeld_.insert(name);
    engine_.input().queueKeyDown(name);
}

void PressTracker::keyUp(const std::string& name) {
    // A key dropped by clear is no longer in the set, so its late release queues nothing.
    if (keysHeld_.erase(name) > 0) {
        engine_.input().queueKeyUp(name);
    }
}

void PressTracker::clear() {
    presses_.clear();
    keysHeld_.clear();
}

bool PressTracker::alive(const GameObject* o) const {
    if (!o) {
        return false;
    }
    const auto& all = engine_.objects();
    // The pointer may dangle, so its address is looked up among the engine's objects before it is
    // dereferenced.
    return std::find(all.begin(), all.end(), o) != all.end() && !o->destroyPending();
}

void PressTracker::dragSlider(GameObject* target, Vec2 point, Vec2 screen) {
    auto* slider = target->getComponent<Slider>();
    if (!slider || !slider->interactable) {
        return;
    }
    slider->setValue(sliderValueAt(*slider, point, screen));
}

} // namespace engine

// The engine's hook lists: which components the start, per-frame and physics-step walks reach.
// Only components of active objects are listed, so idle objects cost nothing per frame; removed
// entries leave null slots, compacted at the end of the frame.
#include "platform/core/EngineHookLists.h"
#include "platform/core/Engine.h"

#include <algorithm>

namespace engine {

void Engine::registerComponent(Component& c) {
    c.sequence_ = nextSequence_++;
    // Components of inactive objects wait outside the start list until the object is active.
    if (c.owner_->activeInHierarchy()) {
        ComponentOrder::insertSorted(pendingStart_, &c);
    } else {
        c.dormant_ = true;
    }
    // While a hook list is being walked, new entries wait so that none is called twice. The
    // lists hold only components of active objects, so idle objects cost nothing per frame.
    if ((c.type().hasUpdate || c.type().hasPhysicsStep) && c.owner_->activeInHierarchy()) {
        c.inHookLists_ = true;
        if (walkingHooks_) {
            deferredHooks_.push_back(&c);
        } else {
            addToHookLists(c);
        }
    }
}

void Engine::addToHookLists(Component& c) {
    if (c.type().hasUpdate) {
        ComponentOrder::insertSorted(updates_, &c);
    }
    if (c.type().hasPhysicsStep) {
        ComponentOrder::insertSorted(physicsSteps_, &c);
    }
}

void Engine::flushDeferredHooks() {
    if (deferredHooks_.empty()) {
        return;
    }
    compactLists();
    std::vector<Component*> deferred;
    deferred.swap(deferredHooks_);
    for (Component* c : deferred) {
        if (c && c->inHookLists_) {
            addToHookLists(*c);
        }
    }
}

void Engine::clearSlot(std::vector<Component*>& list, const Component& c) {
    for (auto& slot : list) {
        if (slot == &c) {
            slot = nullptr;
            listsDirty_ = true;
            return;
        }
    }
}

void Engine::removeFromHookLists(Component& c) {
    if (!c.inHookLists_) {
        return;
    }
    c.inHookLists_ = false;
    clearSlot(deferredHooks_, c);
    if (c.type().hasUpdate) {
        clearSlot(updates_, c);
    }
    if (c.type().hasPhysicsStep) {
        clearSlot(physicsSteps_, c);
    }
}

void Engine::unregisterComponent(Component& c) {
    clearSlot(pendingStart_, c);
    removeFromHookLists(c);
}

void Engine::compactLists() {
    if (!listsDirty_) {
        return;
    }
    listsDirty_ = false;
    auto isNull = [](Component* c) { return c == nullptr; };
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), isNull), updates_.end());
    physicsSteps_.erase(std::remove_if(physicsSteps_.begin(), physicsSteps_.end(), isNull),
                        physicsSteps_.end());
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), isNull),
                        pendingStart_.end());
}

void Engine::objectActivated(GameObject& o) {
    ++activityEpoch_;
    for (const auto& c : o.components()) {
        if ((c->type().hasUpdate || c->type().hasPhysicsStep) && !c->inHookLists_ &&
            !c->destroyedCalled_) {
            c->inHookLists_ = true;
            if (walkingHooks_) {
                deferredHooks_.push_back(c.get());
            } else {
                addToHookLists(*c);
            }
        }
        if (c->dormant_ && !c->started_) {
            c->dormant_ = false;
            ComponentOrder::insertSorted(pendingStart_, c.get());
        }
    }
}

void Engine::objectDeactivated(GameObject& o) {
    ++activityEpoch_;
    for (const auto& c : o.components()) {
        removeFromHookLists(*c);
        scheduler_.stopOwnedBy(*c);
    }
}

} // namespace engine

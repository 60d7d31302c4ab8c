/*
 * Gives a component its way to the scene through the object that owns it: transform, engine, frame
 * time and routines are all reached over owner_. Only setEnabled, isActiveAndEnabled and
 * startRoutine allow for a missing owner; the rest need the component to be attached first.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}

Engine& Component::engine() const {
    return owner_->engine();
}

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    if (owner_) {
        owner_->engine().noteActivityChange();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

// A refused routine is dropped, not kept for later. The component's own enabled flag plays no part
// here.
void Component::startRoutine(Routine routine) {
    // An inactive object runs no routines.
    if (!owner_ || !owner_->activeInHierarchy() || owner_->destroyPending()) {
        return;
    }
    engine().scheduler().start(*this, std::move(routine));
}

void Component::stopAllRoutines() {
    engine().scheduler().stopOwnedBy(*this);
}

float Component::deltaTime() const {
    return owner_->engine().time().deltaTime();
}

GameObject* Component::findWithTag(std::string_view tag) const {
    return owner_->engine().findWithTag(tag);
}

} // namespace engine

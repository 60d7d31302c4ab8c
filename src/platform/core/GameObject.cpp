/*
 * Keeps an object's place in the hierarchy, its effective activity and its components in step with
 * the engine. A change of active flag or of parent ends in refreshActive, which tells the engine
 * about each object whose effective state flips. A component gets its owner and type before the
 * engine registers it, since registration reads both.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    refreshActive();
}

void GameObject::refreshActive() {
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // An unchanged result ends the walk, since descendants depend only on it and on their own
    // flags. A child switched off by itself stays inactive when its parent is activated, and its
    // subtree is not visited.
    if (now == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = now;
    if (now) {
        engine_.objectActivated(*this);
    } else {
        engine_.objectDeactivated(*this);
    }
    for (GameObject* child : children_) {
        child->refreshActive();
    }
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) {
        return;
    }
    // Refuse to make an object a child of its own descendant.
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            return;
        }
    }
    // Read before the parent changes, because afterwards the same local values give another place
    // in the world. Scale is not carried over.
    Vec3 worldPos = transform_.position();
    Quat worldRot = transform_.rotation();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    transform_.markMoved();
    if (keepWorld) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
    }
    // The new parent may be active where the old one was not, or the reverse.
    refreshActive();
}

Component* GameObject::addComponent(const TypeInfo& type) {
    if (!type.create) {
        return nullptr;
    }
    auto component = type.create();
    Component* raw = component.get();
    attachComponent(std::move(component), type);
    return raw;
}

Component* GameObject::getComponent(const TypeInfo& type) const {
    for (const auto& c : components_) {
        if (c->type().isA(type)) {
            return c.get();
        }
    }
    return nullptr;
}

void GameObject::attachComponent(std::unique_ptr<Component> component, const TypeInfo& type) {
    Component* raw = component.get();
    attachComponentQuiet(std::move(component), type);
    // Runs last, so the hook finds the component owned, typed and registered.
    raw->created();
}

void GameObject::attachComponentQuiet(std::unique_ptr<Component> component, const TypeInfo& type) {
    Component* raw = component.get();
    raw->owner_ = this;
    raw->type_ = &type;
    components_.push_back(std::move(component));
    engine_.registerComponent(*raw);
}

} // namespace engine

#pragma once
// A scene object: name, tag, active flag, place in the hierarchy, transform and components.
#include "platform/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Engine;
class Template;
class TypeInfo;

class GameObject {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Engine& engine() const { return engine_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    // Own flag, and whether it and every ancestor are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Deactivating stops the routines of every component in the subtree.
    void setActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Re-parents, keeping the world position and rotation when `keepWorld`.
    void setParent(GameObject* parent, bool keepWorld = true);

    // Components in the order they were added.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T> T* addComponent();
    Component* addComponent(const TypeInfo& type);
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    // This object first, then its descendants depth first; inactive ones only if asked.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T> T* getComponentInParent() const;
    Component* getComponent(const TypeInfo& type) const;

    // Pending destruction at the end of the frame.
    bool destroyPending() const { return destroyPending_; }
    // Kept across scene loads (the shared "GameController" object).
    bool persistent() const { return persistent_; }
    uint64_t sequence() const { return sequence_; }
    // The template this object is the root instance of; null for other objects.
    const Template* sourceTemplate() const { return sourceTemplate_; }

private:
    friend class Engine;
    friend struct Builder;
    void refreshActive();
    void attachComponent(std::unique_ptr<Component> component, const TypeInfo& type);
    // Data loading calls the created hooks itself, once every field of the file is set.
    void attachComponentQuiet(std::unique_ptr<Component> component, const TypeInfo& type);

    Engine& engine_;
    Transform transform_;
    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool removed_ = false; // out of the scene, its memory not yet released
    bool persistent_ = false;
    uint64_t sequence_ = 0;
    const Template* sourceTemplate_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace engine

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace engine {

template <class T> T* GameObject::addComponent() {
    auto component = std::make_unique<T>();
    T* raw = component.get();
    attachComponent(std::move(component), typeInfo<T>());
    return raw;
}

template <class T> T* GameObject::getComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            return t;
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
        }
    }
    return out;
}

template <class T> T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    if (T* t = getComponent<T>()) {
        return t;
    }
    for (GameObject* child : children_) {
        if (T* t = child->getComponentInChildren<T>(includeInactive)) {
            return t;
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) {
        return out;
    }
    for (T* t : getComponents<T>()) {
        out.push_back(t);
    }
    for (GameObject* child : children_) {
        for (T* t : child->getComponentsInChildren<T>(includeInactive)) {
            out.push_back(t);
        }
    }
    return out;
}

template <class T> T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (T* t = o->getComponent<T>()) {
            return t;
        }
    }
    return nullptr;
}

} // namespace engine

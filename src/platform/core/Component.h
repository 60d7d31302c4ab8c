#pragma once
// Base of every behaviour attached to a scene object. The engine calls the hooks a component
// overrides, in the frame order of Engine.h; a type's execution order (lower first) decides who
// starts and runs first within a phase, creation order breaks ties.
#include "platform/core/Routine.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string_view>

namespace engine {

class Engine;
class GameObject;
class Transform;
class TypeInfo;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;
    const TypeInfo& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    // Hooks.
    virtual void created() {}
    virtual void start() {}
    virtual void update() {}
    virtual void physicsStep() {}
    virtual void triggerEnter(GameObject& /*other*/) {}
    virtual void pointerDown() {}
    virtual void pointerUp() {}
    virtual void destroyed() {}
    // The application is about to end: called once on every live component, active or not,
    // before the stores make their last flush.
    virtual void quitting() {}
    // The application went to the background (a browser tab hidden), where it may be ended
    // without another word: put away what quitting would (suspended), and take back what must
    // not count twice when it comes to the front again (resumed). Called on every live component.
    virtual void suspended() {}
    virtual void resumed() {}

    // A widget's value (slider value, text string, toggle state) as the sim dumps a reference
    // to it; false for components that have none.
    virtual bool dumpValue(nlohmann::json& /*out*/) const { return false; }

    // Routines: the first run happens inside this call; the rest is resumed by the engine after
    // the frame's per-frame hooks. They stop when this component's object is deactivated or
    // destroyed.
    void startRoutine(Routine routine);
    void stopAllRoutines();
    int runningRoutines() const { return routineCount_; }

    // Frame time of the current phase (the fixed step inside physics-step hooks).
    float deltaTime() const;
    // The first object with the tag, in scene order; null when none.
    GameObject* findWithTag(std::string_view tag) const;

private:
    friend class Engine;
    friend class GameObject;
    friend class Scheduler;
    friend struct ComponentOrder;
    friend struct Builder;

    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    uint64_t sequence_ = 0;
    int routineCount_ = 0;
    bool enabled_ = true;
    bool started_ = false;
    bool destroyedCalled_ = false;
    bool inHookLists_ = false; // in the per-frame / physics-step lists (its object is active)
    bool dormant_ = false;     // not started, its object inactive: out of the start list
};

} // namespace engine

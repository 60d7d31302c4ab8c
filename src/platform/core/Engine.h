#pragma once
// The engine: scene objects, the frame loop, templates and scenes, routines, time, random and
// input, and the modules (physics, audio, stores, renderer) that live beside it.
//
// One frame, in this order:
//   1. a pending scene load: the old scene's objects are destroyed except the persistent shared
//      object, the new scene's objects and their components are created;
//   2. starts of components that have not started (execution order, then creation order);
//   3. physics: zero or more fixed steps of 0.02 s of game time, each calling the physics-step
//      hooks, then the modules' physicsStep (which moves the world and delivers trigger entry);
//   4. input: pointer events routed to their objects, keys that went down;
//   5. per-frame hooks;
//   6. suspended routines resumed;
//   7. destruction of objects destroyed during the frame; the modules' frameEnd (render, audio).
// While a module's screen covers the game (an advertisement) game time stands still: frames run,
// real time goes on, but the frame's game time is 0 and no physics step is made.
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Module.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct EngineConfig {
    std::filesystem::path assetsDir;
    uint32_t seed = 1;
    // Frame time of headless runs; the real-time clock advances by it each frame.
    float headlessFrameSeconds = 1.0f / 60.0f;
    // Folders searched after assetsDir for scenes, templates and assets (the tests' own data).
    std::vector<std::filesystem::path> assetSearchDirs = {};
};

inline constexpr const char* kSharedObjectTag = "GameController";

class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The newest engine alive in this process (the save-file wrapper and other class-level
    // operations reach the services through it); an older one again once the newer is gone.
    // Null when none exists.
    static Engine* current();

    Time& time() { return time_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    Resources& resources() { return resources_; }
    Scheduler& scheduler() { return scheduler_; }
    const EngineConfig& config() const { return config_; }

    // Frames. The headless frame uses the configured frame time.
    void runFrame();
    void runFrame(float frameSeconds);

    // Objects.
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // Null (and a warning) for a null template.
    GameObject* instantiate(const Template* tmpl, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);
    GameObject* instantiate(const Template* tmpl, GameObject* parent = nullptr);
    // Takes effect at the end of the frame, for the object and its subtree.
    void destroy(GameObject* object);
    // Every live object in scene order (creation order).
    const std::vector<GameObject*>& objects() const { return order_; }
    std::vector<GameObject*> roots() const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T> T* findComponent() const;

    // Scenes. A load replaces the scene at the start of the next frame; loadSceneNow does it at
    // once (between frames). Unknown scenes give a warning and change nothing.
    //
    // A scene change begins when a loader puts up its loading screen (beginSceneChange) or a load
    // is issued, and ends when the next scene is loaded (or the load fails): meanwhile no input
    // reaches the scene, and a loader asks sceneChanging() so as to start no second change.
    void beginSceneChange();
    bool sceneChanging() const { return sceneChanging_; }
    void loadScene(std::string name);
    void loadScene(int buildIndex);
    bool loadSceneNow(const std::string& name, std::string* error = nullptr);
    bool loadSceneNow(const Template* scene, std::string* error = nullptr);
    const std::string& sceneName() const { return sceneName_; }
    std::optional<std::string> pendingScene() const { return pendingScene_; }

    // Modules, owned by the engine, called in the order added.
    template <class M, class... Args> M* addModule(Args&&... args);
    template <class M> M* module() const;
    // Every module of that kind (or implementing that interface), in the order added.
    template <class M> std::vector<M*> modulesOf() const;
    // A module's screen covers the game now (as of the start of this frame).
    bool covered() const { return covered_; }
    // The window lost focus: modules are told at once, components see Input::focusLost() in the
    // next frame.
    void notifyFocusLost();
    // The application went to the background and may be ended there without a quit, or came back
    // to the front: every live component's suspended or resumed hook, at once.
    void notifySuspended();
    void notifyResumed();

    // Pixels of the picture per point of layout: a browser's device pixel ratio (the page's CSS
    // pixels are its points), 1 in a desktop window. Widgets' size floors are in points.
    float pixelsPerPoint() const { return pixelsPerPoint_; }
    void setPixelsPerPoint(float ratio) { pixelsPerPoint_ = ratio > 0.0f ? ratio : 1.0f; }

    // Quitting: the app loop ends after the current frame; components and then modules are told
    // first.
    void requestQuit();
    bool quitRequested() const { return quitRequested_; }

    // Grows whenever an object turns active or inactive or a component is enabled or disabled,
    // so that services can skip re-checking what cannot have changed.
    uint64_t activityEpoch() const { return activityEpoch_; }
    void noteActivityChange() { ++activityEpoch_; }

    // Components called every frame and every physics step, for diagnostics and benchmarks.
    std::size_t perFrameComponents() const { return liveSlots(updates_); }
    std::size_t physicsStepComponents() const { return liveSlots(physicsSteps_); }

    // Routed to components of the target, or of its nearest ancestor that handles pointers.
    void deliverPointer(GameObject* target, PointerPhase phase);

private:
    friend class GameObject;
    friend class Component;

    static std::size_t liveSlots(const std::vector<Component*>& list) {
        return static_cast<std::size_t>(
            std::count_if(list.begin(), list.end(), [](const Component* c) { return c; }));
    }
    void registerComponent(Component& c);
    void unregisterComponent(Component& c);
    void addToHookLists(Component& c);
    void removeFromHookLists(Component& c);
    void clearSlot(std::vector<Component*>& list, const Component& c);
    void flushDeferredHooks();
    void objectActivated(GameObject& o);
    void objectDeactivated(GameObject& o);
    void endSceneChange();
    // Phase 0: whether a module covers the game this frame; input follows.
    void checkCover();
    void runStarts();
    void runPhysics();
    void runInput();
    void runUpdates();
    void destroyPending();
    void destroyNow(GameObject* o);
    void sweepRemoved();
    void unloadScene();
    // Once: the components' quitting hooks, then the modules'.
    void notifyQuitting();
    // Every component of the scene and the shared object, in object order.
    std::vector<Component*> liveComponents() const;
    void compactLists();
    // By index: a module may be added while they are called (a store a component asks for
    // first during a step).
    template <class F> void forEachModule(F f) {
        for (std::size_t i = 0; i < modules_.size(); ++i) {
            f(*modules_[i]);
        }
    }
    GameObject* build(const Template& tmpl, const std::vector<const NodeData*>& nodes,
                      GameObject* parent, const Vec3* position, const Quat* rotation,
                      bool skipSharedCopy);

    EngineConfig config_;
    Time time_;
    Random random_;
    Input input_;
    Resources resources_;
    Scheduler scheduler_;
    std::vector<std::unique_ptr<Module>> modules_;

    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> order_;
    std::vector<GameObject*> destroyQueue_;
    // Objects taken out of the scene whose memory goes in the next sweep.
    std::size_t removedCount_ = 0;
    GameObject* sharedObject_ = nullptr;

    // Hook lists sorted by (execution order, creation order); null slots are compacted at the
    // end of the frame.
    std::vector<Component*> pendingStart_;
    std::vector<Component*> updates_;
    std::vector<Component*> physicsSteps_;
    bool listsDirty_ = false;
    bool walkingHooks_ = false;
    std::vector<Component*> deferredHooks_;
    uint64_t nextSequence_ = 1;
    uint64_t activityEpoch_ = 0;
    float pixelsPerPoint_ = 1.0f;

    std::string sceneName_;
    std::optional<std::string> pendingScene_;
    bool sceneChanging_ = false;
    bool covered_ = false;
    bool quitRequested_ = false;
    bool quitNotified_ = false;
};

template <class T> T* Engine::findComponent() const {
    for (GameObject* o : order_) {
        if (!o->activeInHierarchy()) {
            continue;
        }
        if (T* t = o->getComponent<T>()) {
            return t;
        }
    }
    return nullptr;
}

template <class M, class... Args> M* Engine::addModule(Args&&... args) {
    auto m = std::make_unique<M>(std::forward<Args>(args)...);
    M* raw = m.get();
    modules_.push_back(std::move(m));
    raw->attached(*this);
    return raw;
}

template <class M> M* Engine::module() const {
    for (const auto& m : modules_) {
        if (auto* t = dynamic_cast<M*>(m.get())) {
            return t;
        }
    }
    return nullptr;
}

template <class M> std::vector<M*> Engine::modulesOf() const {
    std::vector<M*> found;
    for (const auto& m : modules_) {
        if (auto* t = dynamic_cast<M*>(m.get())) {
            found.push_back(t);
        }
    }
    return found;
}

} // namespace engine

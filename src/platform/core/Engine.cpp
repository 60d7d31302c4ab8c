#include "platform/core/Engine.h"

#include "platform/core/EngineHookLists.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace engine {
namespace {

// Engines alive in this process, newest last; the newest is the current one.
std::vector<Engine*>& liveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}

// More steps than this in one frame means a long stall; the rest of the backlog is dropped.
constexpr int kMaxPhysicsStepsPerFrame = 10;
constexpr double kStepEpsilon = 1e-7;

} // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), random_(config_.seed),
      resources_(config_.assetsDir, config_.assetSearchDirs), scheduler_(time_) {
    liveEngines().push_back(this);
}

Engine::~Engine() {
    notifyQuitting();
    // Children go with their roots.
    for (GameObject* root : roots()) {
        destroyNow(root);
    }
    sharedObject_ = nullptr;
    scheduler_.stopAll();
    owned_.clear();
    order_.clear();
    modules_.clear();
    auto& live = liveEngines();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

Engine* Engine::current() {
    return liveEngines().empty() ? nullptr : liveEngines().back();
}

void Engine::runFrame() {
    runFrame(config_.headlessFrameSeconds);
}

void Engine::runFrame(float frameSeconds) {
    if (frameSeconds < 0.0f) {
        frameSeconds = 0.0f;
    }
    checkCover();
    time_.frameCount_++;
    time_.unscaledDeltaTime_ = frameSeconds;
    time_.deltaTime_ = covered_ ? 0.0f : frameSeconds * time_.timeScale_;
    time_.gameTime_ += time_.deltaTime_;
    time_.realTime_ += frameSeconds;

    // 1. The scene load issued last frame.
    if (pendingScene_) {
        std::string name = *pendingScene_;
        pendingScene_.reset();
        // A scene that cannot be loaded is named in the log; the scene stays, and so does the
        // player's say in it.
        if (!loadSceneNow(name)) {
            endSceneChange();
        }
    }
    // 2-6. Starts, physics steps, input, per-frame hooks, routines.
    runStarts();
    runPhysics();
    runInput();
    runUpdates();
    scheduler_.resumeDue();
    // 7. Objects destroyed during the frame, then render and audio.
    destroyPending();
    compactLists();
    forEachModule([&](Module& m) { m.frameEnd(frameSeconds); });
    if (quitRequested_) {
        notifyQuitting();
    }
}

void Engine::checkCover() {
    const GameObject* root = nullptr;
    bool covered = false;
    forEachModule([&](Module& m) {
        if (!covered && m.coversGame()) {
            covered = true;
            root = m.coverRoot();
        }
    });
    covered_ = covered;
    input_.setCover(covered, root);
}

std::vector<Component*> Engine::liveComponents() const {
    std::vector<Component*> live;
    for (GameObject* o : order_) {
        for (const auto& c : o->components()) {
            live.push_back(c.get());
        }
    }
    return live;
}

void Engine::notifyQuitting() {
    if (quitNotified_) {
        return;
    }
    quitNotified_ = true;
    // Components first, so that what they put back on the way out reaches the stores' last flush.
    for (Component* c : liveComponents()) {
        c->quitting();
    }
    forEachModule([&](Module& m) { m.quitting(); });
}

void Engine::notifySuspended() {
    for (Component* c : liveComponents()) {
        c->suspended();
    }
}

void Engine::notifyResumed() {
    for (Component* c : liveComponents()) {
        c->resumed();
    }
}

void Engine::runStarts() {
    if (pendingStart_.empty()) {
        return;
    }
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    std::vector<Component*> waiting;
    for (Component* c : batch) {
        if (!c) {
            continue;
        }
        if (!c->owner_->activeInHierarchy()) {
            // Back in the list when its object becomes active.
            c->dormant_ = true;
            continue;
        }
        if (!c->enabled_) {
            waiting.push_back(c);
            continue;
        }
        c->started_ = true;
        c->start();
    }
    // Components created during this phase start next frame, in order with those still waiting;
    // both lists are already in order.
    std::vector<Component*> merged;
    merged.reserve(waiting.size() + pendingStart_.size());
    std::merge(waiting.begin(), waiting.end(), pendingStart_.begin(), pendingStart_.end(),
               std::back_inserter(merged), [](Component* a, Component* b) {
                   return a && b ? ComponentOrder::runsBefore(a, b) : a != nullptr;
               });
    merged.erase(std::remove(merged.begin(), merged.end(), nullptr), merged.end());
    pendingStart_.swap(merged);
}

void Engine::runPhysics() {
    time_.fixedAccumulator_ += time_.deltaTime_;
    int steps = 0;
    while (time_.fixedAccumulator_ + kStepEpsilon >= kFixedDeltaSeconds) {
        time_.fixedAccumulator_ -= kFixedDeltaSeconds;
        if (++steps > kMaxPhysicsStepsPerFrame) {
            time_.fixedAccumulator_ = 0.0;
            break;
        }
        time_.inFixedStep_ = true;
        walkingHooks_ = true;
        for (std::size_t i = 0; i < physicsSteps_.size(); ++i) {
            Component* c = physicsSteps_[i];
            if (c && c->started_ && c->isActiveAndEnabled()) {
                c->physicsStep();
            }
        }
        walkingHooks_ = false;
        flushDeferredHooks();
        forEachModule([&](Module& m) { m.physicsStep(kFixedDeltaSeconds); });
        time_.inFixedStep_ = false;
    }
    if (time_.fixedAccumulator_ < 0.0) {
        time_.fixedAccumulator_ = 0.0;
    }
}

void Engine::runInput() {
    input_.beginFrame();
    for (const PointerEvent& e : input_.takePointerEvents()) {
        if (input_.admit(e)) {
            deliverPointer(e.target, e.phase);
        }
    }
}

void Engine::deliverPointer(GameObject* target, PointerPhase phase) {
    for (GameObject* o = target; o; o = o->parent()) {
        if (!o->activeInHierarchy()) {
            return;
        }
        bool handled = false;
        // Copy: a handler may add components.
        std::vector<Component*> comps;
        for (const auto& c : o->components()) {
            comps.push_back(c.get());
        }
        for (Component* c : comps) {
            if (!c->type().hasPointer || !c->enabled()) {
                continue;
            }
            handled = true;
            if (phase == PointerPhase::Down) {
                c->pointerDown();
            } else {
                c->pointerUp();
            }
        }
        if (handled) {
            return;
        }
    }
}

void Engine::runUpdates() {
    walkingHooks_ = true;
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        Component* c = updates_[i];
        if (c && c->started_ && c->enabled_ && c->owner_->activeInHierarchy()) {
            c->update();
        }
    }
    walkingHooks_ = false;
    flushDeferredHooks();
}

GameObject* Engine::createObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = obj.get();
    raw->sequence_ = nextSequence_++;
    owned_.push_back(std::move(obj));
    order_.push_back(raw);
    if (parent) {
        raw->setParent(parent, false);
    }
    return raw;
}

std::vector<GameObject*> Engine::roots() const {
    std::vector<GameObject*> out;
    for (GameObject* o : order_) {
        if (!o->parent()) {
            out.push_back(o);
        }
    }
    return out;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    for (GameObject* o : order_) {
        if (o->tag() == tag && o->activeInHierarchy()) {
            return o;
        }
    }
    return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* o : order_) {
        if (o->tag() == tag && o->activeInHierarchy()) {
            out.push_back(o);
        }
    }
    return out;
}

void Engine::destroy(GameObject* object) {
    if (!object || object->destroyPending_) {
        return;
    }
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyPending_ = true;
        for (GameObject* c : o->children()) {
            stack.push_back(c);
        }
    }
    destroyQueue_.push_back(object);
}

void Engine::destroyPending() {
    // Destroyed hooks may destroy more objects; those go in the same pass.
    while (!destroyQueue_.empty()) {
        std::vector<GameObject*> queue;
        queue.swap(destroyQueue_);
        for (GameObject* o : queue) {
            destroyNow(o);
        }
    }
    sweepRemoved();
}

// Takes the object and its subtree out of the scene at once; their memory goes in the next
// sweepRemoved, so that a pointer met later in the same pass can still be asked whether it is gone.
void Engine::destroyNow(GameObject* o) {
    if (o->removed_) {
        return; // already gone with its parent
    }
    o->removed_ = true;
    o->destroyPending_ = true;
    std::vector<GameObject*> kids = o->children();
    for (GameObject* child : kids) {
        destroyNow(child);
    }
    for (const auto& c : o->components()) {
        scheduler_.stopOwnedBy(*c);
        if (!c->destroyedCalled_) {
            c->destroyedCalled_ = true;
            c->destroyed();
        }
        unregisterComponent(*c);
    }
    input_.forget(o);
    if (o->parent_) {
        auto& siblings = o->parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
        o->parent_ = nullptr;
        o->transform().markMoved();
    }
    if (o == sharedObject_) {
        sharedObject_ = nullptr;
    }
    // Out of every search from now on.
    o->activeInHierarchy_ = false;
    ++removedCount_;
}

void Engine::sweepRemoved() {
    if (removedCount_ == 0) {
        return;
    }
    removedCount_ = 0;
    // The hook lists may still hold the removed components' slots: cleared before they go.
    compactLists();
    // owned_ is kept in the same order as order_: one pass over both.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        if (!order_[i]->removed_) {
            order_[kept] = order_[i];
            owned_[kept] = std::move(owned_[i]);
            ++kept;
        }
    }
    order_.resize(kept);
    owned_.resize(kept);
}

void Engine::beginSceneChange() {
    sceneChanging_ = true;
    input_.setSceneChanging(true);
}

void Engine::endSceneChange() {
    sceneChanging_ = false;
    input_.setSceneChanging(false);
}

void Engine::loadScene(std::string name) {
    beginSceneChange();
    pendingScene_ = std::move(name);
}

void Engine::loadScene(int buildIndex) {
    auto scenes = resources_.buildScenes();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size())) {
        Log::warning("No scene at build index " + std::to_string(buildIndex));
        return;
    }
    beginSceneChange();
    pendingScene_ = scenes[static_cast<std::size_t>(buildIndex)];
}

bool Engine::loadSceneNow(const std::string& name, std::string* error) {
    const Template* scene = resources_.loadScene(name, error);
    if (!scene) {
        return false;
    }
    return loadSceneNow(scene, error);
}

bool Engine::loadSceneNow(const Template* scene, std::string* error) {
    if (!scene) {
        if (error) {
            *error = "no scene";
        }
        return false;
    }
    unloadScene();
    std::vector<const NodeData*> nodes;
    for (const auto& r : scene->roots) {
        nodes.push_back(&r);
    }
    build(*scene, nodes, nullptr, nullptr, nullptr, true);
    sceneName_ = scene->path;
    endSceneChange();
    return true;
}

void Engine::unloadScene() {
    forEachModule([&](Module& m) { m.sceneUnloading(); });
    for (GameObject* root : roots()) {
        if (root != sharedObject_) {
            destroyNow(root);
        }
    }
    std::erase_if(destroyQueue_, [](GameObject* o) { return o->removed_; });
    sweepRemoved();
}

void Engine::notifyFocusLost() {
    input_.queueFocusLost();
    forEachModule([&](Module& m) { m.focusLost(); });
}

void Engine::requestQuit() {
    quitRequested_ = true;
}

} // namespace engine

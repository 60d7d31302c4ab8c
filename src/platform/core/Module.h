#pragma once
// A service that lives beside the core loop (physics world, audio mixer, stores, renderer) and is
// told about the phases of each frame. The engine owns its modules; they are called in the order
// they were added.

namespace engine {

class Engine;
class GameObject;

class Module {
public:
    virtual ~Module() = default;

    // Once, when added to the engine.
    virtual void attached(Engine& /*engine*/) {}
    // Phase 3, once per fixed step of game time, after the components' physics-step hooks.
    virtual void physicsStep(float /*fixedDeltaSeconds*/) {}
    // Phase 7, after destruction: realDeltaSeconds is the frame's unscaled time.
    virtual void frameEnd(float /*realDeltaSeconds*/) {}
    // Before the objects of the current scene are destroyed by a scene load.
    virtual void sceneUnloading() {}
    // The window lost focus (windowed builds).
    virtual void focusLost() {}
    // The application is about to end (quit request, window closed, engine destroyed).
    virtual void quitting() {}
    // A screen of the module's own covers the game (an advertisement), asked at the start of
    // every frame: while one does, game time stands still and no input reaches the scene but
    // pointer events on the objects under coverRoot(), the screen's own widgets (null: none).
    virtual bool coversGame() const { return false; }
    virtual const GameObject* coverRoot() const { return nullptr; }
};

} // namespace engine

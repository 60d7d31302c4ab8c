#pragma once
// The eye the run is seen through: a perspective camera looking along its object's forward axis.
// The renderer uses the first active one in scene order.
//
// A shake (a knock-down, a game over) jolts the picture for a moment: the renderer moves the eye
// by `shakeOffset()` across the view, and the camera's object itself never moves, so nothing
// that follows or reads the camera sees it.
#include "platform/core/Reflection.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60.0f; // degrees, vertical
    // Degrees across that a tall window (a phone held upright) still shows: its vertical field
    // widens beyond fieldOfView to keep them, up to kMaxTallFieldOfView. 0 = off.
    float minHorizontalFieldOfView = 0.0f;
    float nearClip = 0.3f;                      // units
    float farClip = 500.0f;                     // units
    Vec4 clearColor{0.45f, 0.68f, 0.90f, 1.0f}; // background where nothing is drawn

    static void reflect(Reflect<Camera>& r);

    // Shakes the picture by up to `amplitude` units, dying away over `seconds` of real time. A
    // stronger shake replaces a weaker one still running.
    void shake(float amplitude, float seconds);
    // Right and up units to move the eye by now; zero when no shake runs.
    Vec2 shakeOffset() const;

    // The vertical field of view, in degrees, of a picture `aspect` (width / height) wide.
    float verticalFieldOfView(float aspect) const;
    static constexpr float kMaxTallFieldOfView = 110.0f;

private:
    float shakeAmplitude_ = 0.0f;
    float shakeSeconds_ = 0.0f;
    double shakeStart_ = 0.0;
};

// The first active, enabled camera of the scene; null when none.
Camera* activeCamera(Engine& engine);

} // namespace engine

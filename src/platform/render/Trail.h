#pragma once
// A short streak left behind a moving object (the ball's flight): while `emitting`, the object's
// recent positions are kept for `lifetime` seconds of game time and the renderer draws them as a
// ribbon facing the camera, widest and most opaque at the object, fading towards the tail. When
// emitting stops, the tail shrinks away on its own.
#include "platform/core/Reflection.h"

#include <deque>

namespace engine {

class Trail : public Component {
public:
    float lifetime = 0.25f;             // seconds a point of the streak lasts
    float width = 0.3f;                 // units across, at the head
    Vec4 color{1.0f, 1.0f, 1.0f, 0.8f}; // at the head; the tail fades to clear
    Vec3 offset{0.0f};                  // world units from the object's position (its centre)
    bool emitting = false;              // new points are added as the object moves

    struct Point {
        Vec3 position;
        double time; // game seconds when it was left
    };

    static void reflect(Reflect<Trail>& r);
    void update() override;

    // Oldest first; the head is the object's own position, not kept here.
    const std::deque<Point>& points() const { return points_; }
    Vec3 head() const;
    // Drops every point at once (the ball put back after a continue).
    void clear() { points_.clear(); }

private:
    std::deque<Point> points_;
};

} // namespace engine

#include "platform/anim/Roll.h"

#include <cmath>

namespace engine {
namespace {

// Less than this in a frame is standing still; more is a jump, not a roll (units).
constexpr float kStillUnits = 1e-5f;
constexpr float kJumpUnits = 3.0f;

} // namespace

void Roll::reflect(Reflect<Roll>& r) {
    r.field("radius", &Roll::radius);
}

void Roll::start() {
    last_ = transform().position();
}

void Roll::update() {
    Vec3 now = transform().position();
    Vec3 moved = now - last_;
    last_ = now;
    moved.y = 0.0f;
    float distance = glm::length(moved);
    if (distance < kStillUnits || distance > kJumpUnits || !(radius > 0.0f)) {
        return;
    }
    // The top of the ball goes the way it moves: a turn about up x motion.
    Vec3 axis = glm::normalize(glm::cross(kWorldUp, moved / distance));
    Quat turn = glm::angleAxis(distance / radius, axis);
    transform().setRotation(turn * transform().rotation());
}

} // namespace engine

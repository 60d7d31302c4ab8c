#include "platform/render/Trail.h"

#include "platform/core/Engine.h"

namespace engine {
namespace {

// A new point once the object has moved this far from the last one, in units.
constexpr float kPointSpacing = 0.08f;
// Farther than this in one frame is a jump (a reset), not motion: the streak starts again.
constexpr float kJumpUnits = 3.0f;
constexpr std::size_t kMaxPoints = 96;

} // namespace

void Trail::reflect(Reflect<Trail>& r) {
    r.field("lifetime", &Trail::lifetime)
        .field("width", &Trail::width)
        .field("color", &Trail::color)
        .field("offset", &Trail::offset)
        .field("emitting", &Trail::emitting);
}

Vec3 Trail::head() const {
    return transform().position() + offset;
}

void Trail::update() {
    double now = engine().time().time();
    while (!points_.empty() && now - points_.front().time > lifetime) {
        points_.pop_front();
    }
    if (!emitting) {
        return;
    }
    Vec3 p = head();
    if (!points_.empty()) {
        float moved = glm::length(p - points_.back().position);
        if (moved > kJumpUnits) {
            points_.clear();
        } else if (moved < kPointSpacing) {
            return;
        }
    }
    points_.push_back({p, now});
    if (points_.size() > kMaxPoints) {
        points_.pop_front();
    }
}

} // namespace engine

/*
 * Computes how many screen pixels one reference pixel takes: reference picks the orientation,
 * fittedScale fits that size to the screen, and scaleFor applies the floor.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/ui/Widget.h"

#include <cmath>

namespace engine {

void Canvas::reflect(Reflect<Canvas>& r) {
    r.field("referenceResolution", &Canvas::referenceResolution)
        .field("match", &Canvas::match)
        .field("sortOrder", &Canvas::sortOrder)
        .field("fitInside", &Canvas::fitInside)
        .field("minScale", &Canvas::minScale)
        .field("turnInPortrait", &Canvas::turnInPortrait);
}

Vec2 Canvas::reference(Vec2 screen) const {
    const bool landscapeReference = referenceResolution.x >= referenceResolution.y;
    // Turns only when the two orientations differ: 1280 x 720 on a 600 x 900 screen becomes 720 x
    // 1280, while 720 x 1280 stays as it is there.
    if (turnInPortrait && isPortrait(screen) == landscapeReference) {
        return {referenceResolution.y, referenceResolution.x};
    }
    return referenceResolution;
}

float Canvas::scaleFor(Vec2 screen) const {
    // The floor keeps texts readable on the screen, so it counts points, not pixels: on a phone's
    // page of twice as many pixels it doubles.
    return std::fmax(minScale * engine().pixelsPerPoint(), fittedScale(screen));
}

float Canvas::fittedScale(Vec2 screen) const {
    const Vec2 ref = reference(screen);
    if (ref.x <= 0.0f || ref.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) {
        return 1.0f;
    }
    if (fitInside) {
        return std::fmin(screen.x / ref.x, screen.y / ref.y);
    }
    // In logarithms opposite ratios cancel: a width ratio of 2 and a height ratio of 0.5 at match
    // 0.5 give 2^0 = 1, where a plain average would give 1.25.
    float logW = std::log2(screen.x / ref.x);
    float logH = std::log2(screen.y / ref.y);
    float m = std::fmin(1.0f, std::fmax(0.0f, match));
    return std::exp2(logW + (logH - logW) * m);
}

} // namespace engine

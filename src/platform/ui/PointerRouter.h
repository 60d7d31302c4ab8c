#pragma once
// Which widget a touch or click lands on: the topmost active widget that takes pointer events
// and whose touch rectangle (the drawn one grown by its touch padding) holds the point. Canvases
// with a higher sort order lie on top; within a canvas, later objects in scene order are drawn
// later and so lie on top.
#include "platform/core/Math.h"

#include <vector>

namespace engine {

class Canvas;
class Engine;
class GameObject;
class Slider;
class Widget;

// `point` and `screen` are in pixels, origin at the bottom left. Null when no widget is there.
GameObject* widgetAt(Engine& engine, Vec2 point, Vec2 screen);

// The value a dragged slider takes with the pointer at `point`: the share of the way along its
// rectangle in its fill direction, clamped to the ends, scaled to its range.
float sliderValueAt(const Slider& slider, Vec2 point, Vec2 screen);

// The active canvases, bottom first (sort order, then scene order).
std::vector<Canvas*> canvasesInDrawOrder(Engine& engine);
// The active widgets under `canvas` (nearest canvas above them), in scene order.
std::vector<Widget*> widgetsOf(Engine& engine, const Canvas& canvas);

} // namespace engine

#pragma once
// The `widgets` dump item of a sim script in the window: every widget drawn now, in draw order,
// with its place on the screen, so that a test can check a layout the way a player sees it
// (inside the window, controls apart and a finger's size, texts inside their boxes).
#include "platform/core/TypeInfo.h"

namespace engine {
class Engine;
class UiView;
} // namespace engine

// {"screen": [w, h], "widgets": [...], "labels": [...]}: rectangles are [x, y, width, height] in
// window pixels from the top-left corner, as in a screenshot. docs/sim.md lists the fields.
engine::Json dumpWidgets(engine::Engine& engine, const engine::UiView& view);

/*
 * Passes a key's press and release to its own object as pointer events; two separate tests, Down
 * first, let one update deliver both.
 */
#include "platform/ui/KeyPointer.h"

#include "platform/core/Engine.h"

namespace engine {

void KeyPointer::reflect(Reflect<KeyPointer>& r) {
    r.field("key", &KeyPointer::key);
}

void KeyPointer::update() {
    Input& input = engine().input();
    if (input.getKeyDown(key)) {
        engine().deliverPointer(&gameObject(), PointerPhase::Down);
    }
    if (input.getKeyUp(key)) {
        engine().deliverPointer(&gameObject(), PointerPhase::Up);
    }
}

} // namespace engine

/*
 * Offers the active state of the component's own object as named operations; each ends in one
 * setActive call, so repeating an operation asks for the same state again.
 */
#include "platform/ui/ActiveSwitch.h"

namespace engine {

void ActiveSwitch::reflect(Reflect<ActiveSwitch>& r) {
    r.op("Show", &ActiveSwitch::Show)
        .op("Hide", &ActiveSwitch::Hide)
        .op("SetActive", &ActiveSwitch::SetActive);
}

void ActiveSwitch::Show() {
    gameObject().setActive(true);
}

void ActiveSwitch::Hide() {
    gameObject().setActive(false);
}

void ActiveSwitch::SetActive(bool active) {
    gameObject().setActive(active);
}

} // namespace engine

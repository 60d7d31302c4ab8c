/*
 * Flips a state on a full click: pointerDown arms the switch if it is interactable, and pointerUp
 * flips it only if it is armed and still interactable. Either way the release disarms it.
 */
#include "platform/ui/Toggle.h"

namespace engine {

void Toggle::reflect(Reflect<Toggle>& r) {
    reflectLayout(r);
    r.field("isOn", &Toggle::isOn)
        .field("onValueChanged", &Toggle::onValueChanged)
        .field("interactable", &Toggle::interactable)
        .field("onColor", &Toggle::onColor)
        .field("offColor", &Toggle::offColor)
        .op("setIsOn", &Toggle::setIsOn);
}

void Toggle::pointerDown() {
    pressed_ = interactable;
}

void Toggle::pointerUp() {
    if (pressed_ && interactable) {
        setIsOn(!isOn);
    }
    pressed_ = false;
}

void Toggle::setIsOn(bool on) {
    if (on == isOn) {
        return;
    }
    // Stored before the actions run, so an action that reads isOn sees the new state.
    isOn = on;
    onValueChanged.invoke(isOn);
}

bool Toggle::dumpValue(Json& out) const {
    out = isOn;
    return true;
}

} // namespace engine

#pragma once
// An on/off switch; a click flips it and runs the value-changed actions with the new state.
#include "platform/core/Action.h"
#include "platform/ui/Widget.h"

namespace engine {

class Toggle : public Widget {
public:
    bool isOn = false;
    Action onValueChanged; // operations given the new state
    bool interactable = true;
    Vec4 onColor{0.2f, 0.8f, 0.3f, 1.0f};
    Vec4 offColor{0.35f, 0.35f, 0.35f, 1.0f};

    static void reflect(Reflect<Toggle>& r);
    void pointerDown() override;
    void pointerUp() override;

    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn = on; }
    bool dumpValue(Json& out) const override;

private:
    bool pressed_ = false;
};

} // namespace engine

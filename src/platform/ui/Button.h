#pragma once
// A button: a press and release on it clicks, which runs the actions bound in data and the
// listeners added in code, provided it is clickable.
#include "platform/core/Action.h"
#include "platform/ui/Image.h"

#include <functional>
#include <string>

namespace engine {

class Button : public Image {
public:
    Action onClick;           // bound operations, in order
    bool interactable = true; // the clickable switch; a disabled button looks greyed
    Vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Vec4 disabledColor{0.6f, 0.6f, 0.6f, 0.5f};

    static void reflect(Reflect<Button>& r);

    void pointerDown() override;
    void pointerUp() override;

    // Runs the bound actions and the listeners when clickable; false when it was not.
    bool click();
    // Runs them whatever the clickable switch and the active state: a click made by code.
    void invokeClick();
    void addListener(std::function<void()> listener);
    // Removes the listeners added in code; the actions bound in data stay.
    void removeAllListeners();
    bool pressed() const { return pressed_; }

private:
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
};

} // namespace engine

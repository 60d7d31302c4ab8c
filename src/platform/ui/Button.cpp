/*
 * Turns a pointer press and release into a click: the press records whether the button was
 * interactable, and the release uses up that record and goes through click, which tests again
 * before invokeClick runs the bound actions, then the listeners.
 */
#include "platform/ui/Button.h"

namespace engine {

void Button::reflect(Reflect<Button>& r) {
    reflectLayout(r);
    r.field("sprite", &Button::sprite)
        .field("cornerRadius", &Button::cornerRadius)
        .field("onClick", &Button::onClick)
        .field("interactable", &Button::interactable)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .op("click", &Button::click);
}

void Button::pointerDown() {
    pressed_ = interactable;
}

void Button::pointerUp() {
    bool wasPressed = pressed_;
    // Cleared before the click runs, so a listener that asks pressed() gets false.
    pressed_ = false;
    if (wasPressed) {
        click();
    }
}

bool Button::click() {
    if (!interactable || !isActiveAndEnabled()) {
        return false;
    }
    invokeClick();
    return true;
}

void Button::invokeClick() {
    onClick.invoke();
    // A listener may add or remove listeners.
    auto listeners = listeners_;
    // A listener removed during this loop still runs this time; one added waits for the next
    // click.
    for (auto& l : listeners) {
        l();
    }
}

void Button::addListener(std::function<void()> listener) {
    listeners_.push_back(std::move(listener));
}

void Button::removeAllListeners() {
    listeners_.clear();
}

} // namespace engine

/*
 * Shows the notice only if the button refused clicks both at the press and at the release, so one
 * that becomes clickable in between shows nothing.
 */
#include "frontend/DisabledButtonNotice.h"

#include "frontend/Notice.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace {

// An object without a Button does not count as refusing and brings up no notice.
bool refuses(const engine::GameObject& o) {
    auto* button = o.getComponent<engine::Button>();
    return button && !button->interactable;
}

} // namespace

void DisabledButtonNotice::reflect(engine::Reflect<DisabledButtonNotice>& r) {
    r.field("notice", &DisabledButtonNotice::notice).field("key", &DisabledButtonNotice::key);
}

void DisabledButtonNotice::pointerDown() {
    pressed_ = refuses(gameObject());
}

void DisabledButtonNotice::pointerUp() {
    // A press and release on it, as a click would be.
    bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && refuses(gameObject()) && notice) {
        notice->show(key);
    }
}

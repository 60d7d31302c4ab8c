/*
 * Applies two stored settings to a play scene. The layout and the visibility of the counter are
 * settled once, at start, while the frame-rate switch is read again on each update before the text
 * is refreshed.
 */
#include "frontend/FPSCounter.h"

#include "platform/core/Engine.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/Stores.h"

namespace {

// The switches count only when stored as exactly 1.
constexpr int kOn = 1;

void setActive(engine::GameObject* o, bool active) {
    if (o) {
        o->setActive(active);
    }
}

} // namespace

void FPSCounter::reflect(engine::Reflect<FPSCounter>& r) {
    r.field("_displayText", &FPSCounter::_displayText)
        .field("_hudRefreshRate", &FPSCounter::_hudRefreshRate)
        .field("_timer", &FPSCounter::_timer)
        .field("_buttonChute", &FPSCounter::_buttonChute)
        .field("_buttonChute2", &FPSCounter::_buttonChute2)
        .field("_imagemMoedas", &FPSCounter::_imagemMoedas)
        .field("_imagemMoedas2", &FPSCounter::_imagemMoedas2);
}

void FPSCounter::start() {
    auto& settings = engine::settingsStore(engine());
    if (settings.getInt(settings_keys::kFpsOn) == kOn && _displayText) {
        _displayText->gameObject().setActive(true);
    }
    // There is no branch for the normal layout: with the switch off, the four objects stay as the
    // scene has them.
    if (settings.getInt(settings_keys::kCanhoto) == kOn) {
        setActive(_buttonChute, false);
        setActive(_buttonChute2, true);
        setActive(_imagemMoedas, false);
        setActive(_imagemMoedas2, true);
    }
}

void FPSCounter::update() {
    auto& settings = engine::settingsStore(engine());
    if (settings.getInt(settings_keys::kFpsOn) != kOn) {
        return;
    }
    const engine::Time& time = engine().time();
    double now = time.realtimeSinceStartup();
    if (now <= _timer) {
        return;
    }
    float frameSeconds = time.unscaledDeltaTime();
    // A frame of no length has no rate to show.
    if (frameSeconds <= 0.0f) {
        return;
    }
    // The rate of this single frame, not an average, cut down to a whole number: 0.016 s gives
    // 62.5 and shows 62 FPS.
    int fps = static_cast<int>(1.0f / frameSeconds);
    if (_displayText) {
        _displayText->setText(std::to_string(fps) + " FPS");
    }
    // Counted from now and not from the previous deadline, so a long stall is followed by one
    // refresh, not several.
    _timer = static_cast<float>(now + _hudRefreshRate);
}

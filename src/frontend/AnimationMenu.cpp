/*
 * Runs the menu's opening sequence as a routine and fires a button's own click to open the screen
 * another scene asked for. The start reads the flags on the shared GameChecks and resets each
 * request as it serves it. The intro locks the buttons, steps the animators through their states
 * and unlocks the buttons in its last step; the two blur operations are independent of it.
 */
#include "frontend/AnimationMenu.h"

#include "audio/AudioManager.h"
#include "frontend/GameChecks.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

namespace {

// Intro steps, in real seconds: the splash, then four beats of the title and buttons (4 s in all).
constexpr float kSplashSeconds = 2.0f;
constexpr float kBeatSeconds = 0.5f;
constexpr std::size_t kAreasButton = 0;
constexpr std::size_t kStoreButton = 1;

} // namespace

void AnimationMenu::reflect(engine::Reflect<AnimationMenu>& r) {
    r.field("_titleAnimator", &AnimationMenu::_titleAnimator)
        .field("_btnsAnimator", &AnimationMenu::_btnsAnimator)
        .field("_quelvoOB", &AnimationMenu::_quelvoOB)
        .field("_backBlurAnim", &AnimationMenu::_backBlurAnim)
        .op("animBlurBackgroundNow", &AnimationMenu::animBlurBackgroundNow)
        .op("animRevertBlurBackground", &AnimationMenu::animRevertBlurBackground);
}

void AnimationMenu::start() {
    // One finger from here on, in every scene.
    engine().input().setMultiTouchEnabled(false);
    GameChecks* checks = GameChecks::shared(*this);
    if (!checks) {
        return;
    }
    if (!checks->jaFoiAnimacaoMenu) {
        // Set before the routine runs, so a menu reloaded halfway through the intro does not play
        // it again.
        checks->jaFoiAnimacaoMenu = true;
        startRoutine(intro());
    }
    if (checks->irParaLevelSelect) {
        // Cleared before the click, so a request whose button is missing is dropped with a warning
        // instead of returning at the next menu start.
        checks->irParaLevelSelect = false;
        fireClick(kAreasButton);
    }
    // Not an alternative to the request above: with both flags set, both clicks fire, the areas
    // button's first.
    if (checks->irParaLoja) {
        checks->irParaLoja = false;
        fireClick(kStoreButton);
    }
}

void AnimationMenu::setClickable(std::size_t index, bool clickable) {
    if (index >= _btnsAnimator.size() || !_btnsAnimator[index]) {
        return;
    }
    // The list holds animators, so the Button is looked up on the same object; an animator without
    // one is skipped.
    if (auto* button = _btnsAnimator[index]->gameObject().getComponent<engine::Button>()) {
        button->interactable = clickable;
    }
}

void AnimationMenu::fireClick(std::size_t index) {
    engine::Button* button = index < _btnsAnimator.size() && _btnsAnimator[index]
                                 ? _btnsAnimator[index]->gameObject().getComponent<engine::Button>()
                                 : nullptr;
    if (!button) {
        engine::Log::warning("AnimationMenu: no menu button " + std::to_string(index) +
                             " to open its screen");
        return;
    }
    button->invokeClick();
}

// Counted from the start of the routine: splash off and "Fade" at 2.0 s, title "Start" at 2.5 s,
// title "End" at 3.0 s, buttons "Start" at 3.5 s, buttons "End" and clickable at 4.0 s.
engine::Routine AnimationMenu::intro() {
    for (std::size_t i = 0; i < _btnsAnimator.size(); ++i) {
        setClickable(i, false);
    }
    if (_quelvoOB) {
        _quelvoOB->setActive(true);
    }
    co_await engine::waitRealSeconds(kSplashSeconds);

    if (_quelvoOB) {
        _quelvoOB->setActive(false);
    }
    if (auto* audio = engine().findComponent<AudioManager>()) {
        audio->Play("Clap");
    }
    for (engine::Animator* a : _btnsAnimator) {
        if (a) {
            a->setTrigger("Fade");
        }
    }
    if (_titleAnimator) {
        _titleAnimator->setBool("Fade", true);
    }
    co_await engine::waitRealSeconds(kBeatSeconds);

    if (_titleAnimator) {
        _titleAnimator->setBool("Start", true);
    }
    co_await engine::waitRealSeconds(kBeatSeconds);

    if (_titleAnimator) {
        _titleAnimator->setBool("End", true);
    }
    co_await engine::waitRealSeconds(kBeatSeconds);

    for (engine::Animator* a : _btnsAnimator) {
        if (a) {
            a->setTrigger("Start");
        }
    }
    co_await engine::waitRealSeconds(kBeatSeconds);

    for (std::size_t i = 0; i < _btnsAnimator.size(); ++i) {
        if (_btnsAnimator[i]) {
            _btnsAnimator[i]->setTrigger("End");
        }
        // Every button the intro brings in leads somewhere, the third (the achievements) too.
        setClickable(i, true);
    }
}

void AnimationMenu::animBlurBackgroundNow() {
    if (_backBlurAnim) {
        // The opposite bool is cleared first, so the animator does not hold both as true after
        // either call.
        _backBlurAnim->setBool("Revert", false);
        _backBlurAnim->setBool("Blur", true);
    }
}

void AnimationMenu::animRevertBlurBackground() {
    if (_backBlurAnim) {
        _backBlurAnim->setBool("Blur", false);
        _backBlurAnim->setBool("Revert", true);
    }
}

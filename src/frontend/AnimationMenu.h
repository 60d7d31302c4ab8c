#pragma once
// The menu's intro, played once per launch (the makers' splash, then the title and the buttons
// animating in on real time), the screen a play scene asked to return to, and the blurred
// background behind screens opened over the menu.
#include "platform/anim/Animator.h"
#include "platform/core/Reflection.h"

#include <vector>

class AnimationMenu : public engine::Component {
public:
    engine::Animator* _titleAnimator = nullptr;   // bools "Fade", "Start", "End"
    std::vector<engine::Animator*> _btnsAnimator; // on the menu buttons: 0 areas, 1 store
    engine::GameObject* _quelvoOB = nullptr;      // the makers' splash
    engine::Animator* _backBlurAnim = nullptr;    // the background: bools "Blur", "Revert"

    static void reflect(engine::Reflect<AnimationMenu>& r);
    void start() override;

    // Buttons that open and close a screen over the menu.
    void animBlurBackgroundNow();
    void animRevertBlurBackground();

private:
    engine::Routine intro();
    void setClickable(std::size_t index, bool clickable);
    void fireClick(std::size_t index);
};

/*
 * Runs UI animations and mirrored widgets on a real engine, frame by frame, and checks the alpha,
 * offset and values that result. A test sets parameters on an Animator; the UiAnimation on the
 * same object picks its state from them and applies it to its own widget and those below. The
 * mirror test changes source widgets and expects their copies to match after one frame.
 */
#include "platform/ui/UiAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/MirrorWidget.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace {

// A bare engine at 60 frames per real second.
struct Frames {
    engine::Engine eng{engine::EngineConfig{KC_TEST_ASSETS, 1, 1.0f / 60.0f}};
    // Without an argument a frame lasts the configured sixtieth of a second, so 30 frames make
    // half a second.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            eng.runFrame();
        }
    }
    engine::Engine& engine() { return eng; }
};

class UiAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* o = h.engine().createObject("Title");
        widget = o->addComponent<engine::Button>();
        // An alpha other than 1 shows that the animation multiplies the widget's own alpha and
        // does not replace it: at rest 0.8 x 0.5 = 0.4.
        widget->color.w = 0.8f;
        widget->anchoredPosition = {10.0f, 20.0f};
        caption = h.engine().createObject("Caption", o)->addComponent<engine::Text>();
        animator = o->addComponent<engine::Animator>();
        anim = o->addComponent<engine::UiAnimation>();
        anim->restAlpha = 0.5f;
        // A state holds the animator parameter that turns it on, its alpha, its offset and its
        // seconds of easing. The order matters: when both are set, the later one wins.
        anim->states = {{"Fade", 0.0f, {0.0f, 90.0f}, 0.0f}, {"Start", 1.0f, {0.0f, 0.0f}, 0.5f}};
    }

    Frames h;
    engine::Button* widget = nullptr;
    engine::Text* caption = nullptr;
    engine::Animator* animator = nullptr;
    engine::UiAnimation* anim = nullptr;
};

TEST_F(UiAnimationTest, RestsWithNoStateJumpsToAnInstantOneAndEasesToTheLaterOne) {
    h.frames(1);
    EXPECT_FLOAT_EQ(widget->color.w, 0.4f);
    // The caption is a child with an alpha of 1, so the same rest alpha gives it 0.5.
    EXPECT_FLOAT_EQ(caption->color.w, 0.5f);
    animator->setBool("Fade", true);
    h.frames(1);
    EXPECT_FLOAT_EQ(widget->color.w, 0.0f);
    // The offset moves the widget from its own place, which stays as laid out.
    EXPECT_FLOAT_EQ(widget->animationOffset.y, 90.0f);
    // Half the screen is 360, the widget's own 20 and the offset's 90 add 110, and half its height
    // of 100 comes off, which puts the lower edge at 420.
    EXPECT_FLOAT_EQ(widget->screenRect({1280, 720}).y, 720.0f / 2 + 110.0f - 50.0f);
    EXPECT_FLOAT_EQ(widget->anchoredPosition.y, 20.0f);
    // Both set: the later state wins, reached after its half second, paused game or not.
    h.engine().time().setTimeScale(0.0f);
    animator->setTrigger("Start");
    // Fifteen of the thirty frames, so the alpha must be strictly between the two states.
    h.frames(15);
    EXPECT_GT(widget->color.w, 0.0f);
    EXPECT_LT(widget->color.w, 0.8f);
    h.frames(15);
    // Back to exactly 0.8: the widget's own alpha was kept through the fade to zero and not lost
    // in it.
    EXPECT_FLOAT_EQ(widget->color.w, 0.8f);
    EXPECT_FLOAT_EQ(caption->color.w, 1.0f);
    EXPECT_FLOAT_EQ(widget->animationOffset.y, 0.0f);
}

TEST_F(UiAnimationTest, FollowsWidgetsAddedAndDestroyedBelowIt) {
    h.frames(1);
    // Created after the animation has already run a frame, so it has to be picked up along the
    // way.
    auto* late =
        h.engine().createObject("Late", &widget->gameObject())->addComponent<engine::Text>();
    h.frames(1);
    EXPECT_FLOAT_EQ(late->color.w, 0.5f);
    h.engine().destroy(&caption->gameObject());
    h.frames(2); // nothing is touched once it is gone
    animator->setBool("Fade", true);
    h.frames(1);
    EXPECT_FLOAT_EQ(late->color.w, 0.0f);
}

// The run's fade-in: its state is set before the first frame, and it still fades from black.
TEST_F(UiAnimationTest, AStateSetBeforeTheFirstFrameIsItsFirstPoseUnlessItEasesFromRest) {
    for (bool easeFromRest : {false, true}) {
        // A new engine for both cases, because what is tested happens on the very first frame.
        Frames f;
        engine::GameObject* o = f.engine().createObject("Fade");
        auto* panel = o->addComponent<engine::Image>();
        auto* a = o->addComponent<engine::Animator>();
        auto* ui = o->addComponent<engine::UiAnimation>();
        ui->restAlpha = 1.0f;
        ui->easeFromRest = easeFromRest;
        // 0.85 s is 51 frames. When easing from rest, frame 1 is still near full alpha, frame 26
        // about halfway, and frame 56 past the end.
        ui->states = {{"Off", 0.0f, {0.0f, 0.0f}, 0.85f}};
        a->setBool("Off", true);
        f.frames(1);
        if (!easeFromRest) {
            // Without easing from rest the first frame already shows the state's final alpha,
            // whatever its duration.
            EXPECT_FLOAT_EQ(panel->color.w, 0.0f);
            continue;
        }
        EXPECT_GT(panel->color.w, 0.9f);
        f.frames(25);
        EXPECT_GT(panel->color.w, 0.05f);
        EXPECT_LT(panel->color.w, 0.6f);
        f.frames(30);
        EXPECT_FLOAT_EQ(panel->color.w, 0.0f);
    }
}

TEST(MirrorWidget, ASecondDisplayFollowsTheTextSliderOrFillItMirrors) {
    Frames h;
    auto* text = h.engine().createObject("Coins")->addComponent<engine::Text>();
    auto* slider = h.engine().createObject("Power")->addComponent<engine::Slider>();
    slider->maxValue = 4.0f;
    engine::GameObject* textCopy = h.engine().createObject("CoinsLeft");
    auto* shownText = textCopy->addComponent<engine::Text>();
    textCopy->addComponent<engine::MirrorWidget>()->source = text;
    engine::GameObject* sliderCopy = h.engine().createObject("PowerLeft");
    auto* shownSlider = sliderCopy->addComponent<engine::Slider>();
    sliderCopy->addComponent<engine::MirrorWidget>()->source = slider;
    auto* back = h.engine().createObject("Back")->addComponent<engine::Image>();
    engine::GameObject* backCopy = h.engine().createObject("BackLeft");
    auto* shownBack = backCopy->addComponent<engine::Image>();
    backCopy->addComponent<engine::MirrorWidget>()->source = back;
    // The sources change after the mirrors are attached, so the copies must follow later changes
    // too.
    text->setText("120");
    slider->setValue(3.5f);
    back->setFillAmount(0.75f);
    h.frames(1);
    EXPECT_FLOAT_EQ(shownBack->fillAmount, 0.75f);
    EXPECT_EQ(shownText->text, "120");
    // The copy was never given a maximum of its own; the 4 comes from its source, along with the
    // value.
    EXPECT_FLOAT_EQ(shownSlider->maxValue, 4.0f);
    EXPECT_FLOAT_EQ(shownSlider->value, 3.5f);
}

} // namespace

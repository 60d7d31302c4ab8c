/*
 * Feeds finger and key events straight into a PressTracker and checks which objects hear of them.
 * The fixture builds a canvas with two widgets side by side, whose recorders write to one shared
 * list. A test makes its presses, runs a frame and compares what the list gathered since the last
 * look. The slider test reads the slider's value instead, right after the press or move that
 * should change it.
 */
#include "platform/ui/PressTracker.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// At this size a default canvas has a scale of 1, so widget positions and touch points can be
// written as the same numbers.
const Vec2 kScreen{1280.0f, 720.0f};

// The list is static and outlives a test, which is why the fixture empties it before building
// anything.
std::vector<std::string>& seen() {
    static std::vector<std::string> calls;
    return calls;
}

// Writes down the pointer downs and ups its object gets, by the object's name.
struct Recorder : Component {
    void pointerDown() override { seen().push_back("down " + gameObject().name()); }
    void pointerUp() override { seen().push_back("up " + gameObject().name()); }
};

class Presses : public ::testing::Test {
protected:
    Presses() : eng(EngineConfig{KC_TEST_ASSETS, 1, 1.0f / 60.0f}), presses(eng) {
        seen().clear();
        hud = eng.createObject("Hud")->addComponent<Canvas>();
        left = button("Left", {320, 360});
        right = button("Right", {960, 360});
    }
    // Anchors at zero make the position count from the parent's corner. Left covers x 120 to 520
    // and Right 760 to 1160, so a touch at either centre can hit just one of them.
    GameObject* button(const std::string& name, Vec2 centre) {
        GameObject* o = eng.createObject(name, &hud->gameObject());
        auto* image = o->addComponent<Image>();
        image->anchorMin = image->anchorMax = Vec2(0.0f);
        image->anchoredPosition = centre;
        image->sizeDelta = {400, 400};
        o->addComponent<Recorder>();
        return o;
    }
    // Takes the calls out as it returns them, so the next frame's list starts empty.
    std::vector<std::string> frame() {
        eng.runFrame(1.0f / 60.0f);
        std::vector<std::string> out = seen();
        seen().clear();
        return out;
    }
    using Calls = std::vector<std::string>;

    // Must stay above presses: members are built in this order, and presses takes the engine in
    // its constructor.
    Engine eng;
    PressTracker presses;
    Canvas* hud = nullptr;
    GameObject* left = nullptr;
    GameObject* right = nullptr;
};

} // namespace

TEST_F(Presses, ASecondFingerCountsOnlyWithMultiTouchOn) {
    // Multi-touch is off to begin with, so finger 8 is ignored while 7 is held, and so is its
    // release.
    presses.pressed(7, {320, 360}, kScreen);
    presses.pressed(8, {960, 360}, kScreen);
    presses.released(8);
    // The same finger pressing twice (a repeated event) is one press.
    presses.pressed(7, {960, 360}, kScreen);
    presses.released(7);
    EXPECT_EQ(frame(), (Calls{"down Left", "up Left"}));

    eng.input().setMultiTouchEnabled(true);
    presses.pressed(7, {320, 360}, kScreen);
    presses.pressed(8, {960, 360}, kScreen);
    presses.released(7);
    presses.released(8);
    EXPECT_EQ(frame(), (Calls{"down Left", "down Right", "up Left", "up Right"}));
}

TEST_F(Presses, TheReleaseGoesToThePressedObjectWhileItLives) {
    // Lifted over another widget: the up still goes to the one pressed.
    presses.pressed(1, {320, 360}, kScreen);
    // This point is the centre of Right, which must hear nothing.
    presses.moved(1, {960, 360}, kScreen);
    presses.released(1);
    EXPECT_EQ(frame(), (Calls{"down Left", "up Left"}));

    // The pressed object is gone by the release (a scene load): the up goes to nothing.
    presses.pressed(1, {960, 360}, kScreen);
    EXPECT_EQ(frame(), (Calls{"down Right"}));
    eng.destroy(right);
    // Lets the destruction finish before the finger is lifted.
    frame();
    presses.released(1);
    EXPECT_EQ(frame(), Calls{});
    // And the finger is free again.
    presses.pressed(2, {320, 360}, kScreen);
    // Multi-touch is off, so finger 2 gets through because finger 1's release freed the tracker
    // even with its object gone.
    EXPECT_EQ(frame(), (Calls{"down Left"}));
}

TEST_F(Presses, FocusLossDropsWhatIsHeldWithoutReleasingIt) {
    presses.pressed(1, {320, 360}, kScreen);
    presses.keyDown("Space");
    EXPECT_EQ(frame(), (Calls{"down Left"}));
    EXPECT_TRUE(eng.input().getKeyDown("Space"));

    // Forgets the held finger and key, so the releases below find nothing to let go.
    presses.clear();
    presses.released(1);
    presses.keyUp("Space");
    // A key never seen going down is not let go either.
    presses.keyUp("Escape");
    EXPECT_EQ(frame(), Calls{});
    EXPECT_FALSE(eng.input().getKeyUp("Space"));
    EXPECT_FALSE(eng.input().getKeyUp("Escape"));

    // Pressing again after focus came back starts afresh.
    presses.pressed(1, {960, 360}, kScreen);
    presses.keyDown("Space");
    // Down and up both come before one frame, and the up is still reported after it.
    presses.keyUp("Space");
    EXPECT_EQ(frame(), (Calls{"down Right"}));
    EXPECT_TRUE(eng.input().getKeyUp("Space"));
}

TEST_F(Presses, AnInteractableSliderFollowsItsPress) {
    GameObject* o = eng.createObject("Power", &hud->gameObject());
    auto* slider = o->addComponent<Slider>();
    slider->anchorMin = slider->anchorMax = Vec2(0.0f);
    // The slider covers x 440 to 840, so a press at 540 gives (540 - 440) / 400 = 0.25. The move
    // to 2000 is past the end and stops at 1.
    slider->anchoredPosition = {640, 100};
    slider->sizeDelta = {400, 50};

    presses.pressed(1, {540, 100}, kScreen);
    EXPECT_NEAR(slider->value, 0.25f, 1e-4f);
    presses.moved(1, {2000, 100}, kScreen);
    EXPECT_NEAR(slider->value, 1.0f, 1e-4f);
    presses.released(1);
    presses.moved(1, {440, 100}, kScreen);
    EXPECT_NEAR(slider->value, 1.0f, 1e-4f) << "moves after the release drag nothing";

    // If the slider still followed, the press at 440 would give 0 and the move to 740 would give
    // 0.75.
    slider->interactable = false;
    presses.pressed(1, {440, 100}, kScreen);
    presses.moved(1, {740, 100}, kScreen);
    EXPECT_NEAR(slider->value, 1.0f, 1e-4f) << "a slider that is not interactable stays";
}
